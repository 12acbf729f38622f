/*
 * Builds the server's configuration from three layers: the settings file, the environment, then
 * the flags. Each layer runs the same setters from one table over a shared Pending, so the last
 * one to set a value wins: port 8081 in the file, 8082 in the environment and 9000 as a flag gives
 * 9000. The secret is resolved after all the layers. The first invalid value stops the load with a
 * message.
 */
#include "Settings.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <sstream>

#include "InputRules.h"
#include "TrustedProxies.h"

namespace freetaker::server {
namespace {

// Where the secret comes from, as the last source read said.
struct SecretSource {
  // True when text is the path of a file holding the secret, false when text is the secret itself.
  bool isFile = false;
  std::string text;
};

// What the layers have set so far. The secret's source stays apart from config until the end, so a
// path or value that a later layer replaces is never used.
struct Pending {
  ServerConfig config;
  std::optional<SecretSource> secret;
};

using Setter = bool (*)(Pending&, const std::string& value, std::string& error);

// Leaves out untouched on failure. Both limits are allowed values, and the error names them
// together with the rejected text.
bool SetInt(const std::string& value, int64_t lo, int64_t hi, int64_t& out, const char* what,
            std::string& error) {
  auto parsed = InputRules::ParseInt(value, lo, hi);
  if (!parsed) {
    error = std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
            std::to_string(hi) + ", not \"" + value + "\"";
    return false;
  }
  out = *parsed;
  return true;
}

// One setting and its name in each layer. A null flag or jsonKey means that layer cannot set it,
// so both are tested before comparing; env is used unchecked and must be given.
struct Option {
  const char* flag;
  const char* env;
  const char* jsonKey;
  Setter set;
};

// Sets a whole-number setting from Lo to Hi; What names it in the error.
template <int ServerConfig::*Field, int64_t Lo, int64_t Hi, const char* What>
bool SetCount(Pending& p, const std::string& v, std::string& e) {
  int64_t n;
  if (!SetInt(v, Lo, Hi, n, What, e)) return false;
  // The cast loses nothing as long as Lo and Hi fit in an int, as they do in each use below.
  p.config.*Field = static_cast<int>(n);
  return true;
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char kThreadCount[] = "the thread count";
constexpr char kConnectionsPerClient[] = "the connections per client";
constexpr char kRequestsAMinute[] = "the requests a minute";
constexpr char kRecordingsPerScore[] = "the recordings kept for each score";

// Sets a per-minute rate limit.
template <int ServerConfig::*Field>
constexpr Setter SetRate = SetCount<Field, 0, 1000000, kRequestsAMinute>;

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::string item;
  // The added comma closes the last item. Spaces separate too and empty items are dropped, so "a,
  // b,,c" gives a, b and c.
  for (char c : text + ",") {
    if (c != ',' && c != ' ') {
      item += c;
    } else if (!item.empty()) {
      items.push_back(item);
      item.clear();
    }
  }
  return items;
}

// The environment is applied in table order, so FREETAKER_SECRET, standing after
// FREETAKER_SECRET_FILE, wins when both are set. A new entry needs the array size raised, and a
// line in Usage.
const std::array<Option, 15> kOptions = {{
    {"--bind", "FREETAKER_BIND", "bind",
     [](Pending& p, const std::string& v, std::string&) {
       p.config.bind = v;
       return true;
     }},
    {"--port", "FREETAKER_PORT", "port",
     [](Pending& p, const std::string& v, std::string& e) {
       int64_t n;
       if (!SetInt(v, 0, 65535, n, "the port", e)) return false;
       // The range checked above makes this cast exact.
       p.config.port = static_cast<uint16_t>(n);
       return true;
     }},
    {"--db", "FREETAKER_DB", "db",
     [](Pending& p, const std::string& v, std::string&) {
       p.config.dbPath = v;
       return true;
     }},
    {"--secret-file", "FREETAKER_SECRET_FILE", "secret_file",
     [](Pending& p, const std::string& v, std::string&) {
       // Only the path is noted here; Load reads the file once every layer has had its say.
       p.secret = SecretSource{true, v};
       return true;
     }},
    {nullptr, "FREETAKER_SECRET", nullptr,
     [](Pending& p, const std::string& v, std::string&) {
       // Has neither a flag nor a JSON key, so the secret itself can come only from the
       // environment.
       p.secret = SecretSource{false, v};
       return true;
     }},
    {"--threads", "FREETAKER_THREADS", "threads", SetCount<&ServerConfig::threads, 1, 256, kThreadCount>},
    {"--max-client-connections", "FREETAKER_MAX_CLIENT_CONNECTIONS", "max_client_connections",
     SetCount<&ServerConfig::maxClientConnections, 1, 1000000, kConnectionsPerClient>},
    {"--time-zone", "FREETAKER_TIME_ZONE", "time_zone",
     [](Pending& p, const std::string& v, std::string&) {
       p.config.timeZone = v;
       return true;
     }},
    {"--web-root", "FREETAKER_WEB_ROOT", "web_root",
     [](Pending& p, const std::string& v, std::string&) {
       p.config.webRoot = v;
       return true;
     }},
    {"--trusted-proxy", "FREETAKER_TRUSTED_PROXY", "trusted_proxy",
     [](Pending& p, const std::string& v, std::string& e) {
       // Replaces the list of an earlier layer instead of adding to it.
       p.config.trustedProxies = SplitList(v);
       // Parsed only to report a bad entry now, under the name of its source; the result is
       // dropped and ServerApp::Start parses the list again.
       return TrustedProxies::Parse(p.config.trustedProxies, e).has_value();
     }},
    {"--access-log", "FREETAKER_ACCESS_LOG", "access_log",
     [](Pending& p, const std::string& v, std::string&) {
       p.config.accessLog = v;
       return true;
     }},
    {"--rate-limit-posts", "FREETAKER_RATE_LIMIT_POSTS", "rate_limit_posts",
     SetRate<&ServerConfig::postsPerMinute>},
    {"--rate-limit-games", "FREETAKER_RATE_LIMIT_GAMES", "rate_limit_games",
     SetRate<&ServerConfig::gamesPerMinute>},
    {"--rate-limit-stats", "FREETAKER_RATE_LIMIT_STATS", "rate_limit_stats",
     SetRate<&ServerConfig::statsPerMinute>},
    {"--recordings-per-score", "FREETAKER_RECORDINGS_PER_SCORE", "recordings_per_score",
     SetCount<&ServerConfig::recordingsPerScore, 1, 1000, kRecordingsPerScore>},
}};

// Returns false only when the file cannot be opened. An empty file gives an empty text and true.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

bool ApplyJsonFile(const std::string& path, Pending& pending, std::string& error) {
  std::string text;
  if (!ReadFile(path, text)) {
    error = "cannot read settings file " + path;
    return false;
  }
  // The false turns exceptions off: broken JSON comes back as a discarded value, which the next
  // line checks.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "settings file " + path + " is not a JSON object";
    return false;
  }
  for (auto& [key, value] : json.items()) {
    const Option* option = nullptr;
    for (const auto& o : kOptions) {
      if (o.jsonKey && key == o.jsonKey) option = &o;
    }
    if (!option) continue;  // the file may also hold the game's settings
    // The setters take text, so a string loses its quotes and other values are written out as
    // JSON: 8080 and "8080" both set the port.
    std::string v = value.is_string() ? value.get<std::string>() : value.dump();
    if (!option->set(pending, v, error)) {
      // The setter's message does not say where the value came from, so the file is named here.
      error = "settings file " + path + ": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace

// Returns nullopt both for an error and for --help, and help leaves error as it was, so callers
// must look at help first.
std::optional<ServerConfig> Settings::Load(const std::vector<std::string>& args, const Environment& env,
                                           std::string& error, bool& help, bool needSecret) {
  help = false;
  Pending pending;
  // The settings file comes first whatever its place among the flags.
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    // Several --settings files are applied in turn, the later over the earlier. One without a
    // value is passed over here and reported by the flag loop.
    if (args[i] == "--settings" && !ApplyJsonFile(args[i + 1], pending, error)) return std::nullopt;
  }
  for (const auto& option : kOptions) {
    // A variable that is not set leaves the value from the settings file or the default.
    if (auto value = env(option.env); value && !option.set(pending, *value, error)) {
      error = std::string(option.env) + ": " + error;
      return std::nullopt;
    }
  }
  // In "--port 9000 --db x" the flags stand at 0 and 2. A word out of step is looked up as a flag
  // and refused as unknown.
  for (size_t i = 0; i < args.size(); i += 2) {  // a flag and its value
    if (args[i] == "--help" || args[i] == "-h") {
      help = true;
      return std::nullopt;
    }
    const Option* option = nullptr;
    for (const auto& o : kOptions) {
      if (o.flag && args[i] == o.flag) option = &o;
    }
    // --settings is not in the table and was applied above, so it only has to pass this check and
    // the one for its value.
    if (!option && args[i] != "--settings") {
      error = "unknown argument \"" + args[i] + "\" (see --help)";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = args[i] + " needs a value";
      return std::nullopt;
    }
    if (option && !option->set(pending, args[i + 1], error)) return std::nullopt;
  }
  if (pending.secret && pending.secret->isFile) {
    std::string text;
    if (!ReadFile(pending.secret->text, text)) {
      error = "cannot read secret file " + pending.secret->text;
      return std::nullopt;
    }
    // Strips the line end that editors leave, so "abc\r\n" gives "abc". A secret from the
    // environment is taken exactly as it stands.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
      text.pop_back();
    pending.config.secret = text;
  } else if (pending.secret) {
    pending.config.secret = pending.secret->text;
  }
  // Also catches a secret file that was empty or held only blanks and line ends. Without
  // needSecret the configuration is returned with an empty secret.
  if (pending.config.secret.empty() && needSecret) {
    error = "no shared secret: set FREETAKER_SECRET or give --secret-file (the game must use the same one)";
    return std::nullopt;
  }
  return pending.config;
}

std::string Settings::Usage() {
  // The defaults and names are written out by hand, so a change in ServerConfig or kOptions must
  // be repeated here.
  return "usage: freetaker-server [--settings FILE] [--bind ADDR] [--port N] [--db PATH]\n"
         "                        [--secret-file FILE] [--threads N] [--time-zone ZONE]\n"
         "                        [--max-client-connections N] [--web-root DIR]\n"
         "                        [--trusted-proxy ADDR,...] [--access-log -|off|FILE]\n"
         "                        [--rate-limit-posts N] [--rate-limit-games N] [--rate-limit-stats N]\n"
         "                        [--recordings-per-score N]\n"
         "       freetaker-server backup FILE [--db PATH]\n"
         "       freetaker-server remove-score ID [--db PATH] [--time-zone ZONE]\n"
         "The leaderboard secret comes from --secret-file or FREETAKER_SECRET; it is never built in.\n"
         "--web-root serves that folder (the browser game, scripts/build-web.sh) at /play/.\n"
         "Defaults: --bind 127.0.0.1 --port 8080 --db freetaker-server.db --threads 4 --time-zone "
         "Europe/Dublin --max-client-connections 1000\n"
         "          --access-log - (standard output) --rate-limit-posts 60 --rate-limit-games 60\n"
         "          --rate-limit-stats 1200 (requests a minute from one address; 0 for none)\n"
         "          --recordings-per-score 10 (recorded opponents kept for each combined score, the "
         "latest)\n"
         "Environment: FREETAKER_BIND, FREETAKER_PORT, FREETAKER_DB, FREETAKER_SECRET_FILE, "
         "FREETAKER_SECRET,\n"
         "FREETAKER_THREADS, FREETAKER_TIME_ZONE, FREETAKER_MAX_CLIENT_CONNECTIONS, FREETAKER_WEB_ROOT,\n"
         "FREETAKER_TRUSTED_PROXY, FREETAKER_ACCESS_LOG, FREETAKER_RATE_LIMIT_POSTS, "
         "FREETAKER_RATE_LIMIT_GAMES,\n"
         "FREETAKER_RATE_LIMIT_STATS, FREETAKER_RECORDINGS_PER_SCORE. "
         "Flags override the "
         "environment, which overrides "
         "--settings.\n";
}

}  // namespace freetaker::server
