/*
 * Stores a request's reply headers under lower-case names and records its final outcome once.
 */
#include "engine/net/WebRequest.h"

#include <cassert>
#include <cctype>

namespace ft {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values, hence the cast through unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string WebRequest::header(std::string_view name) const {
  auto it = headers_.find(Lower(name));
  return it == headers_.end() ? std::string() : it->second;
}

void WebRequest::AddHeader(std::string_view name, std::string_view value) {
  // A repeated name overwrites the earlier value, so the last one received wins.
  headers_[Lower(name)] = std::string(value);
}

void WebRequest::Complete(long status, std::string text, Result<void> transfer, uint64_t frame) {
  assert(!done_ && "a request completes once");
  if (done_) return;
  // Only a successful transfer is judged by status; a failed one keeps its own reason, although
  // its status is 0.
  if (transfer && (status < 200 || status > 299)) transfer = Error{"HTTP " + std::to_string(status)};
  done_ = true;
  status_ = status;
  text_ = std::move(text);
  outcome_ = std::move(transfer);
  completedFrame_ = frame;
}

}  // namespace ft
