#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace ft {

// One HTTP request, shared between the client that performs it and whoever awaits it.
class WebRequest {
 public:
  enum class Method { Get, Post };

  WebRequest(Method method, std::string url, std::string body = "")
      : method_(method), url_(std::move(url)), body_(std::move(body)) {}

  bool isDone() const { return done_; }  // completed or failed
  // Success once the transfer ended with an HTTP status 2xx; otherwise the Error says why ("HTTP 404",
  // the transfer's own reason, or "not finished" while it runs).
  const Result<void>& outcome() const { return outcome_; }
  long status() const { return status_; }            // HTTP status, 0 on transport failure
  const std::string& text() const { return text_; }  // reply body
  const std::string& url() const { return url_; }
  Method method() const { return method_; }
  const std::string& body() const { return body_; }  // the form body of a post
  uint64_t completedFrame() const { return completedFrame_; }
  // A reply header by name (any case); the empty text when the reply had none.
  std::string header(std::string_view name) const;
  // Records a reply header; the client calls it as headers arrive (tests may call it to fake a reply).
  void AddHeader(std::string_view name, std::string_view value);

  // Records the outcome; the client calls it when the transfer ends (tests may call it to fake a reply).
  // A successful `transfer` with a status outside 2xx becomes the Error "HTTP <status>".
  void Complete(long status, std::string text, Result<void> transfer, uint64_t frame);

 private:
  Method method_;
  std::string url_;
  std::string body_;
  bool done_ = false;
  long status_ = 0;
  std::string text_;
  Result<void> outcome_ = Error{"not finished"};
  uint64_t completedFrame_ = 0;
  std::map<std::string, std::string> headers_;  // by lower-case name
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

}  // namespace ft
