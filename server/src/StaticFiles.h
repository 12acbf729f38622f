#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Reply.h"

namespace freetaker::server {

// The files of one folder served under a path prefix (the browser game under "/play/"). Only plain
// files inside the folder are served: names of letters, digits, '.', '-' and '_' that do not start
// with a dot, no "..", no links out of the folder. "/play" redirects to "/play/", which is index.html.
class StaticFiles {
 public:
  static constexpr std::string_view kPrefix = "/play";

  // An empty `root` serves nothing (the paths stay unknown).
  explicit StaticFiles(std::string root);

  bool enabled() const { return !root_.empty(); }
  // True for the paths this serves (the prefix alone or anything under it).
  bool Claims(std::string_view path) const;
  // The reply for a GET of a claimed path: the file, a redirect, or 404.
  Reply Serve(std::string_view path) const;

  // The content type sent for a file name (by its extension).
  static std::string_view ContentType(std::string_view name);

 private:
  // The file a path under the prefix names, or nullopt when it names none the folder may give.
  std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

  std::filesystem::path root_;  // canonical
};

}  // namespace freetaker::server
