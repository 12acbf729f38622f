#pragma once
// Linked GL programs kept on disk as the driver's own binaries, so that a later launch links them
// without compiling: one file per program in a folder, named by the digest of the driver's identity
// (vendor, renderer, version) and the program's sources, so neither a driver update nor a changed
// shader ever loads a stale binary. Anything wrong with a file (short, damaged, from another driver,
// refused by the driver) or with the folder only means the program is compiled from source; the debug
// log says why. The folder is kept small: programs no launch uses any more (older games, older
// drivers) and temporary files of writes that were killed are removed (ProgramFiles). Nothing is kept in the
// browser build (WebGL has no program binaries) or when the driver offers no binary format.
#include <future>
#include <string>
#include <vector>

namespace ft {

class ProgramCache {
 public:
  // Reads what the current context's driver offers; `folder` "" keeps nothing.
  // Also tidies the folder (see ProgramFiles::Sweep) on a thread of its own, waited for on destruction.
  explicit ProgramCache(std::string folder);
  ~ProgramCache();
  ProgramCache(const ProgramCache&) = delete;
  ProgramCache& operator=(const ProgramCache&) = delete;

  // Whether binaries are read and written (a folder was given and the driver offers a format).
  bool enabled() const { return !formats_.empty(); }
  // Binary formats the driver offers (GL_PROGRAM_BINARY_FORMATS), whatever the folder.
  int driverFormats() const { return driverFormats_; }

  // Loads the binary kept for `sources` into `program` (a fresh program object); true when the driver
  // took it and the program is linked.
  bool Load(const std::string& sources, unsigned program);
  // Keeps the binary of the linked `program` for `sources` (written beside, then renamed into place).
  void Store(const std::string& sources, unsigned program);

  // Programs linked from source and loaded from a binary so far, by the programs using this cache.
  int compiled = 0;
  int loaded = 0;

 private:
  std::string PathFor(const std::string& sources) const;

  std::string folder_;
  std::string driver_;  // vendor, renderer, version and shading language version, one a line
  std::vector<int> formats_;
  int driverFormats_ = 0;
  std::future<int> sweep_;  // how many files the sweep removed
};

}  // namespace ft
