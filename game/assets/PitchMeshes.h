#pragma once
// The ground's geometry in world metres: the goal line on z = 0 between the posts at x = 0 and
// x = -6.5, the field of play towards -z.
#include <memory>

#include "engine/render/Mesh.h"

namespace game::assets {

namespace pitch {
inline constexpr float kGoalCentreX = -3.25f;
inline constexpr float kPostLeftX = -6.5f;  // seen from the field, the left post
inline constexpr float kPostRightX = 0.0f;
inline constexpr float kCrossbarY = 2.4f;
inline constexpr float kPostHeight = 7.0f;
inline constexpr float kWidth = 84.0f;    // touchline to touchline
inline constexpr float kLength = 140.0f;  // goal line to goal line
inline constexpr float kLineWidth = 0.12f;
}  // namespace pitch

// The grass beyond the touchlines included: a plane centred on the goal's middle at z = -kLength/2
// with room behind the goal, texture coordinates in 10 m repeats (two mown stripes each).
std::shared_ptr<ft::Mesh> GroundMesh();
// A bank of cloud: the part of a 2 x 1 quad facing -z (as ft::Mesh::Quad(2, 1), its texture
// coordinates placed the same) where the cloud texture can show (kCloudShownUv).
std::shared_ptr<ft::Mesh> CloudBankMesh();
// Every white line of the near half as one mesh lying just above the ground: goal line,
// touchlines, halfway line, the lines across at 13, 20 (hurling) or 21 (football), 45 and 65 m,
// the small and large rectangles and the arc on the 20/21 m line.
std::shared_ptr<ft::Mesh> PitchLinesMesh(bool hurling);
// A terrace `length` long along x: stepped rows rising away from the pitch (towards +z of its
// frame, front edge at z = 0), with a back wall. Texture coordinates tile the crowd texture.
std::shared_ptr<ft::Mesh> TerraceMesh(float length, int rows);

}  // namespace game::assets
