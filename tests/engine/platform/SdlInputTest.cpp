// Mouse, finger and key events pushed into the window's event queue reach the game with the same
// touch phases the scripted backend gives (Began, Moved, Stationary, Ended, then nothing).
#include <SDL.h>

#include "MouseEvents.h"

#include "WindowFixture.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace {

// Keeps what Input showed in every frame update.
struct Recorder : ft::Component {
  // One entry per frame, so the outer index is the frame number counted from the last clear and
  // the inner vector holds that frame's touches.
  std::vector<std::vector<ft::Touch>> touches;
  std::vector<bool> rDown, rHeld, rUp;
  std::vector<std::string> text;
  // Appends to every vector once per frame, so the same index in each of them means the same
  // frame. A frame without input still adds an entry, which lets the tests check that nothing
  // happened.
  void Update() override {
    touches.push_back(ft::Input::touches());
    rDown.push_back(ft::Input::GetKeyDown(ft::KeyCode::R));
    rHeld.push_back(ft::Input::GetKey(ft::KeyCode::R));
    rUp.push_back(ft::Input::GetKeyUp(ft::KeyCode::R));
    text.push_back(ft::Input::inputString());
  }
};

// Pushes synthetic SDL events into the real queue, runs frames, then reads back what a component
// in the scene saw through Input.
class SdlInputTest : public WindowFixture {
 protected:
  // The recorder has to live through one frame before its lists are cleared. After that, index 0
  // is the first frame a test runs itself.
  void SetUp() override {
    WindowFixture::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check the
    // code below would go on to use the engine.
    if (IsSkipped()) return;
    LoadScene("input recorder", [](ft::Scene& s) { s.CreateObject("Recorder")->AddComponent<Recorder>(); });
    Frames(1);
    rec_ = engine_->scene().FindObjectOfType<Recorder>();
    rec_->touches.clear();
    rec_->text.clear();
    rec_->rDown.clear();
    rec_->rHeld.clear();
    rec_->rUp.clear();
  }
  // Takes the event by value so that it can stamp the time without touching the caller's copy,
  // which one test reuses. SDL_PushEvent returns 1 when queued, 0 when filtered out and a negative
  // value on error, so only 1 passes.
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // Coordinates are window pixels with y counted down from the top, while the game's touch
  // positions count up from the bottom.
  void Mouse(Uint32 type, int x, int y) {
    Push(testing_mouse::MouseEvent(type, x, y, window_->window().id()));
  }

  // Positions are fractions of the window with y down. In the 540 x 960 window, (0.25, 0.75)
  // becomes x = 0.25 x 540 = 135 and y = (1 - 0.75) x 960 = 240.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    Push(e);
  }
  // Only the key code is filled in, not the scan code, so these tests depend on keys being looked
  // up by key code.
  void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window_->window().id();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    Push(e);
  }

  Recorder* rec_ = nullptr;
};

TEST_F(SdlInputTest, MousePressDragHoldReleaseGivesTheScriptedPhases) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 800);
  Frames(1);
  Mouse(SDL_MOUSEMOTION, 110, 600);
  Frames(1);
  Frames(1);  // held still
  Mouse(SDL_MOUSEBUTTONUP, 110, 600);
  Frames(2);

  const auto& t = rec_->touches;
  ASSERT_EQ(t.size(), 5u);
  ASSERT_EQ(t[0].size(), 1u);
  EXPECT_EQ(t[0][0].phase, ft::TouchPhase::Began);
  EXPECT_EQ(t[0][0].fingerId, 0);
  EXPECT_EQ(t[0][0].position, glm::vec2(100, 960 - 800));  // origin bottom left
  ASSERT_EQ(t[1].size(), 1u);
  EXPECT_EQ(t[1][0].phase, ft::TouchPhase::Moved);
  EXPECT_EQ(t[1][0].position, glm::vec2(110, 360));
  // In the game's upward y the pointer went from 960 - 800 = 160 to 960 - 600 = 360, hence +200
  // for a drag up the screen.
  EXPECT_EQ(t[1][0].deltaPosition, glm::vec2(10, 200));
  ASSERT_EQ(t[2].size(), 1u);
  EXPECT_EQ(t[2][0].phase, ft::TouchPhase::Stationary);
  EXPECT_EQ(t[2][0].deltaPosition, glm::vec2(0));
  ASSERT_EQ(t[3].size(), 1u);
  EXPECT_EQ(t[3][0].phase, ft::TouchPhase::Ended);
  EXPECT_TRUE(t[4].empty());
}

