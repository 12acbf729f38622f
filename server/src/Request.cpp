/*
 * Splits the target at its first '?' before decoding either half, so an escaped %3F in the path
 * cannot start a query. The acceptsGzip field keeps its default of false here.
 */
#include "Request.h"

#include "FormCodec.h"

namespace freetaker::server {

std::optional<Request> Request::FromWire(std::string_view method, std::string_view target,
                                         std::string_view userAgent, std::string_view client) {
  const size_t question = target.find('?');
  // Without a '?', question is npos and substr takes the whole target.
  auto path = FormCodec::DecodePath(target.substr(0, question));
  auto query = FormCodec::ParseQuery(question == std::string_view::npos ? std::string_view()
                                                                        : target.substr(question + 1));
  if (!path || !query) return std::nullopt;
  return Request{std::string(method), std::move(*path), std::move(*query), std::string(userAgent),
                 std::string(client)};
}

}  // namespace freetaker::server
