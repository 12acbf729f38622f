/*
 * Compares each frame's pass and opaque draws with the last frame's and answers whether to skip,
 * rebuild or reuse the cached picture. Plan runs once a frame: Track updates one entry per
 * renderer and slot, counting unchanged frames, then the held set is dropped, kept or chosen anew.
 * The held entries are listed by raw pointer, so they must leave that list before their map nodes
 * are erased.
 */
#include "engine/platform/gl/CachePlanner.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace ft {

namespace {

// The pass and the looks are compared bit for bit: the same bits draw the same pixels.
static_assert(sizeof(CachePass) == 16 * 4 + 9 * 16 + 2 * 16, "CachePass has padding");
static_assert(sizeof(DrawLook) == 16 * 4 + 2 * 16 + 4 * 4 + 2 * 8, "DrawLook has padding");

template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The same object (alive, as `now` is), not merely one at the same address.
template <typename T>
bool SameOwner(const std::weak_ptr<T>& was, const std::shared_ptr<T>& now) {
  // Compares control blocks, which the weak reference keeps from being reused, so a new object at
  // a freed address counts as different; two empty references count as the same.
  return !was.owner_before(now) && !now.owner_before(was);
}

}  // namespace

size_t CachePlanner::KeyHash::operator()(const Key& k) const {
  return std::hash<const void*>()(k.renderer) ^ (size_t(k.slot) * 0x9e3779b97f4a7c15ull);
}

bool CachePlanner::Track(const std::vector<CacheDraw>& draws, std::vector<Entry*>& entries) {
  bool heldChanged = false;
  entries.resize(draws.size());
  static const std::shared_ptr<Texture> kNoTexture;
  for (size_t i = 0; i < draws.size(); ++i) {
    const CacheDraw& d = draws[i];
    const std::shared_ptr<Texture>& texture = d.texture ? *d.texture : kNoTexture;
    auto [it, inserted] = entries_.try_emplace(Key{d.renderer, d.slot});
    Entry& e = it->second;
    entries[i] = &e;
    if (!inserted && e.seen == frame_) {  // drawn twice in one frame: never held
      heldChanged = heldChanged || e.held;
      e.still = false;
      e.stable = 0;
      continue;
    }
    e.seen = frame_;
    if (!inserted && e.still == d.still && SameBits(e.look, d.look) && SameOwner(e.mesh, *d.mesh) &&
        SameOwner(e.texture, texture)) {
      // Capped at the longest wait, which still lets the count reach any entry's wait.
      e.stable = std::min(e.stable + 1, kLongestWait);
      continue;
    }
    if (e.held) {
      heldChanged = true;
      // With a first wait of 4, leaving the cache makes it 8, then 16, up to 512.
      e.wait = std::min(2 * e.wait, kLongestWait);
    }
    e.stable = 0;
    e.still = d.still;
    e.look = d.look;
    e.mesh = *d.mesh;
    e.texture = texture;
  }
  return heldChanged;
}

bool CachePlanner::HeldInOrder(const std::vector<Entry*>& entries) const {
  size_t next = 0;
  for (const Entry* e : entries) {
    if (!e->held) continue;
    if (next >= order_.size() || order_[next] != e) return false;
    ++next;
  }
  return next == order_.size();
}

void CachePlanner::Drop() {
  for (Entry* e : order_) e->held = false;
  order_.clear();
  holding_ = false;
}

void CachePlanner::Forget() {
  Drop();
}

CachePlanner::Step CachePlanner::Plan(const CachePass& pass, const std::vector<CacheDraw>& draws,
                                      std::vector<bool>& held) {
  ++frame_;
  std::vector<Entry*> entries;
  bool broken = Track(draws, entries);
  for (const Entry* e : order_) broken = broken || e->seen != frame_;  // a held draw is gone
  const bool samePass = passStable_ >= 0 && SameBits(pass, pass_);
  passStable_ = samePass ? passStable_ + 1 : 0;
  pass_ = pass;
  // Must come before the erase below, which may free entries that order_ still points to.
  if (broken || !samePass) Drop();
  for (auto it = entries_.begin(); it != entries_.end();)  // forget the draws gone this frame
    it = it->second.seen == frame_ ? std::next(it) : entries_.erase(it);

  held.assign(draws.size(), false);
  // The first frame gives 0, so a cache can be used from the third identical pass on.
  if (passStable_ < kPassWait) return Step::Off;
  Step step = Step::Use;
  // Redrawing starts when nothing is held, the order changed, or a draw has waited long enough;
  // draws already held pass the same test again and stay.
  if (!holding_ || !HeldInOrder(entries) || std::any_of(entries.begin(), entries.end(), [](const Entry* e) {
        return !e->held && e->still && e->stable >= e->wait;
      })) {
    Drop();
    for (Entry* e : entries)
      if (e->still && e->stable >= e->wait) {
        e->held = true;
        order_.push_back(e);
      }
    if (order_.empty()) return Step::Off;
    holding_ = true;
    step = Step::Build;
  }
  for (size_t i = 0; i < entries.size(); ++i) held[i] = entries[i]->held;
  return step;
}

}  // namespace ft
