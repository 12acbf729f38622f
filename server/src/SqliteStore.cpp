/*
 * Keeps scores, leaderboards, daily totals, head-to-head matches and recordings in one SQLite
 * database. Open migrates the schema, prepares the statements and starts a watcher thread; after
 * that a public operation holds a Call, which locks the one connection and its shared statements.
 * Changes of several steps run through InTransaction, so the boards and the scores they are built
 * from move together. LoadMatch, SaveMatch, KeepRecording and BoardEdits take no lock themselves
 * and rely on their caller for it. OnBusy bounds the wait for another process's lock across calls,
 * not per call.
 */
#include "SqliteStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <thread>

namespace freetaker::server {
namespace {

// Each entry moves the schema up one version; user_version records how many have run.
constexpr std::array<const char*, 6> kMigrations = {
    R"sql(
CREATE TABLE scores(
  id INTEGER PRIMARY KEY,
  mode TEXT NOT NULL, name TEXT NOT NULL, county TEXT NOT NULL,
  goals INTEGER NOT NULL, points INTEGER NOT NULL, combined INTEGER NOT NULL,
  os INTEGER NOT NULL, posted_at INTEGER NOT NULL);
CREATE TABLE bests(
  mode TEXT NOT NULL, span INTEGER NOT NULL, period TEXT NOT NULL,
  name TEXT NOT NULL, county TEXT NOT NULL,
  combined INTEGER NOT NULL, goals INTEGER NOT NULL, points INTEGER NOT NULL, os INTEGER NOT NULL,
  posted_at INTEGER NOT NULL, score_id INTEGER NOT NULL,
  PRIMARY KEY(mode, span, period, name, county)) WITHOUT ROWID;
CREATE INDEX bests_rank ON bests(mode, span, period, combined DESC, posted_at, score_id);
CREATE TABLE county_totals(
  span INTEGER NOT NULL, period TEXT NOT NULL, county TEXT NOT NULL,
  total INTEGER NOT NULL, games INTEGER NOT NULL, first_at INTEGER NOT NULL,
  PRIMARY KEY(span, period, county)) WITHOUT ROWID;
CREATE TABLE running_totals(
  day TEXT PRIMARY KEY, games INTEGER NOT NULL, shots INTEGER NOT NULL, points INTEGER NOT NULL);
CREATE TABLE matches(
  tag TEXT PRIMARY KEY, state INTEGER NOT NULL,
  created_at INTEGER NOT NULL, last_seen INTEGER NOT NULL, claimed_at INTEGER NOT NULL,
  name1 TEXT NOT NULL, county1 TEXT NOT NULL, name2 TEXT NOT NULL, county2 TEXT NOT NULL,
  ready1 INTEGER NOT NULL, ready2 INTEGER NOT NULL, finished1 INTEGER NOT NULL, finished2 INTEGER NOT NULL,
  goals1 INTEGER NOT NULL, points1 INTEGER NOT NULL, goals2 INTEGER NOT NULL, points2 INTEGER NOT NULL);
CREATE INDEX matches_by_state ON matches(state, created_at);
)sql",
    // Boards read every column from the ranking index, without a lookup per row.
    R"sql(
DROP INDEX bests_rank;
CREATE INDEX bests_rank ON bests(mode, span, period, combined DESC, posted_at, score_id, goals, points, os);
)sql",
    // Recent posts by what they say, so that a post sent again is stored once.
    R"sql(
CREATE TABLE recent_posts(
  mode TEXT NOT NULL, name TEXT NOT NULL, county TEXT NOT NULL, combined INTEGER NOT NULL,
  digest TEXT NOT NULL, posted_at INTEGER NOT NULL,
  PRIMARY KEY(mode, name, county, combined, digest)) WITHOUT ROWID;
CREATE INDEX recent_posts_age ON recent_posts(posted_at);
)sql",
    // Edits to the boards other than posts (removed scores), counted so that running servers redraw.
    R"sql(
CREATE TABLE board_edits(id INTEGER PRIMARY KEY CHECK(id = 1), count INTEGER NOT NULL);
INSERT INTO board_edits VALUES(1, 0);
)sql",
    // Each finished side of a head-to-head match, for recorded opponents.
    R"sql(
CREATE TABLE recordings(
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, county TEXT NOT NULL,
  goals INTEGER NOT NULL, points INTEGER NOT NULL, combined INTEGER NOT NULL,
  timeline TEXT NOT NULL, recorded_at INTEGER NOT NULL);
CREATE INDEX recordings_by_score ON recordings(combined, id);
)sql",
    // Which sides of a game are kept as recordings, so that a finish sent again keeps its side once.
    // A side finished before this cannot say whether it was kept: it is taken as kept.
    R"sql(
