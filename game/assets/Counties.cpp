/*
 * Holds the fixed table of counties and the coastline points, and looks counties up by position or
 * by id. The lookups return pointers into static data, so callers do not free them and may keep
 * them for the whole run. Colours are stored packed and are unpacked through Rgb when asked for.
 */
#include "game/assets/Counties.h"

#include <algorithm>

namespace game::assets {

namespace {

// Each row's index must equal its position, because CountyAt reads by position while other code
// stores the index and passes it back. A row with two colours leaves the third at zero, and its
// colour count of 2 keeps that entry from being read.
constexpr std::array<County, kCountyCount> kCounties{{
    {0, "Antrim", "antrim", {0xF2B51C, 0xFFFFFF}, 2, 54.85f, -6.20f},
    {1, "Armagh", "armagh", {0xF47B20, 0xFFFFFF}, 2, 54.30f, -6.60f},
    {2, "Carlow", "carlow", {0xD1202F, 0x138A43, 0xFFD200}, 3, 52.72f, -6.83f},
    {3, "Cavan", "cavan", {0x1F4FA3, 0xFFFFFF}, 2, 54.00f, -7.35f},
    {4, "Clare", "clare", {0xF5C400, 0x1E4D9B}, 2, 52.85f, -8.98f},
    {5, "Cork", "cork", {0xD2232A, 0xFFFFFF}, 2, 51.95f, -8.75f},
    {6, "Derry", "derry", {0xD2232A, 0xFFFFFF}, 2, 54.90f, -6.85f},
    {7, "Donegal", "donegal", {0x0B7A3B, 0xF5C400}, 2, 54.90f, -8.00f},
    {8, "Down", "down", {0xD2232A, 0x111111}, 2, 54.35f, -5.95f},
    {9, "Dublin", "dublin", {0x7BB8E6, 0x13294B}, 2, 53.35f, -6.26f},
    {10, "Fermanagh", "fermanagh", {0x138A43, 0xFFFFFF}, 2, 54.35f, -7.65f},
    {11, "Galway", "galway", {0x7A1F33, 0xFFFFFF}, 2, 53.35f, -8.85f},
    {12, "Kerry", "kerry", {0x006B3F, 0xF5C400}, 2, 52.10f, -9.60f},
    {13, "Kildare", "kildare", {0xFFFFFF, 0xD9D9D9}, 2, 53.20f, -6.80f},
    {14, "Kilkenny", "kilkenny", {0x111111, 0xF2A900}, 2, 52.60f, -7.20f},
    {15, "Laois", "laois", {0x1F4FA3, 0xFFFFFF}, 2, 52.95f, -7.40f},
    {16, "Leitrim", "leitrim", {0x138A43, 0xF5C400}, 2, 54.10f, -8.00f},
    {17, "Limerick", "limerick", {0x008C45, 0xFFFFFF}, 2, 52.50f, -8.75f},
    {18, "Longford", "longford", {0x1F4FA3, 0xF5C400}, 2, 53.70f, -7.70f},
    {19, "Louth", "louth", {0xD2232A, 0xFFFFFF}, 2, 53.90f, -6.50f},
    {20, "Mayo", "mayo", {0x008C45, 0xD2232A}, 2, 53.90f, -9.30f},
    {21, "Meath", "meath", {0x138A43, 0xF5C400}, 2, 53.60f, -6.65f},
    {22, "Monaghan", "monaghan", {0xFFFFFF, 0x1F4FA3}, 2, 54.15f, -6.95f},
    {23, "Offaly", "offaly", {0x138A43, 0xFFFFFF, 0xF5C400}, 3, 53.20f, -7.60f},
    {24, "Roscommon", "roscommon", {0xF3E38A, 0x1F4FA3}, 2, 53.75f, -8.25f},
    {25, "Sligo", "sligo", {0x111111, 0xFFFFFF}, 2, 54.15f, -8.60f},
    {26, "Tipperary", "tipperary", {0x1F4FA3, 0xF5C400}, 2, 52.65f, -7.90f},
    {27, "Tyrone", "tyrone", {0xFFFFFF, 0xD2232A}, 2, 54.60f, -7.30f},
    {28, "Waterford", "waterford", {0xFFFFFF, 0x4A90D9}, 2, 52.20f, -7.60f},
    {29, "Westmeath", "westmeath", {0x7A1F33, 0xFFFFFF}, 2, 53.55f, -7.45f},
    {30, "Wexford", "wexford", {0x5B2A86, 0xF5C400}, 2, 52.45f, -6.55f},
    {31, "Wicklow", "wicklow", {0x1F4FA3, 0xF5C400}, 2, 52.95f, -6.40f},
}};

// Latitude comes first, so x is the north-south value and y the east-west one, the reverse of
// screen order. The first point is not repeated at the end, so whoever draws a closed outline must
// join the last point to the first.
constexpr std::array<glm::vec2, 35> kCoastline{{
    {55.38f, -7.37f},  {55.22f, -6.15f},  {54.67f, -5.75f},  {54.40f, -5.45f},  {54.05f, -6.15f},
    {53.98f, -6.35f},  {53.38f, -6.05f},  {52.97f, -5.99f},  {52.17f, -6.37f},  {52.12f, -6.93f},
    {52.08f, -7.60f},  {51.80f, -8.25f},  {51.60f, -8.55f},  {51.45f, -9.82f},  {51.60f, -10.15f},
    {51.80f, -10.30f}, {51.90f, -10.05f}, {52.00f, -10.30f}, {52.12f, -10.45f}, {52.56f, -9.93f},
    {52.70f, -9.55f},  {53.05f, -9.30f},  {53.20f, -9.40f},  {53.40f, -10.20f}, {53.95f, -10.20f},
    {54.30f, -10.00f}, {54.33f, -9.35f},  {54.30f, -8.60f},  {54.45f, -8.45f},  {54.60f, -8.50f},
    {54.63f, -8.80f},  {54.85f, -8.55f},  {55.00f, -8.45f},  {55.15f, -8.30f},  {55.27f, -7.63f},
}};

}  // namespace

// Shifts each byte down and divides by 255; bits above the lowest 24 are ignored. 0xF2B51C splits
// into 242, 181 and 28, which gives about 0.95, 0.71 and 0.11.
glm::vec4 Rgb(uint32_t hex) {
  return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, 1.0f};
}

// The clamp needs a colour count of at least 1. Antrim has two colours, so i = 2 becomes 1 and
// gives white; a negative i gives the first colour.
glm::vec4 County::Colour(int i) const {
  return Rgb(colours[std::clamp(i, 0, colourCount - 1)]);
}

const std::array<County, kCountyCount>& Counties() {
  return kCounties;
}

const County* CountyAt(int index) {
  return index >= 0 && index < kCountyCount ? &kCounties[index] : nullptr;
}

// Compares exactly, including case: "cork" is found, "Cork" is not.
const County* CountyById(std::string_view id) {
  for (const County& c : kCounties)
    if (c.id == id) return &c;
  return nullptr;
}

std::span<const glm::vec2> Coastline() {
  return kCoastline;
}

}  // namespace game::assets
