#include "engine/ui/EventSystem.h"

namespace ft {
void EventSystem::Process(Scene&) {}
}  // namespace ft
