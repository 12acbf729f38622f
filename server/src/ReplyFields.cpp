/*
 * Joins fields using a flag, so an empty first field still gets its separator.
 */
#include "ReplyFields.h"

namespace freetaker::server {

ReplyFields& ReplyFields::Add(std::string_view field) {
  if (!empty_) body_.append(separator_);
  body_.append(field);
  empty_ = false;
  return *this;
}

}  // namespace freetaker::server
