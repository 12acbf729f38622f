#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace freetaker::server {

// The decoded key-value pairs of one query string, in the order they were sent.
class QueryParams {
 public:
  void Add(std::string key, std::string value) { pairs_.emplace_back(std::move(key), std::move(value)); }

  // The value of the first pair with this key, if any.
  std::optional<std::string_view> Find(std::string_view key) const;

  const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace freetaker::server
