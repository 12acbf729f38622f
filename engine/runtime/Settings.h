#pragma once
// Installation settings the game reads (server address, shared secret, ad units, web pages...).
// The program fills them at start-up from a JSON file, then the environment, then its flags; the
// game reads them by name. Absent settings read as "" (or the caller's fallback).
#include <map>
#include <string>
#include <string_view>

namespace ft {

struct Settings {
  static std::string Get(std::string_view name, std::string_view fallback = "");
  static void Set(std::string_view name, std::string_view value);
  static bool Has(std::string_view name);
  static void Clear();
  // Merges a JSON object: string values by name; nested objects flatten to "outer.inner".
  // Returns an error text ("" on success); nothing is merged when the text is not valid JSON.
  static std::string MergeJson(std::string_view jsonText);

 private:
  static std::map<std::string, std::string, std::less<>>& values();
};

}  // namespace ft
