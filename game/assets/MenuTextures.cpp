/*
 * Paints the menu pictures on the CPU, with y counting up from the bottom edge. Each texture
 * function creates a named texture, draws on it through a Painter from back to front, since later
 * shapes cover or blend over earlier ones, and passes it to Finished as the last step, which sets
 * the wrap mode and applies the pixels. Icons and county maps return null for a name or index they
 * don't know.
 */
#include "game/assets/MenuTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/assets/BallTextures.h"
#include "game/assets/Counties.h"
#include "game/assets/Painter.h"
#include "game/assets/Palette.h"

namespace game::assets {

namespace {

using glm::vec2;
using glm::vec4;

// The clamp lets callers overshoot: the splash sky reaches t = 289 / 260 in its top row and simply
// stays at the night colour.
vec4 Mix(const vec4& a, const vec4& b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

std::shared_ptr<ft::Texture> Finished(std::shared_ptr<ft::Texture> t) {
  t->wrapMode = ft::WrapMode2D::Clamp;
  t->Apply();
  return t;
}

// The five points and five inner corners of a star around `centre`.
std::array<vec2, 10> StarPoints(vec2 centre, float outer, float inner) {
  std::array<vec2, 10> p{};
  for (int i = 0; i < 10; ++i) {
    // Steps of 36 degrees from straight up, so even indices are the tips and odd ones the inner
    // corners.
    const float a = 1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = i % 2 == 0 ? outer : inner;
    p[i] = centre + vec2(std::cos(a), std::sin(a)) * r;
  }
  return p;
}

// A goal: two uprights and a crossbar, seen from the pitch.
void Goal(Painter& p, float x0, float x1, float ground, float bar, float top, float width) {
  const vec4 white = palette::kPostWhite;
  p.Line({x0, ground}, {x0, top}, width, white);
  p.Line({x1, ground}, {x1, top}, width, white);
  p.Line({x0, bar}, {x1, bar}, width, white);
}

// Draws `picture` scaled into the square of side `size` around `centre`, blended over what is there.
void Stamp(Painter& p, const ft::Texture& picture, vec2 centre, float size) {
  const int x0 = static_cast<int>(centre.x - size / 2), y0 = static_cast<int>(centre.y - size / 2);
  const int n = static_cast<int>(size);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Takes the nearest pixel by integer scaling, which stays inside the picture: at n = 30, the
      // last column of one 60 wide reads 29 * 60 / 30 = 58.
      const vec4 c = picture.GetPixel(x * picture.width() / n, y * picture.height() / n);
      p.Blend(x0 + x, y0 + y, vec4(glm::vec3(c), 1.0f), c.a);
    }
}

}  // namespace

std::shared_ptr<ft::Texture> SplashTexture(bool hurling) {
  auto t = NewTexture(hurling ? "splash_hurling" : "splash_football", 270, 480);
  Painter p(*t);
  const float horizon = 190.0f;
  const vec4 dusk = hurling ? vec4(0.98f, 0.62f, 0.30f, 1.0f) : vec4(0.95f, 0.45f, 0.45f, 1.0f);
  const vec4 night = hurling ? vec4(0.16f, 0.20f, 0.45f, 1.0f) : vec4(0.20f, 0.12f, 0.38f, 1.0f);
  p.Shade([&](vec2, int, int y) {
    if (y >= horizon) return Mix(dusk, night, (y - horizon) / 260.0f);
    // The pitch, mown in stripes that narrow towards the goal.
    const float depth = y / horizon;
    // The square root makes the bands shrink with distance: the lowest is about 30 rows high,
    // while the one at the horizon gets 190 / 144, little more than one row.
    const bool stripe = static_cast<int>(std::sqrt(1.0f - depth) * 12.0f) % 2 == 0;
    return palette::Scaled(stripe ? palette::kGrassLight : palette::kGrassDark,
                           0.75f + 0.25f * (1.0f - depth));
  });
  // Floodlight glow and the stand along the horizon.
  p.Circle({40, 330}, 10, vec4(1.0f, 0.97f, 0.85f, 0.9f));
  p.Circle({230, 330}, 10, vec4(1.0f, 0.97f, 0.85f, 0.9f));
  p.Line({40, 330}, {40, horizon}, 3, palette::kRoof);
  p.Line({230, 330}, {230, horizon}, 3, palette::kRoof);
  // Drawn after the masts so that the stand hides their feet.
  p.Rect(0, horizon, 270, horizon + 22, palette::kStandSeat);
  p.Rect(0, horizon + 22, 270, horizon + 28, palette::kRoof);
  // The goal: hurling and football share the H-shaped posts; the net hangs under the bar.
  p.Rect(96, horizon - 2, 174, horizon + 30, vec4(1.0f, 1.0f, 1.0f, 0.18f));
  Goal(p, 96, 174, horizon - 2, horizon + 30, horizon + 120, 4.0f);
  // The ball in flight towards the posts, with its trail.
  for (int i = 0; i < 6; ++i)
    p.Circle({120.0f + 4.0f * i, 250.0f - 22.0f * i}, 2.0f + 0.5f * i, vec4(1.0f, 1.0f, 1.0f, 0.25f));
  if (hurling) {
    // A sliotar over a hurley's bas.
    Stamp(p, *BallIconTexture(true), {150, 270}, 30);
    p.Line({150, 40}, {205, 150}, 10, palette::kAsh);
    p.Polygon(std::array<vec2, 5>{{{138, 22}, {176, 28}, {170, 58}, {150, 60}, {132, 40}}}.data(), 5,
              palette::kAsh);
    // Its middle, (190, 120), lies on the shaft, as 150 + 55 * 80 / 110 = 190, and its direction
    // (14.4, -7.2) is square to the shaft's (55, 110); moving the shaft means working both out
    // again.
    p.Line({182.8f, 123.6f}, {197.2f, 116.4f}, 6, palette::kBand);  // the band, across the shaft
  } else {
    // A football above a boot.
    Stamp(p, *BallIconTexture(false), {150, 270}, 36);
    p.Polygon(std::array<vec2, 6>{{{110, 30}, {190, 30}, {196, 48}, {160, 62}, {128, 96}, {110, 90}}}.data(),
              6, palette::kBoot);
    p.Rect(110, 24, 192, 32, palette::kBootTrim);
    p.Rect(114, 90, 130, 130, palette::kSock);
  }
  return Finished(t);
}

std::shared_ptr<ft::Texture> MenuBackgroundTexture() {
  auto t = NewTexture("menu_background", 135, 240);
  Painter p(*t);
  const vec4 top(0.05f, 0.10f, 0.22f, 1.0f);
  p.Shade([&](vec2 uv, int x, int) {
    const bool stripe = (x / 17) % 2 == 0;
    const vec4 grass = palette::Scaled(stripe ? palette::kGrassLight : palette::kGrassDark, 0.55f);
    // The factor 1.1 finishes the fade early: t reaches 1 at a uv.y of about 0.89, and above that
    // the colour is plain `top`.
    return Mix(grass, top, std::pow(uv.y, 0.8f) * 1.1f);
  });
  return Finished(t);
}

std::shared_ptr<ft::Texture> ButtonFaceTexture() {
  auto t = NewTexture("button_face", 256, 96);
  Painter p(*t);
  const float r = 30.0f;
  const vec4 white(1.0f);
  p.Rect(r, 0, 256 - r, 96, white);
  p.Rect(0, r, 256, 96 - r, white);
  // The two bars leave a 30 x 30 gap in each corner, which a circle of the same radius rounds off.
  for (vec2 c : {vec2(r, r), vec2(256 - r, r), vec2(r, 96 - r), vec2(256 - r, 96 - r)}) p.Circle(c, r, white);
  // A slightly darker lower edge gives the face some depth.
  p.Shade([&](vec2 uv, int x, int y) {
    vec4 c = t->GetPixel(x, y);
    // The factor rises from 0.82 at the bottom to 1 a quarter of the way up, and alpha stays as it
    // was so that the corners keep their shape.
    return vec4(glm::vec3(c) * (0.82f + 0.18f * std::min(1.0f, uv.y * 4.0f)), c.a);
  });
  return Finished(t);
}

std::shared_ptr<ft::Texture> StarTexture(bool lit) {
  auto t = NewTexture(lit ? "star_lit" : "star_unlit", 64, 64);
  Painter p(*t);
  const auto outer = StarPoints({32, 31}, 30, 12);
  if (lit) {
    p.Polygon(outer.data(), 10, vec4(0.99f, 0.80f, 0.15f, 1.0f));
    const auto inner = StarPoints({32, 33}, 20, 8);
    p.Polygon(inner.data(), 10, vec4(1.0f, 0.90f, 0.45f, 1.0f));
  } else {
    p.Polygon(outer.data(), 10, vec4(0.35f, 0.37f, 0.42f, 0.9f));
  }
  for (int i = 0; i < 10; ++i) p.Line(outer[i], outer[(i + 1) % 10], 1.5f, vec4(0.0f, 0.0f, 0.0f, 0.4f));
  return Finished(t);
}

std::shared_ptr<ft::Texture> MenuIconTexture(std::string_view icon) {
  const vec4 w(1.0f);
  auto t = NewTexture(("icon_" + std::string(icon)).c_str(), 64, 64);
  Painter p(*t);
  if (icon == "play") {
    p.Polygon(std::array<vec2, 3>{{{18, 8}, {56, 32}, {18, 56}}}.data(), 3, w);
  } else if (icon == "profile") {
    p.Circle({32, 44}, 12, w);
    p.Polygon(std::array<vec2, 4>{{{10, 6}, {54, 6}, {46, 28}, {18, 28}}}.data(), 4, w);
  } else if (icon == "stats") {
    p.Rect(8, 6, 20, 28, w);
    p.Rect(26, 6, 38, 48, w);
    p.Rect(44, 6, 56, 38, w);
  } else if (icon == "star") {
    const auto s = StarPoints({32, 31}, 28, 11);
    p.Polygon(s.data(), 10, w);
  } else if (icon == "board") {
    p.Rect(4, 6, 22, 30, w);
    p.Rect(23, 6, 41, 44, w);
    p.Rect(42, 6, 60, 22, w);
    p.Circle({32, 54}, 6, w);
  } else if (icon == "gear") {
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * 0.785398f;
      // The spokes reach 27 from the centre and the disc drawn next covers 20, which leaves teeth
      // about 7 long.
      p.Line({32, 32}, vec2(32, 32) + vec2(std::cos(a), std::sin(a)) * 27.0f, 9.0f, w);
    }
    p.Circle({32, 32}, 20, w);
    p.Circle({32, 32}, 8, vec4(0.0f));
    // The hole is cut: the circle above blended transparent black, so clear it outright.
    for (int y = 24; y < 40; ++y)
      for (int x = 24; x < 40; ++x)
        if (glm::length(vec2(x + 0.5f, y + 0.5f) - vec2(32, 32)) < 8.0f) t->SetPixel(x, y, vec4(0.0f));
  } else {
    return nullptr;
  }
  return Finished(t);
}

