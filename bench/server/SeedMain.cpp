// freetaker-server-seed: writes synthetic scores into a server database, and optionally a wrk
// script of valid posts.
//   freetaker-server-seed DB COUNT [SECRET POSTS.lua]   (DB: a SQLite file or a postgresql:// URI)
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
  if (argc != 3 && argc != 5) {
    std::cerr << "usage: freetaker-server-seed DB COUNT [SECRET POSTS.lua]\n";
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
  ScoreSeeder::Seed(*store, *calendar, count, SystemClock().NowSeconds());
  std::cout << "seeded " << count << " scores into " << argv[1] << "\n";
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
