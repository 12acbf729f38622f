#pragma once
// The headless runner: loads a scene with no window or sound, steps fixed frames with scripted
// input and prints what it was asked for.
#include <iosfwd>

#include "app/AppOptions.h"

// Returns the exit status: 0 done, 1 the script failed, 2 bad scene or set-up.
int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err);
