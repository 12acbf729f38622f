// The game scene in a real window: the picture shows the pitch, the posts and the score, and mouse
// events pushed into the window raise and strike the ball as a player's would.
#include <SDL.h>

#include "../MouseEvents.h"

#include "WindowFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/scenes/ClassWideState.h"
#include "game/scenes/Scenes.h"
#include "game/shot/StrikeAnimationStatics.h"
#include "game/shot/script_sliotar.h"

namespace {

bool Grass(glm::vec3 c) {
  return c.g > c.r + 0.08f && c.g > c.b + 0.08f;
}
bool White(glm::vec3 c) {
  return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f;
}

class GameWindowTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    game::ResetClassWideState();
    game::RegisterScenes();
    ft::Prefs::SetString(game::keys::kHurlingOrFootball, sport());
    engine_->LoadScene(std::string(game::names::kGameScene));
  }
  virtual const char* sport() const { return "H"; }
  game::script_sliotar* Ball() { return engine_->scene().FindObjectOfType<game::script_sliotar>(); }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e = testing_mouse::MouseEvent(type, x, y, window_->window().id());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  // Steps frames until `done` holds; false after `frames` frames.
  bool FramesUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }
};

// The picture in both sports ("H" hurling, "F" football).
class GamePictureTest : public GameWindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  const char* sport() const override { return GetParam(); }
};

TEST_P(GamePictureTest, GrassBelowThePostsWhiteInTheMiddleAndTheScore) {
  Frames(30);
  const Picture p = Grab();
  EXPECT_GT(p.Share(0, 0, 1, 0.25f, Grass), 0.6);
  // The posts: long upright runs of white near the middle of the picture (clouds are not that tall).
  auto longestWhiteRun = [&](int x) {
    int best = 0, run = 0;
    for (int y = int(0.3f * p.height); y < int(0.85f * p.height); ++y) {
      run = White(p.At(x, y)) ? run + 1 : 0;
      best = std::max(best, run);
    }
    return best;
  };
  int postColumns = 0;
  for (int x = int(0.15f * p.width); x < int(0.85f * p.width); ++x)
    if (longestWhiteRun(x) > int(0.12f * p.height)) ++postColumns;
  EXPECT_GE(postColumns, 2);
  EXPECT_LT(postColumns, int(0.1f * p.width));

  // The score label draws inside its rect: emptying it changes that part of the picture.
  ft::GameObject* score = engine_->scene().Find(game::names::kTextScore);
  ASSERT_NE(score, nullptr);
  ft::Text* text = score->GetComponent<ft::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->text.find("0-0 (0)"), std::string::npos) << text->text;
  const ft::Rect r = score->GetComponent<ft::RectTransform>()->ScreenRect();
  ASSERT_GT(r.width, 0);
  const std::string shown = text->text;
  text->text.clear();
  Frames(1);
  const Picture empty = Grab();
  text->text = shown;
  int changed = 0, all = 0;
  for (int y = std::max(0, int(r.y)); y < std::min(p.height, int(r.y + r.height)); ++y)
    for (int x = std::max(0, int(r.x)); x < std::min(p.width, int(r.x + r.width)); ++x, ++all)
      changed += glm::length(p.At(x, y) - empty.At(x, y)) > 0.2f ? 1 : 0;
  ASSERT_GT(all, 0);
  EXPECT_GT(double(changed) / all, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Sports, GamePictureTest, ::testing::Values("H", "F"), [](const auto& info) {
  return std::string(info.param[0] == 'H' ? "Hurling" : "Football");
});

TEST_F(GameWindowTest, AMouseTapRaisesTheBallAndASwipeUpStrikesIt) {
  ASSERT_TRUE(
      FramesUntil([&] { return Ball() && !game::script_sliotar::getDelayActiveAfterInstantiation(); }, 240));
  game::script_sliotar* ball = Ball();
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  Frames(1);
  Mouse(SDL_MOUSEBUTTONUP, 270, 480);
  ASSERT_TRUE(FramesUntil([&] { return ball->raiseOnlyOnce; }, 30));
  // The shot window opens about half a second after the raise: risen, and the ball in the air.
  ASSERT_TRUE(FramesUntil(
      [&] {
        return game::PlanePitchStatics::hasBeenRisen && ball->transform().position().y > ball->dblFromGround;
      },
      600));
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 800);
  Frames(1);
  Mouse(SDL_MOUSEMOTION, 272, 600);
  Frames(1);
  Mouse(SDL_MOUSEMOTION, 274, 400);
  Frames(1);
  Mouse(SDL_MOUSEBUTTONUP, 274, 400);
  ASSERT_TRUE(FramesUntil([&] { return ball->boolShotHasBeenTaken; }, 10));
  Frames(3);
  ft::Rigidbody* body = ball->gameObject()->GetComponent<ft::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_GT(body->velocity().z, 10.0f);  // towards the goal
}

TEST_F(GameWindowTest, OddWindowSizesKeepTheGameDrawing) {
  // A window shrunk to a dot, a letterbox strip and a tall ribbon: the screen size follows, nothing
  // divides by zero (the GL error check of the fixture's tear-down) and the game goes on.
  const glm::ivec2 sizes[] = {{1, 1}, {2400, 120}, {90, 1900}, {540, 960}};
  for (glm::ivec2 size : sizes) {
    SDL_SetWindowSize(window_->window().handle(), size.x, size.y);
    FramesUntilAnswered([&] { return ft::Screen::width() == size.x && ft::Screen::height() == size.y; });
    ASSERT_EQ(ft::Screen::width(), size.x);
    ASSERT_EQ(ft::Screen::height(), size.y);
    Frames(30);
    EXPECT_FALSE(engine_->quitRequested()) << size.x << " x " << size.y;
  }
  const Picture p = Grab();
  EXPECT_GT(p.Share(0.2f, 0.0f, 0.8f, 0.3f, Grass), 0.5);  // back to normal: the pitch again
}

