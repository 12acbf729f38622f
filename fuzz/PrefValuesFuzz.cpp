// The preference store's reading of the rows in its file. The input is a list of rows (key, kind,
// and a value of any SQLite type, as another program or a damaged file could leave them), written
// into a store file that the store then opens.
//
// Each row is: a kind byte (signed: 0 text, 1 int, 2 float, anything else unknown), a value-type byte
// (0 NULL, 1 integer, 2 real, 3 text, 4 blob; 5 and up NULL key), a key length byte and the key, a
// value length byte and the value (integer and real take their 8 bytes from it, little-endian).
//
// Beyond not crashing: the file opens as a sound store; text, whole numbers in range and floats
// read back as written, numbers out of range and unknown kinds are not read and stay in the file;
// every value the store read writes and reads back the same.
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/prefs/PrefStore.h"

using freetaker::fuzz::Check;

namespace {

enum class SqlType { Null, Integer, Real, Text, Blob };

struct Row {
  int kind = 0;
  SqlType type = SqlType::Null;
  bool nullKey = false;
  std::string key;
  std::string bytes;  // the value's bytes (text, blob) or its 8 little-endian bytes (integer, real)
  int64_t Integer() const { return static_cast<int64_t>(Bits()); }
  double Real() const {
    double d;
    uint64_t bits = Bits();
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }

 private:
  uint64_t Bits() const {
    uint64_t bits = 0;
    for (size_t i = 0; i < 8 && i < bytes.size(); ++i) bits |= uint64_t(uint8_t(bytes[i])) << (8 * i);
    return bits;
  }
};

std::vector<Row> ReadRows(const uint8_t* data, size_t size) {
  std::vector<Row> rows;
  size_t at = 0;
  auto take = [&](size_t n) {
    std::string s(reinterpret_cast<const char*>(data + at), std::min(n, size - at));
    at += s.size();
    return s;
  };
  while (at + 3 <= size && rows.size() < 64) {
    Row row;
    row.kind = static_cast<int8_t>(data[at++]);
    const uint8_t type = data[at++];
    row.type = type < 5 ? static_cast<SqlType>(type) : SqlType::Null;
    row.nullKey = type >= 5;
    row.key = take(data[at++]);
    if (at < size) row.bytes = take(data[at++]);
    rows.push_back(std::move(row));
  }
  return rows;
}

// A scratch folder in memory when the system has one, removed at exit.
struct ScratchDir {
  ScratchDir() {
    std::string base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    path = base + "/ft-fuzz-prefs-XXXXXX";
    Check(::mkdtemp(path.data()) != nullptr, "a scratch folder");
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  std::string path;
};

void RemoveStore(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix);
}

sqlite3* OpenRaw(const std::string& path) {
  sqlite3* db = nullptr;
  Check(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "a raw connection opens");
  return db;
}

// Writes the rows into a new store file of the store's own shape. The last row for a key wins.
void WriteRows(const std::string& path, const std::vector<Row>& rows) {
  sqlite3* db = OpenRaw(path);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &st,
                     nullptr);
  for (const Row& row : rows) {
    if (row.nullKey)
      sqlite3_bind_null(st, 1);
    else
      sqlite3_bind_text(st, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, row.kind);
    switch (row.type) {
      case SqlType::Null:
        sqlite3_bind_null(st, 3);
        break;
      case SqlType::Integer:
        sqlite3_bind_int64(st, 3, row.Integer());
        break;
      case SqlType::Real:
        sqlite3_bind_double(st, 3, row.Real());
        break;
      case SqlType::Text:
        sqlite3_bind_text(st, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_STATIC);
        break;
      case SqlType::Blob:
        sqlite3_bind_blob(st, 3, row.bytes.data(), static_cast<int>(row.bytes.size()), SQLITE_STATIC);
        break;
    }
    Check(sqlite3_step(st) == SQLITE_DONE, "a row is written");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

int RowCount(const std::string& path, const std::string& key) {
  sqlite3* db = OpenRaw(path);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_step(st);
  const int n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// What a row of the store's own kinds must read as, where that is fixed.
void CheckRow(const ft::PrefStore& store, const Row& row) {
  if (row.kind == 0 && (row.type == SqlType::Text || row.type == SqlType::Blob)) {
    Check(store.GetString(row.key,
                          "\x01"
                          "absent") == row.bytes,
          "a text reads back byte for byte");
  } else if (row.kind == 1 && row.type == SqlType::Integer) {
    const int64_t v = row.Integer();
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
      Check(store.HasKey(row.key) && store.GetInt(row.key) == v, "a whole number in range reads back");
    else
      Check(!store.HasKey(row.key), "a whole number out of range is not read");
  } else if (row.kind == 2 && row.type == SqlType::Real) {
    const double d = row.Real();
    if (std::isnan(d) || std::fabs(d) <= std::numeric_limits<float>::max())
      Check(SameFloat(store.GetFloat(row.key, 1.0f), static_cast<float>(d)), "a float reads back");
  } else if (row.kind == 2 && row.type == SqlType::Null) {
    Check(std::isnan(store.GetFloat(row.key)), "a float stored as NULL (NaN) reads back as NaN");
  } else if (row.kind < 0 || row.kind > 2) {
    Check(!store.HasKey(row.key), "a row of an unknown kind is not read");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<Row> rows = ReadRows(data, size);
  static const ScratchDir scratch;
  const std::string path = scratch.path + "/prefs.db", copyPath = scratch.path + "/copy.db";
  RemoveStore(path);
  RemoveStore(copyPath);
  WriteRows(path, rows);

  std::map<std::string, const Row*> last;  // the row that holds each key
  for (const Row& row : rows)
    if (!row.nullKey) last[row.key] = &row;
  {
    ft::PrefStore store(path);
    Check(store.opened().has_value(), "a sound store file opens without complaint");
    for (const auto& [key, row] : last) CheckRow(store, *row);

    // Every value read writes to a fresh file and reads back the same.
    {
      ft::PrefStore copy(copyPath);
      // A read of another kind gives its fallback, so two fallbacks tell the kind.
      for (const std::string& key : store.Keys()) {
        if (store.GetInt(key, 1) == store.GetInt(key, 2))
          copy.SetInt(key, store.GetInt(key));
        else if (SameFloat(store.GetFloat(key, 1.0f), store.GetFloat(key, 2.0f)))
          copy.SetFloat(key, store.GetFloat(key));
        else
          copy.SetString(key, store.GetString(key));
      }
    }
    ft::PrefStore reread(copyPath);
    Check(reread.opened().has_value(), "the copy opens without complaint");
    Check(reread.Keys() == store.Keys(), "the copy holds the same keys");
    for (const std::string& key : store.Keys()) {
      Check(reread.GetString(key) == store.GetString(key) && reread.GetInt(key) == store.GetInt(key) &&
                SameFloat(reread.GetFloat(key), store.GetFloat(key)),
            "the copy holds the same values");
    }
    // Writing another key leaves the rows the store did not read where they were.
    store.SetInt(
        "\x01"
        "written by the fuzzer",
        1);
    Check(store.Flush().has_value(), "the store saves");
  }
  for (const auto& [key, row] : last) {
    if (row->kind < 0 || row->kind > 2) Check(RowCount(path, key) == 1, "an unread row stays in the file");
  }
  return 0;
}
