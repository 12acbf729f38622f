#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <map>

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
  std::map<const Graphic*, glm::vec4> tints;
  std::map<const Graphic*, int> carets;

  void Visit(const GameObject& o, size_t group, bool clipped, Rect clip, float scale) {
    if (!o.activeSelf()) return;
    if (const Canvas* c = o.GetComponent<Canvas>()) {
      if (!c->enabled) return;
      scale = c->scaleFactor();
      if (c->isRootCanvas() || c->overrideSorting) {
        groups.push_back(Group{c->sortingOrder, {}});
        group = groups.size() - 1;
        clipped = false;  // a canvas with its own order (a dropdown's list) escapes the masks above it
      }
    }
    const RectTransform* rt = o.GetComponent<RectTransform>();
    const Rect rect = rt ? rt->ScreenRect() : Rect{};
    for (Graphic* g : o.GetComponents<Graphic>()) {
      if (!g->enabled) continue;
      UiDrawItem item{g, rect, clip, clipped, g->color, scale, -1};
      if (auto t = tints.find(g); t != tints.end()) item.color *= t->second;
      if (auto k = carets.find(g); k != carets.end()) item.caret = k->second;
      groups[group].items.push_back(item);
    }
    if (const RectMask2D* m = o.GetComponent<RectMask2D>(); m && m->enabled && rt) {
      clip = clipped ? clip.Intersect(rect) : rect;
      clipped = true;
    }
    for (const Transform* child : o.transform().children())
      Visit(*child->gameObject(), group, clipped, clip, scale);
  }
};

}  // namespace

std::vector<UiDrawItem> UiRaycaster::DrawList(Scene& scene) {
  Walk w;
  for (const Selectable* s : scene.FindObjectsOfType<Selectable>())
    if (const Graphic* g = s->tintedGraphic()) w.tints[g] = s->CurrentTint();
  for (const InputField* f : scene.FindObjectsOfType<InputField>())
    if (f->isFocused() && f->textComponent) w.carets[f->textComponent] = f->caretPosition();
  for (const Canvas* c : scene.FindObjectsOfType<Canvas>())
    if (c->isRootCanvas()) w.Visit(*c->gameObject(), 0, false, Rect{}, 1.0f);

  std::stable_sort(w.groups.begin(), w.groups.end(),
                   [](const Group& a, const Group& b) { return a.sortingOrder < b.sortingOrder; });
  std::vector<UiDrawItem> out;
  for (Group& g : w.groups) out.insert(out.end(), g.items.begin(), g.items.end());
  return out;
}

Graphic* UiRaycaster::Raycast(const std::vector<UiDrawItem>& list, glm::vec2 p) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->rect.Contains(p)) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    return it->graphic;
  }
  return nullptr;
}

}  // namespace ft
