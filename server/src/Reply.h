#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "WireReply.h"

namespace freetaker::server {

// What a handler answers. A refused request has an empty body (clients read bodies as data: a tag,
// names, rows) and says why in the X-Error header.
struct Reply {
  int status = 200;
  std::string body;
  std::string error;
  int retryAfter = 0;  // seconds, sent as Retry-After when above 0
  // Served files say what they are and how long they may be kept; the rest are plain text.
  std::string contentType = {};
  std::string cacheControl = {};
  std::string location = {};  // sent as Location (a redirect)
  // The whole message made once for many requests (a cached board); body is then empty.
  std::shared_ptr<const WireReply> wire = {};
  std::string contentEncoding = {};  // sent as Content-Encoding ("gzip": the body is compressed)
  std::string vary = {};             // sent as Vary (the request headers the reply depends on)

  std::string_view Body() const { return wire ? wire->Body() : std::string_view(body); }

  static Reply Ok(std::string body) { return Reply{200, std::move(body), {}}; }
  static Reply Ok(std::shared_ptr<const WireReply> wire) {
    return Reply{200, {}, {}, 0, {}, {}, {}, std::move(wire)};
  }
  static Reply Refused(int status, std::string why) { return Reply{status, {}, std::move(why)}; }
};

}  // namespace freetaker::server
