/*
 * Assembles interface objects by adding components to newly created scene objects. CreateElement
 * is the base step that gives an object its RectTransform; images and texts add a graphic to it,
 * and a button combines both. The returned pointers let the caller adjust anything left at its
 * default.
 */
#include "engine/ui/UiFactory.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ft {

Canvas* UiFactory::CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject* o = scene.CreateObject(name);
  o->AddComponent<RectTransform>();
  Canvas* c = o->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

GameObject* UiFactory::CreateElement(Scene& scene, const std::string& name, Transform* parent,
                                     Vector2 position, Vector2 size) {
  // Anchors and pivot keep their defaults of 0.5, so position is the distance from the parent's
  // centre to the element's centre.
  GameObject* o = scene.CreateObject(name, parent);
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return o;
}

Image* UiFactory::CreateImage(Scene& scene, const std::string& name, Transform* parent, Vector2 position,
                              Vector2 size) {
  return CreateElement(scene, name, parent, position, size)->AddComponent<Image>();
}

Text* UiFactory::CreateText(Scene& scene, const std::string& name, Transform* parent, Vector2 position,
                            Vector2 size, const std::string& text) {
  Text* t = CreateElement(scene, name, parent, position, size)->AddComponent<Text>();
  t->text = text;
  return t;
}

Button* UiFactory::CreateButton(Scene& scene, const std::string& name, Transform* parent, Vector2 position,
                                Vector2 size, const std::string& label) {
  Image* image = CreateImage(scene, name, parent, position, size);
  Button* b = image->gameObject()->AddComponent<Button>();
  b->targetGraphic = image;
  // The zero position and size are placeholders, as Stretch below sets the layout.
  Text* t = CreateText(scene, "Text", &image->transform(), Vector2(0.0f), Vector2(0.0f), label);
  t->alignment = TextAnchor::MiddleCenter;
  t->color = glm::vec4(0.1f, 0.1f, 0.1f, 1.0f);
  // Raycast skips the label, so a press on the words lands on the image behind it.
  t->raycastTarget = false;
  Stretch(t->gameObject());
  return b;
}

void UiFactory::Stretch(GameObject* element) {
  // The element must already have a RectTransform, as those from CreateElement do.
  RectTransform* rt = element->GetComponent<RectTransform>();
  rt->anchorMin = Vector2(0.0f);
  rt->anchorMax = Vector2(1.0f);
  rt->anchoredPosition = Vector2(0.0f);
  // With anchors at 0 and 1, sizeDelta is a margin added to the parent's size; zero gives exactly
  // the parent's rectangle, whatever the pivot.
  rt->sizeDelta = Vector2(0.0f);
}

}  // namespace ft
