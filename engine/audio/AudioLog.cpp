/*
 * Keeps the entries in one function-local list, oldest first, which all the functions share.
 */
#include "engine/audio/AudioLog.h"

#include <algorithm>

namespace ft {

namespace {
std::vector<AudioLogEntry>& Storage() {
  static std::vector<AudioLogEntry> entries;
  return entries;
}
constexpr size_t kMaxEntries = 10000;
}  // namespace

void AudioLog::Record(AudioLogEntry entry) {
  auto& e = Storage();
  // At 10000 entries the oldest 1000 go at once, so the remaining ones are not shifted on every
  // record. Count sees only what is left.
  if (e.size() >= kMaxEntries) e.erase(e.begin(), e.begin() + kMaxEntries / 10);
  e.push_back(std::move(entry));
}

const std::vector<AudioLogEntry>& AudioLog::Entries() {
  return Storage();
}

int AudioLog::Count(const std::string& clipName) {
  const auto& e = Storage();
  return static_cast<int>(
      std::count_if(e.begin(), e.end(), [&](const AudioLogEntry& x) { return x.clip == clipName; }));
}

void AudioLog::Clear() {
  Storage().clear();
}

}  // namespace ft
