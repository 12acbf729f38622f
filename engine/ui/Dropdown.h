#pragma once
// A choice among options. Tapping it opens a list of the options below it (above it when there is
// no room below), on top of every canvas, scrollable when longer than maxListHeight; tapping an option
// chooses it and closes the list, tapping anywhere else closes it unchanged.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace ft {

class GameObject;
class Text;
class Texture;

struct DropdownOption {
  std::string text;
  std::shared_ptr<Texture> image;
};

class Dropdown : public Selectable {
 public:
  std::vector<DropdownOption> options;
  // Assigning it directly does not notify; SetValue and the player's choices do.
  int value = 0;
  Ref<Text> captionText;  // shows the chosen option's text (kept in step every frame)
  std::vector<std::function<void(int)>> onValueChanged;

  float itemHeight = 0.0f;       // reference pixels; 0: the dropdown's own height
  float maxListHeight = 600.0f;  // reference pixels
  int itemFontSize = 40;
  glm::vec4 listColor{1.0f};
  glm::vec4 itemColor{1.0f};
  glm::vec4 chosenItemColor{0.8f, 0.9f, 1.0f, 1.0f};
  glm::vec4 itemTextColor{0.1f, 0.1f, 0.1f, 1.0f};
  static constexpr int kListSortingOrder = 30000;

  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Clamps to the options and notifies onValueChanged when it changed.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isExpanded() const { return static_cast<bool>(list_); }
  // The open list ("Dropdown List", a child of this object; items "Item 0", "Item 1", ...).
  GameObject* list() const { return list_.get(); }

  void OnPointerClick(const PointerEvent&) override;
  void Update() override;
  void OnDestroy() override { Hide(); }

 private:
  int Clamp(int v) const;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace ft