ALTER TABLE matches ADD COLUMN recorded1 INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN recorded2 INTEGER NOT NULL DEFAULT 0;
UPDATE matches SET recorded1 = finished1, recorded2 = finished2;
)sql"};

// This order is shared by the insert, load and replace statements, by the parameter numbers in
// BindMatch and by the column numbers in LoadMatch. A new column has to be added in all of these
// places.
constexpr const char* kMatchColumns =
    "tag, state, created_at, last_seen, claimed_at, name1, county1, name2, county2, ready1, ready2, "
    "finished1, finished2, goals1, points1, goals2, points2, recorded1, recorded2";

constexpr const char* kMatchValues =
    "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)";

// The nearest recording at or above a score and the nearest below it (RecordingNear picks one).
constexpr const char* kRecordingNear =
    "SELECT * FROM (SELECT name, county, goals, points, timeline, recorded_at, combined FROM recordings "
    "WHERE combined >= ?1 ORDER BY combined, id DESC LIMIT 1) "
    "UNION ALL SELECT * FROM (SELECT name, county, goals, points, timeline, recorded_at, combined "
    "FROM recordings WHERE combined < ?1 ORDER BY combined DESC, id DESC LIMIT 1)";

// Deletes the recordings of a combined score beyond the latest ?2 (none when there are no more).
constexpr const char* kTrimRecordings =
    "DELETE FROM recordings WHERE combined = ?1 AND id <= "
    "(SELECT id FROM recordings WHERE combined = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)";

// The numeric values of these spans are stored in bests and county_totals, so renumbering the enum
// would detach existing rows from their boards.
constexpr std::array<Span, 4> kAllSpans = {Span::Today, Span::Week, Span::Month, Span::AllTime};

// Runs the statements between BEGIN IMMEDIATE and COMMIT, rolling back if one throws.
template <typename Body>
auto InTransaction(SqliteStatement& begin, SqliteStatement& commit, SqliteStatement& rollback, Body body) {
  // Begun outside the try: if the write lock cannot be had there is no transaction to roll back.
  // IMMEDIATE takes that lock up front, so what the body reads cannot be changed by another writer
  // before it writes.
  begin.Reset().Run();
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      commit.Reset().Run();
    } else {
      // The result is held until the commit succeeds, so a caller does not receive a value for
      // work that was not stored. A body that returns early, even with nullopt, still commits.
      auto result = body();
      commit.Reset().Run();
      return result;
    }
  } catch (...) {
    try {
      rollback.Reset().Run();
    } catch (const std::exception&) {
      // The failure being thrown says more than the rollback's.
    }
    throw;
  }
}

// Creates a missing database file readable by its owner only: it holds the head-to-head tags, which
// let whoever knows one act in that game. SQLite gives the WAL and shared-memory files the same mode.
// An existing file keeps the mode its operator gave it.
void CreatePrivateIfMissing(const std::string& path) {
  // An in-memory database has no file, and creating one here would leave a stray file of that
  // name.
  if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return;
  // O_EXCL makes the call fail on an existing file, which is therefore left alone. A new file is
  // empty, and SQLite accepts that as a new database.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);  // otherwise it exists, or SQLite reports why it cannot be opened
}

// A database held in memory lives in this process alone: no other process can edit its boards.
bool InMemory(const std::string& path) {
  return path == ":memory:" || (path.rfind("file:", 0) == 0 && path.find("mode=memory") != std::string::npos);
}

}  // namespace

// The version is the number of migrations, now 6. Entries must keep their place, since a database
// at version 4 runs just the entries at index 4 and 5; a change to the schema goes in as a new
// last entry.
int SqliteStore::SchemaVersion() {
  return static_cast<int>(kMigrations.size());
}

