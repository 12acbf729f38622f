// freetaker-server-seed: writes synthetic scores into a server database, and optionally a wrk
// script of valid posts.
//   freetaker-server-seed DB COUNT [--today N] [SECRET POSTS.lua]   (DB: a SQLite file or a postgresql://
//   URI)
// --today N posts N more at the present moment, so that today's boards have rows at any hour.
#include <fstream>
#include <iostream>

#include "ScoreSeeder.h"
#include "StoreFactory.h"
#include "SystemClock.h"

using namespace freetaker::server;

// Distinct posts in the wrk script, so that a run of a few seconds stores every one (a post sent
// again within ten minutes is stored once).
constexpr int kPostTargets = 100000;

int main(int argc, char** argv) {
  int today = 0;
  if (argc >= 5 && std::string(argv[3]) == "--today") {
    today = std::stoi(argv[4]);
    for (int i = 3; i + 2 <= argc; ++i) argv[i] = argv[i + 2];
    argc -= 2;
  }
  if (argc != 3 && argc != 5) {
    std::cerr << "usage: freetaker-server-seed DB COUNT [--today N] [SECRET POSTS.lua]\n";
    return 2;
  }
  std::string error;
  auto calendar = LocalCalendar::Open("Europe/Dublin", error);
  auto store = calendar ? OpenStore(argv[1], error) : nullptr;
  if (!store) {
    std::cerr << "freetaker-server-seed: " << error << "\n";
    return 1;
  }
  const int count = std::stoi(argv[2]);
  const int64_t now = SystemClock().NowSeconds();
  ScoreSeeder::Seed(*store, *calendar, count, now);
  ScoreSeeder::SeedToday(*store, *calendar, today, now);
  std::cout << "seeded " << count + today << " scores into " << argv[1] << "\n";
  if (argc == 5) {
    std::ofstream lua(argv[4]);
    lua << "local targets = {\n";
    for (const auto& target : ScoreSeeder::PostTargets(kPostTargets, argv[3]))
      lua << "  \"" << target << "\",\n";
    lua << "}\nlocal i = 0\nrequest = function()\n  i = i + 1\n"
           "  return wrk.format(\"POST\", targets[(i % #targets) + 1])\nend\n";
    std::cout << "wrote " << kPostTargets << " post targets to " << argv[4] << "\n";
  }
  return 0;
}
