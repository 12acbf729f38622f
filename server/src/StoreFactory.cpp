#include "StoreFactory.h"

#include "PgStore.h"
#include "SqliteStore.h"

namespace freetaker::server {

std::unique_ptr<Store> OpenStore(const std::string& db, std::string& error) {
  if (PgStore::Names(db)) return PgStore::Open(db, error);
  return SqliteStore::Open(db, error);
}

}  // namespace freetaker::server