// Returns null with a message in error on failure. With upToVersion below the newest version the
// schema stops there and no statements are prepared, so the store's other operations cannot be
// used on it.
std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error, int upToVersion,
                                               std::chrono::milliseconds busyWait) {
  CreatePrivateIfMissing(path);
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    error = "cannot open database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite may hand back a handle even when opening fails, and it has to be closed here because
    // no store owns it yet.
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the connection, so a return or an exception below closes it through
  // the destructor.
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, busyWait));
  try {
    sqlite3_busy_handler(db, &SqliteStore::OnBusy, store.get());
    store->Exec("PRAGMA journal_mode=WAL");
    store->Exec("PRAGMA synchronous=NORMAL");
    store->Exec("PRAGMA foreign_keys=ON");
    int version = 0;
    {
      // The inner scope finalizes this statement before the migrations begin.
      SqliteStatement read(db, "PRAGMA user_version");
      if (read.Step()) version = static_cast<int>(read.Int(0));
    }
    // A newer schema may have tables and columns these statements do not fit, so it is refused
    // before any migration or board access.
    if (version > SchemaVersion()) {
      error = "database " + path + " has schema version " + std::to_string(version) +
              ", newer than this server knows (" + std::to_string(SchemaVersion()) + ")";
      return nullptr;
    }
    // The migration and its version number commit together, so an interruption leaves a whole
    // version behind. From version 4, v = 4 runs kMigrations[4] and records 5, then v = 5 records
    // 6. If one throws, closing the connection rolls back the open transaction.
    for (int v = version; v < std::min(upToVersion, SchemaVersion()); ++v) {
      store->Exec("BEGIN IMMEDIATE");
      store->Exec(kMigrations[v]);
      store->Exec(("PRAGMA user_version=" + std::to_string(v + 1)).c_str());
      store->Exec("COMMIT");
    }
    if (upToVersion >= SchemaVersion()) {
      store->PrepareStatements();
      // The starting count is read on this thread before the watcher starts, so an edit made
      // straight after opening still shows as a difference.
      if (!InMemory(path))
        store->watcher_ = std::thread(
            [raw = store.get(), edits = store->BoardEdits()] { raw->WatchOutsideChanges(edits); });
    }
  } catch (const std::exception& e) {
    error = "database " + path + ": " + e.what();
    return nullptr;
  }
  return store;
}

// The lock lasts as long as the Call, so one operation at a time uses the connection and the
// shared statements. A write notes how many exceptions are in flight; -1 marks a read.
SqliteStore::Call::Call(SqliteStore& store, bool writes)
    : store_(store), lock_(store.mutex_), exceptions_(writes ? std::uncaught_exceptions() : -1) {}

SqliteStore::Call::~Call() {
  // A write that ends without a new exception got the database's lock, so the busy stretch is
  // over. The counts are compared, not tested for zero, because the Call may itself run while
  // another exception unwinds. Reads do not end the stretch: in WAL mode they succeed while
  // another process holds the write lock. The mutex is still held here, as members are destroyed
  // after this body.
  if (exceptions_ >= 0 && std::uncaught_exceptions() == exceptions_) store_.busySince_.reset();
}

// SQLite calls this when it meets a lock: 0 gives up and the statement fails as busy, 1 tries
// again. Suppose busyWait_ is 1000 ms and a first call starts at 0 and gives up at 1000. A second
// call meeting the lock at 1010 is within 1000 ms of the last one, so the stretch still starts at
// 0 and it gives up at once.
int SqliteStore::OnBusy(void* self, int attempts) {
  auto& store = *static_cast<SqliteStore*>(self);
  const auto now = std::chrono::steady_clock::now();
  // A lock met again soon after the last one continues the same stretch: the calls queued behind a
  // long-held lock give up at once rather than each waiting out the whole bound.
  if (attempts == 0 && (!store.busySince_ || now - store.lastBusy_ > store.busyWait_)) store.busySince_ = now;
  store.lastBusy_ = now;
  if (now - *store.busySince_ >= store.busyWait_) return 0;
  // Ten short waits, about 20 ms together, catch a brief lock quickly; longer ones then spare the
  // processor.
  std::this_thread::sleep_for(std::chrono::milliseconds(attempts < 10 ? 2 : 20));
  return 1;
}

// Takes no lock: the watcher calls it under a Call, and Open calls it before the store is shared.
int64_t SqliteStore::BoardEdits() {
  auto& q = boardEdits_->Reset();
  const int64_t count = q.Step() ? q.Int(0) : 0;
  // Ends the read; a statement left on its row would keep its snapshot of the database open.
  q.Reset();
  return count;
}

// Runs on the watcher thread until the store closes. RemoveScore raises the stored count, in
// whichever process it runs, so this process's own removals are noticed here too.
void SqliteStore::WatchOutsideChanges(int64_t last) {
  std::unique_lock wait(watchMutex_);
  // wait_for returns the value of closing_: false after a second without closing, which runs a
  // check, and true as soon as the destructor wakes it, which ends the thread.
  while (!watchWake_.wait_for(wait, std::chrono::seconds(1), [this] { return closing_; })) {
    try {
      Call call(*this, Call::kReads);
      const int64_t edits = BoardEdits();
      // Compares for difference, not amount: a count going from 3 to 5 between two checks adds
      // one.
      if (edits != last) ++outsideChanges_;
      last = edits;
    } catch (const std::exception&) {
      // Busy or failing: looked at again in a second.
    }
  }
}

