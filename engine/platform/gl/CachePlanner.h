#pragma once
// Decides, frame by frame, which of a camera's opaque draws the scene renderer takes from its cache of
// the still part of the picture (the clear, the opaque draws that stay the same, the sky), drawn once
// into a framebuffer of its own and copied into the window every frame. A draw is held in the cache
// once it has stayed the same (mesh, material values, world matrix, how it is drawn) for some frames.
// The cache is drawn again when a draw it holds changes, goes or moves in the drawing order, and when
// a draw kept out has stayed the same long enough to join. While the camera's pass (view, lights, sky,
// viewport) changes no cache is used. A draw that had to leave the cache waits twice as long before it
// joins again, so that one that moves now and then does not keep redrawing the cache. No GL here.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace ft {

class Mesh;
class Texture;

// Everything a camera's pass reads besides its draws; compared bit for bit from frame to frame.
struct CachePass {
  glm::mat4 viewProj{1.0f};
  glm::vec4 eye{0.0f}, lightDir{0.0f}, lightColor{0.0f}, ambient{0.0f}, fog{0.0f}, clear{0.0f};
  glm::vec4 zenith{0.0f}, horizon{0.0f}, ground{0.0f};  // the sky's colours (zero when none is drawn)
  glm::ivec4 viewport{0};                               // x, y, width, height
  glm::ivec4 target{0};                                 // framebuffer width, height; clear flags; sky drawn
};

// Everything a draw's pixels depend on besides the pass and the identity of its mesh and texture.
struct DrawLook {
  glm::mat4 model{1.0f};
  glm::vec4 color{0.0f};
  glm::vec4 uv{0.0f};  // texture scale and offset
  float progress = 0.0f, cutoff = 0.0f;
  uint32_t features = 0;  // the shader variant
  uint32_t flags = 0;     // two-sided, drawn in a batch, ...
  uint64_t meshVersion = 0, textureVersion = 0;
};

// One opaque draw of the frame, in drawing order.
struct CacheDraw {
  const void* renderer = nullptr;  // with `slot` (which of its materials), who draws it
  unsigned slot = 0;
  const std::shared_ptr<Mesh>* mesh = nullptr;
  const std::shared_ptr<Texture>* texture = nullptr;  // null when untextured
  bool still = true;                                  // false: it changes every frame (a waving cloth)
  DrawLook look;
};

class CachePlanner {
 public:
  enum class Step {
    Off,    // no cache this frame: everything is drawn into the window
    Build,  // the cache is drawn again (the draws marked held), then used
    Use     // the cache holds the draws marked held as they are
  };
  // Frames a draw must stay the same before it joins the cache (doubled each time it leaves, up to the
  // last), and frames the pass must stay the same before a cache is drawn.
  static constexpr int kFirstWait = 4;
  static constexpr int kLongestWait = 512;
  static constexpr int kPassWait = 2;

  // This frame's pass and opaque draws, in drawing order; `held[i]` says whether draws[i] is taken
  // from the cache (Build, Use) or drawn into the window after it.
  Step Plan(const CachePass& pass, const std::vector<CacheDraw>& draws, std::vector<bool>& held);
  // The cache's pixels are gone (or never came): the next frame that can use a cache draws it again.
  void Forget();

 private:
  struct Key {
    const void* renderer;
    unsigned slot;
    bool operator==(const Key& o) const { return renderer == o.renderer && slot == o.slot; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    DrawLook look;
    std::weak_ptr<Mesh> mesh;
    std::weak_ptr<Texture> texture;
    int stable = 0;  // frames it has stayed the same
    int wait = kFirstWait;
    uint64_t seen = 0;  // the last frame it was drawn in
    bool held = false;
    bool still = true;
  };
  // Takes this frame's draws into the entries; true when a draw the cache holds changed.
  bool Track(const std::vector<CacheDraw>& draws, std::vector<Entry*>& entries);
  // True when the held draws appear among `entries` in the order the cache holds them.
  bool HeldInOrder(const std::vector<Entry*>& entries) const;
  void Drop();

  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::vector<Entry*> order_;  // the draws the cache holds, in drawing order
  CachePass pass_{};           // the last frame's
  int passStable_ = -1;        // frames the pass has stayed the same (-1: no frame yet)
  bool holding_ = false;       // the cache's pixels are there, drawn with the pass
  uint64_t frame_ = 0;
};

}  // namespace ft
