#include "engine/runtime/Engine.h"

#include <cassert>
#include <map>
#include <utility>

#include "engine/ads/AdsPlatform.h"
#include "engine/audio/AudioBackend.h"
#include "engine/device/Debug.h"
#include "engine/net/Web.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace ft {

namespace {
Engine* gCurrent = nullptr;

std::map<std::string, SceneBuilder>& Registry() {
  static std::map<std::string, SceneBuilder> r;
  return r;
}

// Physics steps run while the accumulator holds a whole fixed step, within rounding.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  previous_ = gCurrent;
  gCurrent = this;
  Time::state() = TimeState{};
  Random::InitState(config_.seed);
  prefs_ = std::make_unique<PrefStore>(config_.prefsPath);
  if (!prefs_->opened()) Debug::Log("prefs", prefs_->opened().error().message);
  Prefs::Bind(prefs_.get());
  http_ = std::make_unique<HttpClient>(config_.http);
  Web::Bind(http_.get());
  scripted_.SetScreen(config_.screenWidth, config_.screenHeight);
  Input::frame() = InputFrame{};
  Input::frame().screenWidth = config_.screenWidth;
  Input::frame().screenHeight = config_.screenHeight;
  scene_ = std::make_unique<Scene>("");
}

Engine::~Engine() {
  switching_ = true;  // a destroy hook that loads a scene now is ignored
  staged_.reset();
  scene_->DestroyAll();
  scene_.reset();
  static_cast<void>(prefs_->Flush());  // the program's own last save (SaveBeforeExit) reports failures
  Web::Bind(nullptr);
  http_.reset();
  Prefs::Bind(nullptr);
  gCurrent = previous_;
  if (gCurrent) {
    Prefs::Bind(gCurrent->prefs_.get());
    Web::Bind(gCurrent->http_.get());
  }
}

Engine& Engine::Current() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}
Engine* Engine::CurrentOrNull() {
  return gCurrent;
}

const std::string& Engine::sceneName() const {
  return scene_->name();
}

void Engine::Step(double dt) {
  inFrame_ = true;
  TimeState& t = Time::state();
  // 1. Input and time.
  input_->Poll(Input::frame());
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.realTime += dt;
  t.deltaTime = dt * t.timeScale;
  t.time += t.deltaTime;
  http_->Poll(t.frameCount);
  AdsPlatform::DispatchPending();  // advert results reach the game on this thread, at a known point

  Scene& s = *scene_;
  // 2. Start hooks of new components.
  s.RunStarts();
  // 3. Physics steps (none while the time scale is 0).
  if (t.timeScale > 0.0f) {
    accumulator_ += t.deltaTime;
    while (accumulator_ >= Time::kFixedDeltaTime - kStepEpsilon) {
      accumulator_ -= Time::kFixedDeltaTime;
      t.inFixedStep = true;
      s.RunFixedUpdates();
      s.physics().Step(Time::kFixedDeltaTime);
      t.fixedTime += Time::kFixedDeltaTime;
      s.physics().DispatchTriggerEvents();
      t.inFixedStep = false;
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
  }
  // 4. Interface input, then frame updates.
  EventSystem::Process(s);
  for (auto& action : std::exchange(interfaceActions_, {})) action();
  s.RunUpdates();
  // 5. Repeating invocations.
  s.scheduler().RunInvocations();
  // 6. Timed routines.
  s.scheduler().ResumeDue();
  // 7. Deferred destruction, then scene changes.
  s.ProcessDestroys(t.time);
  prefs_->Tick(t.unscaledDeltaTime);
  ProcessSceneLoads();
  AudioBackend::FrameTick();
  inFrame_ = false;
  // 8. Render.
  if (renderHook) renderHook(*scene_);
}

void Engine::BuildInto(Scene& scene, const std::string& name) {
  auto it = Registry().find(name);
  assert(it != Registry().end());
  it->second(scene);
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
  // The old scene's destroy hooks run first, while it is still the active scene.
  scene_->DestroyAll();
  scene_ = std::move(next);
  static_cast<void>(prefs_->Flush());  // a failed save is retried a second later
  accumulator_ = 0.0;
  Time::state().levelLoadTime = Time::state().time;
}

void Engine::SwitchTo(const std::string& first) {
  // A load asked for while this one tears down or builds a scene waits until it is done: outside a frame
  // it follows at once, inside one at the end of the next frame.
  switching_ = true;
  pendingLoad_.clear();  // this load supersedes any asked for earlier
  std::string name = first;
  for (;;) {
    ReplaceScene(std::make_unique<Scene>(name));
    BuildInto(*scene_, name);
    if (inFrame_ || pendingLoad_.empty()) break;
    name = std::exchange(pendingLoad_, {});
  }
  switching_ = false;
}

void Engine::ProcessSceneLoads() {
  // The scene is built or switched to under a local hold on the load, so that a background load asked for
  // meanwhile (by an Awake or a destroy hook) replaces it cleanly instead of freeing what is being built.
  if (std::shared_ptr<AsyncLoad> op = asyncLoad_) {
    if (!staged_) {
      auto built = std::make_unique<Scene>(op->sceneName);
      BuildInto(*built, op->sceneName);
      if (asyncLoad_ == op) {
        staged_ = std::move(built);
        op->progress = 0.9f;
      }
    } else if (op->allowSceneActivation) {
      switching_ = true;
      ReplaceScene(std::move(staged_));
      switching_ = false;
      op->progress = 1.0f;
      op->isDone = true;
      if (asyncLoad_ == op) asyncLoad_.reset();
    }
  }
  if (!pendingLoad_.empty()) {
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    SwitchTo(name);
  }
}

void Engine::LoadScene(const std::string& name) {
  if (!Registry().count(name)) {
    Debug::Log("scene", "no scene named \"" + name + "\"");
    assert(false && "unknown scene");
    return;
  }
  // Never free the scene under a frame, a scene switch or a running routine: those switch when done.
  if (inFrame_ || switching_ || Scheduler::Active())
    pendingLoad_ = name;
  else
    SwitchTo(name);
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  op->sceneName = name;
  if (!Registry().count(name)) {
    Debug::Log("scene", "no scene named \"" + name + "\"");
    assert(false && "unknown scene");
    return op;
  }
  staged_.reset();
  asyncLoad_ = op;
  return op;
}

// --- SceneManager facade -----------------------------------------------------------------------

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  Registry()[name] = std::move(builder);
}
bool SceneManager::Exists(const std::string& name) {
  return Registry().count(name) != 0;
}
std::vector<std::string> SceneManager::Names() {
  std::vector<std::string> out;
  for (auto& [n, b] : Registry()) out.push_back(n);
  return out;
}
const SceneBuilder* SceneManager::Builder(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}
void SceneManager::LoadScene(const std::string& name) {
  Engine::Current().LoadScene(name);
}
std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  return Engine::Current().LoadSceneAsync(name);
}
Scene& SceneManager::ActiveScene() {
  return Engine::Current().scene();
}
const std::string& SceneManager::ActiveSceneName() {
  return Engine::Current().sceneName();
}

}  // namespace ft