// The order matters: the watcher uses boardEdits_ and the connection, so it is joined before
// either goes. closing_ is set under watchMutex_ so that the wake-up cannot fall between the
// watcher's test and its wait.
SqliteStore::~SqliteStore() {
  {
    std::lock_guard lock(watchMutex_);
    closing_ = true;
  }
  watchWake_.notify_all();
  if (watcher_.joinable()) watcher_.join();
  // sqlite3_close refuses a connection that still has unfinalized statements, so a statement
  // member added to the store must be reset here as well.
  boardEdits_.reset();
  begin_.reset(), commit_.reset(), rollback_.reset();
  savepoint_.reset(), releaseSavepoint_.reset(), rollbackToSavepoint_.reset();
  noteRepeat_.reset(), forgetRepeats_.reset();
  insertScore_.reset(), upsertBest_.reset(), upsertCounty_.reset(), topPlayers_.reset(), topCounties_.reset();
  addTotals_.reset(), getTotals_.reset();
  insertMatch_.reset(), loadMatch_.reset(), saveMatch_.reset(), findClaimable_.reset(), claim_.reset();
  purge_.reset(), addRecording_.reset(), trimRecordings_.reset(), recordingNear_.reset();
  sqlite3_close(db_);
}

// Runs one or more statements separated by semicolons, as the migrations need, and throws SQLite's
// message. The message is copied first because SQLite allocated it and it must be freed.
void SqliteStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error(text);
  }
}

