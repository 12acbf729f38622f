/*
 * Pins what PrefStore gives its callers: typed reads with fallbacks, lookups that stay right while
 * the key's buffer or the store itself changes, exact values after a reopen, and writes that reach
 * the file in batches. Tests of plain reading use a store made without a path; those about the
 * disk open one in a temporary directory of their own. They watch the file from outside while the
 * store is still open, counting commits in the write-ahead log with WalCommits and reading rows
 * over a second connection with OnDisk. Log counts are compared with one taken right after
 * opening, so commits made by opening itself do not matter.
 */
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "PrefTestSupport.h"

namespace ft {
namespace {

using test::OnDisk;
using test::TempDir;
using test::WalCommits;

// The reads come before HasKey and Keys on purpose: six reads of absent keys, with and without a
// fallback, must not have created an entry.
TEST(PrefStore, AbsentKeysReadDefaultsOrTheCallersFallback) {
  PrefStore store;
  EXPECT_EQ(store.GetString("UserName1"), "");
  EXPECT_EQ(store.GetInt("CountyInt"), 0);
  EXPECT_EQ(store.GetFloat("wind"), 0.0f);
  EXPECT_EQ(store.GetString("UserName1", "Player1"), "Player1");
  EXPECT_EQ(store.GetInt("CountyInt", -7), -7);
  EXPECT_EQ(store.GetFloat("wind", 2.5f), 2.5f);
  EXPECT_FALSE(store.HasKey("UserName1"));
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_EQ(store.Describe("UserName1"), "UserName1 (absent)");
  EXPECT_TRUE(store.opened()) << MessageOf(store.opened());
}

// The fallback 9 differs from every stored value, so a conversion would show: GetInt("f", 9) has
// to give 9, not the 1 that truncating 1.5 would give.
TEST(PrefStore, EachKeyHasOneKindAndOtherKindsReadTheFallback) {
  PrefStore store;
  store.SetString("t", "YES");
  store.SetInt("i", 42);
  store.SetFloat("f", 1.5f);

  EXPECT_EQ(store.GetString("t"), "YES");
  EXPECT_EQ(store.GetInt("t", 9), 9);
  EXPECT_EQ(store.GetFloat("t", 9.0f), 9.0f);
  EXPECT_EQ(store.GetInt("i"), 42);
  EXPECT_EQ(store.GetString("i", "fb"), "fb");
  EXPECT_EQ(store.GetFloat("i", 9.0f), 9.0f);
  EXPECT_EQ(store.GetFloat("f"), 1.5f);
  EXPECT_EQ(store.GetInt("f", 9), 9);
  EXPECT_EQ(store.GetString("f", "fb"), "fb");

  EXPECT_EQ(store.Describe("t"), "t = YES (text)");
  EXPECT_EQ(store.Describe("i"), "i = 42 (int)");
  EXPECT_EQ(store.Describe("f"), "f = 1.5 (float)");

  store.SetInt("t", 3);  // a later write of another kind replaces the kind
  EXPECT_EQ(store.GetInt("t"), 3);
  EXPECT_EQ(store.GetString("t", "gone"), "gone");
  // The vectors are compared in order, so Keys must come back sorted although the writes were t,
  // i, f.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"f", "i", "t"}));

  store.DeleteKey("i");
  EXPECT_FALSE(store.HasKey("i"));
  EXPECT_EQ(store.GetInt("i"), 0);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"f", "t"}));
}

// StringEquals answers exactly GetString(key) == text for every kind of key, absent and deleted ones too.
TEST(PrefStore, StringEqualsAgreesWithReadingTheText) {
  PrefStore store;
  store.SetString("yes", "YES");
  store.SetString("empty", "");
  store.SetInt("int", 1);
  store.SetFloat("float", 1.0f);
  store.SetString("gone", "YES");
  store.DeleteKey("gone");
  // Only "yes" holds a non-empty text. The int, float, deleted and absent keys read as "", so for
  // them StringEquals must be true for "" and false for "1", even where the number stored is 1.
  for (const char* key : {"yes", "empty", "int", "float", "gone", "absent"})
    for (const char* text : {"YES", "yes", "YES ", "", "1"})
      EXPECT_EQ(store.StringEquals(key, text), store.GetString(key) == text) << key << " vs '" << text << "'";
  // The loop would also pass if both functions were wrong in the same way, so these three fix the
  // answers themselves.
  EXPECT_TRUE(store.StringEquals("yes", "YES"));
  EXPECT_TRUE(store.StringEquals("absent", ""));
  EXPECT_FALSE(store.StringEquals("int", "1"));
}

