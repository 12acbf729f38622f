#pragma once
// Where the profile's scrolling county strip rests for each county and which strip positions select
// which county. The picker position is the strip's vertical position over the canvas height plus
// 0.85; each county's start offset (position - 0.85) lies inside its own band.
#include <array>

namespace game::menu {

inline constexpr float kPickerBase = 0.85f;

// Strip position of each county at rest, in canvas heights, index 0 (Antrim) to 31 (Wicklow).
inline constexpr std::array<float, 32> kCountyStartOffsets = {
    -0.85f, -0.80f, -0.74f, -0.69f, -0.64f, -0.58f, -0.53f, -0.47f, -0.42f, -0.36f, -0.31f,
    -0.25f, -0.20f, -0.14f, -0.09f, -0.03f, 0.02f,  0.08f,  0.13f,  0.18f,  0.24f,  0.30f,
    0.36f,  0.40f,  0.46f,  0.52f,  0.58f,  0.63f,  0.68f,  0.73f,  0.79f,  0.85f,
};

// The first picker position of each county's band (Antrim's band has no lower end).
inline constexpr std::array<float, 32> kCountyBandStarts = {
    0.0f,  0.02f, 0.082f, 0.132f, 0.19f, 0.24f, 0.30f, 0.36f, 0.41f, 0.46f, 0.52f,
    0.57f, 0.63f, 0.69f,  0.74f,  0.80f, 0.85f, 0.90f, 0.96f, 1.00f, 1.07f, 1.12f,
    1.18f, 1.23f, 1.29f,  1.34f,  1.40f, 1.46f, 1.50f, 1.56f, 1.61f, 1.67f,
};

// The county a picker position selects: below 0.02 Antrim, else the last band starting at or below it.
int CountyAtPickerPosition(float position);

}  // namespace game::menu
