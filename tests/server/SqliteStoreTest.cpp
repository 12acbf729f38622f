// Opening the SQLite store: schema creation, WAL mode, and files it must not touch.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SqliteStore.h"

using namespace freetaker::server;

namespace {

class SqliteStoreTest : public ::testing::Test {
 protected:
  SqliteStoreTest() {
    dir_ = std::filesystem::temp_directory_path() / ("freetaker-store-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  ~SqliteStoreTest() override { std::filesystem::remove_all(dir_); }

  // Runs one statement on the file with a connection of its own and returns the first column.
  std::string Query(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
  }

  std::filesystem::path dir_;
  std::string error;
};

TEST_F(SqliteStoreTest, CreatesTheSchemaInWalModeAndReopensIt) {
  const std::string path = (dir_ / "new.db").string();
  {
    auto store = SqliteStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    store->AddRunningTotals("2026-12-23", RunningTotals{1, 2, 3});
  }
  EXPECT_EQ(Query(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(Query(path, "PRAGMA user_version"), std::to_string(SqliteStore::SchemaVersion()));
  auto store = SqliteStore::Open(path, error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->GetRunningTotals("2026-12-23").pointsScored, 3);
}

TEST_F(SqliteStoreTest, RefusesFilesItCannotUseAndLeavesThemAlone) {
  const std::string newer = (dir_ / "newer.db").string();
  Query(newer, "PRAGMA user_version = 99");
  const std::string text = (dir_ / "notes.txt").string();
  std::ofstream(text) << "not a database, but somebody's notes\n";

  EXPECT_FALSE(SqliteStore::Open(newer, error));
  EXPECT_NE(error.find("schema version 99, newer than this server knows"), std::string::npos) << error;
  EXPECT_EQ(Query(newer, "PRAGMA user_version"), "99");

  EXPECT_FALSE(SqliteStore::Open(text, error));
  EXPECT_NE(error.find("notes.txt"), std::string::npos) << error;
  std::ifstream in(text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "not a database, but somebody's notes");
}

}  // namespace
