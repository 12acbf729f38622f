#pragma once
// Preference values the command line asks for before the first scene loads.
#include <string>

#include "app/AppOptions.h"

// Writes --pref/--pref-int/--pref-float values and the keys behind --mode and --sport.
void ApplyStartupPrefs(const AppOptions& options);
