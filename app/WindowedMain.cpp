// The game in a window: opens the SDL window, runs the engine with real frame times until the
// player closes it (or the game quits), then flushes the preference store. With --screenshot it
// renders a fixed number of 1/60 s frames, writes the last one as a PNG and exits; with --script it
// plays the script in the window and exits at its end.
#include <algorithm>
#include <iostream>
#include <string>

#include "app/AppOptions.h"
#include "app/AppScenes.h"
#include "app/Options.h"
#include "app/SaveCheck.h"
#include "app/ScriptFile.h"
#include "app/SettingsLoader.h"
#include "app/StartupPrefs.h"
#include "engine/audio/ClipPreparer.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/sdl/FrameClock.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/HouseAdverts.h"
#include "game/assets/Catalogue.h"

namespace {

constexpr double kScreenshotFrameTime = 1.0 / 60.0;
constexpr double kScriptFrameTime = 1.0 / 60.0;
// Longest frame time handed to the game: a stall (window dragged, machine asleep) must not fire a
// burst of physics steps.
constexpr double kMaxFrameTime = 0.1;
// The first frame's time, before any was measured.
constexpr double kFirstFrameTime = 1.0 / 60.0;

int TakeScreenshot(ft::GameWindow& window, ft::Engine& engine, const AppOptions& o) {
  const int frames = std::max(1, o.frames);
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
    window.PumpEvents();
    engine.Step(kScreenshotFrameTime);
    if (i + 1 < frames) window.Present();
  }
  if (const ft::Result<void> saved = window.SaveScreenshot(o.screenshotPath); !saved) {
    std::cerr << "freetaker: " << saved.error().message << "\n";
    return 1;
  }
  return 0;
}

// Plays the script in the window: each of its frames is a 1/60 s step of the engine, drawn and shown,
// at most 60 a second, so that the player sees it as it would be played. The window's own input is set
// aside for the script's. A screenshot writes what the window shows at that line.
int PlayScriptInWindow(ft::GameWindow& window, ft::Engine& engine, std::istream& script) {
  engine.SetInputBackend(nullptr);
  ft::FrameClock clock;
  bool shown = true;  // nothing drawn yet that waits to be shown
  ft::Harness harness(
      engine,
      [&](double dt) {
        if (!shown) window.Present();
        if (!window.PumpEvents()) return false;
        engine.Step(dt);
        shown = false;
        clock.Tick(kScriptFrameTime, kMaxFrameTime);
        return !engine.quitRequested();
      },
      [&](const std::string& path) {
        window.Draw(engine.scene());  // the frame as it stands, drawn or not yet
        shown = false;
        return window.SaveScreenshot(path);
      });
  harness.SetFrameRate(1.0 / kScriptFrameTime);
  const int status = PlayScript(harness, script, std::cout, std::cerr);
  if (!shown) window.Present();
  return status;
}

void Play(ft::GameWindow& window, ft::Engine& engine) {
  ft::FrameClock clock;
  ft::ClipPreparer sounds;
  double dt = kFirstFrameTime;
  for (int frame = 0; !engine.quitRequested(); ++frame) {
    // The sounds are synthesised beside the game once its first frame is shown, not before it.
    if (frame == 1) sounds.Start(game::assets::AllSounds());
    if (!window.PumpEvents()) break;
    window.input().WantTextInput(ft::EventSystem::textInputWanted());
    engine.Step(dt);
    window.Present();
    dt = clock.Tick(window.MinFrameTime(), kMaxFrameTime);
  }
}

}  // namespace

int RunWindowed(const AppOptions& o) {
  RegisterAppScenes();
  game::ads::InstallHouseAdverts();
  const std::string scene = StartScene(o);
  if (!ft::SceneManager::Exists(scene)) {
    std::cerr << "freetaker: no scene named \"" << scene << "\"\n";
    return 2;
  }
  ft::WindowConfig wc;
  wc.width = o.width;
  wc.height = o.height;
  wc.fullscreen = o.fullscreen;
  wc.vsync = o.screenshotPath.empty() && o.scriptPath.empty();  // a script paces its own frames
  wc.audio = o.screenshotPath.empty();                          // a screenshot needs no sound device
  wc.programFolder = ProgramCacheFolder();
  ScriptFile script;
  if (!o.scriptPath.empty()) {
    if (const ft::Result<void> opened = script.Open(o.scriptPath); !opened) {
      std::cerr << "freetaker: " << opened.error().message << "\n";
      return 2;
    }
  }
  ft::GameWindow window;
  if (const ft::Result<void> opened = window.Open(wc); !opened) {
    std::cerr << "freetaker: " << opened.error().message << "\n";
    return 1;
  }
  if (std::string font = window.fontProblem(); !font.empty())
    std::cerr << "freetaker: " << font << "; the game shows no text\n";
  ft::EngineConfig config;
  config.prefsPath = o.prefsPath;
  config.seed = o.seed;
  config.screenWidth = window.pixelSize().x;
  config.screenHeight = window.pixelSize().y;
  int status = 0;
  {
    ft::Engine engine(config);
    if (!engine.prefs().opened())
      std::cerr << "freetaker: " << engine.prefs().opened().error().message << "\n";
    window.Attach(engine);
    ApplyStartupPrefs(o);
    engine.LoadScene(scene);
    if (!o.screenshotPath.empty())
      status = TakeScreenshot(window, engine, o);
    else if (!o.scriptPath.empty())
      status = PlayScriptInWindow(window, engine, script.stream());
    else
      Play(window, engine);
    window.Detach();
    if (!SaveBeforeExit(engine.prefs(), std::cerr) && status == 0) status = 1;
  }  // the engine's destructor flushes the store once more after the scene's destroy hooks
  return status;
}
