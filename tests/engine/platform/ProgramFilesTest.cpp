// The program cache's folder upkeep: what a sweep leaves of folders in various states (programs of
// this and older games or drivers, temporary files of killed and of running writes, other files,
// links, folders), and how using a program marks it. No GL: only files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/gl/ProgramFiles.h"
#include "tests/support/FileAge.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ft::ProgramFiles;
using ft::test::SetAge;

namespace {

constexpr std::chrono::seconds kDay = 24h;
// The names repeat one letter from a to e, so each is 32 lowercase hex digits; the near misses in
// States() (upper case, 31 or 33 characters, another ending) differ from this form in one respect
// each and must survive a sweep.
const std::string kA(32, 'a'), kB(32, 'b'), kC(32, 'c'), kD(32, 'd'), kE(32, 'e');

// LinkOut is a symlink in the swept folder to a file beside that folder; Folder is a directory
// that merely bears a program's name.
enum class Kind { File, LinkOut, Folder };

struct Entry {
  std::string name;
  Kind kind;
  std::chrono::seconds age;  // since last modified (below zero: dated ahead of the clock)
  // Tells whether the entry itself is still there after the sweep; the entries with false also add
  // up to the count Sweep must return.
  bool remains;
  size_t bytes = 10;
};

struct FolderState {
  const char* what;
  std::vector<Entry> entries;
  // Left as {} a state runs with the default limits; the size state alone passes its own.
  ft::ProgramSweepLimits limits = {};
};

// Programs are aged against the newest one, not the clock: with the newest at 400 days, one at 410
// stays (10 behind) and one at 440 goes (40 behind). Temporary files go by the clock, so one of 50
// minutes stays and one of 2 hours goes. A program dated three years ahead goes and must not count
// as the newest, or those of 0 and 3 days would look years old and go too.
std::vector<FolderState> States() {
  ft::ProgramSweepLimits small;
  // Newest first, 100 + 100 = 200 bytes fit in 250 and the third program would make 300, so it
  // goes. The fourth goes as well, though its 10 bytes would still fit, because it is older than
  // one already dropped. The 1000 bytes of notes.txt are not counted, or no program could stay.
  small.maxBytes = 250;
  return {
      {"a played folder after an update",
       {
           {kA + ".bin", Kind::File, 0s, true},
           {kB + ".bin", Kind::File, 3 * kDay, true},        // used less often, same game
           {kC + ".bin", Kind::File, 29 * kDay, true},       // within the bound of the newest
           {kD + ".bin", Kind::File, 40 * kDay, false},      // an older game or driver
           {kA + ".bin.4242.0.tmp", Kind::File, 2h, false},  // a write killed two hours ago
           {kB + ".bin.4243.7.tmp", Kind::File, 10s, true},  // another game writing now
           {kC + ".bin.4243.8.tmp", Kind::File, 50min, true},
           {"notes.txt", Kind::File, 400 * kDay, true},
           {"ABCDEF0123456789ABCDEF0123456789.bin", Kind::File, 400 * kDay, true},
           {std::string(31, 'a') + ".bin", Kind::File, 400 * kDay, true},
           {kA + "0.bin", Kind::File, 400 * kDay, true},
           {kA + ".bak", Kind::File, 400 * kDay, true},
           {kA + ".bin.tmp", Kind::File, 400 * kDay, true},
           {kA + ".bin.12.tmp", Kind::File, 400 * kDay, true},
           {kA + ".bin.1.x.tmp", Kind::File, 400 * kDay, true},
           {kA + ".bin.1.2.tmp.bak", Kind::File, 400 * kDay, true},
           {kE + ".bin", Kind::LinkOut, 400 * kDay, true},
           {kE + ".bin.1.2.tmp", Kind::LinkOut, 400 * kDay, true},
           {std::string(32, 'f') + ".bin", Kind::Folder, 400 * kDay, true},
       }},
      {"a player back after a year",
       {
           {kA + ".bin", Kind::File, 400 * kDay, true},
           {kB + ".bin", Kind::File, 410 * kDay, true},
           {kC + ".bin", Kind::File, 440 * kDay, false},
           {kD + ".bin.1.1.tmp", Kind::File, 400 * kDay, false},
       }},
      {"files written while the clock was years ahead",
       {
           {kA + ".bin", Kind::File, 0s, true},
           {kB + ".bin", Kind::File, 3 * kDay, true},
           {kC + ".bin", Kind::File, -3 * 365 * kDay, false},
           {kD + ".bin", Kind::File, -1h, true},  // a clock a little ahead, as between machines
           {kA + ".bin.1.1.tmp", Kind::File, -2 * 365 * kDay, false},
       }},
      {"beyond the size bound the least recently used go",
       {
           {kA + ".bin", Kind::File, 0s, true, 100},
           {kB + ".bin", Kind::File, 1h, true, 100},
           {kC + ".bin", Kind::File, 2h, false, 100},
           {kD + ".bin", Kind::File, 3h, false, 10},
           {"notes.txt", Kind::File, 4h, true, 1000},
       },
       small},
      {"an empty folder", {}},
  };
}

void Write(const fs::path& p, size_t bytes) {
  // The temporary stream is flushed and closed at the end of this statement, so a SetAge that
  // follows is not undone by a late write.
  std::ofstream(p, std::ios::binary) << std::string(bytes, 'x');
}

TEST(ProgramFilesTest, ASweepLeavesRecentProgramsFreshWritesAndEverythingNotTheCaches) {
  for (const FolderState& state : States()) {
    SCOPED_TRACE(state.what);
    // A new directory for each state, since the states reuse the same names.
    const ft::test::TempDir temp("freetaker-program-files");
    const fs::path folder = temp.path() / "programs", outside = temp.path() / "outside";
    fs::create_directories(folder);
    fs::create_directories(outside);
    int expectRemoved = 0;
    for (const Entry& e : state.entries) {
      const fs::path p = folder / e.name;
      if (e.kind == Kind::File) {
        Write(p, e.bytes);
      } else if (e.kind == Kind::LinkOut) {
        const fs::path target = outside / e.name;
        Write(target, e.bytes);
        // The target is as old as its link, so a sweep that followed links would find an old file
        // there.
        SetAge(target.string(), e.age);
        fs::create_symlink(target, p);
      } else {
        fs::create_directories(p);
        Write(p / (kA + ".bin"), e.bytes);  // what is below the folder is never looked at
        SetAge((p / (kA + ".bin")).string(), e.age);
      }
      // Set last, because creating a file inside a directory renews the directory's own
      // modification time.
      SetAge(p.string(), e.age);
      expectRemoved += e.remains ? 0 : 1;
    }
    EXPECT_EQ(ProgramFiles::Sweep(folder.string(), state.limits), expectRemoved);
    for (const Entry& e : state.entries) {
      const fs::path p = folder / e.name;
      // symlink_status looks at the link itself; a plain exists(p) would follow it and report a
      // link with a lost target as gone.
      EXPECT_EQ(fs::exists(fs::symlink_status(p)), e.remains) << e.name;
      if (e.kind == Kind::LinkOut) {
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(p))) << e.name;
        EXPECT_EQ(fs::file_size(outside / e.name), e.bytes) << e.name;
      }
      if (e.kind == Kind::Folder) {
        EXPECT_TRUE(fs::exists(p / (kA + ".bin"))) << e.name;
      }
    }
    // A second sweep (another game launched meanwhile) finds nothing more to do.
    EXPECT_EQ(ProgramFiles::Sweep(folder.string(), state.limits), 0);
  }
}

