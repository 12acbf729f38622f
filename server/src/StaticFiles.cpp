#include "StaticFiles.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace freetaker::server {

namespace {

namespace fs = std::filesystem;

struct TypeEntry {
  std::string_view extension;
  std::string_view type;
};

constexpr std::array<TypeEntry, 9> kTypes = {{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
    {".css", "text/css; charset=utf-8"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain; charset=utf-8"},
}};

// The page and its settings are checked again at every load (a new build shows at once); the rest
// may be kept a while, and is checked again after that.
constexpr std::string_view kRevalidate = "no-cache";
constexpr std::string_view kKeepAWhile = "public, max-age=3600";

bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

Reply NotFound() {
  return Reply::Refused(404, "unknown path");
}

}  // namespace

StaticFiles::StaticFiles(std::string root) {
  if (root.empty()) return;
  std::error_code ec;
  root_ = fs::canonical(root, ec);
  if (ec) root_.clear();
}

bool StaticFiles::Claims(std::string_view path) const {
  if (!enabled() || path.substr(0, kPrefix.size()) != kPrefix) return false;
  return path.size() == kPrefix.size() || path[kPrefix.size()] == '/';
}

std::string_view StaticFiles::ContentType(std::string_view name) {
  for (const TypeEntry& t : kTypes)
    if (name.size() > t.extension.size() && name.substr(name.size() - t.extension.size()) == t.extension)
      return t.type;
  return "application/octet-stream";
}

std::optional<fs::path> StaticFiles::Resolve(std::string_view relative) const {
  fs::path file = root_;
  size_t start = 0;
  while (start <= relative.size()) {
    const size_t slash = relative.find('/', start);
    const std::string_view part =
        relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (!SafeName(part)) return std::nullopt;
    file /= std::string(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // A link inside the folder may not lead out of it.
  std::error_code ec;
  const fs::path real = fs::canonical(file, ec);
  if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
  const auto [rootEnd, realAt] = std::mismatch(root_.begin(), root_.end(), real.begin(), real.end());
  if (rootEnd != root_.end()) return std::nullopt;
  return real;
}

Reply StaticFiles::Serve(std::string_view path) const {
  if (!Claims(path)) return NotFound();
  if (path.size() == kPrefix.size()) {
    Reply moved{301, {}, {}};
    moved.location = std::string(kPrefix) + "/";
    return moved;
  }
  std::string_view relative = path.substr(kPrefix.size() + 1);
  if (relative.empty()) relative = "index.html";
  const std::optional<fs::path> file = Resolve(relative);
  if (!file) return NotFound();
  std::ifstream in(*file, std::ios::binary);
  if (!in) return NotFound();
  Reply reply = Reply::Ok(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  const std::string name = file->filename().string();
  reply.contentType = std::string(ContentType(name));
  const bool page = name == "index.html" || name == "settings.json";
  reply.cacheControl = std::string(page ? kRevalidate : kKeepAWhile);
  return reply;
}

}  // namespace freetaker::server
