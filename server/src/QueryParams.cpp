/*
 * Scans linearly; the returned view points into the stored string, so a later Add may invalidate
 * it.
 */
#include "QueryParams.h"

namespace freetaker::server {

std::optional<std::string_view> QueryParams::Find(std::string_view key) const {
  for (const auto& [k, v] : pairs_) {
    if (k == key) return std::string_view(v);
  }
  return std::nullopt;
}

}  // namespace freetaker::server
