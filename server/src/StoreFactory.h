#pragma once

#include <memory>
#include <string>

#include "Store.h"

namespace freetaker::server {

// Opens the store a --db setting names: a postgresql:// (or postgres://) URI, else a SQLite file path.
std::unique_ptr<Store> OpenStore(const std::string& db, std::string& error);

// The --db setting as it may be printed: a password in a URI (user:password@ or password=) as "***".
std::string PrintableDb(const std::string& db);

}  // namespace freetaker::server
