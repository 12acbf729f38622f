#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace freetaker::server {

struct Reply;

// A reply as it goes on the wire to a kept-alive HTTP/1.1 request: status line, headers and body in
// one immutable buffer. It is made once and shared by every request it answers (a cached board), so
// sending it copies nothing.
class WireReply {
 public:
  // The message the server sends for reply on a kept-alive HTTP/1.1 connection.
  static std::shared_ptr<const WireReply> Make(const Reply& reply);

  std::string_view Bytes() const { return bytes_; }
  std::string_view Body() const { return std::string_view(bytes_).substr(bodyStart_); }

 private:
  WireReply(std::string bytes, size_t bodyStart) : bytes_(std::move(bytes)), bodyStart_(bodyStart) {}

  const std::string bytes_;
  const size_t bodyStart_;
};

}  // namespace freetaker::server
