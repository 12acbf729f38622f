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
// A file with a compressed copy beside it (NAME.gz, made at build time and not older than NAME) is
// sent compressed to clients that take gzip.
class StaticFiles {
 public:
  static constexpr std::string_view kPrefix = "/play";

  // An empty `root` serves nothing (the paths stay unknown).
  explicit StaticFiles(std::string root);

  bool enabled() const { return !root_.empty(); }
  // True for the paths this serves (the prefix alone or anything under it).
  bool Claims(std::string_view path) const;
  // The reply for a GET of a claimed path: the file, a redirect, or 404.
  Reply Serve(std::string_view path, bool acceptsGzip = false) const;

  // The content type sent for a file name (by its extension).
  static std::string_view ContentType(std::string_view name);
  // Whether an Accept-Encoding header takes gzip ("gzip" or "*" without q=0).
  static bool AcceptsGzip(std::string_view acceptEncoding);

 private:
  // The file a path under the prefix names, or nullopt when it names none the folder may give.
  std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

  std::filesystem::path root_;  // canonical
};

}  // namespace freetaker::server