TEST_F(SdlInputTest, AClickBetweenTwoFramesStillShowsBeganThenEnded) {
  // Both events are queued before any frame runs. The release must be held back to the next frame,
  // or the game would never see the press.
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  Mouse(SDL_MOUSEBUTTONUP, 270, 480);
  Frames(3);
  const auto& t = rec_->touches;
  ASSERT_EQ(t.size(), 3u);
  ASSERT_EQ(t[0].size(), 1u);
  EXPECT_EQ(t[0][0].phase, ft::TouchPhase::Began);
  ASSERT_EQ(t[1].size(), 1u);
  EXPECT_EQ(t[1][0].phase, ft::TouchPhase::Ended);
  EXPECT_TRUE(t[2].empty());
}

TEST_F(SdlInputTest, EveryFingerOfATouchScreenIsItsOwnTouch) {
  // SDL's finger ids are arbitrary large numbers; the game sees small ones given in order of
  // touching, here 7001 as 0 and 9002 as 1.
  Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.75f);
  Finger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f);
  Frames(1);
  Finger(SDL_FINGERMOTION, 9002, 0.5f, 0.25f);
  Finger(SDL_FINGERUP, 7001, 0.25f, 0.75f);
  Frames(1);
  Frames(1);

  const auto& t = rec_->touches;
  ASSERT_EQ(t.size(), 3u);
  ASSERT_EQ(t[0].size(), 2u);
  EXPECT_EQ(t[0][0].fingerId, 0);
  EXPECT_EQ(t[0][0].position, glm::vec2(135, 240));
  EXPECT_EQ(t[0][1].fingerId, 1);
  EXPECT_EQ(t[0][1].phase, ft::TouchPhase::Began);
  ASSERT_EQ(t[1].size(), 2u);
  EXPECT_EQ(t[1][0].phase, ft::TouchPhase::Ended);
  EXPECT_EQ(t[1][1].phase, ft::TouchPhase::Moved);
  EXPECT_EQ(t[1][1].position, glm::vec2(270, 720));
  ASSERT_EQ(t[2].size(), 1u);
  // The remaining finger moves to the front of the list but keeps its id 1, so a touch must be
  // followed by fingerId and not by its index.
  EXPECT_EQ(t[2][0].fingerId, 1);
  EXPECT_EQ(t[2][0].phase, ft::TouchPhase::Stationary);
}

TEST_F(SdlInputTest, AMouseClickDoesNotTakeOverAFingerOnTheScreen) {
  Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.75f);
  Frames(1);
  // The mouse is at x = 500 and the finger at x = 135, so the x checked below tells which of the
  // two produced the touch.
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 100);
  Mouse(SDL_MOUSEMOTION, 500, 50);
  Frames(1);
  Mouse(SDL_MOUSEBUTTONUP, 500, 50);
  Finger(SDL_FINGERMOTION, 7001, 0.25f, 0.5f);
  Frames(1);
  const auto& t = rec_->touches;
  ASSERT_EQ(t.size(), 3u);
  for (size_t f = 0; f < t.size(); ++f) {
    ASSERT_EQ(t[f].size(), 1u) << f;
    EXPECT_EQ(t[f][0].fingerId, 0);
    EXPECT_EQ(t[f][0].position.x, 135.0f) << f;  // the finger's, never the mouse's
  }
  EXPECT_EQ(t[1][0].phase, ft::TouchPhase::Stationary);
  EXPECT_EQ(t[2][0].phase, ft::TouchPhase::Moved);
  EXPECT_EQ(t[2][0].position, glm::vec2(135, 480));
}

