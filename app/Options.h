#pragma once
// Parsing of the game program's command line.
#include <string>
#include <vector>

#include "app/AppOptions.h"

struct ParseResult {
  bool ok = true;
  bool help = false;  // --help was given: print Usage() and exit 0
  std::string error;  // what was wrong, naming the flag
};

ParseResult ParseOptions(const std::vector<std::string>& args, AppOptions& options);
std::string Usage();
