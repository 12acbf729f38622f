#pragma once
// Pictures of the two balls: surface textures for the sphere meshes (longitude across, latitude
// up, as ft::Mesh::Sphere maps them) and round icons for the read-outs.
#include <memory>

#include "engine/render/Texture.h"

namespace game::assets {

// The sliotar's seam follows latitude = kSliotarSeamAmplitude * sin(2 * longitude) (radians).
inline constexpr float kSliotarSeamAmplitude = 0.45f;

// Cream leather with the stitched seam of the ridge.
std::shared_ptr<ft::Texture> SliotarTexture();
// White leather panels with dark seams and a few coloured panels.
std::shared_ptr<ft::Texture> FootballTexture();
// A round icon (64 x 64, transparent outside the ball) of the sliotar or the football.
std::shared_ptr<ft::Texture> BallIconTexture(bool hurling);
// The wind arrow of the interface: white, pointing right (+x), on clear; the read-out turns it.
std::shared_ptr<ft::Texture> WindArrowTexture();

}  // namespace game::assets
