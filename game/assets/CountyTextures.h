#pragma once
// Each county's flag and jersey, drawn from its colours.
#include <memory>

#include "engine/render/Texture.h"

namespace game::assets {

// 96 x 64: two colours as upper and lower halves, three as an upright tricolour, with a soft ripple.
// Null for an index outside 0..31.
std::shared_ptr<ft::Texture> CountyFlagTexture(int index);
// 64 x 64, transparent around the shirt: body in the first colour, chest hoop, cuffs and collar in
// the second (trim in the third when there is one).
std::shared_ptr<ft::Texture> CountyJerseyTexture(int index);

}  // namespace game::assets
