#pragma once
// Runs the built freetaker program to its end as a child process, in a temporary folder of its own,
// with its output captured. The parent's FREETAKER_* variables are not passed on, and the user's
// settings folders point into the temporary folder, so only the given flags reach it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace e2e {

struct ProgramRun {
  std::optional<int> exitStatus;  // nullopt when it was killed for running past the timeout
  std::string out;
  std::string err;
};

class GameProgram {
 public:
  GameProgram() = default;
  GameProgram(const GameProgram&) = delete;
  GameProgram& operator=(const GameProgram&) = delete;

  // A file in the program's folder, written with `text`; returns its path.
  std::filesystem::path WriteFile(const std::string& name, const std::string& text) const;
  // `env` entries ("NAME=value") are added to what the program inherits.
  ProgramRun Run(const std::vector<std::string>& args, int timeoutMs = 60000,
                 const std::vector<std::string>& env = {}) const;

 private:
  const ft::test::TempDir temp_{"freetaker-e2e-game"};
  const std::filesystem::path& dir_ = temp_.path();
};

}  // namespace e2e
