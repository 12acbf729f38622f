/*
 * Keeps scores, leaderboards, running totals and head-to-head games in PostgreSQL, for several
 * server processes at once. Opening a store migrates the schema under a database-wide lock, seeds
 * the connection pool and then starts a listening thread. A store call borrows one pooled
 * connection through a Lease, runs a single statement or a transaction on it, and gives it back
 * when the Lease goes out of scope. Writes to the boards and changes to games send notifications;
 * the listening thread turns those from elsewhere into counters that callers compare to learn that
 * a cached answer is out of date.
 */
#include "PgStore.h"

#include <poll.h>

#include <array>
#include <stdexcept>

namespace freetaker::server {
namespace {

// Servers exclude one another only while they pass the same number, so a changed value would let
// two servers migrate side by side.
constexpr int64_t kMigrationLock = 0x66742d73636f7265;  // one server migrates at a time
// The payload is the sending server's instance for a post and the word "removed" for a removal.
constexpr const char* kChannel = "freetaker_boards";
// A game's changes: the payload is the sending server's instance, a space, and the game's tag (none
// for a purge, which may have removed any game).
constexpr const char* kMatchChannel = "freetaker_matches";

// Each entry moves the schema up one version; schema_version records how many have run.
constexpr std::array<const char*, 3> kMigrations = {
    R"sql(
CREATE TABLE scores(
  id BIGSERIAL PRIMARY KEY,
  mode TEXT NOT NULL, name TEXT NOT NULL, county TEXT NOT NULL,
  goals INTEGER NOT NULL, points INTEGER NOT NULL, combined INTEGER NOT NULL,
  os INTEGER NOT NULL, posted_at BIGINT NOT NULL);
CREATE INDEX scores_by_player ON scores(mode, name, county);
CREATE TABLE bests(
  mode TEXT NOT NULL, span INTEGER NOT NULL, period TEXT NOT NULL,
  name TEXT NOT NULL, county TEXT NOT NULL,
  combined INTEGER NOT NULL, goals INTEGER NOT NULL, points INTEGER NOT NULL, os INTEGER NOT NULL,
  posted_at BIGINT NOT NULL, score_id BIGINT NOT NULL,
  PRIMARY KEY(mode, span, period, name, county));
CREATE INDEX bests_rank ON bests(mode, span, period, combined DESC, posted_at, score_id)
  INCLUDE (name, county, goals, points, os);
CREATE TABLE county_totals(
  span INTEGER NOT NULL, period TEXT NOT NULL, county TEXT NOT NULL,
  total BIGINT NOT NULL, games BIGINT NOT NULL, first_at BIGINT NOT NULL,
  PRIMARY KEY(span, period, county));
CREATE INDEX county_rank ON county_totals(span, period, total DESC, first_at, county) INCLUDE (games);
CREATE TABLE running_totals(
  day TEXT PRIMARY KEY, games BIGINT NOT NULL, shots BIGINT NOT NULL, points BIGINT NOT NULL);
CREATE TABLE matches(
  tag TEXT PRIMARY KEY, state INTEGER NOT NULL,
  created_at BIGINT NOT NULL, last_seen BIGINT NOT NULL, claimed_at BIGINT NOT NULL,
  name1 TEXT NOT NULL, county1 TEXT NOT NULL, name2 TEXT NOT NULL, county2 TEXT NOT NULL,
  ready1 INTEGER NOT NULL, ready2 INTEGER NOT NULL, finished1 INTEGER NOT NULL, finished2 INTEGER NOT NULL,
  goals1 INTEGER NOT NULL, points1 INTEGER NOT NULL, goals2 INTEGER NOT NULL, points2 INTEGER NOT NULL);
CREATE INDEX matches_by_state ON matches(state, created_at, tag);
CREATE INDEX matches_by_last_seen ON matches(last_seen);
CREATE TABLE recent_posts(
  mode TEXT NOT NULL, name TEXT NOT NULL, county TEXT NOT NULL, combined INTEGER NOT NULL,
  digest TEXT NOT NULL, posted_at BIGINT NOT NULL,
  PRIMARY KEY(mode, name, county, combined, digest));
CREATE INDEX recent_posts_age ON recent_posts(posted_at);
)sql",
    // Each finished side of a head-to-head match, for recorded opponents.
    R"sql(
CREATE TABLE recordings(
  id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL, county TEXT NOT NULL,
  goals INTEGER NOT NULL, points INTEGER NOT NULL, combined INTEGER NOT NULL,
  timeline TEXT NOT NULL, recorded_at BIGINT NOT NULL);
CREATE INDEX recordings_by_score ON recordings(combined, id);
)sql",
    // Which sides of a game are kept as recordings, so that a finish sent again keeps its side once.
    // A side finished before this cannot say whether it was kept: it is taken as kept.
    R"sql(
ALTER TABLE matches ADD COLUMN recorded1 INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN recorded2 INTEGER NOT NULL DEFAULT 0;
UPDATE matches SET recorded1 = finished1, recorded2 = finished2;
)sql"};