TEST_F(SdlInputTest, KeysReadDownHeldUpAndAQuickTapIsHeldForOneFrame) {
  Key(SDL_KEYDOWN, SDLK_r);
  Frames(1);
  Frames(1);
  Key(SDL_KEYUP, SDLK_r);
  Frames(1);
  // Down and up arrive before the same frame: index 3 reads as down and held, and the up shows
  // only at index 4.
  Key(SDL_KEYDOWN, SDLK_r);
  Key(SDL_KEYUP, SDLK_r);
  Frames(2);
  EXPECT_EQ(rec_->rDown, (std::vector<bool>{true, false, false, true, false}));
  EXPECT_EQ(rec_->rHeld, (std::vector<bool>{true, true, false, true, false}));
  EXPECT_EQ(rec_->rUp, (std::vector<bool>{false, false, true, false, true}));
}

TEST_F(SdlInputTest, LosingTheFocusCancelsTheTouchAndReleasesHeldKeys) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Key(SDL_KEYDOWN, SDLK_r);
  Frames(1);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window_->window().id();
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  // The first of these frames reports the cancelled touch and the key's release, though no button
  // or key event came; the second shows that both are gone.
  Frames(2);
  const auto& t = rec_->touches;
  ASSERT_EQ(t.size(), 3u);
  ASSERT_EQ(t[1].size(), 1u);
  EXPECT_EQ(t[1][0].phase, ft::TouchPhase::Canceled);
  EXPECT_TRUE(t[2].empty());
  EXPECT_EQ(rec_->rHeld, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(rec_->rUp, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(ft::Application::isFocused);
  // The button's release, arriving later, is not a new touch.
  Mouse(SDL_MOUSEBUTTONUP, 100, 100);
  // Reuses the event from above with only its kind changed. It is queued behind the stray release,
  // so one frame handles both in that order.
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(e);
  Frames(1);
  EXPECT_TRUE(rec_->touches.back().empty());
  EXPECT_TRUE(ft::Application::isFocused);
}

// Needs no window, since the mapping is a static function. Two SDL keys may share one game key, as
// Escape and the back key do, and a key without a mapping gives None.
TEST(SdlKeyMap, GameKeysMapAndOthersAreNone) {
  const std::pair<SDL_Keycode, ft::KeyCode> cases[] = {
      {SDLK_r, ft::KeyCode::R},           {SDLK_s, ft::KeyCode::S},
      {SDLK_a, ft::KeyCode::A},           {SDLK_z, ft::KeyCode::Z},
      {SDLK_0, ft::KeyCode::Alpha0},      {SDLK_9, ft::KeyCode::Alpha9},
      {SDLK_ESCAPE, ft::KeyCode::Escape}, {SDLK_AC_BACK, ft::KeyCode::Escape},
      {SDLK_RETURN, ft::KeyCode::Return}, {SDLK_BACKSPACE, ft::KeyCode::Backspace},
      {SDLK_F5, ft::KeyCode::None},       {SDLK_LSHIFT, ft::KeyCode::None},
  };
  for (auto [sdl, key] : cases) EXPECT_EQ(ft::SdlInput::KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(SdlInputTest, TypedTextArrivesOnlyWhileTextIsWanted) {
  // SDL's text event holds a small fixed array, so SDL_strlcpy cuts longer text and always ends it
  // with a null. Keep each piece short.
  auto typeText = [&](const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window_->window().id();
    SDL_strlcpy(e.text.text, s, sizeof(e.text.text));
    Push(e);
  };
  // SDL's own text input (the IME, a screen keyboard) is on only while the game wants text.
  EXPECT_FALSE(SDL_IsTextInputActive());
  // Typed while text is not wanted: it must be dropped, not kept until text input is switched on,
  // so the first frame's string is empty.
  typeText("x");
  Frames(1);
  window_->input().WantTextInput(true);
  EXPECT_TRUE(SDL_IsTextInputActive());
  // Two events before one frame are joined in order into a single string, and the frame after it
  // starts empty again.
  typeText("Cor");
  typeText("k\xC3\xA9");  // UTF-8 passes through
  Frames(1);
  Frames(1);
  window_->input().WantTextInput(false);
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_EQ(rec_->text, (std::vector<std::string>{"", "Cork\xC3\xA9", ""}));
}

}  // namespace
