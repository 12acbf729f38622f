// The game program: parses its flags, loads settings, then runs windowed or headless.
#include <iostream>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "app/HeadlessMain.h"
#include "app/Options.h"
#include "app/SettingsLoader.h"
#include "engine/scene/SceneManager.h"

// Exits with 0 after printing help or the scene list and with 2 on bad flags or settings;
// otherwise the chosen run supplies the status.
int main(int argc, char** argv) {
  AppOptions options;
  const ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options);
  if (parsed.help) {
    std::cout << Usage();
    return 0;
  }
  if (!parsed.ok) {
    std::cerr << "freetaker: " << parsed.error << "\n";
    return 2;
  }
  if (std::string e = LoadSettings(options); !e.empty()) {
    std::cerr << "freetaker: " << e << "\n";
    return 2;
  }
  // Names can be listed only after registration fills the scene manager.
  if (options.listScenes) {
    RegisterAppScenes();
    for (const std::string& n : ft::SceneManager::Names()) std::cout << n << "\n";
    return 0;
  }
  // Headless runs leave before the default path is filled in, so they use a preference file only
  // if the options already name one.
  if (options.headless) return RunHeadless(options, std::cout, std::cerr);
  if (options.prefsPath.empty()) {
    options.prefsPath = DefaultPrefsPath();
    if (options.prefsPath.empty())
      std::cerr << "freetaker: no home folder (HOME is not set): nothing is kept after this game; "
                   "use --prefs FILE\n";
  }
  return RunWindowed(options);
}