// Lookups are remembered by where the key's text lies; a key read from the same buffer holding another
// text, and a key deleted and flushed away, must still read what the store holds.
TEST(PrefStore, ReadsFollowTheKeyTextNotWhereItLies) {
  TempDir dir;
  PrefStore store(dir.File("prefs.db"));
  store.SetInt("alpha", 1);
  store.SetInt("bravo", 2);
  // All texts assigned to this string have five letters, so each assignment reuses the same
  // storage and the key's address and length stay equal while its text changes.
  std::string key = "alpha";
  EXPECT_EQ(store.GetInt(key), 1);
  key = "bravo";  // the same buffer
  EXPECT_EQ(store.GetInt(key), 2);
  key = "delta";
  EXPECT_FALSE(store.HasKey(key));
  key = "bravo";  // found absent a moment ago at this address: another text now
  EXPECT_EQ(store.GetInt(key), 2);
  key = "delta";
  EXPECT_FALSE(store.HasKey(key));
  store.SetInt(key, 4);  // no longer absent
  EXPECT_EQ(store.GetInt(key), 4);

  key = "alpha";
  store.DeleteKey(key);
  EXPECT_FALSE(store.HasKey(key));
  ASSERT_TRUE(store.Flush());  // the deleted entry leaves the map
  EXPECT_FALSE(store.HasKey(key));
  EXPECT_EQ(store.GetInt(key, -1), -1);
  store.SetString(key, "back");
  EXPECT_TRUE(store.StringEquals(key, "back"));
  EXPECT_EQ(store.GetInt("bravo"), 2);
}

