/*
 * Works out the per-user folders and gathers the settings from file, environment and flags. Later
 * sources are written over earlier ones, and a local server address is filled in only if none of
 * them gave one. LoadSettings stops at the first file it cannot use, leaving what was set before
 * it in place.
 */
#include "app/SettingsLoader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/Settings.h"

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  // getenv gives null for an unset variable; callers see that the same as an empty one.
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string HomeFolder(const char* xdgVar, const char* fallback) {
  // The XDG variable is used as it is, while HOME gets the fallback added: /home/u becomes
  // /home/u/.local/share.
  if (std::string x = Env(xdgVar); !x.empty()) return x;
  if (std::string h = Env("HOME"); !h.empty()) return h + "/" + fallback;
  return "";
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// The secret is the file's first line, without surrounding white space.
std::string ReadSecret(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadFile(path, text)) {
    error = "cannot read the secret file " + path;
    return "";
  }
  // Without a newline, find gives npos and the whole text is kept. For " abc \r" a is 1 and b is
  // 3, so three characters remain.
  text = text.substr(0, text.find('\n'));
  const size_t a = text.find_first_not_of(" \t\r");
  const size_t b = text.find_last_not_of(" \t\r");
  if (a == std::string::npos) {
    error = "the secret file " + path + " is empty";
    return "";
  }
  return text.substr(a, b - a + 1);
}

}  // namespace

std::string DefaultPrefsPath() {
  const std::string base = HomeFolder("XDG_DATA_HOME", ".local/share");
  if (base.empty()) return "";
  const fs::path dir = fs::path(base) / "freetaker";
  std::error_code ec;
  // With an error code this call does not throw on a file system error, and the path is returned
  // even if the folder could not be made.
  fs::create_directories(dir, ec);
  return (dir / "prefs.sqlite").string();
}

std::string ProgramCacheFolder() {
  const std::string base = HomeFolder("XDG_DATA_HOME", ".local/share");
  return base.empty() ? "" : base + "/freetaker/programs";
}

std::string LoadSettings(const AppOptions& o) {
  using ft::Settings;
  std::string file = o.settingsPath;
  if (file.empty()) {
    const std::string config = HomeFolder("XDG_CONFIG_HOME", ".config");
    // The default file may be absent, but one named by --settings must be readable.
    if (!config.empty() && fs::exists(config + "/freetaker/settings.json"))
      file = config + "/freetaker/settings.json";
  }
  if (!file.empty()) {
    std::string text;
    if (!ReadFile(file, text)) return "cannot read the settings file " + file;
    if (std::string e = Settings::MergeJson(text); !e.empty()) return "settings file " + file + ": " + e;
  }
  // Environment, then flags.
  static const std::pair<const char*, const char*> env[] = {
      {"FREETAKER_SERVER", "server"}, {"FREETAKER_SECRET", "secret"}, {"FREETAKER_FONT", "font"}};
  for (auto [var, name] : env)
    if (std::string v = Env(var); !v.empty()) Settings::Set(name, v);
  std::string secretFile = Settings::Get("secretFile");
  if (std::string v = Env("FREETAKER_SECRET_FILE"); !v.empty()) secretFile = v;
  if (!o.secretFile.empty()) secretFile = o.secretFile;
  // Set last, the file's secret replaces one from the settings file or FREETAKER_SECRET.
  if (!secretFile.empty()) {
    std::string error;
    std::string secret = ReadSecret(secretFile, error);
    if (!error.empty()) return error;
    Settings::Set("secret", secret);
  }
  if (!o.server.empty()) Settings::Set("server", o.server);
  if (!Settings::Has("server")) Settings::Set("server", "http://127.0.0.1:8080");
  return "";
}
