/*
 * Registers the operations behind the settings buttons and keeps the two labels in step with the
 * store. Each change is stored first and Show then reads it back, so the labels give the value
 * kept, not the one asked for.
 */
#include "game/frontend/SettingsPanel.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frontend/MenuSignals.h"
#include "game/frontend/SoundVolume.h"
#include "game/frontend/WebPages.h"

namespace game {

void SettingsPanel::Awake() {
  RegisterOperation("OpenSettings", [this] {
    if (panel) panel->SetActive(true);
    Show();
  });
  RegisterOperation("CloseSettings", [this] {
    if (panel) panel->SetActive(false);
  });
  RegisterOperation("ToggleLeftHanded", [this] {
    menu::kLeftHanded.Set(!menu::kLeftHanded.Get());
    Show();
  });
  RegisterOperation("VolumeUp", [this] {
    // Steps from the stored volume, and the setter clamps: at 100% another press stays at 100%.
    menu::SetSoundVolume(menu::StoredSoundVolume() + menu::kVolumeStep);
    Show();
  });
  RegisterOperation("VolumeDown", [this] {
    menu::SetSoundVolume(menu::StoredSoundVolume() - menu::kVolumeStep);
    Show();
  });
  RegisterOperation("OpenPolicyPage", [] { menu::OpenWebPage(menu::WebPage::Policy); });
  RegisterOperation("OpenOtherGame", [] { menu::OpenWebPage(menu::OtherGamePage()); });
}

void SettingsPanel::Start() {
  Show();
}

void SettingsPanel::Show() {
  if (txtLeftHanded) txtLeftHanded->text = menu::kLeftHanded.Get() ? "LEFT-HANDED: ON" : "LEFT-HANDED: OFF";
  // Rounding to the nearest keeps a product just under a whole percent from showing one too low.
  if (txtVolume)
    txtVolume->text =
        "SOUND " + std::to_string(static_cast<int>(std::lround(menu::StoredSoundVolume() * 100))) + "%";
}

}  // namespace game
