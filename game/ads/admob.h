#pragma once
// The banner at the bottom of the screen. Its routine puts a banner up 0.2 s after the component
// starts and keeps it up while "ShowAdBanner" reads "YES"; another component writing "NO" has it
// taken down and a fresh one put up within about 0.4 s. Its waits are game time, so a replacement
// waits while the time scale is 0. With adverts switched off it puts nothing up.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class admob : public ft::Component {
 public:
  std::string strBannerAndroid;  // the banner ad unit for the sport, chosen at start
  bool bannerView = false;       // a banner has been created and not yet destroyed

  static constexpr double kStep = 0.2;

  void Start() override;
  void OnDestroy() override;
  ft::Routine RequestBanner();

 private:
  void DestroyBanner();
};

}  // namespace game
