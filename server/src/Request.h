#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "QueryParams.h"

namespace freetaker::server {

// The parts of an HTTP request the handlers look at.
struct Request {
  std::string method;  // "GET", "POST", ...
  std::string path;    // percent-decoded
  QueryParams query;
  std::string userAgent;
  std::string client;        // the client's address (behind a trusted proxy, the forwarded one)
  bool acceptsGzip = false;  // its Accept-Encoding takes gzip

  // The request as received: target is the path with its query ("/a/b.php?x=1"). nullopt when the
  // path or the query carries a broken %XX escape.
  static std::optional<Request> FromWire(std::string_view method, std::string_view target,
                                         std::string_view userAgent, std::string_view client);
};

}  // namespace freetaker::server
