#pragma once
// The input script named by --script, and playing it through a harness, headless or in the window.
#include <fstream>
#include <iosfwd>
#include <string>

#include "engine/base/Result.h"

namespace ft {
class Harness;
}

class ScriptFile {
 public:
  // Opens `path` ("-" is standard input); an Error naming the file when it cannot be read.
  ft::Result<void> Open(const std::string& path);
  std::istream& stream() { return *stream_; }

 private:
  std::ifstream file_;
  std::istream* stream_ = nullptr;
};

// Plays the whole script; prints commands write to `out`. Returns the exit status: 0 played, 1 a line
// failed (told on `err` with its line number).
int PlayScript(ft::Harness& harness, std::istream& script, std::ostream& out, std::ostream& err);
