#include "engine/net/WebRequest.h"

#include <cassert>

namespace ft {

void WebRequest::Complete(long status, std::string text, std::string error, uint64_t frame) {
  assert(!done_ && "a request completes once");
  if (done_) return;
  if (error.empty() && (status < 200 || status > 299)) error = "HTTP " + std::to_string(status);
  done_ = true;
  status_ = status;
  text_ = std::move(text);
  error_ = std::move(error);
  completedFrame_ = frame;
}

}  // namespace ft
