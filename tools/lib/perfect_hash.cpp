#include "lib/perfect_hash.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace qx {
namespace {

constexpr int32_t kFree = -1;
// Buckets whose moves one augmenting search tries before it gives up.
constexpr size_t kSearchLimit = 1 << 17;

// Buckets are placed largest first; a bucket that finds no free displacement
// is placed by an augmenting search: breadth first over chains of buckets, a
// chain link meaning "the bucket above takes this displacement, which
// collides with this one bucket only, and that bucket moves in turn", until
// a bucket finds a displacement that collides with nothing.
class Placer {
 public:
  Placer(std::span<const PerfectHashPair> keys, uint32_t a_size, uint32_t b_size,
         std::span<const uint32_t> displacements)
      : key_count_(static_cast<uint32_t>(keys.size())),
        displacements_(displacements),
        bucket_start_(static_cast<size_t>(b_size) + 1, 0),
        bucket_a_(keys.size()),
        owner_(std::max<uint32_t>(a_size, key_count_), kFree),
        chosen_(b_size, -1),
        visited_(b_size, 0) {
    for (const PerfectHashPair& key : keys) ++bucket_start_[key.b + 1];
    for (uint32_t b = 0; b < b_size; ++b) bucket_start_[b + 1] += bucket_start_[b];
    std::vector<uint32_t> fill(bucket_start_.begin(), bucket_start_.end() - 1);
    for (const PerfectHashPair& key : keys) bucket_a_[fill[key.b]++] = key.a;
  }

