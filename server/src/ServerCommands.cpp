/*
 * Runs one operator command against the configured database, writing its result to out and its
 * failures to err. Neither command reads the shared secret.
 */
#include "ServerCommands.h"

#include "InputRules.h"
#include "LocalCalendar.h"
#include "SqliteBackup.h"
#include "StoreFactory.h"

namespace freetaker::server {
namespace {

int Backup(const std::string& to, const ServerConfig& config, std::ostream& out, std::ostream& err) {
  std::string error;
  if (!SqliteBackup::Copy(config.dbPath, to, error)) {
    err << "freetaker-server: " << error << std::endl;
    return 1;
  }
  out << "freetaker-server: database " << config.dbPath << " copied to " << to << std::endl;
  return 0;
}

int RemoveScore(const std::string& idText, const ServerConfig& config, std::ostream& out, std::ostream& err) {
  // Ids start at 1, so "0" ends with status 2 before the database is opened.
  auto id = InputRules::ParseInt(idText, 1, INT64_MAX);
  if (!id) {
    err << "freetaker-server: \"" << idText << "\" is not a score id" << std::endl;
    return 2;
  }
  std::string error;
  auto calendar = LocalCalendar::Open(config.timeZone, error);
  // If the time zone fails to open, the store is not tried and error keeps the calendar's message,
  // so one check covers both failures.
  auto store = calendar ? OpenStore(config.dbPath, error) : nullptr;
  if (!store) {
    err << "freetaker-server: " << error << std::endl;
    return 1;
  }
  // The store asks for the periods of a time through this callback, so the result depends on
  // config.timeZone.
  auto removed = store->RemoveScore(*id, [&](int64_t at) { return calendar->Periods(at); });
  if (!removed) {
    err << "freetaker-server: no score " << *id << " in " << PrintableDb(config.dbPath) << std::endl;
    return 1;
  }
  out << "freetaker-server: removed score " << *id << ": " << removed->name << " (" << removed->county << ") "
      << removed->modeId << " " << removed->goals << "-" << removed->points << " posted at "
      << removed->postedAt << std::endl;
  return 0;
}

}  // namespace

// Any word other than "backup" is taken as remove-score, so callers must check IsCommand first.
int ServerCommands::Run(const std::string& command, const std::string& operand, const ServerConfig& config,
                        std::ostream& out, std::ostream& err) {
  return command == "backup" ? Backup(operand, config, out, err) : RemoveScore(operand, config, out, err);
}

}  // namespace freetaker::server
