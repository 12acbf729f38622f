// Server settings from a JSON file, the environment and flags.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Settings.h"
#include "tests/support/TempDir.h"

using namespace freetaker::server;

namespace {

// Feeds Settings::Load with arguments, files and a made-up environment, and checks the
// configuration or the error that comes back. Load wraps a map as the environment lookup, so
// variables set on the machine running the tests have no influence. Write puts settings and secret
// files in a temporary folder and returns their paths for use as arguments. A failed load gives no
// configuration and leaves its reason in error, while help tells a request for the usage text from
// a mistake.
class SettingsTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    // Binary mode keeps line ends exactly as given, which the "\r\n" secret needs. The temporary
    // stream closes here, so the file is complete when its path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }

  std::optional<ServerConfig> Load(const std::vector<std::string>& args,
                                   const std::map<std::string, std::string>& env = {}) {
    // Some tests load several times, so a message left from an earlier call must not satisfy the
    // next check.
    error.clear();
    return Settings::Load(
        args,
        [&](const std::string& name) -> std::optional<std::string> {
          auto it = env.find(name);
          // An unset variable is reported as no value, which differs from one set to an empty
          // string.
          return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        },
        error, help);
  }

  const ft::test::TempDir temp_{"freetaker-settings"};
  // A reference into temp_, so it must be declared after it: members are initialised in the order
  // of declaration.
  const std::filesystem::path& dir_ = temp_.path();
  std::string error;
  bool help = false;
};

TEST_F(SettingsTest, DefaultsNeedOnlyASecret) {
  auto config = Load({}, {{"FREETAKER_SECRET", "s3cret"}});
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->bind, "127.0.0.1");
  EXPECT_EQ(config->port, 8080);
  EXPECT_EQ(config->dbPath, "freetaker-server.db");
  EXPECT_EQ(config->threads, 4);
  EXPECT_EQ(config->timeZone, "Europe/Dublin");
  EXPECT_EQ(config->secret, "s3cret");
  EXPECT_EQ(config->maxClientConnections, 1000);
  EXPECT_EQ(config->recordingsPerScore, 10);
  config = Load({"--max-client-connections", "6000", "--recordings-per-score", "1"},
                {{"FREETAKER_SECRET", "s3cret"}});
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->maxClientConnections, 6000);
  EXPECT_EQ(config->recordingsPerScore, 1);
}

TEST_F(SettingsTest, FlagsBeatTheEnvironmentWhichBeatsTheFile) {
  // Port is set in all three places and the flag's 9000 wins; db is in the file and the
  // environment, so env.db wins; threads is only in the file and stays 2. The server_base_address
  // entry must not make the load fail.
  const std::string file = Write("settings.json", R"({"port": 7000, "db": "file.db", "threads": 2,
      "bind": "0.0.0.0", "time_zone": "UTC", "server_base_address": "http://game"})");
  auto config = Load({"--settings", file, "--port", "9000"},
                     {{"FREETAKER_PORT", "8000"}, {"FREETAKER_DB", "env.db"}, {"FREETAKER_SECRET", "x"}});
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->port, 9000);
  EXPECT_EQ(config->dbPath, "env.db");
  EXPECT_EQ(config->threads, 2);
  EXPECT_EQ(config->bind, "0.0.0.0");
  EXPECT_EQ(config->timeZone, "UTC");
}

TEST_F(SettingsTest, SecretFileIsReadWithoutItsLineEndAndBeatsTheEnvironment) {
  // Both characters of the line end have to go, or digests made with the secret would not match
  // the clients'.
  const std::string file = Write("secret", "from-file\r\n");
  auto config = Load({"--secret-file", file}, {{"FREETAKER_SECRET", "from-env"}});
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->secret, "from-file");
  // The path of the secret file can come from the environment as well as from the flag.
  config = Load({}, {{"FREETAKER_SECRET_FILE", file}});
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->secret, "from-file");
}

TEST_F(SettingsTest, BadSettingsAreRefusedWithAMessageNamingTheProblem) {
  // Once its line end is removed nothing is left, and that counts as having no secret at all.
  const std::string empty = Write("empty-secret", "\n");
  const std::string notJson = Write("bad.json", "{port: 1");
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string message;  // a part of the error
  } cases[] = {
      {{}, {}, "no shared secret"},
      {{"--secret-file", empty}, {}, "no shared secret"},
      {{"--secret-file", (dir_ / "missing").string()}, {}, "cannot read secret file"},
      {{"--port", "65536"}, {{"FREETAKER_SECRET", "x"}}, "the port must be a whole number from 0 to 65535"},
      {{"--port", "80x"}, {{"FREETAKER_SECRET", "x"}}, "the port"},
      {{"--threads", "0"}, {{"FREETAKER_SECRET", "x"}}, "the thread count"},
      {{"--max-client-connections", "0"}, {{"FREETAKER_SECRET", "x"}}, "the connections per client"},
      {{"--recordings-per-score", "0"},
       {{"FREETAKER_SECRET", "x"}},
       "the recordings kept for each score must be a whole number from 1 to 1000"},
      {{}, {{"FREETAKER_SECRET", "x"}, {"FREETAKER_THREADS", "many"}}, "FREETAKER_THREADS"},
      {{"--port"}, {{"FREETAKER_SECRET", "x"}}, "--port needs a value"},
      {{"--verbose", "1"}, {{"FREETAKER_SECRET", "x"}}, "unknown argument \"--verbose\""},
      {{"--settings", notJson}, {{"FREETAKER_SECRET", "x"}}, "is not a JSON object"},
      {{"--settings", (dir_ / "none.json").string()},
       {{"FREETAKER_SECRET", "x"}},
       "cannot read settings file"},
  };
  // Cases that are not about the secret supply one, so the error they meet is the one under test.
  // The port 65536 is one above the range, and "80x" shows that trailing characters are refused,
  // not dropped.
  for (const auto& c : cases) {
    EXPECT_FALSE(Load(c.args, c.env)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    EXPECT_FALSE(help);
  }
}

TEST_F(SettingsTest, HelpNeedsNoSecret) {
  // Help also gives no configuration, so a caller must look at help before treating the result as
  // an error.
  EXPECT_FALSE(Load({"--help"}));
  EXPECT_TRUE(help);
  EXPECT_EQ(error, "");
  EXPECT_NE(Settings::Usage().find("--secret-file"), std::string::npos);
}

}  // namespace
