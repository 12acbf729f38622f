/*
 * Writes one text line per answered request to standard output or to a file opened for appending.
 * Open picks the destination; Write builds the whole line first, passing the target through
 * Redacted and the method through the same escaping, and takes the mutex just for the output.
 * Spaces in method and target are escaped, so neither adds a field to the space-separated line.
 */
#include "AccessLog.h"

#include <chrono>
#include <ctime>

#include "FormCodec.h"

namespace freetaker::server {
namespace {

constexpr std::string_view kSecretKeys[] = {"hash", "game_tag"};

void AppendEscaped(std::string& out, std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  // Unsigned, so bytes from 0x80 up stay positive and c >> 4 is a valid index into kHex.
  for (unsigned char c : text) {
    // A raw space (0x20) becomes %20. The percent sign itself passes, so escapes already in the
    // target are logged as they were sent.
    if (c <= 0x20 || c >= 0x7f || c == '"') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
}

bool IsSecretKey(std::string_view rawKey) {
  // Decoded before the comparison, so a key written as h%61sh still matches hash.
  auto key = FormCodec::Decode(rawKey);
  if (!key) return false;
  for (std::string_view secret : kSecretKeys) {
    if (*key == secret) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<AccessLog> AccessLog::Open(const std::string& where, std::string& error) {
  // Leaves error untouched, which is how a caller can tell a log switched off from a file that
  // failed to open.
  if (where == "off") return nullptr;
  if (where == "-" || where.empty()) return std::unique_ptr<AccessLog>(new AccessLog(stdout, false));
  FILE* file = std::fopen(where.c_str(), "a");
  if (!file) {
    error = "cannot open access log " + where;
    return nullptr;
  }
  return std::unique_ptr<AccessLog>(new AccessLog(file, true));
}

AccessLog::~AccessLog() {
  // Standard output is not owned and stays open for the rest of the process.
  if (owned_) std::fclose(out_);
}

std::string AccessLog::Redacted(std::string_view target) {
  std::string out;
  const size_t question = target.find('?');
  AppendEscaped(out, target.substr(0, question));
  if (question == std::string_view::npos) return out;
  out += '?';
  std::string_view query = target.substr(question + 1);
  bool first = true;
  // Goes pair by pair and keeps the separators: "a=1&hash=ff" is logged as "a=1&hash=-". A key
  // without '=' has no value to replace and is copied.
  while (true) {
    const size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    if (!first) out += '&';
    first = false;
    const size_t equals = pair.find('=');
    if (equals != std::string_view::npos && IsSecretKey(pair.substr(0, equals))) {
      AppendEscaped(out, pair.substr(0, equals));
      out += "=-";
    } else {
      AppendEscaped(out, pair);
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return out;
}

void AccessLog::Write(const Entry& entry) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char time[64];
  std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  std::string line = std::string(time) + ' ' + std::string(entry.client) + ' ';
  AppendEscaped(line, entry.method);
  line += ' ' + Redacted(entry.target) + ' ' + std::to_string(entry.status) + ' ' +
          std::to_string(entry.bytes) + ' ';
  char latency[32];
  std::snprintf(latency, sizeof latency, "%.3fms\n", entry.seconds * 1000.0);
  line += latency;
  // One fwrite of the finished line under the lock keeps lines of concurrent requests from mixing.
  std::lock_guard lock(mutex_);
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
}

}  // namespace freetaker::server
