/*
 * Keeps preferences in memory and saves them to an SQLite table. The constructor loads every
 * usable row into entries_; after that reads and writes touch only memory, and Set lists changed
 * entries in dirty_. Flush writes that list in one transaction, driven by Tick about once a second
 * and by the destructor. A damaged file is renamed and replaced by a fresh store, while other
 * failures leave the store working in memory only. dirty_, found_ and the lasting keys hold
 * pointers into entries_, so entries must not move, and ForgetFound must run whenever one is added
 * or removed.
 */
#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace ft {
namespace {

// These numbers are stored in the kind column, so changing one would misread existing files.
enum Kind : int { kText = 0, kInt = 1, kFloat = 2 };

bool Exists(const std::string& p) {
  struct stat st;
  // lstat also sees a dangling link, which a rename onto that name would replace.
  return ::lstat(p.c_str(), &st) == 0;
}

bool HasSqliteHeader(const std::string& p) {
  static const char kMagic[16] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char head[16] = {};
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return true;  // unreadable: let SQLite report why
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  // A file shorter than 16 bytes fails the test too; the constructor asks only about files that
  // are not empty.
  return n == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Same kind and same bits: an unchanged write need not reach the disk.
bool SameValue(const auto& a, const auto& b) {
  if (a.index() != b.index()) return false;
  // With == a stored NaN would look changed at every write, and -0.0 would pass for 0.0.
  if (auto* fa = std::get_if<float>(&a)) {
    return std::memcmp(fa, std::get_if<float>(&b), sizeof(float)) == 0;
  }
  return a == b;
}

std::string FloatText(float f) {
  char buf[32];
  // Gives the shortest text that reads back as the same float: 0.1f becomes "0.1", not the digits
  // of its double value.
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}

// Runs a statement that may return rows and hands back the first column of the first row.
int ExecFirst(sqlite3* db, const char* sql, std::string* first, std::string& error) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  // Steps through all rows, not just the first, so that the statement runs to its end. rc stays
  // SQLITE_OK on rows and on SQLITE_DONE; another step result replaces it.
  while (rc == SQLITE_OK) {
    int step = sqlite3_step(st);
    if (step == SQLITE_ROW) {
      if (first && first->empty()) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        *first = t ? reinterpret_cast<const char*>(t) : "";
      }
      continue;
    }
    if (step != SQLITE_DONE) rc = step;
    break;
  }
  // The message is read before later calls on the connection can replace it. Finalizing is
  // harmless when the prepare failed, as st is then null.
  if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rc;
}

}  // namespace

PrefStore::PrefStore(std::string path) : path_(std::move(path)), stamp_(NewStamp()) {
  if (path_.empty()) return;
  struct stat st;
  // stat follows links, so a link to a regular file is accepted, while a folder or device is not.
  bool existed = ::stat(path_.c_str(), &st) == 0;
  if (existed && !S_ISREG(st.st_mode)) {
    FallBackToMemory("it is not a regular file");
    return;
  }
  // A file that is not SQLite at all is moved aside before SQLite opens it, because SQLite would
  // discard the journal files beside it.
  if (existed && st.st_size > 0 && !HasSqliteHeader(path_)) {
    // When MoveAside returns false it has already fallen back to memory, so nothing more is done
    // here.
    if (MoveAside("it is not a preference store file")) {
      std::string error;
      if (OpenDb(error) != SQLITE_OK) FallBackToMemory(error);
    }
    return;
  }
  std::string error;
  int rc = OpenDb(error);
  if (rc == SQLITE_OK) return;
  // Only a file found damaged is moved aside. One that another process holds locked, or that we may not
  // write or read, may hold the player's good data: it is left exactly where it is.
  const int primary = rc & 0xff;
  // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT. A file that did not exist before holds nothing worth moving aside.
  if (!existed || (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB)) {
    FallBackToMemory(error);
    return;
  }
  if (!MoveAside(error)) return;
  std::string retryError;
  // There is one retry only. If it fails too, its message replaces the one MoveAside left in
  // opened_.
  if (OpenDb(retryError) != SQLITE_OK) FallBackToMemory(retryError);
}

PrefStore::~PrefStore() {
  // Must come before CloseDb, because Flush needs the connection and its prepared statements.
  static_cast<void>(Flush());
  CloseDb();
}