std::shared_ptr<ft::Texture> CountyMapTexture(int index) {
  const County* county = CountyAt(index);
  if (!county) return nullptr;
  auto t = NewTexture(("map_" + std::string(county->id)).c_str(), 120, 150);
  Painter p(*t);
  // Longitude -10.6..-5.3 across, latitude 51.3..55.5 up, with a margin.
  auto at = [](vec2 latLon) {
    // Points come as (latitude, longitude), so y goes across and x goes up. Latitude 53.4 and
    // longitude -7.95 land at 2.65 / 5.3 * 112 + 4 = 60 across and 2.1 / 4.2 * 142 + 4 = 75 up,
    // the middle of the picture.
    return vec2((latLon.y + 10.6f) / 5.3f * 112.0f + 4.0f, (latLon.x - 51.3f) / 4.2f * 142.0f + 4.0f);
  };
  std::vector<vec2> shore;
  for (const vec2& c : Coastline()) shore.push_back(at(c));
  p.Polygon(shore.data(), static_cast<int>(shore.size()), vec4(0.30f, 0.62f, 0.34f, 1.0f));
  for (size_t i = 0; i < shore.size(); ++i)
    p.Line(shore[i], shore[(i + 1) % shore.size()], 1.5f, vec4(0.93f, 0.97f, 0.93f, 1.0f));
  const vec2 here = at({county->lat, county->lon});
  // Three discs from large to small: a dark one showing as a rim 2 wide, then the first county
  // colour, then the second in the middle.
  p.Circle(here, 13.0f, vec4(0.0f, 0.0f, 0.0f, 0.5f));
  p.Circle(here, 11.0f, county->Colour(0));
  p.Circle(here, 5.5f, county->Colour(1));
  return Finished(t);
}

}  // namespace game::assets
