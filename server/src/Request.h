#pragma once

#include <string>

#include "QueryParams.h"

namespace freetaker::server {

// The parts of an HTTP request the handlers look at.
struct Request {
  std::string method;  // "GET", "POST", ...
  std::string path;    // percent-decoded
  QueryParams query;
  std::string userAgent;
  std::string client;  // the client's address (behind a trusted proxy, the forwarded one)
};

}  // namespace freetaker::server
