/*
 * Maps a picker position to a county index by scanning the band starts.
 */
#include "game/frontend/CountyBands.h"

namespace game::menu {

int CountyAtPickerPosition(float position) {
  int county = 0;
  // The last match wins, so the starts must ascend: 0.05 passes 0.02 but not 0.082 and gives 1.
  for (int i = 1; i < static_cast<int>(kCountyBandStarts.size()); ++i)
    if (kCountyBandStarts[i] <= position) county = i;
  return county;
}

}  // namespace game::menu
