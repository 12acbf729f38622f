// The rewarded-advert offer as drawn in the window: the one-more question stands on one line with the
// ball picture just after it and the "?" after that, clear of the picture, centred; the 15-seconds
// question stands alone on one line, centred. In both sports, in a 540 x 960 and a taller window.
#include <SDL.h>

#include <algorithm>
#include <ostream>

#include "WindowFixture.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/script_game_manager.h"
#include "game/scenes/ClassWideState.h"
#include "game/scenes/Scenes.h"

namespace {

namespace names = game::names;

struct OfferCase {
  const char* sport;
  std::string_view mode;
  int height;  // of a 540 wide window
};
void PrintTo(const OfferCase& c, std::ostream* out) {
  *out << c.sport << " " << c.mode << " 540 x " << c.height;
}

bool Ink(glm::vec3 c) {
  return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}

// Where the bright ink of a region lies (pixels, origin bottom left); empty when there is none.
struct InkBox {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
  void Add(int x, int y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
};

class OfferPanelWindowTest : public WindowFixture, public ::testing::WithParamInterface<OfferCase> {
 protected:
  ft::Rect RectOf(std::string_view name) {
    return engine_->scene().Find(name, true)->GetComponent<ft::RectTransform>()->ScreenRect();
  }
};

TEST_P(OfferPanelWindowTest, TheQuestionReadsOnOneLineClearOfTheBallPicture) {
  const OfferCase c = GetParam();
  SDL_SetWindowSize(window_->window().handle(), 540, c.height);
  FramesUntilAnswered([&] { return ft::Screen::height() == c.height; });
  ASSERT_EQ(ft::Screen::height(), c.height);
  game::ResetClassWideState();
  game::RegisterScenes();
  ft::Prefs::SetString(game::keys::kHurlingOrFootball, c.sport);
  ft::Prefs::SetString(game::keys::kSelectedGameMode, c.mode);
  ft::Prefs::SetString(game::keys::kThisIsMultiplayer, game::flags::kNo);
  engine_->LoadScene(std::string(names::kGameScene));
  Frames(30);
  const bool oneMore = c.mode != game::modes::kTimedGame;
  if (oneMore) {
    auto* gm = engine_->scene().Find(names::kGameManager)->GetComponent<game::script_game_manager>();
    gm->StartCoroutine(gm->LoseLife());
  } else {
    ft::Time::SetTimeScale(20.0f);  // the minute's clock in a few seconds of frames
  }
  ft::GameObject* panel = engine_->scene().Find(names::kPanelAds, true);
  for (int i = 0; i < 600 && !panel->activeInHierarchy(); ++i) Frames(1);
  ASSERT_TRUE(panel->activeInHierarchy());
  ft::Time::SetTimeScale(1.0f);
  ft::GameObject* ball = engine_->scene().Find(names::kAdPanelSliotarImage, true);
  ASSERT_EQ(ball->activeInHierarchy(), oneMore);
  // The picture's own pixels (a white sliotar) are left out, so that all the ink is the question's.
  ball->GetComponent<ft::RawImage>()->enabled = false;
  Frames(3);
  const Picture p = Grab();

  // The band above the buttons (white themselves) up to the top; the game behind is dimmed.
  const ft::Rect yes = RectOf(names::kButtonAdAccept);
  const ft::Rect pic = RectOf(names::kAdPanelSliotarImage);
  InkBox all, left, inPicture, right;
  for (int y = int(yes.y + yes.height) + 4; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (!Ink(p.At(x, y))) continue;
      all.Add(x, y);
      if (!oneMore) continue;
      if (x < pic.x)
        left.Add(x, y);
      else if (x < pic.x + pic.width)
        inPicture.Add(x, y);
      else
        right.Add(x, y);
    }
  ASSERT_FALSE(all.empty()) << "no question drawn";
  const ft::Text* question = engine_->scene().Find(names::kTextAdPanel, true)->GetComponent<ft::Text>();
  const float fontPixels = float(question->fontSize) * question->rectTransform()->scaleFactor();
  EXPECT_LE(all.y1 - all.y0, int(1.5f * fontPixels)) << "the question wraps onto a second line";
  EXPECT_GT(all.x0, 0);
  EXPECT_LT(all.x1, p.width - 1);
  if (oneMore) {
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty()) << "no question mark after the picture";
    EXPECT_TRUE(inPicture.empty()) << "text drawn where the picture stands, x " << inPicture.x0;
    EXPECT_LT(right.x1 - right.x0, int(pic.width)) << "more than the question mark after the picture";
    // The picture sits on the line, within a few pixels of the text on each side.
    EXPECT_LT(pic.x - left.x1, 0.5f * pic.width);
    EXPECT_LT(right.x0 - (pic.x + pic.width), 0.5f * pic.width);
    EXPECT_LT(all.y0, pic.y + pic.height);
    EXPECT_GT(all.y1, pic.y);
  }
  const int margins = all.x0 - (p.width - 1 - all.x1);
  EXPECT_LT(std::abs(margins), p.width / 12) << "not centred: " << all.x0 << ".." << all.x1;
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferPanelWindowTest,
                         ::testing::Values(OfferCase{"H", game::modes::kSuddenDeath, 960},
                                           OfferCase{"F", game::modes::kSuddenDeath, 960},
                                           OfferCase{"H", game::modes::kSuddenDeath, 1170},
                                           OfferCase{"F", game::modes::kSuddenDeath, 1170},
                                           OfferCase{"H", game::modes::kTimedGame, 960},
                                           OfferCase{"F", game::modes::kTimedGame, 1170}),
                         [](const auto& info) {
                           const OfferCase& c = info.param;
                           return std::string(c.sport[0] == 'H' ? "Hurling" : "Football") +
                                  (c.mode == game::modes::kTimedGame ? "Timed" : "OneMore") +
                                  std::to_string(c.height);
                         });

}  // namespace