// A lasting key remembers where the store last found it; each change between two reads through it must
// show in the second read: the key added, deleted and flushed away, written again, given another kind,
// another key added, another store read in between, the store replaced or reopened from its file.
TEST(PrefStore, LastingKeysFollowEveryChangeBetweenReads) {
  // One key serves all the cases, so from the second case on it arrives with whatever it
  // remembered from a store that is already destroyed, and the new store may even lie at the same
  // address.
  static const LastingKey kKey{"lasting"};
  using Store = std::unique_ptr<PrefStore>;
  struct Case {
    const char* change;
    bool present;  // the key holds "first" before the change
    std::function<void(Store&, const std::string& file)> apply;
    const char* reads;  // Describe(kKey) after it
  };
  const Case cases[] = {
      {"written by its text", false, [](Store& s, auto&) { s->SetString("lasting", "new"); },
       "lasting = new (text)"},
      {"written through the key", false, [](Store& s, auto&) { s->SetInt(kKey, 7); }, "lasting = 7 (int)"},
      {"deleted", true, [](Store& s, auto&) { s->DeleteKey(kKey); }, "lasting (absent)"},
      {"deleted and flushed away", true,
       [](Store& s, auto&) {
         s->DeleteKey("lasting");
         ASSERT_TRUE(s->Flush());
       },
       "lasting (absent)"},
      {"flushed away, then written again", true,
       [](Store& s, auto&) {
         s->DeleteKey("lasting");
         ASSERT_TRUE(s->Flush());
         s->SetFloat("lasting", 1.5f);
       },
       "lasting = 1.5 (float)"},
      {"another kind written", true, [](Store& s, auto&) { s->SetInt("lasting", 3); }, "lasting = 3 (int)"},
      {"another key added", true, [](Store& s, auto&) { s->SetString("other", "x"); },
       "lasting = first (text)"},
      {"another store read in between", true,
       [](Store&, auto&) {
         PrefStore other;
         EXPECT_EQ(other.Describe(kKey), "lasting (absent)");
         other.SetString(kKey, "other's");
         EXPECT_EQ(other.Describe(kKey), "lasting = other's (text)");
       },
       "lasting = first (text)"},
      {"the store replaced by a fresh one", true, [](Store& s, auto&) { s = std::make_unique<PrefStore>(); },
       "lasting (absent)"},
      {"the store reopened from its file", true,
       [](Store& s, const std::string& file) {
         // The old store must go first: "first" was never flushed explicitly, so only the
         // destructor puts it in the file. Assigning the new store directly would open the file
         // before that and find the key absent.
         s.reset();
         s = std::make_unique<PrefStore>(file);
       },
       "lasting = first (text)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    Store store = std::make_unique<PrefStore>(file);
    if (c.present) store->SetString("lasting", "first");
    // These reads are part of the setup: they make the key remember a place, or an absence, that
    // the change below then makes out of date.
    EXPECT_EQ(store->Describe(kKey), c.present ? "lasting = first (text)" : "lasting (absent)");
    EXPECT_EQ(store->StringEquals(kKey, "first"), c.present);
    c.apply(store, file);
    EXPECT_EQ(store->Describe(kKey), c.reads);
    EXPECT_EQ(store->Describe(kKey), store->Describe("lasting")) << "the key read by its text";
  }
}

// One value to store and later expect. The kind tells which of text, i and f counts; the other two
// are fillers.
struct Stored {
  std::string key;
  enum { Text, Int, Float } kind;
  std::string text;
  int32_t i;
  float f;
};

void Write(PrefStore& s, const Stored& v) {
  if (v.kind == Stored::Text) s.SetString(v.key, v.text);
  if (v.kind == Stored::Int) s.SetInt(v.key, v.i);
  if (v.kind == Stored::Float) s.SetFloat(v.key, v.f);
}

TEST(PrefStore, ValuesSurviveReopenExactly) {
  // Chosen for what a careless round trip would lose: the text with a NUL is built with an
  // explicit length of 3 so that it does not end at "a", the key full of quotes must be bound
  // rather than pasted into SQL, and the numbers include the int32 limits, a denormal, negative
  // zero, an infinity and NaN.
  const std::vector<Stored> values = {
      {"plain", Stored::Text, "YES", 0, 0},
      {"empty text", Stored::Text, "", 0, 0},
      {"utf8", Stored::Text, "D\xc3\xban na nGall", 0, 0},
      {"with nul", Stored::Text, std::string("a\0b", 3), 0, 0},
      {"multi-line", Stored::Text, "Live Stats Not Available\n\n", 0, 0},
      {"'; DROP TABLE prefs; --", Stored::Text, "x'y\"z", 0, 0},
      {"int max", Stored::Int, "", std::numeric_limits<int32_t>::max(), 0},
      {"int min", Stored::Int, "", std::numeric_limits<int32_t>::min(), 0},
      {"float small", Stored::Float, "", 0, std::numeric_limits<float>::denorm_min()},
      {"float neg zero", Stored::Float, "", 0, -0.0f},
      {"float inf", Stored::Float, "", 0, -std::numeric_limits<float>::infinity()},
      {"float nan", Stored::Float, "", 0, std::numeric_limits<float>::quiet_NaN()},
      {"float tenth", Stored::Float, "", 0, 0.1f},
  };
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    PrefStore store(path);
    ASSERT_TRUE(store.opened()) << MessageOf(store.opened());
    for (const auto& v : values) Write(store, v);
    store.SetString("deleted later", "x");
    EXPECT_TRUE(store.Flush());
    // The row is already in the file by now, so the deletion has to remove it there and not just
    // cancel a pending write.
    store.DeleteKey("deleted later");
    store.SetInt("written after the last flush", 5);  // the destructor flushes it
  }
  PrefStore store(path);
  EXPECT_TRUE(store.opened()) << MessageOf(store.opened());
  for (const auto& v : values) {
    SCOPED_TRACE(v.key);
    ASSERT_TRUE(store.HasKey(v.key));
    if (v.kind == Stored::Text) {
      EXPECT_EQ(store.GetString(v.key, "?"), v.text);
    } else if (v.kind == Stored::Int) {
      EXPECT_EQ(store.GetInt(v.key, 1), v.i);
    } else {
      float got = store.GetFloat(v.key, 1.0f);
      if (std::isnan(v.f)) {
        EXPECT_TRUE(std::isnan(got));
      } else {
        // Compared bit by bit because -0.0f == 0.0f, so a lost sign would go unnoticed. NaN is
        // handled above since it never equals itself, and its exact bits are not demanded.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(v.f));
      }
    }
  }
  EXPECT_FALSE(store.HasKey("deleted later"));
  EXPECT_EQ(store.GetInt("written after the last flush"), 5);
}

