/*
 * Keeps copies of games in shards chosen by a hash of the tag, in front of the store. Insert and
 * Update hold the shard's writing lock over the store call and then keep the result; Find takes
 * only the map's lock and turns down a copy whose outside-change count has moved on.
 */
#include "MatchCache.h"

namespace freetaker::server {

MatchCache::Shard& MatchCache::ShardOf(std::string_view tag) {
  return shards_[std::hash<std::string_view>{}(tag) % kShards];
}

const MatchCache::Shard& MatchCache::ShardOf(std::string_view tag) const {
  return shards_[std::hash<std::string_view>{}(tag) % kShards];
}

void MatchCache::Keep(Shard& shard, const MatchRecord& match, uint64_t outside) {
  std::unique_lock lock(shard.mutex);
  // A full shard is emptied only for a new tag, not when a kept game is replaced. The dropped
  // games cost a store read, since Find then returns nullopt.
  if (shard.games.size() >= kShardLimit && !shard.games.contains(match.tag)) shard.games.clear();
  shard.games.insert_or_assign(match.tag, Kept{match, outside});
}

void MatchCache::Forget(Shard& shard, std::string_view tag) {
  std::unique_lock lock(shard.mutex);
  if (auto it = shard.games.find(tag); it != shard.games.end()) shard.games.erase(it);
}

std::optional<MatchRecord> MatchCache::Find(std::string_view tag) const {
  const Shard& shard = ShardOf(tag);
  std::shared_lock lock(shard.mutex);
  auto it = shard.games.find(tag);
  if (it == shard.games.end() || it->second.outside != store_.OutsideMatchChanges(tag)) return std::nullopt;
  return it->second.match;
}

void MatchCache::Insert(const MatchRecord& match) {
  Shard& shard = ShardOf(match.tag);
  std::lock_guard writing(shard.writing);
  const uint64_t outside = store_.OutsideMatchChanges(match.tag);
  store_.InsertMatch(match);
  Keep(shard, match, outside);
}

std::optional<std::string> MatchCache::Claim(int64_t now, int64_t aliveSince, int64_t claimStaleBefore) {
  // The tag, and so the shard, is known only after the store has answered, so the writing lock
  // cannot cover this call.
  auto tag = store_.ClaimWaitingMatch(now, aliveSince, claimStaleBefore);
  if (tag) {
    // After any write of the game already under way, so that its older copy is not kept.
    Shard& shard = ShardOf(*tag);
    std::lock_guard writing(shard.writing);
    Forget(shard, *tag);
  }
  return tag;
}

std::optional<MatchRecord> MatchCache::Update(const std::string& tag,
                                              const std::function<bool(MatchRecord&)>& change,
                                              const RecordingToKeep* keep) {
  Shard& shard = ShardOf(tag);
  std::lock_guard writing(shard.writing);
  // Read before the store call: an outside change counted during the call then makes the kept copy
  // stale, where a later reading would hide it.
  const uint64_t outside = store_.OutsideMatchChanges(tag);
  std::optional<MatchRecord> match;
  try {
    match = store_.UpdateMatch(tag, change, keep);
  } catch (...) {
    Forget(shard, tag);  // whether the change was stored is not known here
    throw;
  }
  if (match) {
    Keep(shard, *match, outside);
  } else {
    Forget(shard, tag);
  }
  return match;
}

int MatchCache::Purge(int64_t staleBefore) {
  const int purged = store_.PurgeMatches(staleBefore);
  // A kept game's last-seen time is never later than the store's, so this forgets every purged one.
  for (Shard& shard : shards_) {
    // Waits for a write under way in this shard, which could otherwise put an old copy back after
    // the erase. As elsewhere, writing is locked before mutex.
    std::lock_guard writing(shard.writing);
    std::unique_lock lock(shard.mutex);
    std::erase_if(shard.games, [&](const auto& entry) { return entry.second.match.lastSeen < staleBefore; });
  }
  return purged;
}

}  // namespace freetaker::server
