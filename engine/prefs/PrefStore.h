#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/base/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ft {

class PrefStore;

// A key text that lives, unchanged, as long as the program runs (a constant of a key catalogue, or a text
// kept for the program's life). The key remembers where the store last found it, and the store tells by
// one stamp whether that still holds, so reading the key again neither hashes nor compares its text.
// Like the store, one thread at a time.
class LastingKey {
 public:
  constexpr explicit LastingKey(std::string_view text) : text_(text) {}
  constexpr std::string_view text() const { return text_; }

 private:
  friend class PrefStore;
  std::string_view text_;
  mutable uint64_t stamp_ = 0;           // the store's stamp when found; 0: never found
  mutable const void* found_ = nullptr;  // the store's entry, or null: absent
};

// A key as the store's calls take it: any text, found by its text, or a LastingKey.
class PrefKey {
 public:
  constexpr PrefKey(const LastingKey& key) : text_(key.text()), lasting_(&key) {}
  template <class T>
  requires std::is_convertible_v<const T&, std::string_view>
  constexpr PrefKey(const T& text) : text_(text) {}
  constexpr std::string_view text() const { return text_; }

 private:
  friend class PrefStore;
  std::string_view text_;
  const LastingKey* lasting_ = nullptr;
};

// Persistent key-value store of texts, 32-bit ints and 32-bit floats. Reads and writes go to an in-memory
// map; changed keys reach the SQLite file only in Flush (one transaction), which Tick calls once a second.
// One thread at a time: reads too remember what they found.
class PrefStore {
 public:
  // Opens the store file at `path` (created if absent; "" keeps values in memory only). A corrupt file
  // is moved aside to "<path>.corrupt-<UTC timestamp>" and a fresh store starts in its place; a file
  // that cannot be used as it is (locked by another process, write-protected, unreadable) is left
  // exactly where it is and values stay in memory only (a write-protected file's values are read
  // first). Either is reported through opened().
  explicit PrefStore(std::string path = "");
  ~PrefStore();  // flushes
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Reads return the fallback when the key is absent or holds another kind of value.
  std::string GetString(PrefKey key, std::string_view fallback = "") const {
    const auto* s = Get<std::string>(key);
    return s ? *s : std::string(fallback);
  }
  int32_t GetInt(PrefKey key, int32_t fallback = 0) const {
    const auto* i = Get<int32_t>(key);
    return i ? *i : fallback;
  }
  float GetFloat(PrefKey key, float fallback = 0.0f) const {
    const auto* f = Get<float>(key);
    return f ? *f : fallback;
  }
  // GetString(key) == text, without copying the stored text.
  bool StringEquals(PrefKey key, std::string_view text) const {
    const auto* s = Get<std::string>(key);
    return s ? *s == text : text.empty();
  }
  // Writes are visible to the next read at once; a write of another kind replaces the key's kind.
  void SetString(PrefKey key, std::string_view value);
  void SetInt(PrefKey key, int32_t value);
  void SetFloat(PrefKey key, float value);
  bool HasKey(PrefKey key) const {
    const Value* v = Find(key);
    return v && !std::holds_alternative<std::monostate>(*v);
  }
  void DeleteKey(PrefKey key);
  std::vector<std::string> Keys() const;    // sorted
  std::string Describe(PrefKey key) const;  // "key = value (text|int|float)"

  // Writes all changed keys in one transaction; a no-op if nothing changed. An Error when the values
  // are not on disk: the save failed (the keys stay changed and are retried at the next flush) or the
  // store keeps values in memory only because its file could not be used.
  Result<void> Flush();
  // Called every frame with real time; flushes when at least 1 s has passed since the last flush.
  void Tick(double realSeconds);
  // Transactions written to the file so far: a copy of the file taken at an earlier count is stale.
  uint64_t commits() const { return commits_; }

  // How opening the file went: an Error (for the player to read) when a corrupt file was moved aside
  // or the file could not be used.
  const Result<void>& opened() const { return opened_; }
  const std::string& path() const { return path_; }

 private:
  using Value = std::variant<std::monostate, std::string, int32_t, float>;  // monostate: deleted
  struct Entry {
    Value value;
    bool dirty = false;
  };

  void Set(PrefKey key, Value value);
  template <class T>
  const T* Get(PrefKey key) const {
    const Value* v = Find(key);
    return v ? std::get_if<T>(v) : nullptr;
  }
  const Value* Find(PrefKey key) const {
    const LastingKey* lasting = key.lasting_;
    const auto* e = lasting && lasting->stamp_ == stamp_
                        ? static_cast<const Map::value_type*>(lasting->found_)
                        : FindEntry(key);
    return e ? &e->second.value : nullptr;
  }
  int OpenDb(std::string& error);
  int LoadAll();
  bool MoveAside(const std::string& reason);
  void FallBackToMemory(const std::string& why);
  void CloseDb();

  std::string path_;
  // Hashed, with lookups by string_view: components read keys every frame.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
  Map entries_;
  std::vector<Map::value_type*> dirty_;  // entries changed since the last flush, each once (nodes stay put)
  // Entries found lately, by the address of the key's text (the game reads the same constant keys
  // every frame), and keys found absent, with their text. Each is checked against the key before use;
  // all are forgotten when an entry is added or leaves.
  struct Found {
    const char* text = nullptr;
    Map::value_type* entry = nullptr;  // null: the key `absent` is not in the map
    std::string absent;
  };
  mutable std::array<Found, 64> found_{};
  // Changes, to a value no store has had, whenever an entry is added or leaves the map (or the map is
  // loaded): a LastingKey found under the same stamp was found in this store and still holds.
  uint64_t stamp_ = 0;
  static uint64_t NewStamp();
  Map::value_type* FindEntry(PrefKey key) const;
  void ForgetFound();
  double sinceFlush_ = 0.0;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  Result<void> opened_;
  uint64_t commits_ = 0;
  bool memoryOnly_ = false;  // the file could not be used: nothing reaches it
};

}  // namespace ft
