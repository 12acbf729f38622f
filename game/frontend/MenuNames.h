#pragma once
// Names of the menu scenes and of the objects the menu builders create; the components' wiring,
// the headless scripts and the tests find them by the same constants.
#include <string_view>

// The game scene's names, the main menu's and the mode buttons' (the pause panel's mode chooser
// uses the same) are there.
#include "game/core/SceneNames.h"

namespace game::names {

// Scenes.
inline constexpr std::string_view kSplashScene = "scene splash";  // the first scene of a windowed game
inline constexpr std::string_view kPolicyScene = "scene policy";
inline constexpr std::string_view kGameSelectScene = "scene game select";
inline constexpr std::string_view kLoadScene = "scene load";
inline constexpr std::string_view kProfileScene = "scene new county select";
inline constexpr std::string_view kStatisticsScene = "scene statistics select";
inline constexpr std::string_view kAchievementsScene = "scene achievements";
inline constexpr std::string_view kLeaderboardScene = "scene leaderboard master";
inline constexpr std::string_view kHeadToHeadGameOverScene = "scene head to head game over";
inline constexpr std::string_view kHeadToHeadLobbyScene = "scene head to head lobby";

// Objects every menu scene has.
inline constexpr std::string_view kMenuCanvas = "MenuCanvas";
inline constexpr std::string_view kMenuBackground = "MenuBackground";
inline constexpr std::string_view kMenuTitle = "MenuTitle";
inline constexpr std::string_view kNavigation = "Navigation";  // script_open_game_select_scene
inline constexpr std::string_view kClickSound = "ClickSound";
inline constexpr std::string_view kButtonBack = "ButtonBack";

// Policy.
inline constexpr std::string_view kTextPolicy = "TextPolicy";
inline constexpr std::string_view kButtonAccept = "ButtonAccept";
inline constexpr std::string_view kButtonReadPolicy = "ButtonReadPolicy";

// Main menu.
inline constexpr std::string_view kButtonPlay = "ButtonPlay";
inline constexpr std::string_view kButtonProfile = "ButtonProfile";
inline constexpr std::string_view kButtonStatistics = "ButtonStatistics";
inline constexpr std::string_view kButtonAchievements = "ButtonAchievements";
inline constexpr std::string_view kButtonLeaderboard = "ButtonLeaderboard";
inline constexpr std::string_view kButtonSettings = "ButtonSettings";
inline constexpr std::string_view kTextPlayerName = "TextPlayerName";

// The settings panel of the main menu.
inline constexpr std::string_view kPanelSettings = "PanelSettings";
inline constexpr std::string_view kButtonLeftHanded = "ButtonLeftHanded";
inline constexpr std::string_view kButtonVolumeDown = "ButtonVolumeDown";
inline constexpr std::string_view kButtonVolumeUp = "ButtonVolumeUp";
inline constexpr std::string_view kTextVolume = "TextVolume";
inline constexpr std::string_view kButtonPolicyPage = "ButtonPolicyPage";
inline constexpr std::string_view kButtonTwitter = "ButtonTwitter";
inline constexpr std::string_view kButtonFacebook = "ButtonFacebook";
inline constexpr std::string_view kButtonOtherGame = "ButtonOtherGame";
inline constexpr std::string_view kButtonCloseSettings = "ButtonCloseSettings";

// Game select (the four game modes' buttons are named in SceneNames.h).
inline constexpr std::string_view kButtonHurling = "ButtonHurling";
inline constexpr std::string_view kButtonFootball = "ButtonFootball";
inline constexpr std::string_view kButtonTraining = "ButtonTraining";
inline constexpr std::string_view kButtonHeadToHead = "ButtonHeadToHead";

// Head-to-head lobby.
inline constexpr std::string_view kTextPlayer1 = "TextPlayer1";
inline constexpr std::string_view kTextPlayer2 = "TextPlayer2";
inline constexpr std::string_view kTextCounty1 = "TextCounty1";
inline constexpr std::string_view kTextCounty2 = "TextCounty2";
inline constexpr std::string_view kTextLobbyStatus = "TextLobbyStatus";
inline constexpr std::string_view kButtonCancel = "ButtonCancel";
inline constexpr std::string_view kButtonRecordedMatch = "ButtonRecordedMatch";
// Head-to-head result.
inline constexpr std::string_view kTextVerdict = "TextVerdict";
inline constexpr std::string_view kTextOwnName = "TextOwnName";
inline constexpr std::string_view kTextOwnCounty = "TextOwnCounty";
inline constexpr std::string_view kTextOwnScore = "TextOwnScore";
inline constexpr std::string_view kTextOpponentName = "TextOpponentName";
inline constexpr std::string_view kTextOpponentCounty = "TextOpponentCounty";
inline constexpr std::string_view kTextOpponentScore = "TextOpponentScore";
inline constexpr std::string_view kTextRecordedMatch = "TextRecordedMatch";
// (its buttons are the game-over panel's kButtonMainMenu and kButtonPlayAgain, SceneNames.h)

// Loading.
inline constexpr std::string_view kTextLoading = "TextLoading";

// Profile.
inline constexpr std::string_view kInputName = "InputName";
inline constexpr std::string_view kTextNameProblem = "TextNameProblem";
inline constexpr std::string_view kButtonSave = "ButtonSave";
inline constexpr std::string_view kCountyStrip = "CountyStrip";
inline constexpr std::string_view kTextCountyName = "TextCountyName";
// County rows are "County_" + the county id ("County_kerry"); the previews
// "obj_<id>_jersey_image" and "obj_<id>_map_image".
inline constexpr std::string_view kCountyRowPrefix = "County_";

// Statistics.
inline constexpr std::string_view kTextStatsHeader = "TextStatsHeader";
inline constexpr std::string_view kTextStatsMain = "TextStatsMain";
inline constexpr std::string_view kButtonStatsMainGame = "ButtonStatsMainGame";
inline constexpr std::string_view kButtonStatsTimedGame = "ButtonStatsTimedGame";
inline constexpr std::string_view kButtonStatsSuddenDeath = "ButtonStatsSuddenDeath";
inline constexpr std::string_view kButtonStatsLongRange = "ButtonStatsLongRange";

// Achievements.
inline constexpr std::string_view kAchievementBar = "AchievementBar";
inline constexpr std::string_view kTextAchievement = "TextAchievement";
inline constexpr std::string_view kTextAchievementCount = "TextAchievementCount";
// Stars "Star1" .. "Star4".
inline constexpr std::string_view kStarPrefix = "Star";

}  // namespace game::names
