#pragma once

#include <string>
#include <string_view>

namespace ft {

// MD5 digest of `bytes` as 32 lower-case hex digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace ft
