#pragma once
// The last save of the preference store when the program ends, with the player told if it failed.
#include <iosfwd>

namespace ft {
class PrefStore;
}

// Flushes the store; returns false (after writing why to `err`) when the values could not be saved.
bool SaveBeforeExit(ft::PrefStore& store, std::ostream& err);
