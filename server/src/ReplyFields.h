#pragma once

#include <string>
#include <string_view>

namespace freetaker::server {

// Builds a reply body of fields joined by a separator, as the clients split them.
class ReplyFields {
 public:
  static constexpr std::string_view kBoardSeparator = "*************************";  // 25
  static constexpr std::string_view kPairSeparator = "*****";                       // 5
  static constexpr std::string_view kStatsSeparator = "*";

  explicit ReplyFields(std::string_view separator) : separator_(separator) {}

  ReplyFields& Add(std::string_view field);
  ReplyFields& Add(long long number) { return Add(std::to_string(number)); }
  std::string Take() { return std::move(body_); }

 private:
  std::string_view separator_;
  std::string body_;
  bool empty_ = true;
};

}  // namespace freetaker::server
