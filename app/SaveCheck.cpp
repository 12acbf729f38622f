/*
 * Reports a failed last flush, which both runners turn into exit status 1 if the run itself
 * succeeded.
 */
#include "app/SaveCheck.h"

#include <ostream>

#include "engine/prefs/PrefStore.h"

bool SaveBeforeExit(ft::PrefStore& store, std::ostream& err) {
  const ft::Result<void> saved = store.Flush();
  if (saved) return true;
  err << "freetaker: progress not saved: " << saved.error().message << "\n";
  return false;
}
