/*
 * Keeps settings as text in one map shared by the whole process. MergeJson parses a JSON object,
 * flattens it into dotted names and stores each through Set, so a later source overrides an
 * earlier one.
 */
#include "engine/runtime/Settings.h"

#include <nlohmann/json.hpp>

namespace ft {

// Built on first use, so it does not depend on the initialisation order of other files.
std::map<std::string, std::string, std::less<>>& Settings::values() {
  static std::map<std::string, std::string, std::less<>> v;
  return v;
}

std::string Settings::Get(std::string_view name, std::string_view fallback) {
  auto& v = values();
  auto it = v.find(name);
  return it == v.end() ? std::string(fallback) : it->second;
}

void Settings::Set(std::string_view name, std::string_view value) {
  values()[std::string(name)] = std::string(value);
}

bool Settings::Has(std::string_view name) {
  return values().find(name) != values().end();
}

void Settings::Clear() {
  values().clear();
}

namespace {

// {"a":{"b":7,"c":true}} gives a.b = "7" and a.c = "true"; arrays become their JSON text. A null
// is skipped and leaves an earlier value standing.
void Flatten(const nlohmann::json& j, const std::string& prefix, std::map<std::string, std::string>& out) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (it->is_object())
      Flatten(*it, name, out);
    else if (it->is_string())
      out[name] = it->get<std::string>();
    else if (!it->is_null())
      out[name] = it->dump();
  }
}

}  // namespace

std::string Settings::MergeJson(std::string_view jsonText) {
  nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
  if (j.is_discarded()) return "not valid JSON";
  if (!j.is_object()) return "expected a JSON object of settings";
  std::map<std::string, std::string> flat;
  Flatten(j, "", flat);
  for (auto& [k, v] : flat) Set(k, v);
  return "";
}

}  // namespace ft
