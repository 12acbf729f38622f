#include "game/frontend/script_change_jersey_and_map_images.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/assets/Counties.h"
#include "game/frontend/CountyBands.h"
#include "game/frontend/MenuSignals.h"

namespace game {

namespace {

// Below this speed (screen pixels per second) a released strip glides onto its county's row.
constexpr float kSettleSpeed = 60.0f;
constexpr float kSettleRate = 12.0f;  // per second

}  // namespace

void script_change_jersey_and_map_images::Awake() {
  for (int i = 0; i < assets::kCountyCount; ++i)
    RegisterOperation("Choose " + std::string(assets::CountyAt(i)->id), [this, i] { ChooseCounty(i); });
}

ft::RectTransform* script_change_jersey_and_map_images::Strip() const {
  return countyStrip ? countyStrip->GetComponent<ft::RectTransform>() : nullptr;
}

void script_change_jersey_and_map_images::Start() {
  countyInt = menu::kCountyInt.Get();
  Clear_All_Images();
  ft::RectTransform* strip = Strip();
  if (strip && assets::CountyAt(countyInt)) {
    strip->anchoredPosition.y = menu::kCountyStartOffsets[countyInt] * canvasHeight;
    Show(countyInt);
  }
  if (strip) placedY_ = strip->anchoredPosition.y;
  if (strip) fltCurrentPosition = strip->anchoredPosition.y / canvasHeight + menu::kPickerBase;
}

void script_change_jersey_and_map_images::Update() {
  ft::RectTransform* strip = Strip();
  if (!strip) return;
  // The strip stays between the first and the last county.
  const float low = menu::kCountyStartOffsets.front() * canvasHeight;
  const float high = menu::kCountyStartOffsets.back() * canvasHeight;
  strip->anchoredPosition.y = std::clamp(strip->anchoredPosition.y, low, high);
  float& y = strip->anchoredPosition.y;
  if (y != placedY_) {
    // Moved by the player: the county the strip now rests in is chosen.
    fltCurrentPosition = y / canvasHeight + menu::kPickerBase;
    chosen_ = menu::CountyAtPickerPosition(fltCurrentPosition);
    Show(chosen_);
    menu::kCountyInt.Set(chosen_);
    settling_ = true;
  }
  // Once the drag is over and the glide has slowed, the strip settles onto the chosen county's row
  // (inside its band all the way, so the choice does not change on the way).
  if (settling_ && scroll && !scroll->dragging() && std::abs(scroll->velocity().y) < kSettleSpeed) {
    scroll->StopMovement();
    const float rest = menu::kCountyStartOffsets[chosen_] * canvasHeight;
    const float step = 1.0f - std::exp(-kSettleRate * ft::Time::unscaledDeltaTime());
    y = std::abs(rest - y) < 0.5f ? rest : y + (rest - y) * step;
    settling_ = y != rest;
  }
  placedY_ = y;
}

void script_change_jersey_and_map_images::ChooseCounty(int index) {
  ft::RectTransform* strip = Strip();
  if (!strip || !assets::CountyAt(index)) return;
  if (scroll) scroll->StopMovement();
  strip->anchoredPosition.y = menu::kCountyStartOffsets[index] * canvasHeight;
  placedY_ = strip->anchoredPosition.y;
  fltCurrentPosition = placedY_ / canvasHeight + menu::kPickerBase;
  settling_ = false;
  Show(index);
  menu::kCountyInt.Set(index);
}

void script_change_jersey_and_map_images::Clear_All_Images() {
  for (auto& image : jerseyImages)
    if (image) image->SetActive(false);
  for (auto& image : mapImages)
    if (image) image->SetActive(false);
}

void script_change_jersey_and_map_images::Show(int index) {
  Clear_All_Images();
  const assets::County* county = assets::CountyAt(index);
  if (!county) return;
  if (jerseyImages[index]) jerseyImages[index]->SetActive(true);
  if (mapImages[index]) mapImages[index]->SetActive(true);
  if (txtCountyName) txtCountyName->text = std::string(county->name);
}

}  // namespace game
