// The goal area's dressing: each hoarding shows its sport's artwork, and the interface's county
// flag shows the player's county, leaving the scene's picture for a county outside the array.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/core/PrefKeys.h"
#include "game/officials/script_advertising_hoarding.h"
#include "game/officials/script_display_flag.h"

namespace game {
namespace {

class DressingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene is registered with an empty builder, so a test finds only the objects it creates
    // itself.
    ft::SceneManager::Register("dressing test", [](ft::Scene&) {});
    ASSERT_TRUE(h.Load("dressing test"));
  }
  ft::Scene& scene() { return h.scene(); }
  // The test framework builds a new fixture for each test, so the two tests do not share a harness
  // or its scene.
  ft::Harness h;
};

// The materials are all the same white; the name is what the checks tell them apart by.
std::shared_ptr<ft::Material> Named(const std::string& name) {
  auto m = ft::Material::Make(glm::vec4(1.0f));
  m->name = name;
  return m;
}

// One pixel is enough, since only the texture's name is compared.
std::shared_ptr<ft::Texture> Picture(const std::string& name) {
  auto t = std::make_shared<ft::Texture>(1, 1);
  t->name = name;
  return t;
}

TEST_F(DressingTest, AHoardingShowsTheArtworkOfTheSportBeingPlayed) {
  // An empty stored sport stands for a player who has not chosen yet, and gets the football
  // artwork.
  const struct {
    std::string_view sport, artwork;
  } cases[] = {{"H", "hurling"}, {"F", "football"}, {"", "football"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sport));
    // The sport is stored before the board exists, so the component finds it whenever it first
    // looks.
    ft::Prefs::SetString(keys::kHurlingOrFootball, c.sport);
    ft::GameObject* board = scene().CreateObject("hoarding");
    auto* renderer = board->AddComponent<ft::MeshRenderer>(nullptr, Named("as built"));
    // The order matters: hurling's material comes first and football's second, and the component
    // picks by that position.
    board->AddComponent<script_advertising_hoarding>()->hoardingMaterialArray = {Named("hurling"),
                                                                                 Named("football")};
    // The component gets one frame to put up its artwork; the checks come after it.
    h.Frames(1);
    ASSERT_NE(renderer->material(), nullptr);
    EXPECT_EQ(renderer->material()->name, c.artwork);
    // The artwork must replace the material the board was built with, not be added beside it.
    EXPECT_EQ(renderer->materials.size(), 1u);
  }
}

TEST_F(DressingTest, TheCountyFlagPictureShowsThePlayersCounty) {
  // The array below holds three pictures, so 0 and 2 are its ends, while 3 and -1 lie just outside
  // and must leave the picture alone.
  const struct {
    int county;
    std::string_view shown;
  } cases[] = {{0, "county 0"}, {2, "county 2"}, {3, "as built"}, {-1, "as built"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.county);
    ft::Prefs::SetInt(keys::kCountyInt, c.county);
    ft::GameObject* raw = scene().CreateObject("raw flag");
    raw->AddComponent<ft::RawImage>()->texture = Picture("as built");
    ft::GameObject* image = scene().CreateObject("image flag");
    image->AddComponent<ft::Image>()->sprite = Picture("as built");
    // One component serves both kinds of holder: it has to set the texture of a RawImage and the
    // sprite of an Image.
    for (ft::GameObject* holder : {raw, image}) {
      auto* display = scene().CreateObject("display")->AddComponent<script_display_flag>();
      // Holder and pictures are filled in before the frame runs, as the component needs both to
      // change the flag.
      display->objImgFlag = holder;
      display->objCountyColours = {Picture("county 0"), Picture("county 1"), Picture("county 2")};
    }
    h.Frames(1);
    EXPECT_EQ(raw->GetComponent<ft::RawImage>()->texture->name, c.shown);
    EXPECT_EQ(image->GetComponent<ft::Image>()->sprite->name, c.shown);
  }
}

}  // namespace
}  // namespace game
