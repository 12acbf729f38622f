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
// The scene the program starts in: --scene when given; otherwise a windowed game starts on the
// splash screen unless --mode or --sport asks to jump straight into the game scene, which is also
// where headless runs and bots start.
std::string StartScene(const AppOptions& options);
