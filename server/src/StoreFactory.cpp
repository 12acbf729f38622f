/*
 * Picks the storage backend from the form of the database setting, and masks passwords so that the
 * setting can be printed.
 */
#include "StoreFactory.h"

#include "PgStore.h"
#include "SqliteStore.h"

namespace freetaker::server {

std::unique_ptr<Store> OpenStore(const std::string& db, std::string& error) {
  if (PgStore::Names(db)) return PgStore::Open(db, error);
  return SqliteStore::Open(db, error);
}

std::string PrintableDb(const std::string& db) {
  if (!PgStore::Names(db)) return db;
  std::string out = db;
  const size_t scheme = out.find("://") + 3;
  const size_t at = out.find('@', scheme);
  const size_t slash = out.find('/', scheme);
  if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
    const size_t colon = out.find(':', scheme);
    if (colon != std::string::npos && colon < at) out.replace(colon + 1, at - colon - 1, "***");
  }
  // Masks each value up to the next '&' or the end; 9 is the length of "password=".
  for (size_t key = out.find("password="); key != std::string::npos; key = out.find("password=", key + 1)) {
    const size_t start = key + 9;
    const size_t end = out.find('&', start);
    out.replace(start, (end == std::string::npos ? out.size() : end) - start, "***");
  }
  return out;
}

}  // namespace freetaker::server
