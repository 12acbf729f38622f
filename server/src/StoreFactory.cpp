#include "StoreFactory.h"

#include "SqliteStore.h"

namespace freetaker::server {

std::unique_ptr<Store> OpenStore(const std::string& db, std::string& error) {
  return SqliteStore::Open(db, error);
}

}  // namespace freetaker::server
