#include "engine/runtime/Time.h"

namespace ft {

TimeState& Time::state() {
  static TimeState s;
  return s;
}

}  // namespace ft