// Each step runs only while rc is still SQLITE_OK, so the first failure skips the rest and reaches
// the cleanup at the end. On failure the connection is closed again, which lets the constructor
// rename the file and retry.
int PrefStore::OpenDb(std::string& error) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails. It carries the message and
    // still has to be closed.
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    CloseDb();
    return rc;
  }
  sqlite3_extended_result_codes(db_, 1);
  // A lock held by another process is waited for up to 100 ms before the step fails as busy.
  sqlite3_busy_timeout(db_, 100);
  // Read-only checks first, so that a file that turns out not to be ours is left exactly as it was.
  std::string check, ours, tables;
  // quick_check answers with the single row "ok" or with rows naming the problems, of which the
  // first is kept.
  if ((rc = ExecFirst(db_, "PRAGMA quick_check", &check, error)) == SQLITE_OK && check != "ok") {
    rc = SQLITE_CORRUPT;
    error = "integrity check failed: " + check;
  }
  if (rc == SQLITE_OK &&
      (rc = ExecFirst(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                      &ours, error)) == SQLITE_OK &&
      (rc = ExecFirst(db_, "SELECT count(*) FROM sqlite_master", &tables, error)) == SQLITE_OK) {
    sqlite3_stmt* probe = nullptr;
    // Either a prefs table with the three columns is there, or the database is completely empty,
    // as a new file is. The probe is only prepared, never run, since preparing already fails on a
    // missing column.
    bool shapeOk = ours == "1" ? sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &probe,
                                                    nullptr) == SQLITE_OK
                               : tables == "0";
    sqlite3_finalize(probe);
    if (!shapeOk) {
      // Reported as corrupt so that the constructor moves the file aside instead of falling back
      // to memory.
      rc = SQLITE_CORRUPT;
      error = "it holds a database of another shape";
    }
  }
  // The first statement that may write to the file. With WAL, synchronous=NORMAL can lose the
  // latest commits in a power cut but does not damage the database.
  if (rc == SQLITE_OK && (rc = ExecFirst(db_, "PRAGMA journal_mode=WAL", nullptr, error)) == SQLITE_OK) {
    rc = ExecFirst(db_, "PRAGMA synchronous=NORMAL", nullptr, error);
  }
  if (rc == SQLITE_OK) {
    rc =
        ExecFirst(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
                  nullptr, error);
  }
  if (rc == SQLITE_OK && (rc = LoadAll()) != SQLITE_OK) error = sqlite3_errmsg(db_);
  // SQLite opens a write-protected file for reading without a word; its values are kept (the player's
  // name and records show) but nothing could be saved.
  if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
    // Returns past the cleanup below, which would empty entries_. The constructor then falls back
    // to memory with the loaded values.
    CloseDb();
    error = "it is write-protected";
    return SQLITE_READONLY;
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v3(db_,
                            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_,
                            nullptr);
  }
  if (rc != SQLITE_OK) {
    // The message must be fetched before CloseDb drops the connection. Rows already loaded are
    // discarded too, so that a retry starts empty.
    if (error.empty()) error = sqlite3_errmsg(db_);
    CloseDb();
    entries_.clear();
    ForgetFound();
    dirty_.clear();
  }
  return rc;
}