TEST(PrefStore, WritesReachTheDiskOnlyInFlushAsOneTransaction) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  PrefStore store(path);
  const int atOpen = WalCommits(path);

  for (int i = 0; i < 50; ++i) store.SetInt("key" + std::to_string(i), i);
  // The key changes kind while its first value is still waiting, which must not cost a second
  // transaction: all 51 writes end up in one commit.
  store.SetString("key7", "now text");
  EXPECT_EQ(WalCommits(path), atOpen);
  EXPECT_FALSE(OnDisk(path, "key0"));
  EXPECT_EQ(store.GetString("key7"), "now text");  // reads see writes at once

  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(WalCommits(path), atOpen + 1);
  EXPECT_TRUE(OnDisk(path, "key49"));

  EXPECT_TRUE(store.Flush());  // nothing changed
  store.SetInt("key3", 3);     // the same value again is no change either
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(WalCommits(path), atOpen + 1);

  store.DeleteKey("key3");
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(WalCommits(path), atOpen + 2);
  EXPECT_FALSE(OnDisk(path, "key3"));
}

TEST(PrefStore, TickFlushesOnceASecondHasPassedSinceTheLastFlush) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  PrefStore store(path);
  const int atOpen = WalCommits(path);

  store.SetString("a", "1");
  // 59 frames add up to about 0.983 s, just short of the limit. A sixtieth has no exact double, so
  // the sum after the next frame may miss 1 by a rounding error and the flush is still due then.
  for (int frame = 0; frame < 59; ++frame) store.Tick(1.0 / 60.0);
  EXPECT_EQ(WalCommits(path), atOpen);
  store.Tick(1.0 / 60.0);  // the sixtieth frame completes the second
  EXPECT_EQ(WalCommits(path), atOpen + 1);
  EXPECT_TRUE(OnDisk(path, "a"));

  store.SetString("a", "2");
  // If the explicit flush left the clock alone, 0.7 + 0.5 = 1.2 s would trigger a commit at the
  // next tick. With the restart only 0.5 s has passed there, and the tick after it reaches 1.0 s.
  store.Tick(0.7);
  EXPECT_TRUE(store.Flush());  // an explicit flush (scene change) restarts the second
  store.SetString("a", "3");
  store.Tick(0.5);
  EXPECT_EQ(WalCommits(path), atOpen + 2);
  store.Tick(0.5);
  EXPECT_EQ(WalCommits(path), atOpen + 3);
  std::string v;
  EXPECT_TRUE(OnDisk(path, "a", &v));
  EXPECT_EQ(v, "3");

  store.Tick(5.0);  // a second with no writes writes nothing
  EXPECT_EQ(WalCommits(path), atOpen + 3);
}

TEST(PrefStore, FailedFlushKeepsTheKeysAndRetries) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  PrefStore store(path);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Takes SQLite's write lock without changing a row. A second writer is refused while it is held,
  // so the store's flush fails on a file that is otherwise sound.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // holds the lock

  store.SetString("name", "Player1");
  const Result<void> failed = store.Flush();
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().message.find("could not be saved"), std::string::npos) << failed.error().message;
  EXPECT_EQ(store.GetString("name"), "Player1");
  EXPECT_EQ(store.commits(), 0u) << "nothing reached the file";

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // Nothing is set again before this call, so the name can only reach the file if the failed flush
  // left it marked as unsaved.
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(OnDisk(path, "name"));
  EXPECT_EQ(store.commits(), 1u);
}

// The count of writes to the file tells a copy of it is stale, however close together the writes are.
TEST(PrefStore, EveryFlushThatWritesCountsOnceAndNoOtherDoes) {
  TempDir dir;
  PrefStore store(dir.File("prefs.db"));
  EXPECT_EQ(store.commits(), 0u);
  EXPECT_TRUE(store.Flush());  // nothing changed
  EXPECT_EQ(store.commits(), 0u);
  store.SetString("a", "1");
  store.SetInt("b", 2);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.commits(), 1u);
  store.SetString("a", "3");  // same size, same second
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.commits(), 2u);
  // A store with an empty path has no file to write to, so its flush must not count, even with a
  // changed key.
  PrefStore memory("");
  memory.SetString("a", "1");
  (void)memory.Flush();
  EXPECT_EQ(memory.commits(), 0u);
}

}  // namespace
}  // namespace ft
