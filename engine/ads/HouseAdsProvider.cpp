/*
 * Draws house adverts as ordinary interface objects in the active scene and reports their outcome
 * through Post. A load merely raises a ready flag; showing a full-screen advert needs that flag, a
 * scene and no other such advert up, and then lowers it. From there a panel component on the
 * advert's canvas takes over: it counts down, closes on time-out or on the button, and reports
 * once. Banners need no load and replace one another. Banners and full-screen adverts draw from
 * one rotation.
 */
#include "engine/ads/HouseAdsProvider.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace ft {

namespace {

// Above every canvas of the game's own.
constexpr int kBannerOrder = 9000;
// Higher than the banner's order, so a full-screen advert also covers a banner that is still up.
constexpr int kFullScreenOrder = 10000;
constexpr float kBannerHeight = 100.0f;
const glm::vec4 kWhite{1.0f};
const glm::vec4 kFaint{1.0f, 1.0f, 1.0f, 0.7f};

// Gives null when no engine is current; both show paths test for that before they build anything.
Scene* ActiveScene() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->scene() : nullptr;
}

Text* Label(Scene& scene, Transform* parent, Vector2 at, Vector2 size, const std::string& text, int fontSize,
            glm::vec4 colour, bool bold = false, TextAnchor alignment = TextAnchor::MiddleCenter) {
  Text* t = UiFactory::CreateText(scene, "Text", parent, at, size, text);
  t->fontSize = fontSize;
  t->color = colour;
  t->bold = bold;
  t->alignment = alignment;
  // Labels take no touches, so a label lying over another element does not block it.
  t->raycastTarget = false;
  return t;
}

// A full-screen advert's life: counts real time (the game's own may be held at 0 meanwhile), shows
// what is left, and closes itself when the time is up. Closing reports once, also when the panel is
// destroyed with its scene.
class HouseAdvertPanel : public Component {
 public:
  double seconds = 5.0;
  Ref<Text> countdown;
  std::function<void(bool watched)> onClose;

  void Update() override {
    elapsed_ += Time::unscaledDeltaTime();
    if (elapsed_ >= seconds) {
      Close(true);
      return;
    }
    ShowRemaining();
  }
  void ShowRemaining() {
    // Rounding up keeps the text from reaching 0 while the advert is still up: with 5 s set, 0.2 s
    // elapsed leaves 4.8 and shows 5, and 4.9 s elapsed shows 1.
    if (countdown)
      countdown->text = "Closes in " + std::to_string(static_cast<int>(std::ceil(seconds - elapsed_))) + " s";
  }
  // Matters when the panel goes without Close, as on a scene change: that counts as not watched.
  // After Close it does nothing, because closed_ is already set.
  void OnDestroy() override { Report(false); }

  void Close(bool watched) {
    if (closed_) return;
    // Reporting comes before Destroy so that the true outcome is recorded first; the other way
    // round, OnDestroy could report a watched advert as unwatched.
    Report(watched);
    scene().Destroy(gameObject());
  }

 private:
  void Report(bool watched) {
    if (closed_) return;
    // Set before the callback runs, so a callback that leads back here cannot report twice.
    closed_ = true;
    if (onClose) onClose(watched);
  }
  double elapsed_ = 0.0;
  bool closed_ = false;
};

}  // namespace

HouseAdsProvider::HouseAdsProvider(std::vector<HouseAdvert> adverts) : adverts_(std::move(adverts)) {
  assert(!adverts_.empty() && "the house provider needs at least one advert");
  // Where assert is compiled out, this placeholder keeps the list non-empty, which the modulo in
  // Next relies on.
  if (adverts_.empty()) adverts_.push_back({"ADVERT", "", "", {0.1f, 0.1f, 0.1f, 1.0f}, kWhite});
}

const HouseAdvert& HouseAdsProvider::Next() {
  // next_ only counts up and the remainder picks the advert: with three adverts the indices run 0,
  // 1, 2, 0.
  const HouseAdvert& a = adverts_[next_ % adverts_.size()];
  ++next_;
  return a;
}

void HouseAdsProvider::Initialize(std::function<void(bool ok)> done) {
  if (done) Post([done] { done(true); });
}

void HouseAdsProvider::ShowBanner(const std::string&, BannerPosition position) {
  // The old banner goes first, even if there turns out to be no scene for the new one, so two
  // banners never stand together.
  HideBanner();
  Scene* scene = ActiveScene();
  if (!scene) return;
  const HouseAdvert& ad = Next();
  Canvas* canvas = UiFactory::CreateCanvas(*scene, kBannerName, kBannerOrder);
  banner_ = canvas->gameObject();
  const bool top = position == BannerPosition::Top;
  Image* strip = UiFactory::CreateImage(*scene, kBannerStripName, &canvas->transform(), Vector2(0.0f),
                                        Vector2(0.0f, kBannerHeight));
  strip->color = ad.background;
  auto* rect = strip->gameObject()->GetComponent<RectTransform>();
  // The anchors span the full width, which is why the strip was created with width 0. Anchor and
  // pivot share the same y, 1 at the top and 0 at the bottom, so the strip's 100 units lie inside
  // the screen edge.
  rect->anchorMin = {0.0f, top ? 1.0f : 0.0f};
  rect->anchorMax = {1.0f, top ? 1.0f : 0.0f};
  rect->pivot = {0.5f, top ? 1.0f : 0.0f};
  Transform* s = &strip->transform();
  Label(*scene, s, {-20, 20}, {960, 50}, ad.headline, 40, ad.accent, true, TextAnchor::MiddleLeft);
  Label(*scene, s, {-20, -25}, {960, 40}, ad.action, 28, kWhite, false, TextAnchor::MiddleLeft);
  Label(*scene, s, {500, 25}, {60, 40}, "AD", 24, kFaint, true);
}

