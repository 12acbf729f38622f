// The main menu's settings panel: left-handed layout and volume kept in the store, and the outside
// pages opened only when their addresses are web addresses.
#include <string>

#include "MenuFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/device/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Settings.h"

namespace menu_test {
namespace {

TEST_F(MenuTest, SettingsKeepLeftHandednessAndVolume) {
  Load("scene main menu");
  EXPECT_FALSE(h->PressButton("ButtonLeftHanded"));  // the panel is closed
  Run("button ButtonSettings\nwait 1f\n");
  EXPECT_EQ(h->LabelText("TextVolume"), "SOUND 100%");
  Run("button ButtonLeftHanded\nbutton ButtonVolumeDown\nbutton ButtonVolumeDown\nwait 1f\n");
  EXPECT_EQ(Text("left handed"), "YES");
  EXPECT_FLOAT_EQ(ft::Prefs::GetFloat("sound volume"), 0.8f);
  EXPECT_FLOAT_EQ(ft::AudioListener::volume(), 0.8f);
  EXPECT_EQ(h->LabelText("TextVolume"), "SOUND 80%");
  // The volume stops at silence and at full.
  for (int i = 0; i < 12; ++i) Run("button ButtonVolumeDown\n");
  EXPECT_FLOAT_EQ(ft::Prefs::GetFloat("sound volume"), 0.0f);
  for (int i = 0; i < 12; ++i) Run("button ButtonVolumeUp\n");
  EXPECT_FLOAT_EQ(ft::Prefs::GetFloat("sound volume"), 1.0f);
  Run("button ButtonLeftHanded\nbutton ButtonCloseSettings\nwait 1f\n");
  EXPECT_EQ(Text("left handed"), "NO");
  EXPECT_FALSE(h->PressButton("ButtonVolumeUp"));
}

TEST_F(MenuTest, SettingsOpenTheOutsidePagesButOnlyWebAddresses) {
  ft::Settings::Set("pages.policy", "https://policy.example.org/p");
  ft::Settings::Set("pages.twitter", "javascript:alert(1)");
  ft::Settings::Set("pages.footballGame", "https://store.example.org/football");
  ft::Prefs::SetString("HurlingOrFootball", "H");
  Load("scene main menu");
  Run("button ButtonSettings\nbutton ButtonPolicyPage\nbutton ButtonTwitter\nbutton ButtonOtherGame\n");
  const std::vector<std::string> opened = {"https://policy.example.org/p",
                                           "https://store.example.org/football"};
  EXPECT_EQ(ft::Application::openedUrls(), opened);
}

}  // namespace
}  // namespace menu_test
