#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace ft {

using Json = nlohmann::json;

// Parses JSON text; malformed input (or invalid UTF-8 in a string) gives nullopt. Never throws.
std::optional<Json> ParseJson(std::string_view text) noexcept;

}  // namespace ft
