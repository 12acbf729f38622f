// The window itself: the screen size the game reads follows the window when it is resized, and the
// picture is drawn at the new size; frame pacing follows the game's frame-rate wish.
#include <SDL.h>

#include <unistd.h>
#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "WindowFixture.h"
#include "engine/audio/AudioBackend.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/FrameClock.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

namespace {

TEST_F(WindowFixture, ScreenSizeAndPictureFollowAResize) {
  LoadScene("resize", [](ft::Scene& s) {
    ft::Camera* cam = s.CreateObject("cam")->AddComponent<ft::Camera>();
    cam->clearFlags = ft::CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 1, 0, 1};
  });
  Frames(1);
  EXPECT_EQ(ft::Screen::width(), 540);
  EXPECT_EQ(ft::Screen::height(), 960);

  SDL_SetWindowSize(window_->window().handle(), 600, 700);
  FramesUntilAnswered([] { return ft::Screen::width() == 600 && ft::Screen::height() == 700; });
  ASSERT_EQ(ft::Screen::width(), 600);
  EXPECT_EQ(ft::Screen::height(), 700);
  Frames(2);  // the GL back buffer takes the new size at the next swap
  const Picture p = Grab();
  EXPECT_EQ(p.width, 600);
  EXPECT_EQ(p.height, 700);
  EXPECT_GT(p.Share(0, 0, 1, 1, [](glm::vec3 c) { return c.g > 0.9f && c.r < 0.1f; }), 0.99);
}

TEST_F(WindowFixture, FramePacingFollowsTheTargetFrameRate) {
  // The fixture's window has no vertical sync.
  const struct {
    int target;
    double minFrame;
  } cases[] = {{-1, 1.0 / 60}, {30, 1.0 / 30}, {120, 1.0 / 120}};
  for (auto c : cases) {
    ft::Application::targetFrameRate = c.target;
    EXPECT_DOUBLE_EQ(window_->MinFrameTime(), c.minFrame) << c.target;
  }
  ft::Application::targetFrameRate = -1;
}

TEST(FullScreen, ThePictureFillsTheWholeScreen) {
  std::string why;
  if (!testing_display::EnsureDisplay(why)) GTEST_SKIP() << why;
  ft::WindowConfig config;
  config.fullscreen = true;
  config.vsync = false;
  config.audio = false;
  ft::GameWindow window;
  if (const ft::Result<void> opened = window.Open(config); !opened)
    GTEST_SKIP() << "no GL window: " << opened.error().message;
  ft::EngineConfig ec;
  ec.screenWidth = window.pixelSize().x;
  ec.screenHeight = window.pixelSize().y;
  ft::Engine engine(ec);
  window.Attach(engine);
  ft::SceneManager::Register("full screen", [](ft::Scene& s) {
    ft::Camera* cam = s.CreateObject("cam")->AddComponent<ft::Camera>();
    cam->clearFlags = ft::CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 1, 0, 1};
  });
  engine.LoadScene("full screen");
  for (int i = 0; i < 10; ++i) {
    window.PumpEvents();
    engine.Step(1.0 / 60.0);
    if (i < 9) window.Present();
  }
  Picture p;
  p.rgba = window.ReadPixels(p.width, p.height);
  EXPECT_GT(p.width, 540);
  // Every corner is drawn, not only the window's first 540 x 960 (no window manager resizes it here).
  EXPECT_GT(p.Share(0, 0, 1, 1, [](glm::vec3 c) { return c.g > 0.9f && c.r < 0.1f; }), 0.99);
  window.Detach();
}

TEST(FramePacing, VerticalSyncKeepsAFloorNearTheDisplaysPeriod) {
  // Some drivers take a swap interval and never wait: with no floor the game spun at hundreds of
  // frames a second on every core.
  const struct {
    int target;
    bool vsync, minimized;
    int hz;
    double minFrame;
  } cases[] = {
      {-1, true, false, 60, 0.9 / 60}, {-1, true, false, 144, 0.9 / 144}, {-1, true, false, 0, 0.9 / 60},
      {-1, true, true, 60, 1.0 / 60},  {-1, false, false, 144, 1.0 / 60}, {30, true, false, 60, 1.0 / 30},
  };
  for (auto c : cases)
    EXPECT_DOUBLE_EQ(ft::MinFrameTime(c.target, c.vsync, c.minimized, c.hz), c.minFrame)
        << c.target << " " << c.vsync << " " << c.minimized << " " << c.hz;
}

TEST_F(WindowFixture, ClosingTheWindowOrQuittingEndsThePumping) {
  EXPECT_TRUE(window_->PumpEvents());
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = window_->window().id();
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  EXPECT_FALSE(window_->PumpEvents());
  EXPECT_TRUE(window_->PumpEvents());  // the event is consumed
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_FALSE(window_->PumpEvents());
}

// The sound device opens beside the first frames: the window shows before it, and the mixer plays
// through it once a frame after it opened is shown.
TEST(WindowSound, TheDeviceStartsAfterTheFirstFrameIsShown) {
  std::string why;
  if (!testing_display::EnsureDisplay(why)) GTEST_SKIP() << why;
  const ft::test::TempDir dir("freetaker-window-audio");
  const std::string path = dir.File("sound.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  {
    ft::WindowConfig config;
    config.vsync = false;
    ft::GameWindow window;
    if (const ft::Result<void> opened = window.Open(config); !opened)
      GTEST_SKIP() << "no GL window: " << opened.error().message;
    EXPECT_FALSE(ft::AudioBackend::Current().pullsSamples());  // nothing pulls before a frame is shown
    // The device opens on a worker: on a loaded machine that can take seconds.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !ft::AudioBackend::Current().pullsSamples() && std::chrono::steady_clock::now() < until;) {
      SDL_Delay(10);
      window.Present();
    }
    EXPECT_EQ(&ft::AudioBackend::Current(), &window.audio());
  }
  EXPECT_FALSE(ft::AudioBackend::Current().pullsSamples());  // closing the window closed the device
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