// The order matters twice: InsertMatch binds its 19 values in it, and UpdateMatch reads the
// columns back by position. A new column goes at the end, with both methods and the UPDATE list
// extended to match.
constexpr const char* kMatchColumns =
    "tag, state, created_at, last_seen, claimed_at, name1, county1, name2, county2, ready1, ready2, "
    "finished1, finished2, goals1, points1, goals2, points2, recorded1, recorded2";

using P = PgConnection::Param;
std::string N(int64_t value) {
  return PgConnection::Number(value);
}

// The four spans and their periods as two array literals, for one statement over all four. Period
// keys are digits, dashes and "all", which need no quoting inside an array literal.
std::pair<std::string, std::string> SpanArrays(const PeriodKeys& periods) {
  // The two lists run in step: the nth span belongs to the nth key, and unnest pairs them again as
  // rows (s, p). A comma is added once the list holds more than its opening brace.
  std::string spans = "{", keys = "{";
  for (Span span : {Span::Today, Span::Week, Span::Month, Span::AllTime}) {
    if (spans.size() > 1) spans += ',', keys += ',';
    spans += std::to_string(static_cast<int>(span));
    keys += '"' + periods.Of(span) + '"';
  }
  return {spans + "}", keys + "}"};
}

// Writes one row for each (span, period) pair, and replaces a player's best only when the new
// score is strictly higher. With a best of 11, another 11 leaves the row alone, so the earlier
// post keeps its place, while a 12 replaces every value and the score_id.
constexpr const char* kUpsertBests =
    "INSERT INTO bests(mode, span, period, name, county, combined, goals, points, os, posted_at, score_id) "
    "SELECT $1, s, p, $2, $3, $4, $5, $6, $7, $8, $9 FROM unnest($10::int[], $11::text[]) AS t(s, p) "
    "ON CONFLICT(mode, span, period, name, county) DO UPDATE SET combined = excluded.combined, "
    "goals = excluded.goals, points = excluded.points, os = excluded.os, posted_at = excluded.posted_at, "
    "score_id = excluded.score_id WHERE excluded.combined > bests.combined";

}  // namespace

int PgStore::SchemaVersion() {
  // The version is the number of migrations, so appending an entry raises it. Entries already run
  // on some database must keep their place and text, because that database will not run them
  // again.
  return static_cast<int>(kMigrations.size());
}

