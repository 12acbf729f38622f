#pragma once
// Interface icons drawn in code: the mute toggle's two pictures.
#include <memory>

#include "engine/render/Texture.h"

namespace game::assets {

// A white loudspeaker with sound waves ("icon_sound_on") or crossed out ("icon_sound_off").
std::shared_ptr<ft::Texture> SoundIconTexture(bool muted);

}  // namespace game::assets
