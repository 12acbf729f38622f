/*
 * Runs the server inside the test program, against a database created once per object. Restart
 * builds a new configuration and app each time but reuses the database path and the clock, so
 * stored data and the set time carry over. A failed start is a test failure that leaves app_ null,
 * and the port then reads as 0.
 */
#include "TestServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "Digest.h"
#include "FormCodec.h"
#include "PgCluster.h"

using namespace freetaker::server;

TestServer::TestServer(std::function<void(ServerConfig&)> adjust)
    : TestServer(ServerConfig{}.maxClientConnections) {
  adjust_ = std::move(adjust);
  // The delegated constructor already started a server before adjust_ was set; this replaces it
  // with an adjusted one.
  Restart();
}

TestServer::TestServer(int maxClientConnections) : maxClientConnections_(maxClientConnections) {
  dbPath_ = PgCluster::NewTestDatabase(dir_);
  Restart();
}

TestServer::~TestServer() {
  Stop();
}

void TestServer::Restart() {
  Stop();
  ServerConfig config;
  // The system picks a free port at each start, so Base() must be asked again after a restart.
  config.port = 0;
  config.dbPath = DbPath();
  config.secret = kSecret;
  config.threads = 4;
  config.maxClientConnections = maxClientConnections_;
  config.accessLog = "off";
  config.postsPerMinute = config.gamesPerMinute = config.statsPerMinute = 0;
  // Runs last, so it can override every setting above.
  if (adjust_) adjust_(config);
  std::string error;
  app_ = ServerApp::Start(config, clock_, error);
  if (!app_) ADD_FAILURE() << "server did not start: " << error;
}

void TestServer::Stop() {
  if (!app_) return;
  app_->Stop();
  app_->Wait();
  app_.reset();
}

std::string TestServer::Base() const {
  return "http://127.0.0.1:" + std::to_string(app_ ? app_->Port() : 0);
}

std::string TestServer::PostQuery(const std::string& name, int goals, int points, const std::string& county,
                                  const std::string& mode, const std::string& secret) {
  // A goal counts three points: 2 goals and 5 points make 11.
  const int score = 3 * goals + points;
  std::string hash = Digest::ForPost(name, score, county, mode, secret).value_or("");
  return "/master/add_score_master.php?name=" + FormCodec::Encode(name) + "&score=" + std::to_string(score) +
         "&county=" + FormCodec::Encode(county) + "&gamemode=" + FormCodec::Encode(mode) + "&hash=" + hash +
         "&goals=" + std::to_string(goals) + "&points=" + std::to_string(points) + "&version=0";
}
