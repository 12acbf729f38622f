#pragma once
// Scenes are registered by name with a builder that creates their objects, and loaded by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ft {

class Scene;
using SceneBuilder = std::function<void(Scene&)>;

// A background load: progress runs to 0.9 while the scene is built, then the scene is switched to
// (at the end of a frame) as soon as activation is allowed.
struct AsyncLoad {
  std::string sceneName;
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

struct SceneManager {
  static void Register(const std::string& name, SceneBuilder builder);
  static bool Exists(const std::string& name);
  static std::vector<std::string> Names();
  static const SceneBuilder* Builder(const std::string& name);

  // Switches to the scene at the end of the current frame; when no frame is running, at once. Asked for
  // while a scene is torn down or built, it follows once that is done; from a routine run between frames,
  // at the end of the next frame.
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
  static Scene& ActiveScene();
  static const std::string& ActiveSceneName();
};

}  // namespace ft
