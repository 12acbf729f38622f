#pragma once
// Names and tags of the game scene's objects. The scene builder creates every object under these
// names; the components' wiring, the visual dressing and the tests find them by the same constants.
// World frame: x along the goal line (+x to the right seen from the pitch), y up, the pitch at
// negative z, the posts at x = 0 and x = -6.5, the crossbar at y = 2.4.
#include <array>
#include <string_view>

namespace game::names {

// Scenes.
inline constexpr std::string_view kGameScene = "game scene";
inline constexpr std::string_view kMainMenuScene = "scene main menu";

// Tags.
namespace tags {
inline constexpr std::string_view kMainCamera = "MainCamera";
inline constexpr std::string_view kSliotar = "sliotar";              // every placed ball
inline constexpr std::string_view kBonusTag = "bonusTag";            // every bonus mark
inline constexpr std::string_view kPuck = "puck";                    // hurling strike sound
inline constexpr std::string_view kKick = "kick";                    // football strike sound
inline constexpr std::string_view kClothCollider = "clothcollider";  // the collider that pushes the net
}  // namespace tags

// Camera and scene-wide objects.
inline constexpr std::string_view kMainCamera = "Main Camera";
inline constexpr std::string_view kGameManager = "game_manager";  // script_game_manager + its audio source
inline constexpr std::string_view kPlayer = "player";             // script_Player, the shot-taker
inline constexpr std::string_view kTrainingSequencer = "training_sequencer";  // the tutorial's steps
inline constexpr std::string_view kPuckSound = "puck_sound";                  // audio source tagged "puck"
inline constexpr std::string_view kKickSound = "kick_sound";                  // audio source tagged "kick"
inline constexpr std::string_view kPauseFlow = "pause_flow";  // pause, restart, quit and back-key components
inline constexpr std::string_view kAdverts = "adverts";       // the advert components of a scene

// Pitch and goal.
inline constexpr std::string_view kPitch = "plane_pitch";     // the ground; carries the pitch plane component
inline constexpr std::string_view kGoalPosts = "goal_posts";  // root at the goal's centre on the line
inline constexpr std::string_view kPostLeft = "post_left";    // x = -6.5
inline constexpr std::string_view kPostRight = "post_right";  // x = 0
inline constexpr std::string_view kCrossbar = "crossbar";     // y = 2.4
// Trigger volumes around the woodwork carrying script_post and the post sound.
inline constexpr std::string_view kPostLeftTrigger = "post_left_trigger";
inline constexpr std::string_view kPostRightTrigger = "post_right_trigger";
inline constexpr std::string_view kCrossbarTrigger = "crossbar_trigger";
inline constexpr std::string_view kGoalNet = "goal_net";
inline constexpr std::string_view kClothCollider = "cloth_collider";    // tagged "clothcollider"
inline constexpr std::string_view kUniversalPlane = "universal_plane";  // the scoring plane on the goal line
inline constexpr std::string_view kTimeLimit = "time_limit";            // the time-limit volume

// Officials and strike rigs.
inline constexpr std::string_view kGoalkeeper = "goalkeeper";  // parent of both keepers; faces each ball
inline constexpr std::string_view kGoalkeeperHurling = "goalkeeper_hurling";
inline constexpr std::string_view kGoalkeeperFootball = "goalkeeper_football";
inline constexpr std::string_view kBoxGoalkeeper = "box_goalkeeper";
inline constexpr std::string_view kBoxGoalkeeperFootball = "box_goalkeeper_football";
inline constexpr std::string_view kBoxHurley = "box_hurley";  // the hurling keeper's hurley
inline constexpr std::string_view kBoxLeftHand = "box_left_hand";
inline constexpr std::string_view kBoxRightHand = "box_right_hand";
inline constexpr std::string_view kSliotarLocation = "sliotar_location";  // marker in the goal's frame
inline constexpr std::string_view kSliotarLocationFrame = "sliotar_location_frame";  // the marker's parent
inline constexpr std::string_view kCountyFlag = "county_flag";  // the mast of the cloth flag
inline constexpr std::string_view kUmpireLeft = "umpire_left";
inline constexpr std::string_view kUmpireRight = "umpire_right";
inline constexpr std::string_view kHurley = "hurley";  // the shot-taker's hurley rig (hurling)
inline constexpr std::string_view kBoot = "boot";      // the shot-taker's boot rig (football)
inline constexpr std::string_view kPenaltyLookAt = "penalty_look_at";

// Templates ("prefabs") and the objects they build.
inline constexpr std::string_view kSliotar = "sliotar";           // ball template root
inline constexpr std::string_view kSliotarSpin = "sliotar_spin";  // child with the "rotate_sliotar" clip
inline constexpr std::string_view kSliotarVisual1 = "sliotar_visual_1";  // hurling ball
inline constexpr std::string_view kSliotarVisual2 = "sliotar_visual_2";  // hurling ball's seam band
inline constexpr std::string_view kFootballVisual = "football_visual";   // football
inline constexpr std::string_view kRotateSliotarClip = "rotate_sliotar";
inline constexpr std::string_view kBonusMark = "bonus_mark";  // bonus-mark template root
inline constexpr std::string_view kBonusMarkFace =
    "bonus_mark_face";  // its disc, wearing the bonus's material
inline constexpr std::string_view kBonusMarkHitClip = "bonus_mark_hit";
inline constexpr std::string_view kTrainingPointArea = "training_point_area";  // target above the bar
inline constexpr std::string_view kTrainingGoalArea = "training_goal_area";    // target inside the goal
inline constexpr std::string_view kTrainingBalls = "training_balls";  // the balls waiting beside the spot

// Interface: one canvas for the play read-outs and the panels.
inline constexpr std::string_view kCanvas = "Canvas";
inline constexpr std::string_view kTextInfo = "TextInfo";            // the verdict in mid-screen
inline constexpr std::string_view kTextDist = "TextDist";            // "DIST: 30m"
inline constexpr std::string_view kTextScore = "TextScore";          // "SCORE\n0-0 (0)"
inline constexpr std::string_view kTextBestScore = "TextBestScore";  // "BEST\n..."
inline constexpr std::string_view kTextUserName = "TextUserName";
inline constexpr std::string_view kTextSD = "TextSD";              // mode label
inline constexpr std::string_view kTextTimed = "TextTimed";        // match clock display
inline constexpr std::string_view kTextOpponent = "TextOpponent";  // head-to-head: the opponent's score
inline constexpr std::string_view kButtonLeaveMatch =
    "ButtonLeaveMatch";                                              // back to the menu from a lost match
inline constexpr std::string_view kTextLongRange = "TextLongRange";  // "LONG RANGE"
inline constexpr std::string_view kTextTopScore = "TextTopScore";    // "Top 5 Today!"
inline constexpr std::string_view kTopScoreBackground = "TopScoreBackground";
inline constexpr std::string_view kAchievementBackground = "AchievementBackground";
inline constexpr std::string_view kPanelWind = "PanelWind";  // the wind read-outs
inline constexpr std::string_view kTextWindSpeed = "TextWindSpeed";
inline constexpr std::string_view kImageWindDirection = "ImageWindDirection";
inline constexpr std::string_view kSliderMeter = "SliderMeter";          // the shot-height meter
inline constexpr std::string_view kSliderMeterFill = "SliderMeterFill";  // its level, over the track
inline constexpr std::string_view kSliotarImage1 = "SliotarImage1";      // life icons
inline constexpr std::string_view kSliotarImage2 = "SliotarImage2";
inline constexpr std::string_view kSliotarImage3 = "SliotarImage3";
inline constexpr std::array<std::string_view, 3> kSliotarImages = {kSliotarImage1, kSliotarImage2,
                                                                   kSliotarImage3};
inline constexpr std::string_view kButtonPause = "ButtonPause";
inline constexpr std::string_view kTextBonus = "TextBonus";        // the bonus won, e.g. "NO WIND!"
inline constexpr std::string_view kTextTraining = "TextTraining";  // the training tutorial's message

// The rewarded-advert offer panel.
inline constexpr std::string_view kPanelAds = "PanelAds";
inline constexpr std::string_view kTextAdPanel = "TextAdPanel";  // "Watch video ad for one more "
inline constexpr std::string_view kTextAdPanelQuestionMark = "TextAdPanelQuestionMark";  // "?"
inline constexpr std::string_view kAdPanelSliotarImage = "AdPanelSliotarImage";
inline constexpr std::string_view kButtonAdAccept = "ButtonAdAccept";
inline constexpr std::string_view kButtonAdDecline = "ButtonAdDecline";

// The game-over panel; its second button needs a score.
inline constexpr std::string_view kPanelGameOver = "PanelGameOver";
inline constexpr std::string_view kTextGameOver = "TextGameOver";
inline constexpr std::string_view kButtonPlayAgain = "ButtonPlayAgain";
inline constexpr std::string_view kButtonPostScore = "ButtonPostScore";
inline constexpr std::string_view kButtonMainMenu = "ButtonMainMenu";
inline constexpr std::array<std::string_view, 3> kGameOverButtons = {kButtonPlayAgain, kButtonPostScore,
                                                                     kButtonMainMenu};

// The clock's ring round the clock label, drawn by its own overlay camera.
inline constexpr std::string_view kClockRingCamera = "clock_ring_camera";
inline constexpr std::string_view kMatchClock = "match_clock";  // the clock's component, always active
inline constexpr std::string_view kClockRing = "clock_ring";    // placement and the pulse clip
inline constexpr std::string_view kClockRingTrack = "clock_ring_track";
inline constexpr std::string_view kClockRingFill = "clock_ring_fill";  // carries CiclularProgress

// The pause menu (opened by the pause button) and the mode chooser of play-again.
inline constexpr std::string_view kPanelPause = "PanelPause";
inline constexpr std::string_view kButtonContinue = "ButtonContinue";
inline constexpr std::string_view kButtonRestart = "ButtonRestart";
inline constexpr std::string_view kButtonQuit = "ButtonQuit";
inline constexpr std::string_view kButtonMute = "ButtonMute";
inline constexpr std::string_view kPanelChooseMode = "PanelChooseMode";
inline constexpr std::string_view kButtonMainGame = "ButtonMainGame";
inline constexpr std::string_view kButtonTimedGame = "ButtonTimedGame";
inline constexpr std::string_view kButtonSuddenDeath = "ButtonSuddenDeath";
inline constexpr std::string_view kButtonLongRange = "ButtonLongRange";

// The back key's pause panel, on a canvas of its own over the game's.
inline constexpr std::string_view kBackKeyCanvas = "BackKeyCanvas";
inline constexpr std::string_view kButtonBackContinue = "ButtonBackContinue";
inline constexpr std::string_view kButtonBackQuit = "ButtonBackQuit";

}  // namespace game::names
