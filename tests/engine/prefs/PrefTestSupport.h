#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace ft::test {

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Number of committed transactions in the store's write-ahead log: commit frames whose salts match the
// log header. Reads the file format directly, so it sees exactly what reached the disk.
inline int WalCommits(const std::string& dbPath) {
  std::string wal = ReadBytes(dbPath + "-wal");
  if (wal.size() < 32) return 0;
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(wal[at])) << 24) | (uint32_t(uint8_t(wal[at + 1])) << 16) |
           (uint32_t(uint8_t(wal[at + 2])) << 8) | uint32_t(uint8_t(wal[at + 3]));
  };
  uint32_t pageSize = be32(8), salt1 = be32(16), salt2 = be32(20);
  int commits = 0;
  for (size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
    if (be32(at + 8) != salt1 || be32(at + 12) != salt2) break;
    if (be32(at + 4) != 0) ++commits;
  }
  return commits;
}

// Reads one key's stored value with a separate connection: what another process would see on disk.
inline bool OnDisk(const std::string& dbPath, const std::string& key, std::string* value = nullptr) {
  sqlite3* db = nullptr;
  bool found = false;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
      if (sqlite3_step(st) == SQLITE_ROW) {
        found = true;
        if (value) {
          const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
          *value = t ? t : "";
        }
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return found;
}

inline std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0) out.push_back(e.path().string());
  }
  return out;
}

}  // namespace ft::test
