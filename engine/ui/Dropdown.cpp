/*
 * Keeps a chosen index in step with its caption and builds the pop-up list from ordinary scene
 * objects each time it opens. Show creates a full-screen blocker and a scrolling list of buttons,
 * whose actions come back through SetValue and Hide; Hide destroys both. The refs list_ and
 * blocker_ hold the open state, and isExpanded reads list_. Update refreshes the caption, so
 * direct writes to value or options show up too.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace ft {

namespace {
// Anchors an element to the top edge of its parent, full width, `height` tall, `top` below the edge.
void TopStrip(GameObject* o, float top, float height) {
  RectTransform* rt = o->GetComponent<RectTransform>();
  rt->anchorMin = Vector2(0.0f, 1.0f);
  rt->anchorMax = Vector2(1.0f, 1.0f);
  rt->pivot = Vector2(0.5f, 1.0f);
  rt->anchoredPosition = Vector2(0.0f, -top);
  rt->sizeDelta = Vector2(0.0f, height);
}
}  // namespace

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back(DropdownOption{t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value = 0;
  RefreshShownValue();
}

int Dropdown::Clamp(int v) const {
  // With no options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  return options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value = Clamp(v);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  const int nv = Clamp(v);
  // Compared after clamping: with three options and value 2, SetValue(7) becomes 2 and notifies
  // nobody.
  if (nv == value) return;
  value = nv;
  RefreshShownValue();
  // Iterating a copy lets a listener add or remove listeners. The value is read afresh for each
  // call, so a listener that sets another one changes what the later ones receive.
  const auto listeners = onValueChanged;
  for (const auto& fn : listeners)
    if (fn) fn(value);
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  const int v = Clamp(value);
  captionText->text = options.empty() ? std::string() : options[static_cast<size_t>(v)].text;
}

void Dropdown::Update() {
  RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  if (isExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  if (isExpanded() || !IsInteractable()) return;
  Scene& s = scene();
  const RectTransform* own = gameObject()->GetComponent<RectTransform>();
  const float rowHeight = itemHeight > 0.0f ? itemHeight : (own ? own->sizeDelta.y : 80.0f);
  const float contentHeight = rowHeight * static_cast<float>(options.size());
  const float listHeight = std::min(contentHeight, maxListHeight);
  // The click actions below belong to other objects, so they hold a ref and check it instead of
  // capturing this.
  const Ref<Dropdown> self(this);

  // A transparent full-screen layer under the list: a tap outside the list closes it.
  Canvas* blockCanvas = UiFactory::CreateCanvas(s, "Dropdown Blocker", kListSortingOrder - 1);
  Image* blockImage = blockCanvas->gameObject()->AddComponent<Image>();
  // Alpha 0 hides the layer, while raycastTarget, true by default, still lets it catch taps.
  blockImage->color = glm::vec4(0.0f);
  blockCanvas->gameObject()->AddComponent<Button>()->AddListener([self] {
    if (Dropdown* d = self.get()) d->Hide();
  });
  blocker_ = blockCanvas->gameObject();

  GameObject* list = UiFactory::CreateElement(s, "Dropdown List", &transform(), Vector2(0.0f), Vector2(0.0f));
  RectTransform* lrt = list->GetComponent<RectTransform>();
  lrt->anchorMin = Vector2(0.0f, 0.0f);
  lrt->anchorMax = Vector2(1.0f, 0.0f);
  lrt->pivot = Vector2(0.5f, 1.0f);
  lrt->sizeDelta = Vector2(0.0f, listHeight);
  Canvas* listCanvas = list->AddComponent<Canvas>();
  // Without the override the list would take its parent canvas's order and could fall under the
  // blocker, which sits at 29999 against the list's 30000.
  listCanvas->overrideSorting = true;
  listCanvas->sortingOrder = kListSortingOrder;
  list->AddComponent<Image>()->color = listColor;
  list->AddComponent<RectMask2D>();
  ScrollRect* scroll = list->AddComponent<ScrollRect>();
  scroll->horizontal = false;

  GameObject* content =
      UiFactory::CreateElement(s, "Content", &list->transform(), Vector2(0.0f), Vector2(0.0f));
  TopStrip(content, 0.0f, contentHeight);
  scroll->content = content->GetComponent<RectTransform>();

  for (size_t i = 0; i < options.size(); ++i) {
    Button* item = UiFactory::CreateButton(s, "Item " + std::to_string(i), &content->transform(),
                                           Vector2(0.0f), Vector2(0.0f), options[i].text);
    // With rows of 80, item 2 starts 160 below the top of the content; ten options make 800 of
    // content in a list of at most 600 by default, and the rest scrolls.
    TopStrip(item->gameObject(), rowHeight * static_cast<float>(i), rowHeight);
    item->targetGraphic->color = static_cast<int>(i) == Clamp(value) ? chosenItemColor : itemColor;
    if (Text* label = item->gameObject()->GetComponentInChildren<Text>()) {
      label->fontSize = itemFontSize;
      label->color = itemTextColor;
    }
    const int index = static_cast<int>(i);
    item->AddListener([self, index] {
      if (Dropdown* d = self.get()) {
        d->SetValue(index);
        d->Hide();
      }
    });
  }
  list_ = list;
  // Open upwards when the list would run off the bottom of the screen and there is more room above.
  const Rect below = lrt->ScreenRect();
  if (below.y < 0.0f && own) {
    const Rect r = own->ScreenRect();
    // Compares the pixels above the dropdown with those beneath it: on a screen 1920 high, one
    // spanning 300 to 380 has 1540 above and 300 below, so the list flips up.
    if (static_cast<float>(Screen::height()) - r.max().y > r.y) {
      lrt->anchorMin = Vector2(0.0f, 1.0f);
      lrt->anchorMax = Vector2(1.0f, 1.0f);
      lrt->pivot = Vector2(0.5f, 0.0f);
    }
  }
  // Open at the chosen option.
  if (contentHeight > listHeight && options.size() > 1)
    scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(Clamp(value)) /
                                                     static_cast<float>(options.size() - 1));
}

void Dropdown::Hide() {
  // Empty refs are skipped, so Hide may be called with nothing open, as OnDestroy can do.
  for (Ref<GameObject>* r : {&list_, &blocker_}) {
    if (GameObject* o = r->get()) {
      o->SetActive(false);  // gone for touches and drawing at once, freed at the end of the frame
      o->scene().Destroy(o);
    }
    *r = nullptr;
  }
}

}  // namespace ft
