#pragma once
// The engine instance: owns the active scene, the preference store, the web client and the input
// source, and runs the frame loop. One engine runs at a time; game code reaches it through the
// static facades (Time, Prefs, Web, Input, SceneManager).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/SceneManager.h"

namespace ft {

class PrefStore;
class Scene;

struct EngineConfig {
  std::string prefsPath;  // "" keeps preferences in memory only
  uint32_t seed = 1;
  HttpSettings http;
  int screenWidth = 1080;
  int screenHeight = 1920;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static Engine* CurrentOrNull();

  // One frame of `dt` seconds of real time, in the fixed order of the frame loop.
  void Step(double dt);
  void Run(int frames, double dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
  }

  Scene& scene() { return *scene_; }
  const std::string& sceneName() const;
  PrefStore& prefs() { return *prefs_; }
  HttpClient& http() { return *http_; }

  // Input: by default a scripted backend; a window installs its own (not owned).
  ScriptedInput& scriptedInput() { return scripted_; }
  void SetInputBackend(InputBackend* backend) { input_ = backend ? backend : &scripted_; }

  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Runs `action` in the next frame where the interface handles its input, as a tap's click would run.
  void QueueInterfaceAction(std::function<void()> action) { interfaceActions_.push_back(std::move(action)); }

  // Called at the end of each frame with the active scene (the window draws here; unset headless).
  std::function<void(Scene&)> renderHook;

 private:
  void SwitchTo(const std::string& name);
  void ReplaceScene(std::unique_ptr<Scene> next);
  void BuildInto(Scene& scene, const std::string& name);
  void ProcessSceneLoads();

  EngineConfig config_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<HttpClient> http_;
  ScriptedInput scripted_;
  InputBackend* input_ = &scripted_;
  std::unique_ptr<Scene> scene_;
  std::string pendingLoad_;
  std::shared_ptr<AsyncLoad> asyncLoad_;
  std::vector<std::function<void()>> interfaceActions_;
  std::unique_ptr<Scene> staged_;
  double accumulator_ = 0.0;
  bool inFrame_ = false;
  bool switching_ = false;  // a scene is being torn down or built
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace ft
