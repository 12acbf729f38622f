#include "engine/prefs/Prefs.h"

#include <cassert>

namespace ft {
namespace {
PrefStore* bound = nullptr;
}

void Prefs::Bind(PrefStore* store) {
  bound = store;
}

PrefStore& Prefs::Store() {
  assert(bound && "Prefs used before a store was bound");
  if (bound) return *bound;
  static PrefStore fallback;
  return fallback;
}

std::string Prefs::GetString(PrefKey key, std::string_view fallback) {
  return Store().GetString(key, fallback);
}
bool Prefs::StringEquals(PrefKey key, std::string_view text) {
  return Store().StringEquals(key, text);
}
int32_t Prefs::GetInt(PrefKey key, int32_t fallback) {
  return Store().GetInt(key, fallback);
}
float Prefs::GetFloat(PrefKey key, float fallback) {
  return Store().GetFloat(key, fallback);
}
void Prefs::SetString(PrefKey key, std::string_view value) {
  Store().SetString(key, value);
}
void Prefs::SetInt(PrefKey key, int32_t value) {
  Store().SetInt(key, value);
}
void Prefs::SetFloat(PrefKey key, float value) {
  Store().SetFloat(key, value);
}
bool Prefs::HasKey(PrefKey key) {
  return Store().HasKey(key);
}

}  // namespace ft
