/*
 * Forwards preference writes to whichever store is bound when the call is made, so rebinding
 * leaves earlier values in the previous store.
 */
#include "engine/prefs/Prefs.h"

#include <cassert>

namespace ft {

void Prefs::Bind(PrefStore* store) {
  // Only the pointer is kept: the store must outlive its binding.
  bound_ = store;
}

PrefStore& Prefs::Unbound() {
  assert(false && "Prefs used before a store was bound");
  // Built on the first unbound call; its values are not carried into a store bound later.
  static PrefStore fallback;
  return fallback;
}

void Prefs::SetString(PrefKey key, std::string_view value) {
  Store().SetString(key, value);
}
void Prefs::SetInt(PrefKey key, int32_t value) {
  Store().SetInt(key, value);
}
void Prefs::SetFloat(PrefKey key, float value) {
  Store().SetFloat(key, value);
}

}  // namespace ft
