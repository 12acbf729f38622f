#pragma once
// Pictures of the ground and its surroundings, drawn in code. Each is a pure function of its
// arguments; the catalogue (Catalogue.h) caches them by name.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace game::assets {

// Mown grass: two stripes (light then dark) across the texture's height with blade-scale noise.
// Tile it so that one repeat covers two stripes.
std::shared_ptr<ft::Texture> GrassTexture(uint64_t seed = 1);
// One square mesh cell of the goal net: white cords on the edges, transparent inside.
std::shared_ptr<ft::Texture> NetTexture();
inline constexpr int kHoardingDesignCount = 6;
// Pitch-side advertising board: a colour design without any text (design 0..5, wrapped), with the
// sport's ball as an emblem at one end.
std::shared_ptr<ft::Texture> HoardingTexture(int design, bool hurling);
// Every design of the sport stacked into one texture, design d in the middle of the d-th band of
// rows from the bottom (a band is twice a design's height, padded with its own wrapped rows; bands
// up to a power of two), so that all boards take one material and one draw call;
// HoardingAtlasUv places a board's coordinates on its design.
inline constexpr int kHoardingAtlasBands = 8;
std::shared_ptr<ft::Texture> HoardingAtlas(bool hurling);
glm::vec2 HoardingAtlasUv(int design, glm::vec2 uv);
// Vertical sky gradient: horizon haze at the bottom, deep blue at the top.
std::shared_ptr<ft::Texture> SkyTexture();
// Soft white clouds on a transparent background (a few puffs merged into one bank), with mip levels
// 0 and 1 only.
std::shared_ptr<ft::Texture> CloudTexture(uint64_t seed = 3);
// Where the clouds of CloudTexture() can show, in texture coordinates {u0, v0, u1, v1}: outside it
// every texel of both its levels is fully transparent, and so is every bilinear sample, with a texel
// of level 1 to spare. A cloud bank drawn only over this part looks the same and costs a third.
inline constexpr glm::vec4 kCloudShownUv{15.5f / 128, 11.5f / 64, 113.5f / 128, 40.5f / 64};
// Supporters on terraces: rows of coloured dots over dark seating, tiled sideways.
std::shared_ptr<ft::Texture> CrowdTexture(uint64_t seed = 7);

}  // namespace game::assets