int PrefStore::LoadAll() {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // SQLite allows NULL in a TEXT primary key; such a row is skipped.
    if (!k) continue;
    std::string key(k, sqlite3_column_bytes(st, 0));
    Value v;
    switch (sqlite3_column_int(st, 1)) {
      case kText: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        v = std::string(t ? t : "", t ? sqlite3_column_bytes(st, 2) : 0);
        break;
      }
      case kInt: {
        int64_t i = sqlite3_column_int64(st, 2);
        // A number outside 32 bits, such as 2147483648, is skipped rather than wrapped. Its key
        // reads as absent and the row stays in the file.
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) continue;
        v = static_cast<int32_t>(i);
        break;
      }
      case kFloat:
        // SQLite stores NaN as NULL.
        v = sqlite3_column_type(st, 2) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                      : static_cast<float>(sqlite3_column_double(st, 2));
        break;
      default:
        continue;  // a kind this build does not know: leave the row alone
    }
    entries_[std::move(key)] = Entry{std::move(v), false};
  }
  ForgetFound();
  sqlite3_finalize(st);
  // The loop ends on the first result that is not a row: SQLITE_DONE means all were read, anything
  // else is an error.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool PrefStore::MoveAside(const std::string& reason) {
  std::string aside = path_ + ".corrupt-" + UtcStamp();
  // rename would silently replace an existing file, so a taken name gets "-2", then "-3" and so
  // on. This happens when two files are moved within one second.
  for (int n = 2; Exists(aside); ++n) aside = path_ + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    FallBackToMemory(reason + "; could not move it aside: " + std::strerror(errno));
    return false;
  }
  // The journal files belong to the old file; a fresh store must not replay them.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string from = path_ + suffix;
    // The suffix goes after the new name, so the old database and its journals still belong
    // together.
    if (Exists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
      FallBackToMemory(reason + "; could not move " + from + " aside: " + std::strerror(errno));
      return false;
    }
  }
  // The store works from here on, yet opened_ holds an error to tell of the move. Flush does not
  // return it, because memoryOnly_ is not set here.
  opened_ = Error{"Preference store " + path_ + " could not be read (" + reason + "); moved it to " + aside +
                  " and started a fresh store."};
  return true;
}

// Values already in entries_ are kept. Every later Flush that gets to its end returns this error,
// since nothing reaches the disk.
void PrefStore::FallBackToMemory(const std::string& why) {
  CloseDb();
  memoryOnly_ = true;
  opened_ = Error{"Preference store " + path_ + " cannot be used (" + why +
                  "); preferences are kept in memory only."};
}

