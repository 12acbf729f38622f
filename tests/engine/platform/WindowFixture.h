#pragma once
// A 540 x 960 game window with an engine attached, for tests that build a small scene, step frames
// and look at the picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestDisplay.h"
#include "engine/device/Debug.h"
#include "engine/platform/GameWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows bottom to top

  glm::vec3 At(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  // Fraction of the pixels of a region (fractions of the picture, origin bottom left) that pass.
  double Share(float x0, float y0, float x1, float y1, const std::function<bool(glm::vec3)>& test) const {
    const int ax = int(x0 * width), bx = std::max(ax + 1, int(x1 * width));
    const int ay = int(y0 * height), by = std::max(ay + 1, int(y1 * height));
    int pass = 0, all = 0;
    for (int y = ay; y < by && y < height; ++y)
      for (int x = ax; x < bx && x < width; ++x, ++all) pass += test(At(x, y)) ? 1 : 0;
    return all ? double(pass) / all : 0.0;
  }
};

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!testing_display::EnsureDisplay(why)) GTEST_SKIP() << why;
    ft::WindowConfig config;
    config.vsync = false;
    config.audio = false;
    window_ = std::make_unique<ft::GameWindow>();
    if (const ft::Result<void> opened = window_->Open(config); !opened)
      GTEST_SKIP() << "no GL window: " << opened.error().message;
    ft::EngineConfig ec;
    ec.screenWidth = window_->pixelSize().x;
    ec.screenHeight = window_->pixelSize().y;
    engine_ = std::make_unique<ft::Engine>(ec);
    window_->Attach(*engine_);
    // The window system's first events (shown, exposed, the pointer entering with a motion, the
    // focus) come when a loaded machine gets to them; taken in here, none lands among the events a
    // test pushes. The test's own display gives the focus (the pointer rests in the middle of the
    // screen, where the window is centred); a display that never does ends the wait after 20 s.
    const auto focused = [this] {
      return (SDL_GetWindowFlags(window_->window().handle()) & SDL_WINDOW_INPUT_FOCUS) != 0;
    };
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !focused() && std::chrono::steady_clock::now() < until;) {
      window_->PumpEvents();
      SDL_Delay(5);
    }
    window_->PumpEvents();
  }
  void TearDown() override {
    // The renderer left no GL error behind.
    for (const std::string& line : ft::Debug::Lines())
      EXPECT_EQ(line.find("GL error"), std::string::npos) << line;
    if (window_) window_->Detach();
    engine_.reset();
    window_.reset();
  }

  // Registers `build` under a fresh name and loads it.
  void LoadScene(const std::string& name, ft::SceneBuilder build) {
    ft::SceneManager::Register(name, std::move(build));
    engine_->LoadScene(name);
  }
  // Window events, then one engine frame of 1/60 s (which draws), then the buffers swap.
  void Frames(int n, bool present = true) {
    for (int i = 0; i < n; ++i) {
      window_->PumpEvents();
      engine_->Step(1.0 / 60.0);
      if (present && i + 1 < n) window_->Present();
    }
  }
  // Steps frames until `answered` holds, for at most `seconds` of wall-clock time: the X server
  // answers a request (a resize) when it gets to it, which on a loaded machine can take seconds.
  bool FramesUntilAnswered(const std::function<bool()>& answered, double seconds = 30.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!answered()) {
      if (std::chrono::steady_clock::now() > until) return false;
      SDL_Delay(5);
      Frames(1);
    }
    return true;
  }
  // The picture of the last frame drawn (also saved as a PNG into FREETAKER_TEST_SHOTS, if set).
  Picture Grab() {
    Picture p;
    p.rgba = window_->ReadPixels(p.width, p.height);
    if (const char* dir = std::getenv("FREETAKER_TEST_SHOTS")) {
      std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      std::replace(name.begin(), name.end(), '/', '_');
      const ft::Result<void> saved = window_->SaveScreenshot(std::string(dir) + "/" + name + ".png");
      EXPECT_TRUE(saved) << ft::MessageOf(saved);
    }
    return p;
  }

  std::unique_ptr<ft::GameWindow> window_;
  std::unique_ptr<ft::Engine> engine_;
};
