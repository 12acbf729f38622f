#pragma once
// Command-line options of the game program, after settings file and environment are applied.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  std::string scene;      // --scene: the scene to start in ("": StartScene decides)
  std::string prefsPath;  // preference store file ("" = default per-user path)
  std::map<std::string, std::string>
      prefs;  // --pref KEY=VALUE (text), --pref-int, --pref-float (kept typed below)
  std::map<std::string, int32_t> prefInts;
  std::map<std::string, float> prefFloats;
  uint32_t seed = 1;
  double fps = 60.0;                     // headless frame rate
  bool realTime = false;                 // --real-time: headless game time keeps pace with real time
  std::string scriptPath;                // input script ("-" = stdin), headless or in the window
  std::vector<std::string> printPrefs;   // keys to print at the end
  std::vector<std::string> printLabels;  // object names whose text to print at the end
  bool printLog = false;
  std::string mode;               // --mode main|long|sudden|timed|training (writes the mode keys)
  std::string sport;              // --sport hurling|football
  int width = 540, height = 960;  // window size
  bool fullscreen = false;
  std::string screenshotPath;  // --screenshot FILE: render --frames N frames, write a PNG, exit
  int frames = 0;
  std::string settingsPath;         // JSON settings file
  std::string server;               // --server URL (overrides settings and environment)
  std::string secretFile;           // --secret-file FILE
  bool listScenes = false;          // print the registered scene names and exit
  std::string botMode;              // --bot main|long|sudden|timed|match: the bot plays headless
  std::string botPolicy = "mixed";  // --bot-policy points|goals|mixed
  std::set<std::string> given;      // every flag on the command line, as spelled ("--fps")
};

// Implemented by the window module (app/WindowedMain.cpp): opens the window and plays until closed.
int RunWindowed(const AppOptions& options);
