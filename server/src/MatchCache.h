#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "Store.h"

namespace freetaker::server {

// The head-to-head games in memory, in front of the store. Every change is written to the store
// first and the game as the store returns it is kept, so a poll that changes nothing is answered
// from memory. A game that another server may have changed (Store::OutsideMatchChanges) is read
// from the store again.
class MatchCache {
 public:
  explicit MatchCache(Store& store) : store_(store) {}

  // The game as it stands, when it is kept and nobody else has changed it since; nullopt when only
  // the store can say.
  std::optional<MatchRecord> Find(std::string_view tag) const;

  // The store's calls on games, each keeping or forgetting what it touched.
  void Insert(const MatchRecord& match);
  std::optional<std::string> Claim(int64_t now, int64_t aliveSince, int64_t claimStaleBefore);
  std::optional<MatchRecord> Update(const std::string& tag, const std::function<bool(MatchRecord&)>& change,
                                    const RecordingToKeep* keep = nullptr);
  int Purge(int64_t staleBefore);

 private:
  static constexpr size_t kShards = 64;
  static constexpr size_t kShardLimit = 4096;  // games kept in a shard; a full one starts again empty

  struct Kept {
    MatchRecord match;
    uint64_t outside;  // the store's count of outside changes to the game, read before the call
  };
  struct Shard {
    // Held across a store call and the keeping of its result, so that results are kept in the
    // order the store made them; readers take only the map's lock.
    std::mutex writing;
    mutable std::shared_mutex mutex;
    std::map<std::string, Kept, std::less<>> games;
  };

  Shard& ShardOf(std::string_view tag);
  const Shard& ShardOf(std::string_view tag) const;
  static void Keep(Shard& shard, const MatchRecord& match, uint64_t outside);
  static void Forget(Shard& shard, std::string_view tag);

  Store& store_;
  std::array<Shard, kShards> shards_;
};

}  // namespace freetaker::server
