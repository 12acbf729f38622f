// The game in a browser page: the page has mounted the browser's storage at /prefs and may have
// written its settings to /settings.json; this opens the canvas and runs the engine on the browser's
// animation frames. Preferences are written behind as on the desktop (within a second), then copied
// to the browser's storage; a hidden page writes them at once.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "app/Options.h"
#include "app/StartupPrefs.h"
#include "engine/input/Input.h"
#include "engine/platform/web/WebWindow.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdverts.h"
#include "game/core/ServerConfig.h"

namespace {

constexpr const char* kPrefsFile = "/prefs/prefs.sqlite";
constexpr const char* kSettingsFile = "/settings.json";
constexpr double kMaxFrameTime = 0.1;  // a stall (tab in the background) fires no burst of steps

// Copies the preference folder to the browser's storage (asynchronously; the next copy waits).
// clang-format off
EM_JS(void, JsSavePrefs, (), {
  if (Module.ftSaving) {
    Module.ftSaveAgain = true;
    return;
  }
  Module.ftSaving = true;
  FS.syncfs(false, function save(error) {
    if (error) console.warn("freetaker: the preferences were not saved in the browser: " + error);
    if (Module.ftSaveAgain) {
      Module.ftSaveAgain = false;
      FS.syncfs(false, save);
      return;
    }
    Module.ftSaving = false;
    Module.ftSaves = (Module.ftSaves || 0) + 1;
  });
});

EM_JS(char*, JsPageOrigin, (), {
  return allocateUTF8(window.location.origin);
});

EM_JS(void, JsFrameDrawn, (int frames), {
  if (frames == 1) Module.ftFirstFrameMs = performance.now();
  Module.ftFrames = frames;
});
// clang-format on

struct Game {
  ft::WebWindow window;
  ft::Engine* engine = nullptr;
  double lastTime = 0;
  int frames = 0;
  uint64_t savedCommits = 0;  // the store's transactions when it was last copied
};

Game* gGame = nullptr;

// Copies the store to the browser's storage when it has written to its file since the last copy
// (the file system's change times are whole seconds: two writes in one second look alike).
void SavePrefsIfChanged(Game& g) {
  const uint64_t commits = g.engine->prefs().commits();
  if (commits == g.savedCommits) return;
  g.savedCommits = commits;
  JsSavePrefs();
}

void Frame(void* arg) {
  Game& g = *static_cast<Game*>(arg);
  const double now = emscripten_get_now() / 1000.0;
  const double dt = g.lastTime > 0 ? std::min(kMaxFrameTime, std::max(0.0, now - g.lastTime)) : 1.0 / 60.0;
  g.lastTime = now;
  if (g.window.hidden()) return;
  g.window.UpdateSize();
  g.window.input().SetTextWanted(ft::EventSystem::textInputWanted());
  g.engine->Step(dt);
  JsFrameDrawn(++g.frames);
  SavePrefsIfChanged(g);
}

void LoadSettings() {
  std::ifstream in(kSettingsFile);
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    if (std::string e = ft::Settings::MergeJson(text.str()); !e.empty())
      std::cerr << "freetaker: settings: " << e << "\n";
  }
  // The page's own server: its boards and the reachability test are on the page's origin.
  char* origin = JsPageOrigin();
  const std::string base = origin ? origin : "";
  std::free(origin);
  if (!ft::Settings::Has(game::kServerSetting)) ft::Settings::Set(game::kServerSetting, base);
  if (!ft::Settings::Has(game::kReachabilitySetting))
    ft::Settings::Set(game::kReachabilitySetting, base + "/health");
}

}  // namespace

// For the page and its tests: a preference as "key = value (kind)" and the text of a named label.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ft_web_pref(const char* key) {
  static std::string out;
  out = gGame ? gGame->engine->prefs().Describe(key) : std::string();
  return out.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* ft_web_label(const char* objectName) {
  static std::string out;
  out.clear();
  if (gGame)
    if (ft::GameObject* o = gGame->engine->scene().Find(objectName, true))
      if (const ft::Text* t = o->GetComponent<ft::Text>()) out = t->text;
  return out.c_str();
}

// The named object's interface rectangle while it is shown, as "x y width height" in the canvas's
// pixels from its bottom left ("" when it is hidden or has none): where a finger must land on it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ft_web_rect(const char* objectName) {
  static std::string out;
  out.clear();
  if (gGame)
    if (ft::GameObject* o = gGame->engine->scene().Find(objectName, true); o && o->activeInHierarchy())
      if (const ft::RectTransform* r = o->GetComponent<ft::RectTransform>()) {
        const ft::Rect s = r->ScreenRect();
        out = std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(s.width) + " " +
              std::to_string(s.height);
      }
  return out.c_str();
}

// The touches of the last frame, as the game read them: "finger phase x y" each, phases by number
// (began 0, moved 1, stationary 2, ended 3, cancelled 4), pixels from the bottom left, ";" between.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ft_web_touches() {
  static std::string out;
  out.clear();
  for (const ft::Touch& t : ft::Input::touches()) {
    if (!out.empty()) out += ";";
    out += std::to_string(t.fingerId) + " " + std::to_string(int(t.phase)) + " " +
           std::to_string(int(std::lround(t.position.x))) + " " +
           std::to_string(int(std::lround(t.position.y)));
  }
  return out.c_str();
}

// The page hands on its address's mode, sport and scene as the program's flags (?mode=main&sport=hurling
// starts a main game of hurling at once; with none the game starts on the splash, as on the desktop).
int main(int argc, char** argv) {
  AppOptions options;
  if (const ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options);
      !parsed.ok) {
    std::cerr << "freetaker: " << parsed.error << "\n";
    return 2;
  }
  LoadSettings();
  RegisterAppScenes();
  game::ads::InstallHouseAdverts();  // the same adverts as on the desktop, drawn by the game itself
  const std::string scene = StartScene(options);
  if (!ft::SceneManager::Exists(scene)) {
    std::cerr << "freetaker: no scene named \"" << scene << "\"\n";
    return 2;
  }
  auto* g = new Game();  // lives as long as the page
  if (const ft::Result<void> opened = g->window.Open("#canvas"); !opened) {
    std::cerr << "freetaker: " << opened.error().message << "\n";
    return 1;
  }
  if (std::string font = g->window.fontProblem(); !font.empty())
    std::cerr << "freetaker: " << font << "; the game shows no text\n";
  ft::EngineConfig config;
  config.prefsPath = kPrefsFile;
  config.screenWidth = g->window.pixelSize().x;
  config.screenHeight = g->window.pixelSize().y;
  // Each page its own wind and keeper unless the address fixes the seed (for tests and replays).
  const bool seeded = std::find(argv + 1, argv + argc, std::string("--seed")) != argv + argc;
  config.seed = seeded ? options.seed : uint32_t(emscripten_get_now());
  g->engine = new ft::Engine(config);
  if (!g->engine->prefs().opened())
    std::cerr << "freetaker: " << g->engine->prefs().opened().error().message << "\n";
  g->window.Attach(*g->engine);
  g->window.onHidden = [g](bool hidden) {
    if (!hidden) return;
    if (const ft::Result<void> saved = g->engine->prefs().Flush(); !saved)
      std::cerr << "freetaker: " << saved.error().message << "\n";
    SavePrefsIfChanged(*g);
  };
  g->savedCommits = g->engine->prefs().commits();
  ApplyStartupPrefs(options);
  g->engine->LoadScene(scene);
  gGame = g;
  emscripten_set_main_loop_arg(Frame, g, 0, false);
  return 0;
}
