#include "WireReply.h"

#include <boost/beast/http/write.hpp>

#include <sstream>

#include "HttpResponse.h"

namespace freetaker::server {

std::shared_ptr<const WireReply> WireReply::Make(const Reply& reply) {
  // Formatted by the same code as every other reply, so the bytes are the ones it would send.
  auto response = HttpResponseOf(reply, "", 11, true, false);
  std::ostringstream out;
  out << response;
  std::string bytes = std::move(out).str();
  const size_t bodyStart = bytes.size() - response.body().size();
  return std::shared_ptr<const WireReply>(new WireReply(std::move(bytes), bodyStart));
}

}  // namespace freetaker::server
