#pragma once
// Fills ft::Settings for the game: the JSON settings file first, then the environment, then flags.
#include <string>

#include "app/AppOptions.h"

// Returns "" on success, else a message naming the file or variable that was wrong.
std::string LoadSettings(const AppOptions& options);
// The preference file to use when no --prefs was given: $XDG_DATA_HOME/freetaker/prefs.sqlite or
// ~/.local/share/freetaker/prefs.sqlite (the folder is created). "" when there is no home folder.
std::string DefaultPrefsPath();
// Where the window keeps its linked shader programs: programs/ beside the default preference file
// (made when the first is kept). "" when there is no home folder.
std::string ProgramCacheFolder();
