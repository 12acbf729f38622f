/*
 * Supplies the built-in advert texts and colours, and installs a provider built from them as the
 * one the adverts platform uses.
 */
#include "game/ads/HouseAdverts.h"

namespace game::ads {

std::vector<ft::HouseAdvert> HouseAdverts() {
  // Entries are positional: three texts, then two groups of four floats, so a new advert must keep
  // that order.
  return {
      {"HEAD-TO-HEAD",
       "Take on a player from another county: the same 60 seconds on the clock, the higher score wins.",
       "PLAY HEAD-TO-HEAD FROM GAME SELECT",
       {0.05f, 0.30f, 0.16f, 1.0f},
       {1.0f, 0.80f, 0.15f, 1.0f}},
      {"TRAINING",
       "Learn the meter, the wind and the keeper one step at a time, then practise freely.",
       "START TRAINING FROM GAME SELECT",
       {0.06f, 0.14f, 0.36f, 1.0f},
       {0.45f, 0.80f, 1.0f, 1.0f}},
      {"BEAT THE CLOCK",
       "Sixty seconds, every score counts, and an EXTRA TIME! mark buys you more.",
       "TRY THE TIMED GAME",
       {0.40f, 0.06f, 0.10f, 1.0f},
       {1.0f, 0.93f, 0.85f, 1.0f}},
      {"LEADERBOARDS",
       "Post your best score and see where your county stands today, this week and of all time.",
       "POST YOUR SCORE AFTER A GAME",
       {0.26f, 0.10f, 0.36f, 1.0f},
       {1.0f, 0.60f, 0.20f, 1.0f}},
  };
}

void InstallHouseAdverts() {
  // Static because the platform is handed its address, which must stay valid after this call; a
  // repeated call installs the same object again.
  static ft::HouseAdsProvider house(HouseAdverts());
  ft::AdsPlatform::Install(&house);
}

}  // namespace game::ads
