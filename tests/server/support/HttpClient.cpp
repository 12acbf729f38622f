#include "HttpClient.h"

#include <cctype>

namespace {

size_t CollectBody(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

size_t CollectError(char* data, size_t size, size_t count, void* out) {
  std::string line(data, size * count);
  const std::string name = "x-error:";
  if (line.size() > name.size()) {
    std::string head = line.substr(0, name.size());
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head == name) {
      std::string value = line.substr(name.size());
      while (!value.empty() && (value.front() == ' ')) value.erase(value.begin());
      while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
      *static_cast<std::string*>(out) = value;
    }
  }
  return size * count;
}

}  // namespace

HttpClient::HttpClient(std::string base) : base_(std::move(base)), curl_(curl_easy_init()) {}

HttpClient::~HttpClient() {
  curl_easy_cleanup(curl_);
}

HttpClient::Result HttpClient::Get(const std::string& pathAndQuery, const std::string& userAgent) {
  return Perform(pathAndQuery, false, userAgent);
}

HttpClient::Result HttpClient::Post(const std::string& pathAndQuery, const std::string& userAgent) {
  return Perform(pathAndQuery, true, userAgent);
}

HttpClient::Result HttpClient::Perform(const std::string& pathAndQuery, bool post,
                                       const std::string& userAgent) {
  Result result;
  std::string url = base_ + pathAndQuery;
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl_, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, timeoutMs_);
  curl_easy_setopt(curl_, CURLOPT_NOPROXY, "*");
  if (post) {
    curl_easy_setopt(curl_, CURLOPT_POST, 1L);
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, "");
  } else {
    curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(curl_, CURLOPT_USERAGENT, userAgent.empty() ? nullptr : userAgent.c_str());
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &result.body);
  curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, CollectError);
  curl_easy_setopt(curl_, CURLOPT_HEADERDATA, &result.error);
  if (curl_easy_perform(curl_) == CURLE_OK) curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &result.status);
  return result;
}
