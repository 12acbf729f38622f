#pragma once

#include <string>

#include "engine/net/HttpClient.h"

namespace ft {

// The HTTP client bound to the running game; game code sends its requests through these.
struct Web {
  // Binds the client used by every call below; Bind(nullptr) unbinds.
  static void Bind(HttpClient* client);
  static HttpClient* Client();  // nullptr when unbound

  // Send through the bound client. Unbound: asserts in debug; in release the request fails at once
  // ("no web client"), so that whoever awaits it still goes on.
  static WebRequestPtr Get(std::string url);
  static WebRequestPtr Post(std::string url, std::string formBody = "");
};

}  // namespace ft
