/*
 * Gives each test a fresh harness at a chosen screen size, then clears the shared EventSystem
 * state so that nothing carries over from an earlier test. The canvas is created last and is the
 * default parent for the buttons built here. Center turns a component into the screen point that
 * taps and drags take.
 */
#pragma once
// A headless engine with one root canvas, for driving interface elements by taps and drags.
#include <gtest/gtest.h>

#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ft::test {

class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(int width = 1080, int height = 1920) : h(MakeConfig(width, height)) {
    EventSystem::Reset();
    canvas = UiFactory::CreateCanvas(h.scene(), "Canvas");
  }
  static EngineConfig MakeConfig(int w, int hgt) {
    EngineConfig c;
    c.screenWidth = w;
    c.screenHeight = hgt;
    return c;
  }
  Transform* root() { return &canvas->transform(); }
  // A button counting its clicks in `clicks`.
  Button* CountingButton(const std::string& name, Vector2 pos, Vector2 size, int& clicks,
                         Transform* parent = nullptr) {
    Button* b = UiFactory::CreateButton(h.scene(), name, parent ? parent : root(), pos, size, name);
    // Keeps a reference to the counter, which must therefore outlive the button's last click.
    b->AddListener([&clicks] { ++clicks; });
    return b;
  }
  static Vector2 Center(const Component* c) {
    return c->gameObject()->GetComponent<RectTransform>()->ScreenRect().center();
  }

  Harness h;
  Canvas* canvas = nullptr;
};

}  // namespace ft::test
