/*
 * Holds shared RGBA colours as compile-time constants with channels in 0..1 and straight alpha,
 * plus a helper that varies their brightness. The texture painters blend or mix them directly, so
 * changing a value here changes each picture drawn with it.
 */
#pragma once
// The colours of the game's look, in one place so that pictures and materials agree.
#include <glm/glm.hpp>

namespace game::assets::palette {

inline constexpr glm::vec4 kGrassLight{0.33f, 0.55f, 0.22f, 1.0f};
inline constexpr glm::vec4 kGrassDark{0.25f, 0.45f, 0.17f, 1.0f};
inline constexpr glm::vec4 kLineWhite{0.96f, 0.96f, 0.93f, 1.0f};
inline constexpr glm::vec4 kPostWhite{0.98f, 0.98f, 0.97f, 1.0f};
// Slightly see-through: where NetTexture's two cords cross, blending 0.95 over 0.95 raises the
// alpha to 0.9975.
inline constexpr glm::vec4 kNetCord{0.97f, 0.97f, 0.97f, 0.95f};
inline constexpr glm::vec4 kSkyHorizon{0.80f, 0.89f, 0.97f, 1.0f};
// SkyTexture mixes from the horizon colour to this one by height to the power 0.6, so halfway up
// it already has a weight of about 0.66.
inline constexpr glm::vec4 kSkyZenith{0.22f, 0.46f, 0.82f, 1.0f};
inline constexpr glm::vec4 kSkyGround{0.36f, 0.52f, 0.30f, 1.0f};
inline constexpr glm::vec4 kStandSeat{0.16f, 0.18f, 0.22f, 1.0f};
inline constexpr glm::vec4 kStandStep{0.30f, 0.31f, 0.33f, 1.0f};
inline constexpr glm::vec4 kConcrete{0.62f, 0.62f, 0.60f, 1.0f};
inline constexpr glm::vec4 kRoof{0.33f, 0.36f, 0.40f, 1.0f};
inline constexpr glm::vec4 kSkin{0.93f, 0.75f, 0.62f, 1.0f};
inline constexpr glm::vec4 kHair{0.28f, 0.19f, 0.12f, 1.0f};
inline constexpr glm::vec4 kLeather{0.95f, 0.93f, 0.86f, 1.0f};
inline constexpr glm::vec4 kStitch{0.55f, 0.16f, 0.12f, 1.0f};
inline constexpr glm::vec4 kAsh{0.95f, 0.82f, 0.60f, 1.0f};
inline constexpr glm::vec4 kBand{0.15f, 0.15f, 0.17f, 1.0f};
inline constexpr glm::vec4 kBoot{0.08f, 0.08f, 0.09f, 1.0f};
inline constexpr glm::vec4 kBootTrim{0.85f, 0.86f, 0.88f, 1.0f};
inline constexpr glm::vec4 kSock{0.10f, 0.16f, 0.38f, 1.0f};
inline constexpr glm::vec4 kUmpireCoat{0.97f, 0.97f, 0.95f, 1.0f};
// Equal to kBand but separate, so either can change alone.
inline constexpr glm::vec4 kUmpireHat{0.15f, 0.15f, 0.17f, 1.0f};
inline constexpr glm::vec4 kTrousers{0.12f, 0.13f, 0.18f, 1.0f};
inline constexpr glm::vec4 kFlagGreen{0.05f, 0.60f, 0.25f, 1.0f};
inline constexpr glm::vec4 kFlagWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The timed game's clock ring: a dim track under a fill in the sport's colour.
inline constexpr glm::vec4 kRingTrack{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr glm::vec4 kRingHurling{0.98f, 0.76f, 0.18f, 1.0f};
inline constexpr glm::vec4 kRingFootball{0.30f, 0.78f, 0.98f, 1.0f};

// The colour scaled in brightness, its alpha kept.
inline glm::vec4 Scaled(const glm::vec4& c, float k) {
  // Channels are not clamped, so k above 1 can push them past 1. CrowdTexture stays at or below 1:
  // kSkin at k = 0.75 becomes about (0.70, 0.56, 0.47).
  return {glm::vec3(c) * k, c.a};
}

}  // namespace game::assets::palette
