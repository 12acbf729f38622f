#pragma once
// Runs the game's scenes headless from the splash screen, driven by the runner's script commands
// ("button NAME", "wait 1.5", "pref KEY VALUE", ...) as a player's taps would drive them.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/runtime/Harness.h"

namespace menu_test {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the scene and runs its first frame.
  void Load(const std::string& scene);
  // Runs script lines; fails the test (naming the line) when one fails.
  void Run(const std::string& script);
  std::string Scene() const;
  std::string Text(const std::string& key) const;

  std::unique_ptr<ft::Harness> h;
  std::ostringstream printed;
};

}  // namespace menu_test
