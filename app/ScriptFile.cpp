/*
 * Opens an input script from a file or standard input and plays it through a harness. Open must
 * succeed before stream() is used, because the stream pointer is null until then.
 */
#include "app/ScriptFile.h"

#include <iostream>

#include "engine/runtime/InputScript.h"

ft::Result<void> ScriptFile::Open(const std::string& path) {
  if (path == "-") {
    stream_ = &std::cin;
    return {};
  }
  file_.open(path);
  if (!file_) return ft::Error{"cannot read the script " + path};
  stream_ = &file_;
  return {};
}

int PlayScript(ft::Harness& harness, std::istream& script, std::ostream& out, std::ostream& err) {
  ft::InputScript runner(harness, out);
  if (const ft::Result<void> played = runner.Run(script); !played) {
    err << "freetaker: script " << played.error().message << "\n";
    return 1;
  }
  return 0;
}
