#include "engine/net/WebRequest.h"

#include <cassert>

namespace ft {

void WebRequest::Complete(long status, std::string text, Result<void> transfer, uint64_t frame) {
  assert(!done_ && "a request completes once");
  if (done_) return;
  if (transfer && (status < 200 || status > 299)) transfer = Error{"HTTP " + std::to_string(status)};
  done_ = true;
  status_ = status;
  text_ = std::move(text);
  outcome_ = std::move(transfer);
  completedFrame_ = frame;
}

}  // namespace ft
