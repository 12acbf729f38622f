// HttpClient in the browser: requests go through the page's fetch (same origin as the page, so the
// browser's own rules apply), and their outcomes are taken into the game in Poll, never in between.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "engine/net/HttpClient.h"

namespace ft {

namespace {

// The page keeps each transfer's outcome in Module.ftHttp[id] until the game takes it.
// clang-format off
EM_JS(void, JsHttpStart, (int id, int post, const char* url, const char* body, int timeoutMs, int maxBytes), {
  const store = Module.ftHttp || (Module.ftHttp = {});
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), timeoutMs);
  const init = {method : post ? "POST" : "GET", signal : abort.signal, credentials : "same-origin"};
  if (post) {
    init.body = UTF8ToString(body);
    init.headers = {"Content-Type" : "application/x-www-form-urlencoded"};
  }
  store[id] = {done : false, abort : abort};
  const finish = (outcome) => {
    if (store[id]) store[id] = Object.assign({done : true, status : 0, text : "", error : ""}, outcome);
  };
  fetch(UTF8ToString(url), init)
      .then(reply => reply.text().then(text => {
        if (text.length > maxBytes)
          finish({error : "reply longer than " + maxBytes + " bytes"});
        else
          finish({status : reply.status, text : text});
      }))
      .catch(e => finish({error : abort.signal.aborted ? "timed out" : String(e)}))
      .finally(() => clearTimeout(timer));
});
// clang-format on

// Waits for a transfer the only way a page's one thread can: the request again, synchronously.
// clang-format off
EM_JS(void, JsHttpWait, (int id, int post, const char* url, const char* body), {
  const store = Module.ftHttp;
  if (!store[id] || store[id].done) return;
  store[id].abort.abort();
  const xhr = new XMLHttpRequest();
  try {
    xhr.open(post ? "POST" : "GET", UTF8ToString(url), false);
    if (post) xhr.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    xhr.send(post ? UTF8ToString(body) : null);
    store[id] =
        {done : true, status : xhr.status, text : xhr.responseText, error : xhr.status ? "" : "no reply"};
  } catch (e) {
    store[id] = {done : true, status : 0, text : "", error : String(e)};
  }
});
// clang-format on

// The outcome's status (-1 while pending); `text` and `error` get malloc'ed copies the caller frees.
// clang-format off
EM_JS(int, JsHttpTake, (int id, char** text, char** error), {
  const t = Module.ftHttp[id];
  if (!t || !t.done) return -1;
  delete Module.ftHttp[id];
  HEAP32[text >> 2] = allocateUTF8(t.text);
  HEAP32[error >> 2] = allocateUTF8(t.error);
  return t.status;
});
// clang-format on

// clang-format off
EM_JS(void, JsHttpAbort, (int id), {
  const t = Module.ftHttp && Module.ftHttp[id];
  if (t && !t.done) t.abort.abort();
  if (Module.ftHttp) delete Module.ftHttp[id];
});
// clang-format on

int gNextId = 1;

bool IsWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

struct HttpClient::Transfer {
  WebRequestPtr request;
  int id = 0;
};

HttpClient::HttpClient(HttpSettings s) : settings_(std::move(s)) {
  (void)multi_;  // curl's handle on the desktop; the page needs none
}

HttpClient::~HttpClient() {
  for (auto& [key, t] : transfers_) {
    JsHttpAbort(t->id);
    t->request->Complete(0, "", Error{"aborted"}, frame_);
  }
  transfers_.clear();
}

WebRequestPtr HttpClient::Get(std::string url) {
  return Start(std::make_shared<WebRequest>(WebRequest::Method::Get, std::move(url)));
}

WebRequestPtr HttpClient::Post(std::string url, std::string formBody) {
  return Start(std::make_shared<WebRequest>(WebRequest::Method::Post, std::move(url), std::move(formBody)));
}

WebRequestPtr HttpClient::Start(WebRequestPtr request) {
  if (!IsWebAddress(request->url())) {
    request->Complete(0, "", Error{"only http and https addresses are fetched"}, frame_);
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->id = gNextId++;
  JsHttpStart(t->id, request->method() == WebRequest::Method::Post, request->url().c_str(),
              request->body().c_str(), int(settings_.totalTimeoutMs), int(settings_.maxReplyBytes));
  void* key = reinterpret_cast<void*>(intptr_t(t->id));
  transfers_.emplace(key, std::move(t));
  return request;
}

void HttpClient::Poll(uint64_t frame) {
  frame_ = frame;
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    auto next = std::next(it);
    Finish(it->first, 0);
    it = next;
  }
}

void HttpClient::Finish(void* key, int) {
  auto it = transfers_.find(key);
  if (it == transfers_.end()) return;
  char* text = nullptr;
  char* error = nullptr;
  const int status = JsHttpTake(it->second->id, &text, &error);
  if (status < 0) return;  // still on its way
  WebRequestPtr request = std::move(it->second->request);
  transfers_.erase(it);
  Result<void> transfer;
  if (error && *error) transfer = Error{error};
  request->Complete(status, text ? text : "", std::move(transfer), frame_);
  std::free(text);
  std::free(error);
}

void HttpClient::WaitAll(double) {
  for (auto& [key, t] : transfers_)
    JsHttpWait(t->id, t->request->method() == WebRequest::Method::Post, t->request->url().c_str(),
               t->request->body().c_str());
  Poll(frame_);
}

}  // namespace ft