// Needs the newest schema, since SQLite checks tables and columns when it prepares a statement.
void SqliteStore::PrepareStatements() {
  auto make = [this](const std::string& sql) { return std::make_unique<SqliteStatement>(db_, sql); };
  begin_ = make("BEGIN IMMEDIATE");
  commit_ = make("COMMIT");
  rollback_ = make("ROLLBACK");
  // Returns a row only when the post is new, or its last copy is older than the window.
  noteRepeat_ = make(
      "INSERT INTO recent_posts(mode, name, county, combined, digest, posted_at) VALUES(?1, ?2, ?3, ?4, ?5, "
      "?6) "
      "ON CONFLICT(mode, name, county, combined, digest) DO UPDATE SET posted_at = excluded.posted_at "
      "WHERE recent_posts.posted_at <= ?7 RETURNING posted_at");
  // Uses the same bound as noteRepeat_, so a row deleted here would no longer have stopped a
  // repeat.
  forgetRepeats_ = make("DELETE FROM recent_posts WHERE posted_at <= ?1");
  insertScore_ = make(
      "INSERT INTO scores(mode, name, county, goals, points, combined, os, posted_at) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  // The comparison is strict, so an equal score keeps the earlier post: against a best of 10,
  // another 10 changes nothing and 11 replaces the whole row.
  upsertBest_ = make(
      "INSERT INTO bests(mode, span, period, name, county, combined, goals, points, os, posted_at, score_id) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11) "
      "ON CONFLICT(mode, span, period, name, county) DO UPDATE SET combined = excluded.combined, "
      "goals = excluded.goals, points = excluded.points, os = excluded.os, posted_at = excluded.posted_at, "
      "score_id = excluded.score_id WHERE excluded.combined > bests.combined");
  // first_at is not updated on conflict: it stays the time of the county's first post in the
  // period and breaks ties between equal totals.
  upsertCounty_ = make(
      "INSERT INTO county_totals(span, period, county, total, games, first_at) VALUES(?1, ?2, ?3, ?4, 1, ?5) "
      "ON CONFLICT(span, period, county) DO UPDATE SET total = total + excluded.total, games = games + 1");
  // Equal scores rank by earlier post, then lower id. The order matches bests_rank, so the rows
  // come out of the index already sorted.
  topPlayers_ = make(
      "SELECT name, county, goals, points, os FROM bests WHERE mode = ?1 AND span = ?2 AND period = ?3 "
      "ORDER BY combined DESC, posted_at, score_id LIMIT ?4");
  topCounties_ = make(
      "SELECT county, total, games FROM county_totals WHERE span = ?1 AND period = ?2 "
      "ORDER BY total DESC, first_at, county LIMIT ?3");
  addTotals_ = make(
      "INSERT INTO running_totals(day, games, shots, points) VALUES(?1, ?2, ?3, ?4) "
      "ON CONFLICT(day) DO UPDATE SET games = games + excluded.games, shots = shots + excluded.shots, "
      "points = points + excluded.points");
  getTotals_ = make("SELECT games, shots, points FROM running_totals WHERE day = ?1");
  boardEdits_ = make("SELECT count FROM board_edits");
  insertMatch_ = make(std::string("INSERT INTO matches(") + kMatchColumns + ") VALUES" + kMatchValues);
  loadMatch_ = make(std::string("SELECT ") + kMatchColumns + " FROM matches WHERE tag = ?1");
  // REPLACE rewrites the entire row for the tag, so the record passed in must be complete,
  // normally one that was loaded first.
  saveMatch_ = make(std::string("REPLACE INTO matches(") + kMatchColumns + ") VALUES" + kMatchValues);
  savepoint_ = make("SAVEPOINT keep_recording");
  releaseSavepoint_ = make("RELEASE keep_recording");
  rollbackToSavepoint_ = make("ROLLBACK TO keep_recording");
  // Picks the oldest match seen since ?1 that is in state 0, or in state 1 with a claim older than
  // ?2. With ?2 = 970, a claim made at 960 can be taken over and one made at 980 cannot.
  findClaimable_ = make(
      "SELECT tag FROM matches WHERE last_seen >= ?1 AND "
      "(state = 0 OR (state = 1 AND claimed_at < ?2)) ORDER BY created_at, tag LIMIT 1");
  claim_ = make("UPDATE matches SET state = 1, claimed_at = ?2 WHERE tag = ?1");
  purge_ = make("DELETE FROM matches WHERE last_seen < ?1");
  addRecording_ = make(
      "INSERT INTO recordings(name, county, goals, points, combined, timeline, recorded_at) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  // With ids 3, 8 and 9 at one score and ?2 = 2, the subquery skips 9 and 8 and finds 3, so 3 and
  // anything older go. With two rows it finds nothing, the comparison is with NULL and no row is
  // deleted.
  trimRecordings_ = make(kTrimRecordings);
  recordingNear_ = make(kRecordingNear);
}

// Stores a post and updates the boards it counts for in one transaction, returning the new score's
// id. A repeat within the window returns nullopt and changes nothing.
std::optional<int64_t> SqliteStore::AddScore(const ScorePost& post, const PeriodKeys& periods,
                                             int64_t repeatSince) {
  Call call(*this, Call::kWrites);
  // A goal is worth three points: 2 goals and 5 points make 11.
  const int64_t combined = 3 * post.goals + post.points;
  return InTransaction(*begin_, *commit_, *rollback_, [&]() -> std::optional<int64_t> {
    auto& note = noteRepeat_->Reset()
                     .Bind(1, post.modeId)
                     .Bind(2, post.name)
                     .Bind(3, post.county)
                     .Bind(4, combined)
                     .Bind(5, post.digest)
                     .Bind(6, post.postedAt)
                     .Bind(7, repeatSince);
    // A row comes back for a post that counts as new. With repeatSince 100, a copy stored at 100
    // lets the post through and one stored at 101 stops it. A stopped repeat does not refresh the
    // stored time, so resending does not lengthen the window.
    const bool fresh = note.Step();
    // The RETURNING row has been read but the statement is still active, and COMMIT would fail
    // with a write in progress.
    note.Reset();
    if (!fresh) return std::nullopt;
    forgetRepeats_->Reset().Bind(1, repeatSince).Run();
    insertScore_->Reset()
        .Bind(1, post.modeId)
        .Bind(2, post.name)
        .Bind(3, post.county)
        .Bind(4, post.goals)
        .Bind(5, post.points)
        .Bind(6, combined)
        .Bind(7, post.os)
        .Bind(8, post.postedAt)
        .Run();
    // Belongs to the insert just above, because the Call keeps other threads from inserting
    // through this connection in between.
    const int64_t scoreId = sqlite3_last_insert_rowid(db_);
    // The four spans are updated separately: 11 points add 11 and one game to the county in all
    // four, while the player's best changes just where 11 beats it.
    for (Span span : kAllSpans) {
      const std::string& period = periods.Of(span);
      upsertBest_->Reset()
          .Bind(1, post.modeId)
          .Bind(2, static_cast<int64_t>(span))
          .Bind(3, period)
          .Bind(4, post.name)
          .Bind(5, post.county)
          .Bind(6, combined)
          .Bind(7, post.goals)
          .Bind(8, post.points)
          .Bind(9, post.os)
          .Bind(10, post.postedAt)
          .Bind(11, scoreId)
          .Run();
      upsertCounty_->Reset()
          .Bind(1, static_cast<int64_t>(span))
          .Bind(2, period)
          .Bind(3, post.county)
          .Bind(4, combined)
          .Bind(5, post.postedAt)
          .Run();
    }
    return scoreId;
  });
}

// Undoes AddScore for one id and returns the removed post, or nullopt if the id is unknown.
// periodsOf must give the same period keys as when the post was added, or the wrong board rows
// would be reduced.
std::optional<ScorePost> SqliteStore::RemoveScore(int64_t id,
                                                  const std::function<PeriodKeys(int64_t)>& periodsOf) {
  Call call(*this, Call::kWrites);
  return InTransaction(*begin_, *commit_, *rollback_, [&]() -> std::optional<ScorePost> {
    SqliteStatement find(db_,
                         "SELECT mode, name, county, goals, points, os, posted_at FROM scores WHERE id = ?1");
    find.Bind(1, id);
    if (!find.Step()) return std::nullopt;
    // The digest stays empty because the scores table does not store it.
    ScorePost post{find.Text(0),
                   find.Text(1),
                   find.Text(2),
                   static_cast<int>(find.Int(3)),
                   static_cast<int>(find.Int(4)),
                   static_cast<int>(find.Int(5)),
                   find.Int(6),
                   {}};
    const int64_t combined = 3 * post.goals + post.points;
    // Deleted before the search for a replacement below, which would otherwise find this very post
    // again.
    SqliteStatement(db_, "DELETE FROM scores WHERE id = ?1").Bind(1, id).Run();
    // Part of the same transaction, so a watcher that sees the new count also sees the boards
    // without the score.
    SqliteStatement(db_, "UPDATE board_edits SET count = count + 1").Run();
    SqliteStatement uncount(db_,
                            "UPDATE county_totals SET total = total - ?4, games = games - 1 "
                            "WHERE span = ?1 AND period = ?2 AND county = ?3");
    SqliteStatement dropEmpty(db_,
                              "DELETE FROM county_totals WHERE span = ?1 AND period = ?2 AND county = ?3 "
                              "AND games <= 0");
    SqliteStatement dropBest(db_,
                             "DELETE FROM bests WHERE mode = ?1 AND span = ?2 AND period = ?3 AND name = ?4 "
                             "AND county = ?5 AND score_id = ?6");
    SqliteStatement others(
        db_,
        "SELECT id, goals, points, os, posted_at FROM scores WHERE mode = ?1 AND name = ?2 "
        "AND county = ?3 ORDER BY goals * 3 + points DESC, posted_at, id");
    const PeriodKeys periods = periodsOf(post.postedAt);
    for (Span span : kAllSpans) {
      const std::string& period = periods.Of(span);
      const auto spanId = static_cast<int64_t>(span);
      uncount.Reset().Bind(1, spanId).Bind(2, period).Bind(3, post.county).Bind(4, combined).Run();
      // Runs after the subtraction: a county with one game has just gone to 0 and leaves the
      // board.
      dropEmpty.Reset().Bind(1, spanId).Bind(2, period).Bind(3, post.county).Run();
      // Matching on score_id removes the best just where this post is the one holding it.
      dropBest.Reset().Bind(1, post.modeId).Bind(2, spanId).Bind(3, period).Bind(4, post.name);
      dropBest.Bind(5, post.county).Bind(6, id).Run();
      // No row deleted means another post holds the best, so this span needs no replacement. The
      // count is that of the latest write, so no other write may come between.
      if (sqlite3_changes(db_) == 0) continue;
      // The next best post of the player in the same period takes the removed one's place.
      auto& q = others.Reset().Bind(1, post.modeId).Bind(2, post.name).Bind(3, post.county);
      // The rows cover all periods, highest score first and then earliest, as the boards rank
      // them. The first one in the right period is therefore the replacement; if none is, the
      // player leaves that board.
      while (q.Step()) {
        // The scores table keeps a time and no period, so the period is worked out again for the
        // span at hand.
        if (periodsOf(q.Int(4)).Of(span) != period) continue;
        const int64_t goals = q.Int(1), points = q.Int(2);
        upsertBest_->Reset()
            .Bind(1, post.modeId)
            .Bind(2, spanId)
            .Bind(3, period)
            .Bind(4, post.name)
            .Bind(5, post.county)
            .Bind(6, 3 * goals + points)
            .Bind(7, goals)
            .Bind(8, points)
            .Bind(9, q.Int(3))
            .Bind(10, q.Int(4))
            .Bind(11, q.Int(0))
            .Run();
        break;
      }
      // The break above can leave the query on a row, so it is ended before the next span or the
      // commit.
      q.Reset();
    }
    return post;
  });
}

// Returns at most limit rows, best first, and an empty list when nobody has posted in that period.
std::vector<PlayerRow> SqliteStore::TopPlayers(const std::string& modeId, Span span,
                                               const std::string& period, int limit) {
  Call call(*this, Call::kReads);
  std::vector<PlayerRow> rows;
  auto& q =
      topPlayers_->Reset().Bind(1, modeId).Bind(2, static_cast<int64_t>(span)).Bind(3, period).Bind(4, limit);
  while (q.Step()) {
    rows.push_back(PlayerRow{q.Text(0), q.Text(1), static_cast<int>(q.Int(2)), static_cast<int>(q.Int(3)),
                             static_cast<int>(q.Int(4))});
  }
  q.Reset();
  return rows;
}

std::vector<CountyRow> SqliteStore::TopCounties(Span span, const std::string& period, int limit) {
  Call call(*this, Call::kReads);
  std::vector<CountyRow> rows;
  auto& q = topCounties_->Reset().Bind(1, static_cast<int64_t>(span)).Bind(2, period).Bind(3, limit);
  while (q.Step()) rows.push_back(CountyRow{q.Text(0), q.Int(1), q.Int(2)});
  q.Reset();
  return rows;
}

// One upsert is atomic on its own, so no explicit transaction is needed. The values are added: 5
// games stored and a delta of 2 give 7.
void SqliteStore::AddRunningTotals(const std::string& day, const RunningTotals& delta) {
  Call call(*this, Call::kWrites);
  addTotals_->Reset()
      .Bind(1, day)
      .Bind(2, delta.gamesPlayed)
      .Bind(3, delta.shotsTaken)
      .Bind(4, delta.pointsScored)
      .Run();
}

RunningTotals SqliteStore::GetRunningTotals(const std::string& day) {
  Call call(*this, Call::kReads);
  RunningTotals totals;
  auto& q = getTotals_->Reset().Bind(1, day);
  if (q.Step()) totals = RunningTotals{q.Int(0), q.Int(1), q.Int(2)};
  // One row was read without stepping to the end, so the reset is what ends the read.
  q.Reset();
  return totals;
}

namespace {

// Binds by the order of kMatchColumns, which is not uniform: names with counties and goals with
// points go side by side per player, while the flags go in pairs of the same kind.
void BindMatch(SqliteStatement& s, const MatchRecord& m) {
  s.Reset()
      .Bind(1, m.tag)
      .Bind(2, static_cast<int64_t>(m.state))
      .Bind(3, m.createdAt)
      .Bind(4, m.lastSeen)
      .Bind(5, m.claimedAt)
      .Bind(6, m.name[0])
      .Bind(7, m.county[0])
      .Bind(8, m.name[1])
      .Bind(9, m.county[1])
      .Bind(10, int64_t{m.ready[0]})
      .Bind(11, int64_t{m.ready[1]})
      .Bind(12, int64_t{m.finished[0]})
      .Bind(13, int64_t{m.finished[1]})
      .Bind(14, m.goals[0])
      .Bind(15, m.points[0])
      .Bind(16, m.goals[1])
      .Bind(17, m.points[1])
      .Bind(18, int64_t{m.recorded[0]})
      .Bind(19, int64_t{m.recorded[1]});
}

}  // namespace

// A plain INSERT, so a tag already in use throws and leaves the existing match as it was.
void SqliteStore::InsertMatch(const MatchRecord& match) {
  Call call(*this, Call::kWrites);
  BindMatch(*insertMatch_, match);
  insertMatch_->Run();
}

// Called inside UpdateMatch's transaction, which supplies the lock. Columns count from 0, one less
// than the matching parameter in BindMatch.
std::optional<MatchRecord> SqliteStore::LoadMatch(const std::string& tag) {
  auto& q = loadMatch_->Reset().Bind(1, tag);
  if (!q.Step()) return std::nullopt;
  MatchRecord m;
  m.tag = q.Text(0);
  m.state = static_cast<MatchState>(q.Int(1));
  m.createdAt = q.Int(2);
  m.lastSeen = q.Int(3);
  m.claimedAt = q.Int(4);
  // For slot 1 the columns are name 7, county 8, ready 10, finished 12, goals 15, points 16 and
  // recorded 18.
  for (int slot = 0; slot < 2; ++slot) {
    m.name[slot] = q.Text(5 + 2 * slot);
    m.county[slot] = q.Text(6 + 2 * slot);
    m.ready[slot] = q.Int(9 + slot) != 0;
    m.finished[slot] = q.Int(11 + slot) != 0;
    m.goals[slot] = static_cast<int>(q.Int(13 + 2 * slot));
    m.points[slot] = static_cast<int>(q.Int(14 + 2 * slot));
    m.recorded[slot] = q.Int(17 + slot) != 0;
  }
  q.Reset();
  return m;
}

void SqliteStore::SaveMatch(const MatchRecord& match) {
  BindMatch(*saveMatch_, match);
  saveMatch_->Run();
}

// Finding and marking share one immediate transaction, so two callers, even in different
// processes, cannot claim the same waiting match. Returns nullopt when none qualifies.
std::optional<std::string> SqliteStore::ClaimWaitingMatch(int64_t now, int64_t aliveSince,
                                                          int64_t claimStaleBefore) {
  Call call(*this, Call::kWrites);
  return InTransaction(*begin_, *commit_, *rollback_, [&]() -> std::optional<std::string> {
    auto& q = findClaimable_->Reset().Bind(1, aliveSince).Bind(2, claimStaleBefore);
    if (!q.Step()) return std::nullopt;
    std::string tag = q.Text(0);
    q.Reset();
    claim_->Reset().Bind(1, tag).Bind(2, now).Run();
    return tag;
  });
}

// Loads the match, lets change edit it and saves it in one transaction; nullopt means the tag is
// unknown. change runs with the store and the database's write lock held, so other calls wait for
// it.
std::optional<MatchRecord> SqliteStore::UpdateMatch(const std::string& tag,
                                                    const std::function<bool(MatchRecord&)>& change,
                                                    const RecordingToKeep* keep) {
  Call call(*this, Call::kWrites);
  std::exception_ptr notKept;
  auto result = InTransaction(*begin_, *commit_, *rollback_, [&]() -> std::optional<MatchRecord> {
    auto match = LoadMatch(tag);
    if (!match) return std::nullopt;
    // When change returns false nothing is saved, yet the caller still gets the record as change
    // left it.
    if (!change(*match)) return match;
    if (!keep || !keep->recording) {
      SaveMatch(*match);
      return match;
    }
    // The savepoint lets a failed recording be undone without losing the transaction around it.
    savepoint_->Reset().Run();
    try {
      SaveMatch(*match);
      KeepRecording(*keep);
      releaseSavepoint_->Reset().Run();
    } catch (const std::exception&) {
      // The rest of the change is stored without the recording; the failure is the caller's.
      notKept = std::current_exception();
      // ROLLBACK TO undoes the save and the recording but leaves the savepoint in place, so it is
      // released as well.
      rollbackToSavepoint_->Reset().Run();
      releaseSavepoint_->Reset().Run();
      // The recording was undone, so the stored row must not say that this side has one.
      match->recorded[keep->slot] = false;
      SaveMatch(*match);
    }
    return match;
  });
  // Thrown after the commit: here an exception does not mean the match is unchanged, just that its
  // recording was not kept.
  if (notKept) std::rethrow_exception(notKept);
  return result;
}

// Deletes the matches last seen before the bound, not at it, and returns how many went.
int SqliteStore::PurgeMatches(int64_t staleBefore) {
  Call call(*this, Call::kWrites);
  purge_->Reset().Bind(1, staleBefore).Run();
  return sqlite3_changes(db_);
}

// Runs inside UpdateMatch's savepoint, so the insert and the trim are undone together. The insert
// comes first so that the new recording counts among the latest perScore kept.
void SqliteStore::KeepRecording(const RecordingToKeep& keep) {
  const MatchRecording& r = *keep.recording;
  const int64_t combined = 3 * r.goals + r.points;
  addRecording_->Reset()
      .Bind(1, r.name)
      .Bind(2, r.county)
      .Bind(3, int64_t{r.goals})
      .Bind(4, int64_t{r.points})
      .Bind(5, combined)
      .Bind(6, r.timeline)
      .Bind(7, r.recordedAt)
      .Run();
  trimRecordings_->Reset().Bind(1, combined).Bind(2, int64_t{keep.perScore}).Run();
}

// Collects at most two candidates, and none when nothing is recorded. With recordings at 8, 12 and
// 15 and 11 asked for, they are 12 and 8; NearestRecording chooses, using the combined score
// stored beside each.
std::optional<MatchRecording> SqliteStore::RecordingNear(int combined) {
  Call call(*this, Call::kReads);
  std::vector<std::pair<MatchRecording, int64_t>> found;
  auto& q = recordingNear_->Reset().Bind(1, int64_t{combined});
  while (q.Step()) {
    found.push_back({MatchRecording{q.Text(0), q.Text(1), static_cast<int>(q.Int(2)),
                                    static_cast<int>(q.Int(3)), q.Text(4), q.Int(5)},
                     q.Int(6)});
  }
  q.Reset();
  return NearestRecording(found, combined);
}

}  // namespace freetaker::server
