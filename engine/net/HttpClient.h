#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"

namespace ft {

struct HttpSettings {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  std::string userAgent = "freetaker/0.1 (Linux)";
  size_t maxReplyBytes = 8 * 1024 * 1024;  // a longer reply fails rather than growing without bound
};

// Asynchronous HTTP over curl's multi interface, driven from the frame loop by Poll. Only http and https
// addresses are fetched (redirects included). Used from one thread.
class HttpClient {
 public:
  explicit HttpClient(HttpSettings s = {});
  ~HttpClient();  // aborts pending requests and marks them failed ("aborted")
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queue a request; the transfer starts at the next Poll.
  WebRequestPtr Get(std::string url);
  WebRequestPtr Post(std::string url, std::string formBody = "");  // application/x-www-form-urlencoded

  // Moves transfers on and completes finished requests with `frame`; never waits.
  void Poll(uint64_t frame);
  // Blocks until nothing is pending or `maxSeconds` have passed; for tests and shutdown only.
  void WaitAll(double maxSeconds);

  size_t pending() const { return transfers_.size(); }
  uint64_t frame() const { return frame_; }  // the frame of the last Poll
  const HttpSettings& settings() const { return settings_; }

 private:
  struct Transfer;
  WebRequestPtr Start(WebRequestPtr request);
  void Finish(void* easy, int result);

  HttpSettings settings_;
  void* multi_ = nullptr;                                 // CURLM*
  std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL*
  uint64_t frame_ = 0;
};

}  // namespace ft
