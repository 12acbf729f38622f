/*
 * Holds the fixed list of county names and checks a name against it by exact, case-sensitive
 * linear search.
 */
#include "CountyTable.h"

#include <algorithm>

namespace freetaker::server {

const std::array<std::string_view, CountyTable::kCount>& CountyTable::Names() {
  // The number of names must equal kCount: more would not compile, and fewer would leave empty
  // entries at the end, which IsCounty would then accept as a match for an empty name.
  static constexpr std::array<std::string_view, kCount> kNames = {
      "Antrim",    "Armagh",   "Carlow",    "Cavan",  "Clare",     "Cork",      "Derry",    "Donegal",
      "Down",      "Dublin",   "Fermanagh", "Galway", "Kerry",     "Kildare",   "Kilkenny", "Laois",
      "Leitrim",   "Limerick", "Longford",  "Louth",  "Mayo",      "Meath",     "Monaghan", "Offaly",
      "Roscommon", "Sligo",    "Tipperary", "Tyrone", "Waterford", "Westmeath", "Wexford",  "Wicklow"};
  return kNames;
}

bool CountyTable::IsCounty(std::string_view name) {
  const auto& names = Names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace freetaker::server
