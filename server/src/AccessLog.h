#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace freetaker::server {

// One line per answered request: UTC time, client, method, target, status, body bytes and the time
// from the request's arrival to its answer, e.g.
//   2026-12-24T22:18:27.123Z 10.0.0.7 POST /master/add_score_master.php?name=Aoife&...&hash=- 200 2 0.412ms
class AccessLog {
 public:
  struct Entry {
    std::string_view client;
    std::string_view method;
    std::string_view target;
    int status = 0;
    size_t bytes = 0;
    double seconds = 0;
  };

  // where: "-" for standard output, "off" for no log, otherwise a file appended to. nullptr with a
  // message in error when the file cannot be opened.
  static std::unique_ptr<AccessLog> Open(const std::string& where, std::string& error);
  ~AccessLog();

  void Write(const Entry& entry);

  // The target as logged: the values of hash and game_tag (which let their holder post or act in a
  // game) become "-", and bytes that could break the line are %XX escaped.
  static std::string Redacted(std::string_view target);

 private:
  AccessLog(FILE* out, bool owned) : out_(out), owned_(owned) {}
  std::mutex mutex_;
  FILE* out_;
  bool owned_;
};

}  // namespace freetaker::server
