/*
 * Runs HTTP requests side by side on one curl multi handle without blocking the frame loop. Get
 * and Post build a shared WebRequest and hand it to Start, which sets up an easy handle and stores
 * a Transfer under it. Poll drives curl, whose callbacks fill the Transfer and the request's
 * headers, and passes each ended handle to Finish. A request is completed in Start if it can't
 * begin, otherwise in Finish or the destructor, stamped with the frame number of the latest Poll.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <cassert>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string_view>

namespace ft {

// Curl holds raw pointers to this struct and its error buffer while the transfer runs, so it lives
// behind a unique_ptr: its address stays the same when ownership moves into the map.
struct HttpClient::Transfer {
  WebRequestPtr request;
  std::string reply;
  size_t maxReply = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* m) {
  return static_cast<CURLM*>(m);
}

}  // namespace

HttpClient::HttpClient(HttpSettings s) : settings_(std::move(s)) {
  static std::once_flag once;
  // curl_global_init is process-wide, so all clients share one call.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  assert(multi_);
}

HttpClient::~HttpClient() {
  for (auto& [easy, t] : transfers_) {
    // An easy handle has to leave the multi handle before it is cleaned up, and the multi handle
    // goes last.
    curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    t->request->Complete(0, "", Error{"aborted"}, frame_);
  }
  transfers_.clear();
  curl_multi_cleanup(Multi(multi_));
}

WebRequestPtr HttpClient::Get(std::string url) {
  return Start(std::make_shared<WebRequest>(WebRequest::Method::Get, std::move(url)));
}

WebRequestPtr HttpClient::Post(std::string url, std::string formBody) {
  return Start(std::make_shared<WebRequest>(WebRequest::Method::Post, std::move(url), std::move(formBody)));
}

WebRequestPtr HttpClient::Start(WebRequestPtr request) {
  CURL* easy = curl_easy_init();
  if (!easy) {
    request->Complete(0, "", Error{"could not start the request"}, frame_);
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->maxReply = settings_.maxReplyBytes;
  curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, settings_.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, settings_.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  using WriteFn = size_t (*)(char*, size_t, size_t, void*);
  // curl_easy_setopt takes variadic arguments, so the lambda must first become a plain function
  // pointer; the WriteFn type forces that.
  WriteFn write = [](char* data, size_t size, size_t count, void* user) -> size_t {
    auto* to = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending: with a limit of 10 and 8 bytes stored, a chunk of 3 is refused
    // whole, and Finish later drops the 8.
    if (to->reply.size() + n > to->maxReply) {
      to->tooLarge = true;
      return 0;  // makes curl stop with a write error
    }
    to->reply.append(data, n);
    return n;
  };
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write);
  // Reply headers ("Name: value" lines); a redirect's headers are replaced by the next reply's.
  WriteFn header = [](char* data, size_t size, size_t count, void* user) -> size_t {
    auto* to = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    const size_t colon = line.find(':');
    // Lines without a colon, such as "HTTP/1.1 200 OK" or the closing blank line, add no header
    // but still count as consumed, since returning less than n would abort the transfer.
    if (colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      to->request->AddHeader(line.substr(0, colon), value);
    }
    return n;
  };
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, header);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
  if (request->method() == WebRequest::Method::Post) {
    // The body lives in the request, which outlives the transfer; curl's default content type for it is
    // application/x-www-form-urlencoded.
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body().size()));
    // Curl keeps this pointer instead of copying the body; the explicit size lets the body contain
    // zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body().c_str());
  }
  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->Complete(0, "", Error{"could not start the request"}, frame_);
    return request;
  }
  transfers_.emplace(easy, std::move(t));
  return request;
}

void HttpClient::Poll(uint64_t frame) {
  // Recorded even when nothing is pending, so that a request failing inside Start gets the latest
  // frame number.
  frame_ = frame;
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &queued)) {
    if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
  }
}

void HttpClient::Finish(void* easyHandle, int result) {
  auto it = transfers_.find(easyHandle);
  assert(it != transfers_.end());
  if (it == transfers_.end()) return;
  CURL* easy = static_cast<CURL*>(easyHandle);
  Transfer& t = *it->second;
  long status = 0;
  Result<void> transfer;
  auto code = static_cast<CURLcode>(result);
  if (code == CURLE_OK) {
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  } else if (t.tooLarge) {
    transfer = Error{"reply longer than " + std::to_string(t.maxReply) + " bytes"};
  } else {
    // The buffer's text is more specific, but curl may leave it empty; the general text for the
    // code then stands in.
    transfer = Error{t.error[0] ? t.error : curl_easy_strerror(code)};
  }
  // Taken out before the erase below destroys the Transfer that t refers to. By the time the
  // request completes, it no longer counts as pending.
  WebRequestPtr request = std::move(t.request);
  std::string reply = code == CURLE_OK ? std::move(t.reply) : std::string();
  curl_multi_remove_handle(Multi(multi_), easy);
  curl_easy_cleanup(easy);
  transfers_.erase(it);
  request->Complete(status, std::move(reply), std::move(transfer), frame_);
}

void HttpClient::WaitAll(double maxSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  Poll(frame_);
  while (!transfers_.empty()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    // Sleeps until there is socket activity, but at most 100 ms and never past the deadline: with
    // 250 ms left it waits up to 100, with 40 left up to 40.
    curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 100)),
                    nullptr);
    Poll(frame_);
  }
}

}  // namespace ft
