#include "engine/platform/gl/ProgramFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace ft {

namespace {

constexpr size_t kDigestLength = 32;
constexpr std::string_view kProgramEnd = ".bin";
constexpr std::string_view kTemporaryEnd = ".tmp";

bool IsLowerHex(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsDecimal(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int64_t Nanoseconds(const timespec& t) {
  return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);  // the clock file times are set from
  return Nanoseconds(now);
}

int64_t Nanoseconds(std::chrono::seconds s) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(s).count();
}

constexpr std::chrono::hours kMarkedEvery{24};
// A file dated further ahead than this was written while the clock was wrong: its time says nothing.
constexpr std::chrono::hours kAheadTrusted{24};

}  // namespace

std::string ProgramFiles::TemporaryName(std::string_view programName, long process, unsigned serial) {
  return std::string(programName) + "." + std::to_string(process) + "." + std::to_string(serial) +
         std::string(kTemporaryEnd);
}

bool ProgramFiles::IsProgram(std::string_view name) {
  return name.size() == kDigestLength + kProgramEnd.size() && name.substr(kDigestLength) == kProgramEnd &&
         IsLowerHex(name.substr(0, kDigestLength));
}

bool ProgramFiles::IsTemporary(std::string_view name) {
  const size_t program = kDigestLength + kProgramEnd.size();
  if (name.size() <= program + 1 + kTemporaryEnd.size() || !IsProgram(name.substr(0, program)) ||
      name[program] != '.' || !name.ends_with(kTemporaryEnd))
    return false;
  // ".<process>.<serial>" between the program's name and the end.
  const std::string_view middle = name.substr(program + 1, name.size() - program - 1 - kTemporaryEnd.size());
  const size_t dot = middle.find('.');
  return dot != std::string_view::npos && IsDecimal(middle.substr(0, dot)) &&
         IsDecimal(middle.substr(dot + 1));
}

void ProgramFiles::MarkUsed(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const int64_t age = Now() - Nanoseconds(st.st_mtim);
  if (age < Nanoseconds(kMarkedEvery) && -age < Nanoseconds(kAheadTrusted)) return;
  utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);  // a failure only means it ages
}

int ProgramFiles::Sweep(const std::string& folder, const ProgramSweepLimits& limits) {
  // Names are looked at and removed relative to the folder itself, never through a link inside it.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 0;  // not made yet, or not a folder
  DIR* listing = fdopendir(dir);
  if (!listing) {
    close(dir);
    return 0;
  }
  struct Kept {
    std::string name;
    int64_t used;
    uintmax_t bytes;
  };
  std::vector<Kept> programs;
  int removed = 0;
  auto remove = [&](const std::string& name) {
    if (unlinkat(dir, name.c_str(), 0) == 0) ++removed;  // another game may have removed it first
  };
  const int64_t now = Now();
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    const bool program = IsProgram(name);
    if (!program && !IsTemporary(name)) continue;
    struct stat st {};
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // Dated far ahead, a program would count as the most recently used for years and make every
    // file of today look old; it goes (at worst it is compiled and kept again, with a true time).
    const int64_t age = now - Nanoseconds(st.st_mtim);
    if (-age > Nanoseconds(kAheadTrusted) || (!program && age > Nanoseconds(limits.abandoned)))
      remove(name);
    else if (program)
      programs.push_back({name, Nanoseconds(st.st_mtim), uintmax_t(st.st_size)});
  }
  // The most recently used first: each is kept while it is recent enough and the total fits.
  std::sort(programs.begin(), programs.end(), [](const Kept& a, const Kept& b) { return a.used > b.used; });
  uintmax_t bytes = 0;
  for (const Kept& p : programs) {
    bytes += p.bytes;
    if (programs.front().used - p.used > Nanoseconds(limits.unused) || bytes > limits.maxBytes)
      remove(p.name);
  }
  closedir(listing);  // closes `dir` too
  return removed;
}

}  // namespace ft
