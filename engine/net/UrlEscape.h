#pragma once

#include <string>
#include <string_view>

namespace ft {

// Form-style escaping of UTF-8 text (application/x-www-form-urlencoded): letters, digits and "*-._" stay,
// a space becomes "+", every other byte becomes "%XX" in upper-case hex.
std::string UrlEscape(std::string_view utf8);

// The reverse: "+" becomes a space and "%XX" (either case) its byte; a malformed escape stays as written.
std::string UrlUnescape(std::string_view s);

}  // namespace ft
