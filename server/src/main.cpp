// freetaker-server: the game's web server (leaderboards, live statistics, head-to-head).
#include <sys/resource.h>

#include <cstdlib>
#include <iostream>

#include "ServerApp.h"
#include "ServerCommands.h"
#include "Settings.h"
#include "StoreFactory.h"
#include "SystemClock.h"

using namespace freetaker::server;

namespace {

// Each keep-alive client holds a descriptor; lift the soft limit to the hard one so that thousands
// of polling clients fit. Returns the limit in force.
rlim_t RaiseDescriptorLimit() {
  rlimit limit{};
  // A failed query returns 0, which then appears as the open-file limit in the start-up line.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  if (limit.rlim_cur < limit.rlim_max) {
    // Raised in a copy, so that when setrlimit refuses, limit still holds the old value that is in
    // force.
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string command, operand;
  // A command counts only as the first argument. It and its operand are removed below, so
  // Settings::Load sees just what follows them.
  if (!args.empty() && ServerCommands::IsCommand(args[0])) {
    if (args.size() < 2) {
      std::cerr << "freetaker-server: " << args[0] << " needs "
                << (args[0] == "backup" ? "a file" : "a score id") << " (see --help)" << std::endl;
      return 2;
    }
    command = args[0];
    operand = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  auto env = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  std::string error;
  bool help = false;
  auto config = Settings::Load(args, env, error, help, command.empty());
  // Tested before config, so asking for help prints the usage and exits 0 whatever Load returned.
  if (help) {
    std::cout << Settings::Usage();
    return 0;
  }
  if (!config) {
    std::cerr << "freetaker-server: " << error << std::endl;
    return 2;
  }
  // A command ends the program here with its own status; the descriptor limit, clock and server
  // are only for serving.
  if (!command.empty()) return ServerCommands::Run(command, operand, *config, std::cout, std::cerr);
  const rlim_t descriptors = RaiseDescriptorLimit();
  // Declared before app, which is started with it, so it is destroyed after app.
  SystemClock clock;
  auto app = ServerApp::Start(*config, clock, error);
  // Status 1 marks a failed start, 2 a bad command line or bad settings.
  if (!app) {
    std::cerr << "freetaker-server: " << error << std::endl;
    return 1;
  }
  app->StopOnSignals();
  std::cout << "freetaker-server: listening on http://" << config->bind << ":" << app->Port() << " (database "
            << PrintableDb(config->dbPath) << ", time zone " << config->timeZone << ", " << config->threads
            << " threads, open-file limit " << descriptors << ")" << std::endl;
  app->Wait();
  std::cout << "freetaker-server: stopped" << std::endl;
  return 0;
}
