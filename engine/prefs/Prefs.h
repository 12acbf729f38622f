#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace ft {

// The preference store bound to the running game; game code reads and writes through these.
struct Prefs {
  // Binds the store used by every call below; Bind(nullptr) unbinds.
  static void Bind(PrefStore* store);
  // The bound store. Unbound: asserts in debug; in release falls back to a process-wide in-memory store.
  static PrefStore& Store();

  static std::string GetString(std::string_view key, std::string_view fallback = "");
  // GetString(key) == text, without copying the stored text.
  static bool StringEquals(std::string_view key, std::string_view text);
  static int32_t GetInt(std::string_view key, int32_t fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
};

}  // namespace ft
