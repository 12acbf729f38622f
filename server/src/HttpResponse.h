#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <string_view>

#include "Reply.h"

namespace freetaker::server {

// The HTTP message of a handler's reply. allow: the Allow header's value (a 405), or empty. A HEAD
// reply carries the length a GET would have and no body.
boost::beast::http::response<boost::beast::http::string_body> HttpResponseOf(Reply reply,
                                                                             std::string_view allow,
                                                                             unsigned version, bool keepAlive,
                                                                             bool head);

}  // namespace freetaker::server
