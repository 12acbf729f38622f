/*
 * Checks how LoadSettings merges a JSON file, environment variables, command-line options and a
 * secret file into the process-wide ft::Settings. An empty return value means success; otherwise
 * the text describes the problem. The fixture clears the settings around each test and keeps its
 * files in a temporary directory.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/SettingsLoader.h"
#include "engine/runtime/Settings.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class SettingsLoading : public ::testing::Test {
 protected:
  // A test may leave FREETAKER_SERVER set; it is unset here before the next one starts.
  void SetUp() override {
    ft::Settings::Clear();
    for (const char* v : {"FREETAKER_SERVER", "FREETAKER_SECRET", "FREETAKER_SECRET_FILE", "FREETAKER_FONT"})
      ::unsetenv(v);
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);  // no stray user settings file
  }
  void TearDown() override { ft::Settings::Clear(); }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p.string();
  }
  const ft::test::TempDir temp_{"ft-settings"};
  // Refers into temp_, so it has to be declared after it: members are initialised in declaration
  // order.
  const fs::path& dir_ = temp_.path();
};

TEST_F(SettingsLoading, FileThenEnvironmentThenFlags) {
  AppOptions o;
  o.settingsPath =
      Write("s.json", R"({"server": "http://file:1", "font": "/f.ttf", "ads": {"banner": "b1"}})");
  ::setenv("FREETAKER_SERVER", "http://env:2", 1);
  // The environment replaces the file's server only; font, given just in the file, stays. The
  // nested banner is read under the dotted key "ads.banner".
  ASSERT_EQ(LoadSettings(o), "");
  EXPECT_EQ(ft::Settings::Get("server"), "http://env:2");
  EXPECT_EQ(ft::Settings::Get("font"), "/f.ttf");
  EXPECT_EQ(ft::Settings::Get("ads.banner"), "b1");
  o.server = "http://flag:3";
  // The variable is still set for this second load, so the result shows the flag beating both
  // other sources.
  ASSERT_EQ(LoadSettings(o), "");
  EXPECT_EQ(ft::Settings::Get("server"), "http://flag:3");
}

TEST_F(SettingsLoading, SecretComesFromItsFileTrimmed) {
  AppOptions o;
  // Only the first line counts, without the spaces around it.
  o.secretFile = Write("secret", "  s3cr3t \nsecond line\n");
  ASSERT_EQ(LoadSettings(o), "");
  EXPECT_EQ(ft::Settings::Get("secret"), "s3cr3t");
}

TEST_F(SettingsLoading, ProblemsAreReportedNotIgnored) {
  AppOptions broken;
  broken.settingsPath = Write("bad.json", "{\"server\": ");
  EXPECT_NE(LoadSettings(broken).find("bad.json"), std::string::npos);
  EXPECT_FALSE(ft::Settings::Has("server"));  // nothing merged from a broken file

  AppOptions missing;
  missing.secretFile = (dir_ / "absent").string();
  EXPECT_NE(LoadSettings(missing).find("absent"), std::string::npos);

  AppOptions empty;
  // A file with nothing but a newline holds no secret and must be reported, just like a missing
  // one.
  empty.secretFile = Write("empty", "\n");
  EXPECT_NE(LoadSettings(empty).find("empty"), std::string::npos);
}

TEST_F(SettingsLoading, DefaultServerIsTheLocalOne) {
  ASSERT_EQ(LoadSettings(AppOptions{}), "");
  EXPECT_EQ(ft::Settings::Get("server"), "http://127.0.0.1:8080");
  EXPECT_FALSE(ft::Settings::Has("secret"));
}

}  // namespace
