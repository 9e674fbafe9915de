#pragma once

// A multiset of byte strings, found through an open-addressing table of
// 16-byte slots. A string of at most eight bytes lives in its slot whole,
// beside its count, so that adding or taking it touches one slot and no
// other memory; a longer one is stored once in an arena and its slot keeps
// where. It holds the answer's tokens, so its memory grows with the answer
// alone: 21 to 43 bytes per distinct token (the table is at most three
// quarters full and grows by doubling; while it grows the old table is held
// too), plus the bytes of the tokens longer than eight and eight bytes each.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace checker::stock {

class TokenMultiset {
 public:
  /// The hash that add, remove and prefetch take; cannot fail.
  static std::uint64_t hash_of(std::string_view item);
  /// Asks the processor to fetch the slot where an item of `hash` starts
  /// its search: a search that follows soon then finds it in cache, and a
  /// caller that prefetches a few items ahead overlaps their memory
  /// latencies. Only a hint; cannot fail.
  void prefetch(std::uint64_t hash) const;
  /// Adds one occurrence of `item` (not empty), whose hash is `hash`.
  /// Allocation failure throws std::bad_alloc; more than 2^32 - 1
  /// occurrences of one item throw std::length_error.
  void add(std::string_view item, std::uint64_t hash);
  void add(std::string_view item) { add(item, hash_of(item)); }
  /// Takes one occurrence of `item`, whose hash is `hash`, out; false when
  /// none is left. Cannot fail.
  bool remove(std::string_view item, std::uint64_t hash);
  bool remove(std::string_view item) { return remove(item, hash_of(item)); }
  /// How many occurrences are left.
  std::uint64_t remaining() const { return remaining_; }
  /// One item with occurrences left; empty when none is. Valid until the
  /// multiset changes.
  std::string_view any_remaining() const;
  /// The length of the longest item ever added.
  std::size_t longest() const { return longest_; }

 private:
  struct Slot {
    // An inline item's bytes, zero-padded; else the offset in arena_ of a
    // long item's length (eight bytes) and bytes.
    std::uint64_t head = 0;
    std::uint32_t count = 0;
    // Bits 0-7: the length for an inline item (1 to 8), 9 to 255 for a
    // long one (its length, capped); 0 for an empty slot. Bits 8-31: hash
    // bits that the slot's index does not use, which reject most other
    // items without a look at their bytes.
    std::uint32_t meta = 0;
  };

  static std::uint32_t meta_of(std::string_view item, std::uint64_t hash);
  bool holds(const Slot& slot, std::string_view item, std::uint32_t meta) const;
  std::string_view item_of(const Slot& slot) const;
  // The slot where `item` is, or the empty slot where it would go.
  std::size_t find_slot(std::string_view item, std::uint64_t hash, std::uint32_t meta) const;
  void grow();

  std::vector<Slot> slots_;
  std::string arena_;
  std::uint64_t distinct_ = 0;
  std::uint64_t remaining_ = 0;
  std::size_t longest_ = 0;
};

}  // namespace checker::stock
