#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <string>
#include <string_view>

#include "Reply.h"

namespace freetaker::server {

// The HTTP message of a handler's reply. allow: the Allow header's value (a 405), or empty. A HEAD
// reply carries the length a GET would have and no body.
boost::beast::http::response<boost::beast::http::string_body> HttpResponseOf(Reply reply,
                                                                             std::string_view allow,
                                                                             unsigned version, bool keepAlive,
                                                                             bool head);

// Whether the reply is a plain 200 text reply with nothing besides its body: most replies are.
bool IsPlainOk(const Reply& reply);

// Appends the message of a plain 200 reply with this body on a kept-alive HTTP/1.1 connection:
// byte for byte what HttpResponseOf makes, without building header fields for it.
void AppendPlainOk(std::string& out, std::string_view body);

}  // namespace freetaker::server
