#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "PrefTestSupport.h"
#include "engine/prefs/PrefStore.h"

namespace ft {
namespace {

using test::FilesStartingWith;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

std::string GoodStoreBytes(const TempDir& dir) {
  const std::string path = dir.File("good.db");
  { PrefStore(path).SetInt("x", 1); }
  return ReadBytes(path);
}

// Each case leaves a damaged file at the store's path before it opens.
struct Damage {
  const char* name;
  std::string (*make)(const TempDir& dir);
  bool notSqlite;  // SQLite never opens it, so its stale log is moved aside with it
};

const Damage kDamages[] = {
    {"garbage bytes", [](const TempDir&) { return std::string(4096, '\x5a') + "not a database"; }, true},
    {"truncated header", [](const TempDir& dir) { return GoodStoreBytes(dir).substr(0, 12); }, true},
    {"damaged pages",
     [](const TempDir& dir) {
       std::string b = GoodStoreBytes(dir);
       for (size_t i = 100; i < b.size(); i += 7) b[i] = char(~b[i]);
       return b;
     },
     false},
};

class PrefStoreDamagedFile : public testing::TestWithParam<Damage> {};

TEST_P(PrefStoreDamagedFile, IsMovedAsideWithAWarningAndAFreshStoreWorks) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  const std::string damaged = GetParam().make(dir);
  WriteBytes(path, damaged);
  if (GetParam().notSqlite) WriteBytes(path + "-wal", "stale log of the damaged file");
  {
    PrefStore store(path);
    ASSERT_FALSE(store.opened());
    EXPECT_NE(store.opened().error().message.find(path + ".corrupt-"), std::string::npos)
        << store.opened().error().message;
    EXPECT_TRUE(store.Keys().empty());
    store.SetString("UserName1", "Aoife");
    EXPECT_TRUE(store.Flush());  // the fresh store is a file again
  }
  auto aside = FilesStartingWith(dir.path(), "prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), GetParam().notSqlite ? 2u : 1u);  // the file and its log stay together
  std::sort(aside.begin(), aside.end());
  EXPECT_EQ(ReadBytes(aside[0]), damaged);
  if (GetParam().notSqlite) {
    EXPECT_EQ(ReadBytes(aside[1]), "stale log of the damaged file");
  }

  PrefStore reopened(path);
  EXPECT_TRUE(reopened.opened()) << MessageOf(reopened.opened());
  EXPECT_EQ(reopened.GetString("UserName1"), "Aoife");
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreDamagedFile, testing::ValuesIn(kDamages), [](const auto& info) {
  std::string n = info.param.name;
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

TEST(PrefStore, ForeignDatabaseIsMovedAsideNotAltered) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string before = ReadBytes(path);

  PrefStore store(path);
  ASSERT_FALSE(store.opened());
  EXPECT_NE(store.opened().error().message.find(".corrupt-"), std::string::npos);
  EXPECT_TRUE(store.Flush());
  auto aside = FilesStartingWith(dir.path(), "prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), before);
}

TEST(PrefStore, UnusablePathIsReportedAndValuesStayInMemory) {
  TempDir dir;
  ::mkdir(dir.File("a directory").c_str(), 0755);
  for (const std::string& path : {dir.File("a directory"), dir.File("missing/prefs.db")}) {
    SCOPED_TRACE(path);
    PrefStore store(path);
    ASSERT_FALSE(store.opened());
    const std::string& why = store.opened().error().message;
    EXPECT_NE(why.find(path), std::string::npos) << why;
    EXPECT_NE(why.find("in memory only"), std::string::npos) << why;
    store.SetInt("lives", 3);
    const Result<void> saved = store.Flush();
    ASSERT_FALSE(saved);  // nothing reaches a file: the last save must say so
    EXPECT_EQ(saved.error().message, why);
    EXPECT_EQ(store.GetInt("lives"), 3);
  }
  struct stat st;
  EXPECT_EQ(::stat(dir.File("a directory").c_str(), &st), 0);  // left where it was
  EXPECT_TRUE(FilesStartingWith(dir.path(), "a directory.corrupt").empty());
}

}  // namespace
}  // namespace ft

namespace ft {
namespace {

using test::FilesStartingWith;
using test::ReadBytes;
using test::TempDir;

// Opens the store at `path` in a child process, as an unprivileged user when run as root (root may
// write any file), and hands back how opening went: "" when it opened, else the message.
std::string OpenedInAChild(const std::string& path) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    std::string said;
    {
      PrefStore store(path);
      said = store.opened() ? "" : store.opened().error().message;
      if (store.GetString("UserName1") == "Aoife") said += " [name read]";
    }
    const ssize_t n = ::write(out[1], said.data(), said.size());
    ::_exit(n == ssize_t(said.size()) ? 0 : 4);
  }
  ::close(out[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, size_t(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
  return said;
}

// A store that another process holds locked, or that we may not write or read, may hold the player's
// name and records: it is left where it is, byte for byte, and the player is told that this game's
// values are kept in memory only.
TEST(PrefStore, ALockedOrProtectedFileIsLeftInPlace) {
  struct Hold {
    const char* name;
    mode_t mode;
    bool lock;      // another process holds the file's exclusive lock
    bool readable;  // its values are still read, for this game to show
  };
  const Hold holds[] = {
      {"locked by another process", 0644, true, false},
      {"write-protected", 0444, false, true},
      {"unreadable", 0000, false, false},
  };
  for (const Hold& hold : holds) {
    SCOPED_TRACE(hold.name);
    TempDir dir;
    ::chmod(dir.path().c_str(), 0777);  // moving it aside would be allowed: only the store's choice keeps it
    const std::string path = dir.File("prefs.db");
    {
      PrefStore store(path);
      store.SetString("UserName1", "Aoife");
    }
    const std::string before = ReadBytes(path);
    sqlite3* other = nullptr;
    if (hold.lock) {
      ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(other,
                             "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                             "UPDATE prefs SET value = value WHERE key = 'UserName1';",
                             nullptr, nullptr, nullptr),
                SQLITE_OK);
    }
    ::chmod(path.c_str(), hold.mode);

    const std::string said = OpenedInAChild(path);
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_NE(said.find("in memory only"), std::string::npos) << said;
    EXPECT_EQ(said.find("[name read]") != std::string::npos, hold.readable) << said;

    if (other) {
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
    }
    ::chmod(path.c_str(), 0644);
    EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.db.corrupt-").empty());
    EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
    PrefStore reopened(path);
    EXPECT_EQ(reopened.GetString("UserName1"), "Aoife");
  }
}

}  // namespace
}  // namespace ft
