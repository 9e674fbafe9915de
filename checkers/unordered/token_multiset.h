#pragma once

// A multiset of byte strings: every distinct one stored once in a single
// arena, with its count, found through an open-addressing table. It holds
// the answer's tokens, so its memory grows with the answer alone: about the
// tokens' bytes plus 40 to 60 bytes per distinct token (the table and
// the per-token vectors grow by doubling).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace checker::stock {

class TokenMultiset {
 public:
  /// Adds one occurrence of `item`. Allocation failure throws std::bad_alloc.
  void add(std::string_view item);
  /// Takes one occurrence of `item` out; false when none is left.
  bool remove(std::string_view item);
  /// How many occurrences are left.
  std::uint64_t remaining() const { return remaining_; }
  /// One item with occurrences left; empty when none is.
  std::string_view any_remaining() const;
  /// The length of the longest item ever added.
  std::size_t longest() const { return longest_; }

 private:
  std::string_view item(std::uint32_t id) const;
  // The slot where `item` with `hash` is, or the empty slot where it would go.
  std::size_t find_slot(std::string_view item, std::uint64_t hash) const;
  void grow();

  std::string arena_;
  std::vector<std::uint64_t> ends_;    // per distinct item: its end in the arena
  std::vector<std::uint64_t> hashes_;  // per distinct item
  std::vector<std::uint32_t> counts_;  // per distinct item: occurrences left
  // Per slot: id + 1 in the low half (0 for an empty slot), the hash's high
  // half in the high one, so that a probe rejects most other items without
  // a second look-up elsewhere in memory.
  std::vector<std::uint64_t> slots_;
  std::uint64_t remaining_ = 0;
  std::size_t longest_ = 0;
};

}  // namespace checker::stock
