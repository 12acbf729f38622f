// freetaker-server: the game's web server (leaderboards, live statistics, head-to-head).
#include <cstdlib>
#include <iostream>

#include "ServerApp.h"
#include "Settings.h"
#include "SystemClock.h"

using namespace freetaker::server;

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto env = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  std::string error;
  bool help = false;
  auto config = Settings::Load(args, env, error, help);
  if (help) {
    std::cout << Settings::Usage();
    return 0;
  }
  if (!config) {
    std::cerr << "freetaker-server: " << error << std::endl;
    return 2;
  }
  SystemClock clock;
  auto app = ServerApp::Start(*config, clock, error);
  if (!app) {
    std::cerr << "freetaker-server: " << error << std::endl;
    return 1;
  }
  app->StopOnSignals();
  std::cout << "freetaker-server: listening on http://" << config->bind << ":" << app->Port() << " (database "
            << config->dbPath << ", time zone " << config->timeZone << ", " << config->threads << " threads)"
            << std::endl;
  app->Wait();
  std::cout << "freetaker-server: stopped" << std::endl;
  return 0;
}