  PlaceResult Run(std::vector<uint8_t>& tab) {
    if (!BucketsSeparable()) return PlaceResult::kInseparable;
    std::vector<uint32_t> order;
    for (uint32_t b = 0; b + 1 < bucket_start_.size(); ++b) {
      if (Size(b) > 0) order.push_back(b);
    }
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32_t x, uint32_t y) { return Size(x) > Size(y); });
    for (uint32_t bucket : order) {
      if (!Place(bucket)) return PlaceResult::kGaveUp;
    }
    tab.assign(chosen_.size(), 0);
    for (size_t b = 0; b < chosen_.size(); ++b) {
      if (chosen_[b] >= 0) tab[b] = static_cast<uint8_t>(chosen_[b]);
    }
    return PlaceResult::kPlaced;
  }

 private:
  struct SearchNode {
    uint32_t bucket;
    int32_t parent;       // index in the search, -1 for the bucket being placed
    int32_t parent_move;  // the displacement the parent takes, evicting this bucket
  };

  uint32_t Size(uint32_t bucket) const { return bucket_start_[bucket + 1] - bucket_start_[bucket]; }
  std::span<const uint32_t> Members(uint32_t bucket) const {
    return std::span(bucket_a_).subspan(bucket_start_[bucket], Size(bucket));
  }

  // No bucket holds two keys with the same `a`.
  bool BucketsSeparable() {
    std::vector<uint32_t> seen(owner_.size(), 0);
    for (uint32_t b = 0; b + 1 < bucket_start_.size(); ++b) {
      for (uint32_t a : Members(b)) {
        if (seen[a] == b + 1) return false;
        seen[a] = b + 1;
      }
    }
    return true;
  }

  bool Place(uint32_t bucket) {
    ++epoch_;
    search_.clear();
    search_.push_back({bucket, -1, -1});
    visited_[bucket] = epoch_;
    for (size_t next = 0; next < search_.size() && next < kSearchLimit; ++next) {
      if (Expand(static_cast<int32_t>(next))) return true;
    }
    return false;
  }

  // Tries every displacement for the bucket of search node `index`. Applies
  // the chain and returns true when one collides with nothing; queues the
  // buckets that are the only obstacle of a displacement. (Raw pointers keep
  // this innermost loop quick in unoptimised builds too.)
  bool Expand(int32_t index) {
    CollectChain(index);
    const uint32_t bucket = search_[static_cast<size_t>(index)].bucket;
    const uint32_t* const members = bucket_a_.data() + bucket_start_[bucket];
    const uint32_t member_count = Size(bucket);
    const uint32_t* const displacements = displacements_.data();
    const int32_t* const owner = owner_.data();
    const bool has_chain = !chain_buckets_.empty();
    for (size_t move = 0; move < displacements_.size(); ++move) {
      int32_t obstacle = kFree;
      bool possible = true;
      for (uint32_t i = 0; i < member_count; ++i) {
        const uint32_t slot = members[i] ^ displacements[move];
        if (slot >= key_count_ || (has_chain && Claimed(slot))) {
          possible = false;
          break;
        }
        const int32_t slot_owner = owner[slot];
        if (slot_owner == kFree || slot_owner == static_cast<int32_t>(bucket) ||
            (has_chain && Moving(slot_owner))) {
          continue;
        }
        if (obstacle == kFree) {
          obstacle = slot_owner;
        } else if (obstacle != slot_owner) {
          possible = false;
          break;
        }
      }
      if (!possible) continue;
      if (obstacle == kFree) {
        Apply(index, static_cast<int32_t>(move));
        return true;
      }
      if (visited_[static_cast<size_t>(obstacle)] != epoch_) {
        visited_[static_cast<size_t>(obstacle)] = epoch_;
        search_.push_back({static_cast<uint32_t>(obstacle), index, static_cast<int32_t>(move)});
      }
    }
    return false;
  }

  // The buckets above search node `index` and the slots they will take.
  void CollectChain(int32_t index) {
    chain_buckets_.clear();
    chain_slots_.clear();
    for (int32_t at = index; search_[static_cast<size_t>(at)].parent >= 0;
         at = search_[static_cast<size_t>(at)].parent) {
      const SearchNode& link = search_[static_cast<size_t>(at)];
      const uint32_t above = search_[static_cast<size_t>(link.parent)].bucket;
      chain_buckets_.push_back(above);
      for (uint32_t a : Members(above)) {
        chain_slots_.push_back(a ^ displacements_[static_cast<size_t>(link.parent_move)]);
      }
    }
  }
  bool Claimed(uint32_t slot) const {
    const uint32_t* const claimed = chain_slots_.data();
    for (size_t i = 0; i < chain_slots_.size(); ++i) {
      if (claimed[i] == slot) return true;
    }
    return false;
  }
  // A bucket above in the chain leaves its slots.
  bool Moving(int32_t bucket) const {
    const uint32_t* const moving = chain_buckets_.data();
    for (size_t i = 0; i < chain_buckets_.size(); ++i) {
      if (moving[i] == static_cast<uint32_t>(bucket)) return true;
    }
    return false;
  }

  // Gives search node `index` displacement `move` and every bucket above it
  // the displacement that evicted the one below.
  void Apply(int32_t index, int32_t move) {
    std::vector<std::pair<uint32_t, int32_t>> moves;
    for (int32_t at = index, taken = move; at >= 0;) {
      const SearchNode& link = search_[static_cast<size_t>(at)];
      moves.emplace_back(link.bucket, taken);
      taken = link.parent_move;
      at = link.parent;
    }
    for (const auto& [bucket, unused] : moves) {
      if (chosen_[bucket] < 0) continue;
      for (uint32_t a : Members(bucket)) {
        owner_[a ^ displacements_[static_cast<size_t>(chosen_[bucket])]] = kFree;
      }
    }
    for (const auto& [bucket, taken] : moves) {
      chosen_[bucket] = taken;
      for (uint32_t a : Members(bucket)) {
        owner_[a ^ displacements_[static_cast<size_t>(taken)]] = static_cast<int32_t>(bucket);
      }
    }
  }

  uint32_t key_count_;
  std::span<const uint32_t> displacements_;
  std::vector<uint32_t> bucket_start_;  // bucket b's keys: [start[b], start[b + 1])
  std::vector<uint32_t> bucket_a_;      // the keys' `a`, grouped by bucket
  std::vector<int32_t> owner_;          // bucket holding each slot, or kFree
  std::vector<int32_t> chosen_;         // each bucket's displacement, -1 while unplaced
  std::vector<uint32_t> visited_;       // epoch of the search that queued the bucket
  uint32_t epoch_ = 0;
  std::vector<SearchNode> search_;
  std::vector<uint32_t> chain_buckets_;
  std::vector<uint32_t> chain_slots_;
};

}  // namespace

PlaceResult PlacePerfectHash(std::span<const PerfectHashPair> keys, uint32_t a_size,
                             uint32_t b_size, std::span<const uint32_t> displacements,
                             std::vector<uint8_t>& tab) {
  if (b_size == 0 || displacements.empty() || displacements.size() > 256) {
    return PlaceResult::kGaveUp;
  }
  for (const PerfectHashPair& key : keys) {
    if (key.a >= std::max<uint32_t>(a_size, static_cast<uint32_t>(keys.size())) ||
        key.b >= b_size) {
      return PlaceResult::kGaveUp;
    }
  }
  return Placer(keys, a_size, b_size, displacements).Run(tab);
}

}  // namespace qx
