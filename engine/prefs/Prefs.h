#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace ft {

// The preference store bound to the running game; game code reads and writes through these. The reads
// are inline: components make dozens of them every frame.
struct Prefs {
  // Binds the store used by every call below; Bind(nullptr) unbinds.
  static void Bind(PrefStore* store);
  // The bound store. Unbound: asserts in debug; in release falls back to a process-wide in-memory store.
  static PrefStore& Store() { return bound_ ? *bound_ : Unbound(); }

  static std::string GetString(PrefKey key, std::string_view fallback = "") {
    return Store().GetString(key, fallback);
  }
  // GetString(key) == text, without copying the stored text.
  static bool StringEquals(PrefKey key, std::string_view text) { return Store().StringEquals(key, text); }
  static int32_t GetInt(PrefKey key, int32_t fallback = 0) { return Store().GetInt(key, fallback); }
  static float GetFloat(PrefKey key, float fallback = 0.0f) { return Store().GetFloat(key, fallback); }
  static void SetString(PrefKey key, std::string_view value);
  static void SetInt(PrefKey key, int32_t value);
  static void SetFloat(PrefKey key, float value);
  static bool HasKey(PrefKey key) { return Store().HasKey(key); }

 private:
  static PrefStore& Unbound();
  static inline PrefStore* bound_ = nullptr;
};

}  // namespace ft
