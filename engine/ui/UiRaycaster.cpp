/*
 * Flattens the canvases into one back-to-front list and hit-tests that list from its end. DrawList
 * first gathers tints, carets and root canvases from the scene's components, then walks each
 * root's tree, collecting items into sorting groups. The groups are sorted and joined last. The
 * tints and carets must be complete before the walk, because Visit copies them into the items.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <unordered_map>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace ft {

namespace {

// One sorting group: a root canvas or a nested canvas with its own sorting order.
struct Group {
  int sortingOrder = 0;
  std::vector<UiDrawItem> items;
};

struct Walk {
  std::vector<Group> groups;
  // Keyed by graphic because a selectable may tint a graphic on another object, which the walk can
  // reach before or after it.
  std::unordered_map<const Graphic*, glm::vec4> tints;
  std::unordered_map<const Graphic*, int> carets;

  // `parent` is the screen rectangle of the nearest RectTransform above (the screen at the root).
  void Visit(const GameObject& o, size_t group, bool clipped, Rect clip, float scale, const Rect& parent) {
    // Returning here drops the whole subtree, so children need no check of their ancestors.
    if (!o.activeSelf()) return;
    // One pass over the object's components (this runs for every element every frame).
    const Canvas* canvas = nullptr;
    const RectTransform* rt = nullptr;
    const RectMask2D* mask = nullptr;
    for (const auto& comp : o.components()) {
      Component* c = comp.get();
      if (!canvas) canvas = dynamic_cast<const Canvas*>(c);
      if (!rt) rt = dynamic_cast<const RectTransform*>(c);
      if (!mask) mask = dynamic_cast<const RectMask2D*>(c);
    }
    bool root = false;
    if (canvas) {
      // A disabled canvas hides everything below it, including nested canvases with their own
      // order.
      if (!canvas->enabled) return;
      root = canvas->isRootCanvas();
      if (root) scale = canvas->scaleFactor();
      if (root || canvas->overrideSorting) {
        groups.push_back(Group{canvas->sortingOrder, {}});
        // Kept as an index, since a later push_back may move the groups in memory.
        group = groups.size() - 1;
        clipped = false;  // a canvas with its own order (a dropdown's list) escapes the masks above it
      }
    }
    // An object without a RectTransform passes its parent's rectangle on unchanged.
    const Rect rect = root ? parent : rt ? rt->RectIn(parent, scale) : parent;
    for (const auto& comp : o.components()) {
      auto* g = dynamic_cast<Graphic*>(comp.get());
      if (!g || !g->enabled) continue;
      UiDrawItem item{g, rect, clip, clipped, g->color, scale, -1};
      // The tint multiplies: a colour channel of 0.5 under a pressed tint of 0.78 becomes 0.39.
      if (auto t = tints.find(g); t != tints.end()) item.color *= t->second;
      if (auto k = carets.find(g); k != carets.end()) item.caret = k->second;
      item.rotation = glm::radians(o.transform().eulerAngles().z);
      groups[group].items.push_back(item);
    }
    if (mask && mask->enabled && rt) {
      // Set after this object's own graphics were added, so a mask clips its descendants but not
      // itself. The clip is passed by value, so siblings are unaffected.
      clip = clipped ? clip.Intersect(rect) : rect;
      clipped = true;
    }
    for (const Transform* child : o.transform().children())
      Visit(*child->gameObject(), group, clipped, clip, scale, rect);
  }
};

}  // namespace

std::vector<UiDrawItem> UiRaycaster::DrawList(Scene& scene) {
  Walk w;
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  std::vector<const Canvas*> roots;
  for (Component* c : scene.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (const auto* s = dynamic_cast<const Selectable*>(c)) {
      if (const Graphic* g = s->tintedGraphic()) w.tints[g] = s->CurrentTint();
      if (const auto* f = dynamic_cast<const InputField*>(s); f && f->isFocused() && f->textComponent)
        w.carets[f->textComponent.get()] = f->caretPosition();
    } else if (const auto* cv = dynamic_cast<const Canvas*>(c); cv && cv->isRootCanvas()) {
      roots.push_back(cv);
    }
  }
  // Group 0 does not exist yet, but each root adds its own group in Visit before any item is
  // stored.
  for (const Canvas* c : roots) w.Visit(*c->gameObject(), 0, false, Rect{}, 1.0f, screen);

  // Stability keeps groups of equal order in the sequence they were visited.
  std::stable_sort(w.groups.begin(), w.groups.end(),
                   [](const Group& a, const Group& b) { return a.sortingOrder < b.sortingOrder; });
  std::vector<UiDrawItem> out;
  for (Group& g : w.groups) out.insert(out.end(), g.items.begin(), g.items.end());
  return out;
}

Graphic* UiRaycaster::Raycast(const std::vector<UiDrawItem>& list, glm::vec2 p) {
  // The last item is drawn on top, so the first match from the end is the frontmost.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->rect.Contains(p)) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    return it->graphic;
  }
  return nullptr;
}

}  // namespace ft
