/*
 * Turns a shot number into a rectangle of the pitch. A table gives each early shot a depth band
 * and a column; ForShot then scales the band by the sport's band depth and looks up the column's x
 * range. Long-range shots and those past the table share one row.
 */
#include "game/shot/PlacementZone.h"

#include <array>

namespace game {

namespace {

enum class Column { Left, Centre, Right, Full };

struct ColumnSpan {
  float left;
  float right;
};

// Neighbouring columns share an edge, so the three together cover exactly the full width.
ColumnSpan Span(Column c) {
  switch (c) {
    case Column::Left:
      return {-38.0f, -20.75f};
    case Column::Centre:
      return {-20.75f, 13.75f};
    case Column::Right:
      return {13.75f, 31.0f};
    case Column::Full:
      break;
  }
  return {-38.0f, 31.0f};
}

struct ZoneRow {
  int band;
  Column column;
};

// Shot numbers 0 to 16; every later shot is taken from the furthest band at full width.
// clang-format off
constexpr std::array<ZoneRow, 17> kSequence{{
    {0, Column::Centre}, {0, Column::Centre}, {0, Column::Centre},  // 0-2
    {1, Column::Centre}, {1, Column::Left},   {1, Column::Right},   // 3-5
    {0, Column::Left},   {0, Column::Right},                        // 6-7
    {2, Column::Centre}, {2, Column::Left},   {2, Column::Right},   // 8-10
    {3, Column::Centre}, {3, Column::Left},   {3, Column::Right},   // 11-13
    {4, Column::Centre}, {4, Column::Left},   {4, Column::Right},   // 14-16
}};
// clang-format on
constexpr ZoneRow kFurthest{PlacementZone::kBands - 1, Column::Full};

}  // namespace

float PlacementZone::BandDepth(bool hurling) {
  return hurling ? 85.0f / 6.0f : 7.5f;
}

Zone PlacementZone::ForShot(int n, bool hurling, bool longRange) {
  if (n < 0) n = 0;
  // The range test comes before the lookup because indexing the array is unchecked.
  const ZoneRow row = (longRange || n >= static_cast<int>(kSequence.size())) ? kFurthest : kSequence[n];
  const float b = BandDepth(hurling);
  const ColumnSpan span = Span(row.column);
  // Football shot 9 is band 2, left: z runs from -25 - 2 * 7.5 = -40 to -47.5.
  return Zone{span.left, span.right, kNearEdge - row.band * b, kNearEdge - (row.band + 1) * b};
}

}  // namespace game
