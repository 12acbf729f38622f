#pragma once
// Builds common interface objects in code (scene builders, the dropdown's list, tests). Positions and
// sizes are reference pixels; elements are anchored at their parent's centre unless changed after.
#include <string>

#include "engine/scene/Transform.h"

namespace ft {

class Button;
class Canvas;
class GameObject;
class Image;
class Scene;
class Text;

struct UiFactory {
  // A root canvas (1080 x 1920 reference) with the given sorting order.
  static Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
  // An empty element with a RectTransform.
  static GameObject* CreateElement(Scene& scene, const std::string& name, Transform* parent, Vector2 position,
                                   Vector2 size);
  static Image* CreateImage(Scene& scene, const std::string& name, Transform* parent, Vector2 position,
                            Vector2 size);
  static Text* CreateText(Scene& scene, const std::string& name, Transform* parent, Vector2 position,
                          Vector2 size, const std::string& text);
  // An image with a button and a child "Text" label stretched over it.
  static Button* CreateButton(Scene& scene, const std::string& name, Transform* parent, Vector2 position,
                              Vector2 size, const std::string& label);
  // Makes an element fill its parent's rectangle.
  static void Stretch(GameObject* element);
};

}  // namespace ft
