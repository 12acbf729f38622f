/*
 * Answers GETs below the prefix from one folder, in the plain or the gzip form. Serve checks the
 * path with Claims, turns it into a real file with Resolve, looks the same way for a compressed
 * copy, then reads the body and sets the headers. The caller gets Serve's acceptsGzip flag from
 * the request header through AcceptsGzip. The only state is the canonical root, set once in the
 * constructor; files are read from disk on each request.
 */
#include "StaticFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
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

// The array size must equal the number of rows: a spare row would have an empty extension, which
// ContentType would find at the end of any name.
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

// Checks one path component, not a whole path. Refusing a leading dot covers ".", ".." and hidden
// files; refusing empty names covers "a//b" and a trailing slash.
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

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Only `a` is lowered, so `b` must already be in lower case.
bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == y; });
}

// A weight of zero ("q=0", "q=0.0", "q=0.000") refuses the coding.
bool ZeroWeight(std::string_view parameters) {
  for (size_t at = 0; at < parameters.size();) {
    const size_t semicolon = std::min(parameters.find(';', at), parameters.size());
    const std::string_view p = Trim(parameters.substr(at, semicolon - at));
    at = semicolon + 1;
    // The text passed in starts at the semicolon, so for ";q=0" the first piece is empty and is
    // skipped here, and the second is "q=0".
    if (p.size() < 2 || std::tolower(static_cast<unsigned char>(p[0])) != 'q' || p[1] != '=') continue;
    const std::string_view weight = Trim(p.substr(2));
    return !weight.empty() && weight.find_first_not_of("0.") == std::string_view::npos;
  }
  return false;
}

// An empty file gives an empty string; nullopt means it could not be opened.
std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

StaticFiles::StaticFiles(std::string root) {
  if (root.empty()) return;
  std::error_code ec;
  // Resolve compares components against this path, so links in the root itself must be resolved
  // too. A folder that cannot be resolved leaves the root empty, and then nothing is claimed.
  root_ = fs::canonical(root, ec);
  if (ec) root_.clear();
}

bool StaticFiles::Claims(std::string_view path) const {
  if (!enabled() || path.substr(0, kPrefix.size()) != kPrefix) return false;
  // The prefix must end at a component boundary: "/play" and "/play/x" are claimed, "/player" is
  // not.
  return path.size() == kPrefix.size() || path[kPrefix.size()] == '/';
}

// Matching is case-sensitive, and a name that is only an extension, such as ".js", gets the
// fallback type.
std::string_view StaticFiles::ContentType(std::string_view name) {
  for (const TypeEntry& t : kTypes)
    if (name.size() > t.extension.size() && name.substr(name.size() - t.extension.size()) == t.extension)
      return t.type;
  return "application/octet-stream";
}

bool StaticFiles::AcceptsGzip(std::string_view acceptEncoding) {
  for (size_t at = 0; at < acceptEncoding.size();) {
    const size_t comma = std::min(acceptEncoding.find(',', at), acceptEncoding.size());
    const std::string_view item = acceptEncoding.substr(at, comma - at);
    at = comma + 1;
    const size_t semicolon = std::min(item.find(';'), item.size());
    const std::string_view coding = Trim(item.substr(0, semicolon));
    if ((SameLetters(coding, "gzip") || coding == "*") && !ZeroWeight(item.substr(semicolon))) return true;
  }
  return false;
}

std::optional<fs::path> StaticFiles::Resolve(std::string_view relative) const {
  fs::path file = root_;
  size_t start = 0;
  // The bound includes the end, so "a/" gets a last pass with an empty part, which SafeName
  // refuses.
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
  // Comparing whole components rather than characters keeps a root of /srv/web from matching
  // /srv/web2/x.
  const auto [rootEnd, realAt] = std::mismatch(root_.begin(), root_.end(), real.begin(), real.end());
  if (rootEnd != root_.end()) return std::nullopt;
  return real;
}

Reply StaticFiles::Serve(std::string_view path, bool acceptsGzip) const {
  if (!Claims(path)) return NotFound();
  if (path.size() == kPrefix.size()) {
    Reply moved{301, {}, {}};
    // With the trailing slash, a browser resolves the page's relative links inside the folder.
    moved.location = std::string(kPrefix) + "/";
    return moved;
  }
  std::string_view relative = path.substr(kPrefix.size() + 1);
  if (relative.empty()) relative = "index.html";
  const std::optional<fs::path> file = Resolve(relative);
  if (!file) return NotFound();
  // The compressed copy is used only while it is as new as the file (a rebuilt file without a new
  // copy is sent as it is).
  const std::optional<fs::path> packed = Resolve(std::string(relative) + ".gz");
  std::error_code packedError, fileError;
  // Equal times count as fresh. The error codes are needed because a failed time lookup returns
  // the smallest time, which could make the comparison true.
  const bool fresh = packed &&
                     fs::last_write_time(*packed, packedError) >= fs::last_write_time(*file, fileError) &&
                     !packedError && !fileError;
  const bool compressed = fresh && acceptsGzip;
  const std::optional<std::string> body = ReadFile(compressed ? *packed : *file);
  if (!body) return NotFound();
  Reply reply = Reply::Ok(*body);
  if (compressed) reply.contentEncoding = "gzip";
  // Set even when the plain file is sent, since a cache must not give one client's form to another
  // that asked differently.
  if (fresh) reply.vary = "Accept-Encoding";
  // Taken from the uncompressed file, so a compressed app.js still goes out as JavaScript.
  const std::string name = file->filename().string();
  reply.contentType = std::string(ContentType(name));
  const bool page = name == "index.html" || name == "settings.json";
  reply.cacheControl = std::string(page ? kRevalidate : kKeepAWhile);
  return reply;
}

}  // namespace freetaker::server
