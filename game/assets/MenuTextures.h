#pragma once
// Pictures of the menu scenes, drawn in code: the splash backgrounds of both sports, the menus'
// background, the round-cornered button face, stars, menu icons and each county's place on a
// schematic map of the island.
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace game::assets {

// 270 x 480 portrait: evening sky over a pitch with the goal posts, and the sport's ball and
// hurley or boot in front.
std::shared_ptr<ft::Texture> SplashTexture(bool hurling);
// 135 x 240 portrait: dark green with mown stripes fading up into night blue.
std::shared_ptr<ft::Texture> MenuBackgroundTexture();
// 256 x 96 white rounded rectangle with a soft lower shade (tinted by the image colour).
std::shared_ptr<ft::Texture> ButtonFaceTexture();
// 64 x 64 five-pointed star, gold when lit, grey outline when not.
std::shared_ptr<ft::Texture> StarTexture(bool lit);
// 64 x 64 white icons on clear: "play", "profile", "stats", "star", "board", "gear"; null otherwise.
std::shared_ptr<ft::Texture> MenuIconTexture(std::string_view icon);
// 120 x 150: the island's coastline, the county's place marked in its colours. Null outside 0..31.
std::shared_ptr<ft::Texture> CountyMapTexture(int index);

}  // namespace game::assets
