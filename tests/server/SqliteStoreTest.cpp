// Opening the SQLite store: schema creation, WAL mode, and files it must not touch.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SqliteStore.h"
#include "tests/support/TempDir.h"

using namespace freetaker::server;

namespace {

// Opens store files in different states and checks them from both sides: through SqliteStore, and
// through Query, which reads or alters the file over a plain SQLite connection. Query also
// prepares files the store did not make, such as one with a newer schema version or rows in an old
// layout. Each test works in its own temporary folder, and a refused open leaves its reason in
// error.
class SqliteStoreTest : public ::testing::Test {
 protected:
  // Runs one statement on the file with a connection of its own; returns a column of its first row.
  std::string Query(const std::string& path, const std::string& sql, int column = 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    // A statement that returns no row, such as an INSERT, still runs here and yields an empty
    // string, as does one that fails to prepare. The text belongs to the statement, so it is
    // copied into out before the statement is finalized.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
  }

  const ft::test::TempDir temp_{"freetaker-store"};
  // Refers into temp_ and therefore has to be declared after it.
  const std::filesystem::path& dir_ = temp_.path();
  std::string error;
};

TEST_F(SqliteStoreTest, CreatesTheSchemaInWalModeAndReopensIt) {
  const std::string path = (dir_ / "new.db").string();
  {
    // The store lives only in this block, so the checks below see what was left in the file, not
    // what an open store holds.
    auto store = SqliteStore::Open(path, error);
    ASSERT_TRUE(store) << error;
    store->AddRunningTotals("2026-12-23", RunningTotals{1, 2, 3});
  }
  // WAL mode is recorded in the database file itself, so a separate connection sees it too.
  EXPECT_EQ(Query(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(Query(path, "PRAGMA user_version"), std::to_string(SqliteStore::SchemaVersion()));
  auto store = SqliteStore::Open(path, error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->GetRunningTotals("2026-12-23").pointsScored, 3);
}

TEST_F(SqliteStoreTest, ANewFileAndItsJournalsAreTheOwnersOnlyAndAnOldFileKeepsItsMode) {
  // The file holds the head-to-head tags, which let whoever reads them act in a game.
  const mode_t oldMask = umask(022);
  const std::string fresh = (dir_ / "fresh.db").string();
  const std::string shared = (dir_ / "shared.db").string();
  // Makes the file exist so that it can be given a mode before the store opens it. Version 0 is
  // also what SQLite reports for a database whose version was never set.
  Query(shared, "PRAGMA user_version = 0");
  chmod(shared.c_str(), 0640);
  // Under the umask 022 a new file would normally come out as 0644, so 0600 can only be the
  // store's doing.
  auto freshStore = SqliteStore::Open(fresh, error);
  ASSERT_TRUE(freshStore) << error;
  // The write brings the -wal and -shm files into being. SQLite removes them when the last
  // connection closes, so the store has to stay open until they have been examined.
  freshStore->AddRunningTotals("2026-12-23", RunningTotals{1, 0, 0});
  auto sharedStore = SqliteStore::Open(shared, error);
  ASSERT_TRUE(sharedStore) << error;
  // The umask belongs to the whole process, so it is put back for the tests that follow.
  umask(oldMask);
  struct Case {
    std::string path;
    mode_t mode;
  };
  for (const Case& c :
       {Case{fresh, 0600}, Case{fresh + "-wal", 0600}, Case{fresh + "-shm", 0600}, Case{shared, 0640}}) {
    struct stat info {};
    ASSERT_EQ(stat(c.path.c_str(), &info), 0) << c.path;
    // st_mode also holds the file type; the mask leaves just the permission bits.
    EXPECT_EQ(info.st_mode & 0777, c.mode) << c.path;
  }
}

TEST_F(SqliteStoreTest, MigratesAnOlderFileKeepingItsData) {
  const std::string path = (dir_ / "old.db").string();
  // The last argument stops the schema at version 1, which gives a genuine old file to migrate.
  // The store is a temporary and is gone before the rows are inserted.
  ASSERT_TRUE(SqliteStore::Open(path, error, 1)) << error;
  Query(path,
        "INSERT INTO bests VALUES('main_game_free', 1, '2026-12-21', 'Old', 'Cork', 9, 2, 3, 1, 1798027200, "
        "1)");
  // A game whose first side finished before games noted their kept sides: that side counts as kept,
  // so a finish sent again does not keep it a second time.
  const std::string tag = "AAAAAAAAAAAAAAAAAAAAAA";
  Query(path, "INSERT INTO matches VALUES('" + tag +
                  "', 2, 1, 1, 1, 'A', 'Cork', 'B', 'Kerry', 1, 1, 1, 0, 1, 2, 0, 0)");
  ASSERT_EQ(Query(path, "PRAGMA user_version"), "1");
  auto store = SqliteStore::Open(path, error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(Query(path, "PRAGMA user_version"), std::to_string(SqliteStore::SchemaVersion()));
  auto rows = store->TopPlayers("main_game_free", Span::Week, "2026-12-21", 10);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Old");
  // Checks goals and points in one number: 2 * 100 + 3 is 203, so swapped values would show. The
  // 102 further down is 1-2 in the same way.
  EXPECT_EQ(rows[0].goals * 100 + rows[0].points, 203);
  // The callback changes nothing, so the call serves here to read the migrated game.
  const auto game = store->UpdateMatch(
      tag, [](MatchRecord&) { return false; }, nullptr);
  ASSERT_TRUE(game);
  EXPECT_TRUE(game->finished[0] && game->recorded[0]);
  EXPECT_FALSE(game->finished[1] || game->recorded[1]);
  EXPECT_EQ(game->goals[0] * 100 + game->points[0], 102);
  // Column 3 of EXPLAIN QUERY PLAN is the readable description. A covering index means the query
  // is answered from the index without visiting the table, so selecting a column that bests_rank
  // lacks would fail this check.
  const std::string plan =
      Query(path,
            "EXPLAIN QUERY PLAN SELECT name, county, goals, points, os FROM bests WHERE mode = 'x' "
            "AND span = 0 AND period = 'p' ORDER BY combined DESC, posted_at, score_id",
            3);
  EXPECT_NE(plan.find("COVERING INDEX bests_rank"), std::string::npos) << plan;
}

TEST_F(SqliteStoreTest, RefusesFilesItCannotUseAndLeavesThemAlone) {
  const std::string newer = (dir_ / "newer.db").string();
  Query(newer, "PRAGMA user_version = 99");
  const std::string text = (dir_ / "notes.txt").string();
  std::ofstream(text) << "not a database, but somebody's notes\n";

  EXPECT_FALSE(SqliteStore::Open(newer, error));
  EXPECT_NE(error.find("schema version 99, newer than this server knows"), std::string::npos) << error;
  // The version is still 99, so the refused open did not stamp its own over it.
  EXPECT_EQ(Query(newer, "PRAGMA user_version"), "99");

  EXPECT_FALSE(SqliteStore::Open(text, error));
  EXPECT_NE(error.find("notes.txt"), std::string::npos) << error;
  std::ifstream in(text);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "not a database, but somebody's notes");
}

}  // namespace
