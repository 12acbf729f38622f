#pragma once
// Every sound started, in order: for tests ("the post sound played") and the runner's diagnosis.
// Kept in memory with any backend; the newest entries are kept when it grows long.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace ft {

class GameObject;

struct AudioLogEntry {
  float time = 0.0f;   // game time when it started
  std::string clip;    // clip name
  std::string object;  // name of the source's object
  Ref<GameObject> source;
  bool oneShot = false;
  float volume = 1.0f;  // effective volume (source volume times one-shot scale)
};

struct AudioLog {
  static void Record(AudioLogEntry entry);
  static const std::vector<AudioLogEntry>& Entries();
  // How many times a clip of that name started.
  static int Count(const std::string& clipName);
  static void Clear();
};

}  // namespace ft
