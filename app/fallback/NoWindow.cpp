// Used only while the program is built without its window module.
#include <iostream>

#include "app/AppOptions.h"

int RunWindowed(const AppOptions&) {
  std::cerr << "freetaker: this build has no window; run with --headless\n";
  return 2;
}
