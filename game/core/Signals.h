#pragma once
// Typed access to the preference store's keys. Components signal each other through the store; these
// types give each key its kind once, so that every reader and writer of a signal names the same typed
// constant (an editor finds them all) and no code compares flag texts by hand. Stored keys and stored
// texts are exactly those of the key catalogue (PrefKeys.h): saved stores and scripts depend on them.
// A signal's key text must live, unchanged, as long as the program (a catalogue constant or a built
// family's kept text): the store finds it by its address (ft::LastingKey).
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace game::signals {

// The three truth spellings. They are not interchangeable: a key keeps the spelling its readers expect.
enum class Spelling { UpperYesNo, LowerYesNo, TrueFalse };

constexpr std::string_view TrueText(Spelling s) {
  return s == Spelling::UpperYesNo   ? flags::kYes
         : s == Spelling::LowerYesNo ? flags::kYesLower
                                     : flags::kTrue;
}
constexpr std::string_view FalseText(Spelling s) {
  return s == Spelling::UpperYesNo ? flags::kNo : s == Spelling::LowerYesNo ? flags::kNoLower : flags::kFalse;
}

// A flag: true exactly when the stored text is the spelling's true text (case included); any other
// text, the empty text or an absent key reads false.
template <Spelling S>
class Flag {
 public:
  constexpr explicit Flag(std::string_view key) : key_(key) {}
  constexpr std::string_view Key() const { return key_.text(); }

  bool Get() const { return ft::Prefs::StringEquals(key_, TrueText(S)); }
  void Set(bool value) const { ft::Prefs::SetString(key_, value ? TrueText(S) : FalseText(S)); }
  // Writes the empty text, which some flags use as their cleared state (it reads false).
  void Clear() const { ft::Prefs::SetString(key_, flags::kEmpty); }
  // True when the stored text is exactly the false spelling (not merely "not true").
  bool IsExplicitlyFalse() const { return ft::Prefs::StringEquals(key_, FalseText(S)); }
  // The signal pattern on a flag: when it reads true, writes the false text and returns true.
  bool Take() const {
    if (!Get()) return false;
    Set(false);
    return true;
  }

 private:
  ft::LastingKey key_;
};

using YesNoFlag = Flag<Spelling::UpperYesNo>;       // "YES" / "NO"
using LowerYesNoFlag = Flag<Spelling::LowerYesNo>;  // "yes" / "no"
using TrueFalseFlag = Flag<Spelling::TrueFalse>;    // "True" / "False"

// A restart request: a producer raises it ("YES"); its one consumer takes it, reading "YES" and writing
// "NO" in one call, and acts when Take returns true.
class RestartRequest {
 public:
  constexpr explicit RestartRequest(std::string_view key) : key_(key) {}
  constexpr std::string_view Key() const { return key_.text(); }

  void Raise() const { ft::Prefs::SetString(key_, flags::kYes); }
  bool Take() const {
    if (!ft::Prefs::StringEquals(key_, flags::kYes)) return false;
    ft::Prefs::SetString(key_, flags::kNo);
    return true;
  }
  bool Pending() const { return ft::Prefs::StringEquals(key_, flags::kYes); }

 private:
  ft::LastingKey key_;
};

// Typed number and text keys.
class IntKey {
 public:
  constexpr explicit IntKey(std::string_view key) : key_(key) {}
  constexpr std::string_view Key() const { return key_.text(); }
  int32_t Get(int32_t fallback = 0) const { return ft::Prefs::GetInt(key_, fallback); }
  void Set(int32_t value) const { ft::Prefs::SetInt(key_, value); }
  bool Exists() const { return ft::Prefs::HasKey(key_); }

 private:
  ft::LastingKey key_;
};

class FloatKey {
 public:
  constexpr explicit FloatKey(std::string_view key) : key_(key) {}
  constexpr std::string_view Key() const { return key_.text(); }
  float Get(float fallback = 0.0f) const { return ft::Prefs::GetFloat(key_, fallback); }
  void Set(float value) const { ft::Prefs::SetFloat(key_, value); }
  bool Exists() const { return ft::Prefs::HasKey(key_); }

 private:
  ft::LastingKey key_;
};

class TextKey {
 public:
  constexpr explicit TextKey(std::string_view key) : key_(key) {}
  constexpr std::string_view Key() const { return key_.text(); }
  std::string Get(std::string_view fallback = "") const { return ft::Prefs::GetString(key_, fallback); }
  void Set(std::string_view value) const { ft::Prefs::SetString(key_, value); }
  bool Is(std::string_view value) const { return ft::Prefs::StringEquals(key_, value); }
  bool Exists() const { return ft::Prefs::HasKey(key_); }

 private:
  ft::LastingKey key_;
};

// A key that holds one of a fixed set of texts, read and written as an enumeration. A stored text
// outside the set (or an absent key, unless the empty text is in the set) reads as `other`, which is
// never written.
template <typename E>
struct Choice {
  E value;
  std::string_view text;
};

template <typename E, size_t N>
class ChoiceKey {
 public:
  constexpr ChoiceKey(std::string_view key, std::array<Choice<E>, N> choices, E other)
      : key_(key), choices_(choices), other_(other) {}
  constexpr std::string_view Key() const { return key_.text(); }

  E Get() const {
    const std::string text = ft::Prefs::GetString(key_);
    for (const Choice<E>& c : choices_)
      if (text == c.text) return c.value;
    return other_;
  }
  bool Is(E value) const { return Get() == value; }
  void Set(E value) const {
    for (const Choice<E>& c : choices_)
      if (c.value == value) return ft::Prefs::SetString(key_, c.text);
    assert(false && "ChoiceKey::Set: a value without a stored text");
  }

 private:
  ft::LastingKey key_;
  std::array<Choice<E>, N> choices_;
  E other_;
};

}  // namespace game::signals
