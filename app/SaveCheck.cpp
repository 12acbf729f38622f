#include "app/SaveCheck.h"

#include <ostream>

#include "engine/prefs/PrefStore.h"

bool SaveBeforeExit(ft::PrefStore& store, std::ostream& err) {
  store.Flush();
  if (store.ok()) return true;
  err << "freetaker: progress not saved: " << store.warning() << "\n";
  return false;
}
