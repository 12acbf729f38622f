#pragma once
// The rewarded advert behind the offer panel's accept button. Its start hook loads one rewarded
// advert (never reloaded in the same scene visit). Accepting closes the panel, answers "YES" (the
// game manager then grants the extra life, the match clock its 15 seconds) and shows the advert if
// one is loaded and showable: the reward never depends on the advert.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace ft {
class Text;
}

namespace game {

class ScriptDisplayAds : public ft::Component {
 public:
  ft::Ref<ft::Text> objTextInfo;    // emptied on accept
  ft::Ref<ft::GameObject> adPanel;  // the offer panel
  bool rewarded = false;            // a loaded rewarded advert is held
  std::string strRewardedAndroid;   // the rewarded ad unit for the sport

  void Awake() override;
  void Start() override;
  void ShowAd();
  void RequestRewarded();
};

}  // namespace game
