#pragma once
// Sets and reads how long ago a file (or a symbolic link itself, never what it points at) was last
// modified, for tests of what ages out of a folder.
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

namespace ft::test {

inline void SetAge(const std::string& path, std::chrono::seconds age) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const timespec then{now.tv_sec - time_t(age.count()), now.tv_nsec};
  const timespec times[2] = {then, then};
  if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
    throw std::runtime_error("cannot set the time of " + path);
}

inline std::chrono::seconds AgeOf(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) throw std::runtime_error("cannot read the time of " + path);
  return std::chrono::seconds(std::time(nullptr) - st.st_mtim.tv_sec);
}

}  // namespace ft::test
