/*
 * Paints the round faces of the bonus marks, one texture per index. BonusFaceTexture lays down a
 * white disc, a smaller coloured disc over it and then one white symbol, so the drawing order is
 * what leaves the rim and keeps the symbol visible. The index picks the colour from the table and
 * the symbol from the switch, so the two must stay in the same order. Positions are in texels with
 * y growing upwards.
 */
#include "game/assets/BonusTextures.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "game/assets/Painter.h"

namespace game::assets {

namespace {

constexpr int kSize = 256;
constexpr float kCentre = kSize / 2.0f;
const glm::vec4 kWhite(1.0f);

// Sky blue, red, gold, green, orange, teal, purple: no two alike at a glance.
constexpr std::array<glm::vec4, kBonusFaceCount> kColours = {{
    {0.30f, 0.70f, 0.95f, 1.0f},
    {0.85f, 0.12f, 0.12f, 1.0f},
    {0.95f, 0.75f, 0.10f, 1.0f},
    {0.15f, 0.65f, 0.20f, 1.0f},
    {0.95f, 0.48f, 0.08f, 1.0f},
    {0.05f, 0.55f, 0.55f, 1.0f},
    {0.50f, 0.22f, 0.70f, 1.0f},
}};

void Cross(Painter& p, glm::vec2 c, float half, float width) {
  p.Line(c + glm::vec2(-half, -half), c + glm::vec2(half, half), width, kWhite);
  p.Line(c + glm::vec2(-half, half), c + glm::vec2(half, -half), width, kWhite);
}

void Plus(Painter& p, glm::vec2 c, float half, float width) {
  p.Line(c + glm::vec2(-half, 0.0f), c + glm::vec2(half, 0.0f), width, kWhite);
  p.Line(c + glm::vec2(0.0f, -half), c + glm::vec2(0.0f, half), width, kWhite);
}

// Three wavy lines of wind, struck through.
void NoWind(Painter& p) {
  // Eight joined segments of 16 texels run from x = 64 to 192, centred on 128. The sine takes x /
  // 16, so each segment advances the wave by one radian and ends where the next begins.
  for (float y : {92.0f, 128.0f, 164.0f})
    for (int i = 0; i < 8; ++i) {
      const float x0 = 64.0f + 16.0f * i, x1 = x0 + 16.0f;
      p.Line({x0, y + 8.0f * std::sin(x0 / 16.0f)}, {x1, y + 8.0f * std::sin(x1 / 16.0f)}, 9.0f, kWhite);
    }
  p.Line({70.0f, 186.0f}, {186.0f, 70.0f}, 14.0f, kWhite);
}

// The goal's posts and bar over the penalty spot.
void Penalty(Painter& p) {
  p.Line({78.0f, 120.0f}, {78.0f, 196.0f}, 11.0f, kWhite);
  p.Line({178.0f, 120.0f}, {178.0f, 196.0f}, 11.0f, kWhite);
  p.Line({78.0f, 150.0f}, {178.0f, 150.0f}, 11.0f, kWhite);
  p.Circle({kCentre, 76.0f}, 16.0f, kWhite);
}

// Two arrows up: twice over the bar.
void DoublePoints(Painter& p) {
  for (float x : {92.0f, 164.0f}) {
    p.Line({x, 62.0f}, {x, 180.0f}, 13.0f, kWhite);
    // The head's base at y = 164 lies below the shaft's end at 180, so the two overlap without a
    // gap.
    const glm::vec2 head[3] = {{x - 28.0f, 164.0f}, {x + 28.0f, 164.0f}, {x, 204.0f}};
    p.Polygon(head, 3, kWhite);
  }
}

// A ball of the sport with a plus beside it.
void ExtraLife(Painter& p, bool hurling) {
  const glm::vec2 ball(104.0f, 128.0f);
  p.Circle(ball, 46.0f, kWhite);
  // These are the disc colours of faces 3 and 5, so the seams look like gaps in the white ball and
  // vanish where they run past its edge. The two numbers must follow if the table is reordered.
  const glm::vec4 seam = kColours[hurling ? 3 : 5];
  if (hurling) {
    p.Ring(ball + glm::vec2(-40.0f, 0.0f), 34.0f, 6.0f, seam);
    p.Ring(ball + glm::vec2(40.0f, 0.0f), 34.0f, 6.0f, seam);
  } else {
    p.Circle(ball, 15.0f, seam);
    for (int i = 0; i < 5; ++i) {
      const float a = glm::two_pi<float>() * i / 5.0f + glm::half_pi<float>();
      p.Line(ball + 15.0f * glm::vec2(std::cos(a), std::sin(a)),
             ball + 46.0f * glm::vec2(std::cos(a), std::sin(a)), 5.0f, seam);
    }
  }
  // Drawn last because the right-hand seam ring reaches about x = 178 while the plus already
  // starts at 158.
  Plus(p, {186.0f, 128.0f}, 28.0f, 14.0f);
}

// A clock face at ten to two.
void ExtraTime(Painter& p) {
  const glm::vec2 c(kCentre, kCentre);
  p.Ring(c, 64.0f, 12.0f, kWhite);
  p.Line(c, c + glm::vec2(0.0f, 48.0f), 11.0f, kWhite);
  p.Line(c, c + glm::vec2(34.0f, 16.0f), 11.0f, kWhite);
}

// A keeper's figure, struck out.
void NoGoalkeeper(Painter& p) {
  p.Circle({kCentre, 176.0f}, 20.0f, kWhite);
  p.Line({kCentre, 150.0f}, {kCentre, 96.0f}, 18.0f, kWhite);
  p.Line({kCentre, 140.0f}, {86.0f, 170.0f}, 11.0f, kWhite);
  p.Line({kCentre, 140.0f}, {170.0f, 170.0f}, 11.0f, kWhite);
  p.Line({kCentre, 98.0f}, {100.0f, 58.0f}, 11.0f, kWhite);
  p.Line({kCentre, 98.0f}, {156.0f, 58.0f}, 11.0f, kWhite);
  Cross(p, {kCentre, kCentre}, 66.0f, 13.0f);
}

}  // namespace

glm::vec4 BonusFaceColour(int index) {
  // The index must be 0 to 6; operator[] does not check it.
  return kColours[static_cast<size_t>(index)];
}

std::shared_ptr<ft::Texture> BonusFaceTexture(int index) {
  const std::string name = "bonus_" + std::to_string(index);
  const glm::vec4 colour = BonusFaceColour(index);
  // The clear texels carry the disc's colour with zero alpha, so filtering at the edge does not
  // mix in black.
  auto t = NewTexture(name.c_str(), kSize, kSize, glm::vec4(glm::vec3(colour), 0.0f));
  Painter p(*t);
  p.Circle({kCentre, kCentre}, 120.0f, kWhite);
  p.Circle({kCentre, kCentre}, 108.0f, colour);
  switch (index) {
    case 0:
      NoWind(p);
      break;
    case 1:
      Penalty(p);
      break;
    case 2:
      DoublePoints(p);
      break;
    case 3:
      ExtraLife(p, true);
      break;
    case 4:
      ExtraTime(p);
      break;
    case 5:
      ExtraLife(p, false);
      break;
    default:
      NoGoalkeeper(p);
      break;
  }
  t->wrapMode = ft::WrapMode2D::Clamp;
  t->Apply();
  return t;
}

}  // namespace game::assets