void PrefStore::CloseDb() {
  // Statements are finalized before their connection is closed. All these calls accept null, so
  // CloseDb can be repeated.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// The counter is shared by all stores, so a stamp is never given twice and a key remembered by one
// store cannot match another. Only uniqueness matters, hence the relaxed order.
uint64_t PrefStore::NewStamp() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Finds an entry, or null, mostly without hashing the text. A lasting key remembers its own result
// for as long as its stamp equals the store's; other keys use a slot of found_ chosen by the
// address of their text. Absence is remembered as well.
PrefStore::Map::value_type* PrefStore::FindEntry(PrefKey key) const {
  const std::string_view text = key.text();
  if (const LastingKey* lasting = key.lasting_) {
    if (lasting->stamp_ != stamp_) {
      auto it = const_cast<Map&>(entries_).find(text);
      lasting->found_ = it == entries_.end() ? nullptr : &*it;
      lasting->stamp_ = stamp_;
    }
    auto* e = static_cast<Map::value_type*>(const_cast<void*>(lasting->found_));
    assert((e ? std::string_view(e->first) == text : !entries_.count(text)) &&
           "a LastingKey's text changed: it must live unchanged as long as the program");
    return e;
  }
  const auto address = reinterpret_cast<uintptr_t>(text.data());
  Found& f = found_[(address ^ (address >> 7)) % found_.size()];
  // The same address may hold other text by now, for example in a reused buffer, so the text is
  // compared too. Two keys that share a slot just replace each other.
  if (f.text == text.data() && (f.entry ? f.entry->first == text : f.absent == text)) return f.entry;
  auto it = const_cast<Map&>(entries_).find(text);
  f.text = text.data();
  f.entry = it == entries_.end() ? nullptr : &*it;
  f.absent = f.entry ? std::string() : std::string(text);
  return f.entry;
}

void PrefStore::ForgetFound() {
  for (Found& f : found_) f.text = nullptr;
  // A new stamp makes the results held in all lasting keys stale at once, without visiting them.
  stamp_ = NewStamp();
}

void PrefStore::Set(PrefKey key, Value value) {
  Map::value_type* e = FindEntry(key);
  if (!e) {
    // FindEntry has just remembered this key as absent as well, which would hide the new entry.
    ForgetFound();  // keys found absent
    e = &*entries_.emplace(std::string(key.text()), Entry{}).first;
  } else if (SameValue(e->second.value, value)) {
    return;
  }
  e->second.value = std::move(value);
  // The flag puts an entry in dirty_ only once, so ten writes between two flushes save one row
  // with the last value.
  if (!e->second.dirty) {
    e->second.dirty = true;
    dirty_.push_back(e);
  }
}

void PrefStore::SetString(PrefKey key, std::string_view value) {
  Set(key, std::string(value));
}
void PrefStore::SetInt(PrefKey key, int32_t value) {
  Set(key, value);
}
void PrefStore::SetFloat(PrefKey key, float value) {
  Set(key, value);
}

void PrefStore::DeleteKey(PrefKey key) {
  // The entry stays, marked by std::monostate, until Flush has deleted its row. Erasing it here
  // would leave the old value in the file, to return at the next start.
  if (HasKey(key)) Set(key, std::monostate{});
}

std::vector<std::string> PrefStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) {
    // Skips keys whose deletion has not been flushed yet.
    if (!std::holds_alternative<std::monostate>(entry.value)) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string PrefStore::Describe(PrefKey key) const {
  std::string out(key.text());
  const Value* v = Find(key);
  if (!v || std::holds_alternative<std::monostate>(*v)) return out + " (absent)";
  if (const auto* s = std::get_if<std::string>(v)) return out + " = " + *s + " (text)";
  if (const auto* i = std::get_if<int32_t>(v)) return out + " = " + std::to_string(*i) + " (int)";
  return out + " = " + FloatText(std::get<float>(*v)) + " (float)";
}

Result<void> PrefStore::Flush() {
  // Reset before the outcome is known, so Tick waits a full second before it retries a failed
  // save.
  sinceFlush_ = 0.0;
  if (!dirty_.empty() && db_) {
    std::string error;
    // Takes the write lock at once, so a busy database shows up before any row is written.
    int rc = ExecFirst(db_, "BEGIN IMMEDIATE", nullptr, error);
    for (size_t i = 0; rc == SQLITE_OK && i < dirty_.size(); ++i) {
      const std::string& key = dirty_[i]->first;
      const Value& v = dirty_[i]->second.value;
      sqlite3_stmt* st = std::holds_alternative<std::monostate>(v) ? erase_ : upsert_;
      // SQLITE_STATIC makes no copy: the text must stay unchanged until the step is done, and it
      // does, as it lives in entries_. A deletion binds only the key.
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (const auto* s = std::get_if<std::string>(&v)) {
        sqlite3_bind_int(st, 2, kText);
        sqlite3_bind_text(st, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
      } else if (const auto* n = std::get_if<int32_t>(&v)) {
        sqlite3_bind_int(st, 2, kInt);
        sqlite3_bind_int(st, 3, *n);
      } else if (const auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(st, 2, kFloat);
        // SQLite turns a bound NaN into NULL, which LoadAll reads back as NaN by the row's kind.
        sqlite3_bind_double(st, 3, *f);
      }
      int step = sqlite3_step(st);
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
      if (step != SQLITE_DONE) {
        rc = step;
        error = sqlite3_errmsg(db_);
      }
    }
    if (rc == SQLITE_OK) rc = ExecFirst(db_, "COMMIT", nullptr, error);
    if (rc != SQLITE_OK) {
      std::string ignored;
      // Some errors, such as a full disk, may have rolled the transaction back already; autocommit
      // is then on again and there is nothing to undo. The separate string keeps the first error
      // for the report.
      if (!sqlite3_get_autocommit(db_)) ExecFirst(db_, "ROLLBACK", nullptr, ignored);
      // The keys stay dirty.
      return Error{"Preference store " + path_ + " could not be saved (" + error + "); will retry."};
    }
    ++commits_;
  }
  // Reached after a commit or when there is no database. Deleted entries leave memory only now,
  // and the remembered pointers are dropped before each one is erased.
  for (Map::value_type* entry : dirty_) {
    if (std::holds_alternative<std::monostate>(entry->second.value)) {
      ForgetFound();
      entries_.erase(entries_.find(entry->first));
    } else {
      entry->second.dirty = false;
    }
  }
  dirty_.clear();
  if (memoryOnly_) return opened_;
  return {};
}

void PrefStore::Tick(double realSeconds) {
  assert(std::isfinite(realSeconds) && realSeconds >= 0.0);
  // Without asserts, a negative, NaN or infinite time is ignored here, so it cannot spoil the sum.
  if (!(realSeconds > 0.0) || !std::isfinite(realSeconds)) return;
  sinceFlush_ += realSeconds;
  // The tolerance lets sixty frames of 1/60 s count as one second.
  if (sinceFlush_ >= 1.0 - 1e-9) static_cast<void>(Flush());  // a failed save is retried a second later
}

}  // namespace ft