// Failures come back as nullptr with the text in error; exceptions inside the try block do not
// reach the caller. The constructor is private, hence new in place of make_unique.
std::unique_ptr<PgStore> PgStore::Open(const std::string& uri, std::string& error) {
  std::unique_ptr<PgStore> store(new PgStore(uri));
  try {
    // This connection serves only the migration. The advisory lock belongs to its session, so the
    // early return and the exceptions release it too, when the connection closes.
    PgConnection c(uri);
    c.Exec("SELECT pg_advisory_lock($1)", {N(kMigrationLock)});
    c.Exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    // The version is read after the lock is held, so a server that waited sees what the one before
    // it has migrated.
    auto read = c.Exec("SELECT version FROM schema_version");
    if (read.Rows() == 0) c.Exec("INSERT INTO schema_version VALUES(0)");
    const int version = read.Rows() ? static_cast<int>(read.Int(0, 0)) : 0;
    // Tables from a newer schema may not fit these statements, so an older server refuses to open
    // rather than write to them.
    if (version > SchemaVersion()) {
      error = "the database has schema version " + std::to_string(version) +
              ", newer than this server knows (" + std::to_string(SchemaVersion()) + ")";
      return nullptr;
    }
    // A database at version 1 runs entries 1 and 2 and records 2, then 3. Each entry commits
    // together with its version number, so a failure leaves the last complete version, and the
    // next Open goes on from there.
    for (int v = version; v < SchemaVersion(); ++v) {
      c.InTransaction([&] {
        c.ExecScript(kMigrations[v]);
        c.Exec("UPDATE schema_version SET version = $1", {N(v + 1)});
      });
    }
    c.Exec("SELECT pg_advisory_unlock($1)", {N(kMigrationLock)});
    // No lock is needed here: no other thread knows the store yet. The count in open_ has to match
    // the connections that exist, or the pool limit goes wrong.
    store->idle_.push_back(std::make_unique<PgConnection>(uri));
    store->open_ = 1;
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  // The thread starts last, so a failed Open has none to stop. It uses the raw pointer, which
  // stays valid because the destructor joins the thread before the members go.
  store->listener_ = std::thread([raw = store.get()] { raw->Listen(); });
  return store;
}

PgStore::~PgStore() {
  // The flag must be set before the join, since Listen ends only when it sees it. After a failed
  // Open no thread was started, and joinable() is false.
  closing_ = true;
  if (listener_.joinable()) listener_.join();
}

PgStore::Lease::Lease(PgStore& store) : store_(store) {
  std::unique_lock lock(store.poolMutex_);
  // Waits while all kConnections are in use; with 8 out, a ninth caller sleeps until a Lease ends.
  // A method that took a second Lease while holding one could wait for itself, which is why
  // KeepRecording is handed its caller's connection.
  store.poolFree_.wait(lock, [&] { return !store.idle_.empty() || store.open_ < kConnections; });
  if (!store.idle_.empty()) {
    connection_ = std::move(store.idle_.back());
    store.idle_.pop_back();
    return;
  }
  // The place is counted before the lock is let go, so other callers cannot go over the limit
  // while this one connects. Connecting can be slow and would otherwise hold up everyone giving
  // back a connection.
  ++store.open_;
  lock.unlock();
  try {
    connection_ = std::make_unique<PgConnection>(store.uri_);
  } catch (...) {
    // The reserved place is given back and a waiter woken, or each failed connect would shrink the
    // pool for good.
    lock.lock();
    --store.open_;
    store.poolFree_.notify_one();
    throw;
  }
}

PgStore::Lease::~Lease() {
  std::lock_guard lock(store_.poolMutex_);
  // A connection that broke is dropped; the next call opens a new one.
  if (connection_->Healthy()) {
    store_.idle_.push_back(std::move(connection_));
  } else {
    --store_.open_;
  }
  // One waiter can go on in either case: it finds an idle connection, or room to open a new one.
  store_.poolFree_.notify_one();
}

// Runs on its own thread with its own connection outside the pool, so it does not count towards
// kConnections.
void PgStore::Listen() {
  std::unique_ptr<PgConnection> c;
  while (!closing_) {
    try {
      if (!c || !c->Healthy()) {
        c = std::make_unique<PgConnection>(uri_);
        // LISTEN takes a channel name and no parameters, so the constant is joined into the text.
        // Both LISTENs come before the counters move: a change committed earlier is covered by the
        // counters, a later one by its notification.
        c->Exec(std::string("LISTEN ") + kChannel);
        c->Exec(std::string("LISTEN ") + kMatchChannel);
        // Notices may have been missed while not listening.
        ++outsideChanges_;
        ++allMatchChanges_;
      }
      pollfd wait{PQsocket(c->Raw()), POLLIN, 0};
      // The wait ends after 200 ms at the latest, so that closing_ is looked at regularly.
      // PQnotifies only hands out what PQconsumeInput has already read from the socket.
      if (::poll(&wait, 1, 200) > 0) PQconsumeInput(c->Raw());
      while (PGnotify* note = PQnotifies(c->Raw())) {
        Notice(note->relname, note->extra);
        PQfreemem(note);
      }
    } catch (const std::exception&) {
      // The connection is dropped so that the next pass opens a new one and moves both counters.
      // The pause keeps an unreachable database from being tried in a tight loop.
      c.reset();
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }
}

void PgStore::Notice(std::string_view channel, std::string_view payload) {
  if (channel == kChannel) {
    // This server's own posts are passed over here; "removed" is no instance, so a removal counts.
    if (payload != instance_) ++outsideChanges_;
    return;
  }
  const size_t space = payload.find(' ');
  if (channel != kMatchChannel || space == std::string_view::npos || payload.substr(0, space) == instance_)
    return;
  // "abc K7" from another server moves only the stripe of K7, while "abc " with nothing after the
  // space moves the count for every game.
  const std::string_view tag = payload.substr(space + 1);
  ++(tag.empty() ? allMatchChanges_ : MatchChangesOf(tag));
}

std::atomic<uint64_t>& PgStore::MatchChangesOf(std::string_view tag) {
  // Tags can share a stripe, so a change to one game may make another be read again; that costs a
  // read but misses nothing. The hash stays within this process, so servers need not agree on it.
  return matchChanges_[std::hash<std::string_view>{}(tag) % kMatchStripes];
}

uint64_t PgStore::OutsideMatchChanges(std::string_view tag) const {
  // Both only grow, so the sum moves whenever either does.
  return allMatchChanges_.load() + matchChanges_[std::hash<std::string_view>{}(tag) % kMatchStripes].load();
}

std::optional<int64_t> PgStore::AddScore(const ScorePost& post, const PeriodKeys& periods,
                                         int64_t repeatSince) {
  Lease c(*this);
  // A goal counts three points: 2 goals and 5 points make 11. RemoveScore works it out the same
  // way, and the two must agree for a removal to take off what the post added.
  const int64_t combined = 3 * post.goals + post.points;
  // Named, not a structured binding: clang 14 (the fuzz build) cannot capture those in the lambda.
  const auto arrays = SpanArrays(periods);
  const std::string& spans = arrays.first;
  const std::string& keys = arrays.second;
  // Everything commits or nothing does. Were the entry in recent_posts stored alone, a post sent
  // again after a failure would be turned away as a repeat without ever having been counted.
  return c->InTransaction([&]() -> std::optional<int64_t> {
    // A row comes back only for a new post, or one whose last copy is older than the window; two
    // servers given the same post at once meet on the primary key and one of them stores it.
    auto fresh = c->Exec(
        "INSERT INTO recent_posts(mode, name, county, combined, digest, posted_at) VALUES($1, $2, $3, $4, "
        "$5, $6) "
        "ON CONFLICT(mode, name, county, combined, digest) DO UPDATE SET posted_at = excluded.posted_at "
        "WHERE recent_posts.posted_at <= $7 RETURNING posted_at",
        {post.modeId, post.name, post.county, N(combined), post.digest, N(post.postedAt), N(repeatSince)});
    // With repeatSince at 940, a copy stored at 950 makes this a repeat and one stored at 940 does
    // not. A repeat leaves the stored time as it was, so sending it over and over does not
    // lengthen the window.
    if (fresh.Rows() == 0) return std::nullopt;
    // Old entries go a few at a time, skipping any another server is deleting.
    c->Exec(
        "DELETE FROM recent_posts WHERE ctid IN (SELECT ctid FROM recent_posts WHERE posted_at <= $1 "
        "LIMIT 16 FOR UPDATE SKIP LOCKED)",
        {N(repeatSince)});
    // The id goes into bests as score_id, which is how RemoveScore tells whether a removed post
    // was the best one.
    const int64_t id = c->Exec(
                            "INSERT INTO scores(mode, name, county, goals, points, combined, os, posted_at) "
                            "VALUES($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id",
                            {post.modeId, post.name, post.county, N(post.goals), N(post.points), N(combined),
                             N(post.os), N(post.postedAt)})
                           .Int(0, 0);
    c->Exec(kUpsertBests, {post.modeId, post.name, post.county, N(combined), N(post.goals), N(post.points),
                           N(post.os), N(post.postedAt), N(id), spans, keys});
    // County totals have no mode, so posts of every mode add up here. A county at 40 from 4 games
    // goes to 51 from 5 after a post of 11; first_at stays that of the first post and settles
    // ties.
    c->Exec(
        "INSERT INTO county_totals(span, period, county, total, games, first_at) "
        "SELECT s, p, $1, $2, 1, $3 FROM unnest($4::int[], $5::text[]) AS t(s, p) "
        "ON CONFLICT(span, period, county) DO UPDATE SET total = county_totals.total + excluded.total, "
        "games = county_totals.games + 1",
        {post.county, N(combined), N(post.postedAt), spans, keys});
    // PostgreSQL delivers the notification at COMMIT, so no server redraws before the new rows can
    // be seen.
    c->Exec("SELECT pg_notify($1, $2)", {std::string(kChannel), instance_});
    return id;
  });
}

// Undoes AddScore for one post, or returns nullopt when the id is unknown. periodsOf must give the
// keys the post was added under, or the totals and bests of those periods are not found.
// recent_posts is left alone, so the same post sent again within the window is still a repeat.
std::optional<ScorePost> PgStore::RemoveScore(int64_t id,
                                              const std::function<PeriodKeys(int64_t)>& periodsOf) {
  Lease c(*this);
  return c->InTransaction([&]() -> std::optional<ScorePost> {
    auto found =
        c->Exec("DELETE FROM scores WHERE id = $1 RETURNING mode, name, county, goals, points, os, posted_at",
                {N(id)});
    if (found.Rows() == 0) return std::nullopt;
    ScorePost post{found.Text(0, 0),
                   found.Text(0, 1),
                   found.Text(0, 2),
                   static_cast<int>(found.Int(0, 3)),
                   static_cast<int>(found.Int(0, 4)),
                   static_cast<int>(found.Int(0, 5)),
                   found.Int(0, 6),
                   {}};
    const int64_t combined = 3 * post.goals + post.points;
    const PeriodKeys periods = periodsOf(post.postedAt);
    for (Span span : {Span::Today, Span::Week, Span::Month, Span::AllTime}) {
      const std::string& period = periods.Of(span);
      const std::string spanId = N(static_cast<int>(span));
      c->Exec(
          "UPDATE county_totals SET total = total - $4, games = games - 1 "
          "WHERE span = $1 AND period = $2 AND county = $3",
          {spanId, period, post.county, N(combined)});
      // A county whose last game is removed leaves the board instead of staying on it with no
      // games.
      c->Exec("DELETE FROM county_totals WHERE span = $1 AND period = $2 AND county = $3 AND games <= 0",
              {spanId, period, post.county});
      auto dropped = c->Exec(
          "DELETE FROM bests WHERE mode = $1 AND span = $2 AND period = $3 AND name = $4 AND county = $5 "
          "AND score_id = $6",
          {post.modeId, spanId, period, post.name, post.county, N(id)});
      // No row deleted means that another post is the player's best in this span, and it stays.
      if (dropped.Changed() == 0) continue;
      // The next best post of the player in the same period takes the removed one's place.
      auto others = c->Exec(
          "SELECT id, goals, points, os, posted_at FROM scores WHERE mode = $1 AND name = $2 AND county = $3 "
          "ORDER BY combined DESC, posted_at, id",
          {post.modeId, post.name, post.county});
      // The rows come best first, so the first one that falls in the same period is the
      // replacement. The removed post is already gone from scores and cannot be picked again. If
      // none fits, the player has no best for that period.
      for (int row = 0; row < others.Rows(); ++row) {
        if (periodsOf(others.Int(row, 4)).Of(span) != period) continue;
        const int64_t goals = others.Int(row, 1), points = others.Int(row, 2);
        // The shared statement is used with arrays of one element, for this span alone. The old
        // row was deleted above, so this inserts rather than compares.
        c->Exec(kUpsertBests, {post.modeId, post.name, post.county, N(3 * goals + points), N(goals),
                               N(points), others.Text(row, 3), others.Text(row, 4), others.Text(row, 0),
                               "{" + spanId + "}", "{\"" + period + "\"}"});
        break;
      }
    }
    c->Exec("SELECT pg_notify($1, 'removed')", {std::string(kChannel)});
    return post;
  });
}

// The order is that of the bests_rank index: equal scores go to the earlier post, then to the
// lower id. A period without posts gives an empty list.
std::vector<PlayerRow> PgStore::TopPlayers(const std::string& modeId, Span span, const std::string& period,
                                           int limit) {
  Lease c(*this);
  auto q = c->Exec(
      "SELECT name, county, goals, points, os FROM bests WHERE mode = $1 AND span = $2 AND period = $3 "
      "ORDER BY combined DESC, posted_at, score_id LIMIT $4",
      {modeId, N(static_cast<int>(span)), period, N(limit)});
  std::vector<PlayerRow> rows;
  for (int r = 0; r < q.Rows(); ++r) {
    rows.push_back(PlayerRow{q.Text(r, 0), q.Text(r, 1), static_cast<int>(q.Int(r, 2)),
                             static_cast<int>(q.Int(r, 3)), static_cast<int>(q.Int(r, 4))});
  }
  return rows;
}

std::vector<CountyRow> PgStore::TopCounties(Span span, const std::string& period, int limit) {
  Lease c(*this);
  auto q = c->Exec(
      "SELECT county, total, games FROM county_totals WHERE span = $1 AND period = $2 "
      "ORDER BY total DESC, first_at, county LIMIT $3",
      {N(static_cast<int>(span)), period, N(limit)});
  std::vector<CountyRow> rows;
  for (int r = 0; r < q.Rows(); ++r) rows.push_back(CountyRow{q.Text(r, 0), q.Int(r, 1), q.Int(r, 2)});
  return rows;
}

// The addition happens in the database, in one statement, so totals sent by several servers at
// once all count.
void PgStore::AddRunningTotals(const std::string& day, const RunningTotals& delta) {
  Lease c(*this);
  c->Exec(
      "INSERT INTO running_totals(day, games, shots, points) VALUES($1, $2, $3, $4) "
      "ON CONFLICT(day) DO UPDATE SET games = running_totals.games + excluded.games, "
      "shots = running_totals.shots + excluded.shots, points = running_totals.points + excluded.points",
      {day, N(delta.gamesPlayed), N(delta.shotsTaken), N(delta.pointsScored)});
}

RunningTotals PgStore::GetRunningTotals(const std::string& day) {
  Lease c(*this);
  auto q = c->Exec("SELECT games, shots, points FROM running_totals WHERE day = $1", {day});
  // A day nobody has added to has no row and gives a default RunningTotals.
  return q.Rows() ? RunningTotals{q.Int(0, 0), q.Int(0, 1), q.Int(0, 2)} : RunningTotals{};
}

// A tag already in the table breaks the primary key and throws std::runtime_error, not StoreBusy.
void PgStore::InsertMatch(const MatchRecord& m) {
  Lease c(*this);
  c->Exec(
      std::string("INSERT INTO matches(") + kMatchColumns +
          ") VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19)",
      {m.tag, N(static_cast<int>(m.state)), N(m.createdAt), N(m.lastSeen), N(m.claimedAt), m.name[0],
       m.county[0], m.name[1], m.county[1], N(m.ready[0]), N(m.ready[1]), N(m.finished[0]), N(m.finished[1]),
       N(m.goals[0]), N(m.points[0]), N(m.goals[1]), N(m.points[1]), N(m.recorded[0]), N(m.recorded[1])});
}

// A claimed game can be handed out again once its claim is old: with claimStaleBefore at 500, one
// claimed at 499 qualifies and one at 500 does not. States 0 and 1 are written as plain numbers
// and have to stay in step with MatchState.
std::optional<std::string> PgStore::ClaimWaitingMatch(int64_t now, int64_t aliveSince,
                                                      int64_t claimStaleBefore) {
  Lease c(*this);
  // One statement: the oldest claimable game is locked (games other servers are claiming right now
  // are skipped, not waited for), marked claimed and announced, so no two askers anywhere get the
  // same tag and no server keeps it as unclaimed.
  auto q = c->Exec(
      "WITH claimed AS (UPDATE matches SET state = 1, claimed_at = $1 WHERE tag = ("
      "SELECT tag FROM matches WHERE last_seen >= $2 AND (state = 0 OR (state = 1 AND claimed_at < $3)) "
      "ORDER BY created_at, tag LIMIT 1 FOR UPDATE SKIP LOCKED) RETURNING tag) "
      "SELECT tag, pg_notify($4, $5 || tag) FROM claimed",
      {N(now), N(aliveSince), N(claimStaleBefore), std::string(kMatchChannel), instance_ + " "});
  // With no game claimed the outer SELECT has no row either, so nothing is announced.
  if (q.Rows() == 0) return std::nullopt;
  return q.Text(0, 0);
}

// Reads the game under a row lock, lets change edit it and writes it back, so changes to one game
// from different servers follow one another. When change returns false nothing is written, and the
// caller gets the record as change left it. An unknown tag gives nullopt.
std::optional<MatchRecord> PgStore::UpdateMatch(const std::string& tag,
                                                const std::function<bool(MatchRecord&)>& change,
                                                const RecordingToKeep* keep) {
  Lease c(*this);
  // The row is found by m.tag, so change must leave the tag as it is.
  const auto save = [&](const MatchRecord& m) {
    c->Exec(
        "UPDATE matches SET state = $2, created_at = $3, last_seen = $4, claimed_at = $5, name1 = $6, "
        "county1 = $7, name2 = $8, county2 = $9, ready1 = $10, ready2 = $11, finished1 = $12, "
        "finished2 = $13, goals1 = $14, points1 = $15, goals2 = $16, points2 = $17, recorded1 = $18, "
        "recorded2 = $19 WHERE tag = $1",
        {m.tag, N(static_cast<int>(m.state)), N(m.createdAt), N(m.lastSeen), N(m.claimedAt), m.name[0],
         m.county[0], m.name[1], m.county[1], N(m.ready[0]), N(m.ready[1]), N(m.finished[0]),
         N(m.finished[1]), N(m.goals[0]), N(m.points[0]), N(m.goals[1]), N(m.points[1]), N(m.recorded[0]),
         N(m.recorded[1])});
  };
  std::exception_ptr notKept;
  auto result = c->InTransaction([&]() -> std::optional<MatchRecord> {
    auto q =
        c->Exec(std::string("SELECT ") + kMatchColumns + " FROM matches WHERE tag = $1 FOR UPDATE", {tag});
    if (q.Rows() == 0) return std::nullopt;
    MatchRecord m;
    m.tag = q.Text(0, 0);
    m.state = static_cast<MatchState>(q.Int(0, 1));
    m.createdAt = q.Int(0, 2);
    m.lastSeen = q.Int(0, 3);
    m.claimedAt = q.Int(0, 4);
    // For slot 0 the name is column 5 and the goals column 13; for slot 1 they are 7 and 15. Names
    // and scores alternate in pairs, hence the factor 2, while the flags lie side by side.
    for (int slot = 0; slot < 2; ++slot) {
      m.name[slot] = q.Text(0, 5 + 2 * slot);
      m.county[slot] = q.Text(0, 6 + 2 * slot);
      m.ready[slot] = q.Int(0, 9 + slot) != 0;
      m.finished[slot] = q.Int(0, 11 + slot) != 0;
      m.goals[slot] = static_cast<int>(q.Int(0, 13 + 2 * slot));
      m.points[slot] = static_cast<int>(q.Int(0, 14 + 2 * slot));
      m.recorded[slot] = q.Int(0, 17 + slot) != 0;
    }
    MatchRecord before = m;
    if (!change(m)) return m;
    if (keep && keep->recording) {
      // After a failed statement PostgreSQL refuses all others until a rollback. The savepoint
      // limits that rollback to the recording, so the game itself can still be saved.
      c->Exec("SAVEPOINT keep_recording");
      try {
        save(m);
        KeepRecording(*c, *keep);
        c->Exec("RELEASE SAVEPOINT keep_recording");
      } catch (const std::exception&) {
        // The rest of the change is stored without the recording; the failure is the caller's.
        notKept = std::current_exception();
        c->Exec("ROLLBACK TO SAVEPOINT keep_recording");
        // The flag is cleared before the second save, so the game does not claim a recording that
        // was not stored and a later finish can keep it.
        m.recorded[keep->slot] = false;
        save(m);
      }
    } else {
      save(m);
    }
    // A new last-seen time alone changes no answer: other servers keep their copies.
    before.lastSeen = m.lastSeen;
    // Compared after change has run, so only a real difference makes other servers read the game
    // again.
    if (before != m)
      c->Exec("SELECT pg_notify($1, $2)", {std::string(kMatchChannel), instance_ + " " + m.tag});
    return m;
  });
  // Thrown only after COMMIT: inside the transaction it would roll back the change too. The caller
  // therefore sees an exception although the game has been updated.
  if (notKept) std::rethrow_exception(notKept);
  return result;
}

// Runs on the caller's connection, so the recording belongs to the same transaction and savepoint
// as the game.
void PgStore::KeepRecording(PgConnection& c, const RecordingToKeep& keep) {
  const MatchRecording& r = *keep.recording;
  const std::string combined = N(3 * r.goals + r.points);
  c.Exec(
      "INSERT INTO recordings(name, county, goals, points, combined, timeline, recorded_at) "
      "VALUES($1, $2, $3, $4, $5, $6, $7)",
      {r.name, r.county, N(r.goals), N(r.points), combined, r.timeline, N(r.recordedAt)});
  // Of the recordings of this score, the latest perScore are kept.
  c.Exec(
      "DELETE FROM recordings WHERE combined = $1 AND id <= "
      "(SELECT id FROM recordings WHERE combined = $1 ORDER BY id DESC LIMIT 1 OFFSET $2)",
      {combined, N(keep.perScore)});
}

int PgStore::PurgeMatches(int64_t staleBefore) {
  Lease c(*this);
  return c->InTransaction([&] {
    const int purged = c->Exec("DELETE FROM matches WHERE last_seen < $1", {N(staleBefore)}).Changed();
    // The empty tag after the space tells other servers to doubt every game they hold; a purge
    // that removed nothing stays silent.
    if (purged > 0) c->Exec("SELECT pg_notify($1, $2)", {std::string(kMatchChannel), instance_ + " "});
    return purged;
  });
}

std::optional<MatchRecording> PgStore::RecordingNear(int combined) {
  Lease c(*this);
  // The nearest at or above the score and the nearest below it; NearestRecording picks one.
  auto q = c->Exec(
      "(SELECT name, county, goals, points, timeline, recorded_at, combined FROM recordings "
      "WHERE combined >= $1 ORDER BY combined, id DESC LIMIT 1) "
      "UNION ALL (SELECT name, county, goals, points, timeline, recorded_at, combined FROM recordings "
      "WHERE combined < $1 ORDER BY combined DESC, id DESC LIMIT 1)",
      {N(combined)});
  // At most two rows come back, and >= against < keeps one recording from appearing twice. For 20,
  // with recordings at 17 and two at 24, these are the newer 24 and the 17. With no recordings the
  // list is empty.
  std::vector<std::pair<MatchRecording, int64_t>> found;
  for (int r = 0; r < q.Rows(); ++r) {
    found.push_back({MatchRecording{q.Text(r, 0), q.Text(r, 1), static_cast<int>(q.Int(r, 2)),
                                    static_cast<int>(q.Int(r, 3)), q.Text(r, 4), q.Int(r, 5)},
                     q.Int(r, 6)});
  }
  return NearestRecording(found, combined);
}

}  // namespace freetaker::server