void HouseAdsProvider::HideBanner() {
  if (GameObject* b = banner_.get()) b->scene().Destroy(b);
  banner_ = {};
}

void HouseAdsProvider::Load(bool& ready, std::function<void(const AdLoadResult&)> done) {
  // Ready at once, before `done` is dispatched. Loading again while ready does not stack up a
  // second advert.
  ready = true;
  if (done) Post([done] { done(AdLoadResult{true, "", "house advert"}); });
}

void HouseAdsProvider::LoadInterstitial(const std::string&, const AdRequest&,
                                        std::function<void(const AdLoadResult&)> done) {
  Load(interstitialReady_, std::move(done));
}

void HouseAdsProvider::LoadRewarded(const std::string&, const AdRequest&,
                                    std::function<void(const AdLoadResult&)> done) {
  Load(rewardedReady_, std::move(done));
}

void HouseAdsProvider::ShowInterstitial(std::function<void(const AdShowResult&)> closed) {
  ShowFullScreen(interstitialReady_, false, std::move(closed));
}

void HouseAdsProvider::ShowRewarded(std::function<void(const AdShowResult&)> closed) {
  ShowFullScreen(rewardedReady_, true, std::move(closed));
}

void HouseAdsProvider::ShowFullScreen(bool& ready, bool rewarded,
                                      std::function<void(const AdShowResult&)> closed) {
  Scene* scene = ActiveScene();
  // A refused show leaves `ready` as it was, so an advert already loaded can still be shown later.
  // The reasons are tested in order: with nothing loaded and no scene, the answer is "No advert
  // loaded".
  if (!ready || !scene || fullScreen_) {
    const std::string why = !ready   ? "No advert loaded"
                            : !scene ? "No scene to show it in"
                                     : "An advert is up";
    if (closed) Post([closed, why] { closed(AdShowResult{false, false, why}); });
    return;
  }
  ready = false;  // an advert shows once
  const HouseAdvert& ad = Next();
  Canvas* canvas = UiFactory::CreateCanvas(*scene, kFullScreenName, kFullScreenOrder);
  fullScreen_ = canvas->gameObject();
  Transform* c = &canvas->transform();
  // The backdrop catches every touch, so nothing under the advert can be pressed.
  Image* backdrop = UiFactory::CreateImage(*scene, "Backdrop", c, Vector2(0.0f), Vector2(0.0f));
  backdrop->color = ad.background;
  UiFactory::Stretch(backdrop->gameObject());

  Label(*scene, c, {-400, 880}, {240, 60}, "ADVERT", 34, kFaint, true, TextAnchor::MiddleLeft);
  Label(*scene, c, {0, 330}, {980, 420}, ad.headline, 110, ad.accent, true);
  Label(*scene, c, {0, -60}, {900, 360}, ad.body, 56, kWhite);
  Image* strip = UiFactory::CreateImage(*scene, "Action", c, {0, -420}, {880, 170});
  strip->color = ad.accent;
  strip->raycastTarget = false;
  Label(*scene, &strip->transform(), Vector2(0.0f), {840, 150}, ad.action, 42, ad.background, true);

  auto* panel = fullScreen_->AddComponent<HouseAdvertPanel>();
  // Copied for this advert; changing the provider's `seconds` later affects only the next one.
  panel->seconds = seconds;
  panel->countdown = Label(*scene, c, {0, -800}, {900, 80}, "", 40, kFaint);
  // Captures the callback and the flag but not the provider. An advert closed early still counts
  // as shown; the reward needs both a rewarded advert and a full watch.
  panel->onClose = [closed, rewarded](bool watched) {
    if (closed) Post([closed, r = AdShowResult{true, rewarded && watched, ""}] { closed(r); });
  };
  Button* close = UiFactory::CreateButton(*scene, kCloseName, c, {440, 860}, {140, 140}, "X");
  if (Text* x = close->gameObject()->GetComponentInChildren<Text>()) {
    x->fontSize = 72;
    x->bold = true;
  }
  // Holds a Ref rather than a raw pointer, so the listener can test that the panel still exists
  // before closing it.
  close->AddListener([panel = Ref<HouseAdvertPanel>(panel)] {
    if (panel) panel->Close(false);
  });
  // Fills the label straight away instead of leaving it blank until the first Update; it needs
  // `seconds` and `countdown` set above.
  panel->ShowRemaining();
}

}  // namespace ft
