/*
 * Checks that the static Prefs calls act on whichever store was bound last, and that a call with
 * none bound dies in debug builds. The binding is shared by the whole process, so each test sets
 * it before use.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

namespace ft {
namespace {

TEST(Prefs, CallsGoToTheBoundStore) {
  PrefStore first, second;
  Prefs::Bind(&first);
  Prefs::SetString("selectedGameMode", "main_game");
  Prefs::SetInt("CountyInt", 31);
  Prefs::SetFloat("wind", -2.5f);
  EXPECT_EQ(&Prefs::Store(), &first);
  EXPECT_EQ(first.GetString("selectedGameMode"), "main_game");
  EXPECT_EQ(Prefs::GetInt("CountyInt"), 31);
  EXPECT_EQ(Prefs::GetFloat("wind"), -2.5f);
  EXPECT_EQ(Prefs::GetString("UserName1", "Player1"), "Player1");
  EXPECT_TRUE(Prefs::HasKey("wind"));

  Prefs::Bind(&second);
  EXPECT_FALSE(Prefs::HasKey("wind"));
  EXPECT_EQ(Prefs::GetInt("CountyInt", 4), 4);
  // Both stores are locals, so the binding is cleared before they are destroyed.
  Prefs::Bind(nullptr);
}

TEST(PrefsDeathTest, UnboundUseAssertsInDebug) {
  Prefs::Bind(nullptr);
  EXPECT_DEBUG_DEATH(Prefs::SetInt("lives", 3), "bound");
}

}  // namespace
}  // namespace ft