// The timed game's clock ring, part-filled: the sport's colour from the top clockwise round the
// clock label, the dim track elsewhere. Twenty seconds in, a third of the ring is filled.
TEST_F(GameWindowTest, TheClockRingIsDrawnPartFilledClockwiseFromTheTop) {
  ft::Prefs::SetString(game::keys::kSelectedGameMode, game::modes::kTimedGame);
  ft::Prefs::SetString(game::keys::kThisIsMultiplayer, game::flags::kNo);
  engine_->LoadScene(std::string(game::names::kGameScene));
  Frames(2);
  ft::Time::SetTimeScale(20.0f);  // 20 s of game time in a second of frames
  Frames(60);
  ft::Time::SetTimeScale(1.0f);
  Frames(2);
  const Picture p = Grab();
  const ft::Rect r =
      engine_->scene().Find(game::names::kTextTimed)->GetComponent<ft::RectTransform>()->ScreenRect();
  auto amber = [](glm::vec3 c) { return c.r > 0.8f && c.g > 0.55f && c.g < 0.9f && c.b < 0.4f; };
  // The square round the label, in picture fractions, split down the middle.
  const float cx = (r.x + 0.5f * r.width) / p.width, cy = (r.y + 0.5f * r.height) / p.height;
  const float half = 0.9f * r.height / p.height, halfX = half * p.height / p.width;
  const double right = p.Share(cx, cy - half, cx + halfX, cy + half, amber);
  const double left = p.Share(cx - halfX, cy - half, cx - 0.01f, cy + half, amber);
  EXPECT_GT(right, 0.05) << "no filled arc right of the clock";
  EXPECT_LT(left, 0.005) << "the fill reached the left half a third of the way round";
}

// The pause menu dims the game and shows its buttons.
TEST_F(GameWindowTest, ThePauseMenuDimsTheGameAndShowsItsButtons) {
  Frames(30);
  const Picture before = Grab();
  ASSERT_TRUE(engine_->scene().Find(game::names::kButtonPause)->GetComponent<ft::Button>()->Click());
  Frames(2);
  const Picture paused = Grab();
  auto luminance = [](const Picture& pic, float y0, float y1) {
    double sum = 0.0;
    int n = 0;
    for (int y = int(y0 * pic.height); y < int(y1 * pic.height); ++y)
      for (int x = 0; x < pic.width; ++x, ++n) sum += glm::dot(pic.At(x, y), glm::vec3(0.3f, 0.59f, 0.11f));
    return sum / n;
  };
  // Below the buttons, where only the dimmed game shows.
  EXPECT_LT(luminance(paused, 0.02f, 0.15f), 0.5 * luminance(before, 0.02f, 0.15f));
  auto bright = [](glm::vec3 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
  for (std::string_view name :
       {game::names::kButtonContinue, game::names::kButtonRestart, game::names::kButtonQuit}) {
    const ft::Rect b = engine_->scene().Find(name)->GetComponent<ft::RectTransform>()->ScreenRect();
    EXPECT_GT(paused.Share(b.x / paused.width, b.y / paused.height, (b.x + b.width) / paused.width,
                           (b.y + b.height) / paused.height, bright),
              0.5)
        << name;
  }
}

// The hurley leaves its place beside the ball when the tap swings it up to the top of the back-swing.
TEST_F(GameWindowTest, TheHurleySwingsUpOutOfItsRestAtTheTap) {
  ASSERT_TRUE(
      FramesUntil([&] { return Ball() && !game::script_sliotar::getDelayActiveAfterInstantiation(); }, 240));
  Frames(5);
  const Picture rest = Grab();
  game::HurleyAnimationStatics::SetHasBeenRisen(true);  // as the tap raises it
  Frames(50);
  const Picture held = Grab();
  // The lower right quarter, where the hurley rests beside the ball.
  auto wood = [](glm::vec3 c) { return c.r > c.g + 0.04f && c.g > c.b + 0.08f && c.r > 0.4f; };
  const double before = rest.Share(0.6f, 0.05f, 1.0f, 0.5f, wood);
  const double after = held.Share(0.6f, 0.05f, 1.0f, 0.5f, wood);
  EXPECT_GT(before, 0.03) << "no hurley at rest";
  EXPECT_LT(after, 0.5 * before) << "the hurley did not leave its rest";
}

class FootballWindowTest : public GameWindowTest {
 protected:
  const char* sport() const override { return "F"; }
};

// The boot swings through where it stood when the swipe strikes the ball.
TEST_F(FootballWindowTest, TheBootKicksOutOfItsRestAtTheStrike) {
  ASSERT_TRUE(
      FramesUntil([&] { return Ball() && !game::script_sliotar::getDelayActiveAfterInstantiation(); }, 240));
  Frames(5);
  const Picture rest = Grab();
  game::BootAnimationStatics::SetHasBeenHit(true);  // as the swipe strikes the ball
  Frames(45);                                       // into the follow-through
  const Picture kicking = Grab();
  // The boot's navy sock in the lower right of the picture, where it rests.
  auto sock = [](glm::vec3 c) { return c.b > c.r + 0.1f && c.b > c.g + 0.05f && c.b < 0.6f; };
  const double before = rest.Share(0.55f, 0.0f, 0.9f, 0.25f, sock);
  const double after = kicking.Share(0.55f, 0.0f, 0.9f, 0.25f, sock);
  EXPECT_GT(before, 0.02) << "no boot at rest";
  EXPECT_LT(after, 0.5 * before) << "the boot did not move";
}

}  // namespace
