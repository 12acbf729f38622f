#include "HttpClient.h"

#include <cctype>

namespace {

size_t CollectBody(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// Keeps each header under its lower-case name; the X-Error header also goes to the result's error.
size_t CollectHeader(char* data, size_t size, size_t count, void* out) {
  auto& result = *static_cast<HttpClient::Result*>(out);
  std::string line(data, size * count);
  const size_t colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.erase(value.begin());
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
    if (name == "x-error") result.error = value;
    result.headers[name] = value;
  }
  return size * count;
}

}  // namespace

HttpClient::HttpClient(std::string base) : base_(std::move(base)), curl_(curl_easy_init()) {}

HttpClient::~HttpClient() {
  curl_easy_cleanup(curl_);
  curl_slist_free_all(headers_);
}

void HttpClient::AddHeader(const std::string& line) {
  headers_ = curl_slist_append(headers_, line.c_str());
}

HttpClient::Result HttpClient::Head(const std::string& pathAndQuery) {
  return Perform(pathAndQuery, Method::Head, "");
}

HttpClient::Result HttpClient::Get(const std::string& pathAndQuery, const std::string& userAgent) {
  return Perform(pathAndQuery, Method::Get, userAgent);
}

HttpClient::Result HttpClient::Post(const std::string& pathAndQuery, const std::string& userAgent) {
  return Perform(pathAndQuery, Method::Post, userAgent);
}

HttpClient::Result HttpClient::Perform(const std::string& pathAndQuery, Method method,
                                       const std::string& userAgent) {
  Result result;
  std::string url = base_ + pathAndQuery;
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl_, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, timeoutMs_);
  curl_easy_setopt(curl_, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl_, CURLOPT_NOBODY, method == Method::Head ? 1L : 0L);
  if (method == Method::Post) {
    curl_easy_setopt(curl_, CURLOPT_POST, 1L);
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, "");
  } else if (method == Method::Get) {
    curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
  curl_easy_setopt(curl_, CURLOPT_USERAGENT, userAgent.empty() ? nullptr : userAgent.c_str());
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &result.body);
  curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, CollectHeader);
  curl_easy_setopt(curl_, CURLOPT_HEADERDATA, &result);
  if (curl_easy_perform(curl_) == CURLE_OK) curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &result.status);
  return result;
}
