#pragma once
// The program cache's folder: the names of its files and their upkeep. A kept program is
// "<32 lowercase hex digits>.bin"; one being written is that name followed by ".<process>.<serial>.tmp"
// and is renamed over the kept name once whole. Nothing else in the folder is the cache's, and nothing
// else is ever removed. A kept program's modification time is when it was last used (written, or
// loaded: refreshed at most once a day), so the folder can drop what no launch uses any more.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace ft {

struct ProgramSweepLimits {
  // A temporary file this old was left by a write that was killed (a write takes milliseconds); a
  // younger one may be another running game's write in progress.
  std::chrono::seconds abandoned = std::chrono::hours(1);
  // A kept program last used this long before the most recently used one belongs to an older game or
  // driver. Measured between files, not from today, so a player back after months finds the programs
  // of their last launch still kept.
  std::chrono::seconds unused = std::chrono::hours(24 * 30);
  // The kept programs' total size: the least recently used beyond it go.
  uintmax_t maxBytes = uintmax_t(32) << 20;
};

struct ProgramFiles {
  // The kept program's name for the digest of its key, and the temporary name (or path, given the
  // kept one's path) it is written under.
  static std::string ProgramName(std::string_view digest) { return std::string(digest) + ".bin"; }
  static std::string TemporaryName(std::string_view programName, long process, unsigned serial);
  static bool IsProgram(std::string_view name);
  static bool IsTemporary(std::string_view name);

  // Marks the kept program at `path` as used now, unless it was marked within the last day (one
  // metadata write a day per program, not one per launch; a time more than a day ahead of the clock
  // is marked again too). Symbolic links are left alone.
  static void MarkUsed(const std::string& path);

  // Removes from `folder` (not below it) abandoned temporary files and kept programs too long unused
  // or beyond the size bound, and either kind dated more than a day ahead of the clock (written while
  // it was wrong); returns how many it removed. Only regular files with the cache's names
  // are removed: symbolic links (and what they point at), folders and other files stay. Safe beside
  // another game using the folder: a fresh temporary file is kept, and a program removed just as
  // another launch wanted it only means that launch compiles it and keeps it again.
  static int Sweep(const std::string& folder, const ProgramSweepLimits& limits = {});
};

}  // namespace ft