TEST(ProgramFilesTest, AMissingOrNonFolderPathIsLeftAlone) {
  const ft::test::TempDir temp("freetaker-program-files");
  const fs::path file = temp.path() / (kA + ".bin");
  Write(file, 10);
  SetAge(file.string(), 400 * kDay);
  EXPECT_EQ(ProgramFiles::Sweep((temp.path() / "none").string()), 0);
  // Here the path given as the folder is itself an old file with a program's name; the sweep must
  // return 0 without throwing.
  EXPECT_EQ(ProgramFiles::Sweep(file.string()), 0);
  EXPECT_TRUE(fs::exists(file));
}

// Using a program moves its time to now, at most once a day; a link and what it points at keep theirs.
TEST(ProgramFilesTest, UsingAProgramMarksItOnceADay) {
  const ft::test::TempDir temp("freetaker-program-files");
  const struct {
    const char* what;
    std::chrono::seconds age;
    bool link;
    bool marked;
  } cases[] = {
      {"last used two days ago", 2 * kDay, false, true}, {"last used a year ago", 365 * kDay, false, true},
      {"marked an hour ago", 1h, false, false},          {"dated a year ahead", -365 * kDay, false, true},
      {"a link to an old file", 40 * kDay, true, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = temp.path() / ("target" + std::to_string(n));
    // 31 letters and one digit make the 32 characters of a program's name, which holds for up to
    // ten cases. The increment comes after target has used n, so a link and its target share a
    // number.
    const fs::path p = temp.path() / (std::string(31, 'a') + std::to_string(n++) + ".bin");
    Write(c.link ? target : p, 10);
    if (c.link) {
      SetAge(target.string(), c.age);
      fs::create_symlink(target, p);
    }
    SetAge(p.string(), c.age);
    ProgramFiles::MarkUsed(p.string());
    // Marked means dated within a minute of now, on either side. The program marked an hour ago
    // stays at 1h and so reads as unmarked, while the one dated a year ahead must be brought back
    // to now, which a check for "older than a day" alone would miss.
    EXPECT_EQ(std::chrono::abs(ft::test::AgeOf(p.string())) < 60s, c.marked);
    if (c.link) {
      // A mark that went through the link would bring the target's age from 40 days to about zero;
      // the minute leaves room for rounding of file times.
      EXPECT_GE(ft::test::AgeOf(target.string()), c.age - 60s);
    }
  }
}

// The two name checks must exclude each other, as a sweep judges programs and temporary files by
// different rules.
TEST(ProgramFilesTest, TemporaryNamesAreTheCachesOwnAndNotPrograms) {
  const std::string program = ProgramFiles::ProgramName(kA);
  const std::string temporary = ProgramFiles::TemporaryName(program, long(getpid()), 3);
  EXPECT_TRUE(ProgramFiles::IsProgram(program));
  EXPECT_FALSE(ProgramFiles::IsTemporary(program));
  EXPECT_TRUE(ProgramFiles::IsTemporary(temporary));
  EXPECT_FALSE(ProgramFiles::IsProgram(temporary));
}

}  // namespace
