/*
 * Turns a handler's Reply into the HTTP message a session sends, in one of two ways.
 * HttpResponseOf builds a Beast message and copes with optional headers, HEAD and closing
 * connections. AppendPlainOk writes the commonest reply straight as text, once IsPlainOk has
 * accepted it. Both spell the same headers in the same order, so a change to one must be made in
 * the other.
 */
#include "HttpResponse.h"

namespace freetaker::server {

namespace http = boost::beast::http;

http::response<http::string_body> HttpResponseOf(Reply reply, std::string_view allow, unsigned version,
                                                 bool keepAlive, bool head) {
  http::response<http::string_body> response{static_cast<http::status>(reply.status), version};
  response.set(http::field::server, "freetaker-server");
  response.set(http::field::content_type,
               reply.contentType.empty() ? "text/plain; charset=utf-8" : reply.contentType);
  if (!reply.cacheControl.empty()) response.set(http::field::cache_control, reply.cacheControl);
  if (!reply.location.empty()) response.set(http::field::location, reply.location);
  if (!reply.contentEncoding.empty()) response.set(http::field::content_encoding, reply.contentEncoding);
  if (!reply.vary.empty()) response.set(http::field::vary, reply.vary);
  if (!reply.error.empty()) response.set("X-Error", reply.error);
  if (!allow.empty()) response.set(http::field::allow, allow);
  if (reply.retryAfter > 0) response.set(http::field::retry_after, std::to_string(reply.retryAfter));
  response.keep_alive(keepAlive);
  // A prebuilt reply gets here only when its stored bytes don't fit the request, for example a
  // HEAD or a closing connection, so its body is copied out.
  if (reply.wire) reply.body = std::string(reply.wire->Body());
  if (head) {
    response.content_length(reply.body.size());  // the length a GET would have, without the body
  } else {
    response.body() = std::move(reply.body);
    response.prepare_payload();
  }
  return response;
}

// Tests each Reply field that HttpResponseOf turns into a header; a new one must be added here, or
// the short path would drop it.
bool IsPlainOk(const Reply& reply) {
  return reply.status == 200 && reply.error.empty() && reply.retryAfter == 0 && reply.contentType.empty() &&
         reply.cacheControl.empty() && reply.location.empty() && reply.contentEncoding.empty() &&
         reply.vary.empty();
}

void AppendPlainOk(std::string& out, std::string_view body) {
  out +=
      "HTTP/1.1 200 OK\r\nServer: freetaker-server\r\nContent-Type: text/plain; "
      "charset=utf-8\r\nContent-Length: ";
  out += std::to_string(body.size());
  out += "\r\n\r\n";
  out += body;
}

}  // namespace freetaker::server
