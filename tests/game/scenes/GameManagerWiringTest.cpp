// The game manager as wired into the game scene: the panels it opens and the buttons that answer
// them, the labels it writes for each mode, and the objects it switches per sport.
#include <string>

#include "GameSceneFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/script_game_manager.h"

namespace scene_test {
namespace {

namespace names = game::names;
using ft::Prefs;

// Nothing here checks for null, so call this only once Load has brought in a scene that holds the
// manager.
game::script_game_manager* Manager(ft::Scene& scene) {
  return scene.Find(names::kGameManager)->GetComponent<game::script_game_manager>();
}

// Each case starts from a fresh sudden-death game, takes its one life and answers the offer with
// one of the two buttons. The checks come in three steps: while the game is frozen, straight after
// the press, and half a second later once the answer has worked through.
TEST_F(GameSceneTest, OfferPanelButtonsAnswerTheOfferAndUnfreezeTheGame) {
  struct Case {
    std::string_view button;
    int lives;
    bool gameOver;
  };
  // Accepting must leave 1 life and play going on, while declining must leave 0 lives and the
  // game-over panel up.
  for (const Case& c : {Case{names::kButtonAdAccept, 1, false}, Case{names::kButtonAdDecline, 0, true}}) {
    SCOPED_TRACE(std::string(c.button));
    Load("H", "sudden_death");
    game::script_game_manager* gm = Manager(h->scene());
    // The coroutine is started directly, so no ball has to be played and missed to reach the
    // offer.
    gm->StartCoroutine(gm->LoseLife());  // the last life of sudden death
    // A time scale of 0 is the sign that the offer has frozen the game. The panel checks below
    // hold only in that state, so the test stops here if it is not reached within 3 seconds.
    ASSERT_TRUE(h->RunUntil([] { return ft::Time::timeScale() == 0.0f; }, 3.0));
    EXPECT_TRUE(Find(names::kPanelAds)->activeSelf());
    EXPECT_EQ(h->LabelText(std::string(names::kTextAdPanel)), "Watch video ad for one more ");
    EXPECT_EQ(h->LabelText(std::string(names::kTextAdPanelQuestionMark)), "?");
    EXPECT_FALSE(Find(names::kButtonPause)->activeSelf());
    ASSERT_TRUE(h->PressButton(std::string(c.button)));
    EXPECT_EQ(ft::Time::timeScale(), 1.0f);
    // Only the time scale has to change at once. The panel, the lives and the pause button are
    // given half a second to follow.
    h->Seconds(0.5);
    EXPECT_FALSE(Find(names::kPanelAds)->activeSelf());
    EXPECT_EQ(game::GameManagerStatics::lives, c.lives);
    EXPECT_EQ(Find(names::kPanelGameOver)->activeSelf(), c.gameOver);
    EXPECT_EQ(Find(names::kButtonPause)->activeSelf(), !c.gameOver);
    if (c.gameOver) {
      // The buttons are read only after this further wait, because the panel can be showing before
      // they can be used.
      h->Seconds(1.1);
      // With no score the second game-over button stays unusable.
      EXPECT_TRUE(Find(names::kButtonPlayAgain)->GetComponent<ft::Button>()->interactable);
      EXPECT_FALSE(Find(names::kButtonPostScore)->GetComponent<ft::Button>()->interactable);
      EXPECT_TRUE(Find(names::kButtonMainMenu)->GetComponent<ft::Button>()->interactable);
    } else {
      EXPECT_EQ(Prefs::GetString(game::keys::kExtraLifeRequested), "Already Used");
    }
  }
}

// All four cases run in one harness. That works because Load writes the sport, the mode and the
// long-range flag every time, so no case inherits a setting from the one before.
TEST_F(GameSceneTest, ModeLabelsLifeIconsAndSportObjectsFollowTheGame) {
  struct Case {
    std::string_view sport, mode, longRange;
    bool icons, sd, timed;
    std::string_view longRangeLabel;
  };
  const Case cases[] = {
      {"H", "main_game", "no", true, false, false, ""},
      {"F", "main_game", "yes", true, false, false, "LONG RANGE"},
      {"H", "sudden_death", "no", false, true, false, ""},
      {"F", "timed_game", "no", false, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sport) + " " + std::string(c.mode));
    Load(c.sport, c.mode, c.longRange);
    // activeSelf reads the object's own switch, so these checks do not depend on whether a parent
    // is shown.
    for (std::string_view icon : names::kSliotarImages) EXPECT_EQ(Find(icon)->activeSelf(), c.icons) << icon;
    EXPECT_EQ(Find(names::kTextSD)->activeSelf(), c.sd);
    EXPECT_EQ(Find(names::kTextTimed)->activeSelf(), c.timed);
    EXPECT_EQ(h->LabelText(std::string(names::kTextLongRange)), c.longRangeLabel);
    // Each sport has its own goalkeeper and striking object. Both pairs are checked each time, so
    // a switch that turns one on without turning the other off is caught.
    const bool hurling = c.sport == "H";
    EXPECT_EQ(Find(names::kGoalkeeperHurling)->activeSelf(), hurling);
    EXPECT_EQ(Find(names::kGoalkeeperFootball)->activeSelf(), !hurling);
    EXPECT_EQ(Find(names::kHurley)->activeSelf(), hurling);
    EXPECT_EQ(Find(names::kBoot)->activeSelf(), !hurling);
    EXPECT_FALSE(Find(names::kPanelAds)->activeSelf());
    EXPECT_FALSE(Find(names::kPanelGameOver)->activeSelf());
  }
}

}  // namespace
}  // namespace scene_test
