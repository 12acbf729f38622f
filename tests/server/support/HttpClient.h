#pragma once

#include <curl/curl.h>

#include <map>
#include <string>

// A small blocking HTTP client over libcurl that keeps its connection alive between requests.
class HttpClient {
 public:
  struct Result {
    long status = 0;  // 0 when the request failed outright
    std::string body;
    std::string error;                           // the server's X-Error header
    std::map<std::string, std::string> headers;  // by lower-case name
  };

  explicit HttpClient(std::string base);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  Result Get(const std::string& pathAndQuery, const std::string& userAgent = "");
  Result Post(const std::string& pathAndQuery, const std::string& userAgent = "");
  Result Head(const std::string& pathAndQuery);
  // A header sent with every later request, e.g. "X-Forwarded-For: 203.0.113.5".
  void AddHeader(const std::string& line);
  // A request that takes longer fails with status 0.
  void SetTimeout(long milliseconds) { timeoutMs_ = milliseconds; }

 private:
  enum class Method { Get, Post, Head };
  Result Perform(const std::string& pathAndQuery, Method method, const std::string& userAgent);
  std::string base_;
  CURL* curl_;
  curl_slist* headers_ = nullptr;
  long timeoutMs_ = 30000;
};
