#pragma once
// One in-memory store for a whole fuzz run, put back to the rows of a freshly opened store before
// each input. Opening a store (making the schema, preparing its statements) costs far more than
// answering an input's requests, so opening one per input made the fuzzer slow.
//
// The store's database is a named in-memory database with a shared cache, so that a second
// connection here can reach it: right after the store is opened, that connection copies every
// table into a private in-memory database ("pristine"); Fresh() empties every table and copies the
// pristine rows back. The schema is never touched, so the store's prepared statements stay valid.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SqliteStatement.h"
#include "SqliteStore.h"

namespace freetaker::fuzz {

class ReusedMemoryStore {
 public:
  ReusedMemoryStore() {
    const std::string path = "file:fuzz_store?mode=memory&cache=shared";
    std::string error;
    store_ = server::SqliteStore::Open(path, error);
    if (!store_ || sqlite3_open(path.c_str(), &db_) != SQLITE_OK) Fail(error.empty() ? "cannot open" : error);
    Exec("ATTACH ':memory:' AS pristine");
    std::vector<std::string> tables;
    {
      server::SqliteStatement list(db_, "SELECT name FROM main.sqlite_master WHERE type = 'table'");
      while (list.Step()) tables.push_back(list.Text(0));
    }
    if (tables.empty()) Fail("the store has no tables");
    for (size_t i = 0; i < tables.size(); ++i) {
      const std::string copy = "pristine.t" + std::to_string(i), table = "main.\"" + tables[i] + "\"";
      Exec("CREATE TABLE " + copy + " AS SELECT * FROM " + table);
      empty_.push_back(std::make_unique<server::SqliteStatement>(db_, "DELETE FROM " + table));
      refill_.push_back(
          std::make_unique<server::SqliteStatement>(db_, "INSERT INTO " + table + " SELECT * FROM " + copy));
    }
  }
  ~ReusedMemoryStore() {
    empty_.clear();
    refill_.clear();
    sqlite3_close(db_);
  }

  // The store with the rows it had when it was opened.
  server::SqliteStore& Fresh() {
    try {
      Exec("BEGIN");
      for (auto& s : empty_) s->Reset().Run();
      for (auto& s : refill_) s->Reset().Run();
      Exec("COMMIT");
    } catch (const std::exception& e) {
      Fail(e.what());
    }
    return *store_;
  }

 private:
  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "the reused in-memory store: %s\n", why.c_str());
    std::abort();
  }
  void Exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db_));
  }

  std::unique_ptr<server::SqliteStore> store_;
  sqlite3* db_ = nullptr;
  std::vector<std::unique_ptr<server::SqliteStatement>> empty_, refill_;
};

}  // namespace freetaker::fuzz
