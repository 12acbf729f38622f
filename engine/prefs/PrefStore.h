#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/base/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ft {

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
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  // GetString(key) == text, without copying the stored text.
  bool StringEquals(std::string_view key, std::string_view text) const;
  // Writes are visible to the next read at once; a write of another kind replaces the key's kind.
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  std::vector<std::string> Keys() const;             // sorted
  std::string Describe(std::string_view key) const;  // "key = value (text|int|float)"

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

  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;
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
  Map::value_type* FindEntry(std::string_view key) const;
  void ForgetFound() const;
  double sinceFlush_ = 0.0;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  Result<void> opened_;
  uint64_t commits_ = 0;
  bool memoryOnly_ = false;  // the file could not be used: nothing reaches it
};

}  // namespace ft
