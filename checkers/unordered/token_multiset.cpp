/*
 * Implements a linear-probing table in which the caller computes an item's hash once and passes it
 * to prefetch, add and remove. Both add and remove build the slot's meta from that hash and let
 * find_slot walk to the item or to the first empty slot. Removing lowers the count but leaves the
 * slot occupied, so probe runs stay unbroken and no deletion marker is needed.
 */
#include "token_multiset.h"

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace checker::stock {

namespace {

constexpr std::size_t INLINE_BYTES = sizeof(std::uint64_t);
constexpr std::uint32_t LENGTH_BITS = 0xFF;
constexpr std::uint32_t LONGEST_LENGTH_MARK = 255;

// The bytes of an item of at most eight bytes as a word, zero-padded.
std::uint64_t head_of(std::string_view item) {
  std::uint64_t head = 0;
  // The item must fit in eight bytes, or this copy would run past head.
  std::memcpy(&head, item.data(), item.size());
  return head;
}

std::uint64_t stored_length(const std::string& arena, std::uint64_t offset) {
  std::uint64_t length;
  // Copied rather than read through a pointer, since items are packed without padding and the
  // offset may be unaligned.
  std::memcpy(&length, arena.data() + offset, sizeof length);
  return length;
}

}  // namespace

std::uint64_t TokenMultiset::hash_of(std::string_view item) { return std::hash<std::string_view>{}(item); }

void TokenMultiset::prefetch(std::uint64_t hash) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
}

std::uint32_t TokenMultiset::meta_of(std::string_view item, std::uint64_t hash) {
  // A 3-byte item whose top hash bits are 0xABCDEF gets 0xABCDEF03; a 300-byte one ends in 0xFF. A
  // non-empty item thus never gets 0, the mark of an empty slot.
  auto length = static_cast<std::uint32_t>(item.size() < LONGEST_LENGTH_MARK ? item.size() : LONGEST_LENGTH_MARK);
  // The hash's top 24 bits: the slot's index takes its lowest ones.
  return static_cast<std::uint32_t>(hash >> 40) << 8 | length;
}

bool TokenMultiset::holds(const Slot& slot, std::string_view item, std::uint32_t meta) const {
  if (slot.meta != meta) return false;
  // Equal metas already mean equal lengths, so zero padding cannot confuse "a" with "a" followed
  // by a NUL byte.
  if (item.size() <= INLINE_BYTES) return slot.head == head_of(item);
  return stored_length(arena_, slot.head) == item.size() &&
         std::memcmp(arena_.data() + slot.head + sizeof(std::uint64_t), item.data(), item.size()) == 0;
}

std::string_view TokenMultiset::item_of(const Slot& slot) const {
  std::uint32_t length = slot.meta & LENGTH_BITS;
  // The view points into the slot itself, so the slot must outlive it.
  if (length <= INLINE_BYTES) return {reinterpret_cast<const char*>(&slot.head), length};
  return {arena_.data() + slot.head + sizeof(std::uint64_t), stored_length(arena_, slot.head)};
}

std::size_t TokenMultiset::find_slot(std::string_view item, std::uint64_t hash, std::uint32_t meta) const {
  // Masking works because the slot count is a power of two: 1024, then doubled. The table must not
  // be empty here.
  std::size_t mask = slots_.size() - 1;
  for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
    const Slot& slot = slots_[index];
    if (slot.meta == 0 || holds(slot, item, meta)) return index;
  }
}

void TokenMultiset::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  std::size_t mask = slots_.size() - 1;
  // The items move a batch at a time, each batch's new slots prefetched
  // first: one after the other, every move would wait for its slot.
  constexpr std::size_t BATCH = 16;
  struct Move {
    const Slot* slot;
    std::size_t index;
  };
  std::array<Move, BATCH> moves{};
  std::size_t count = 0;
  auto place_batch = [&] {
    for (std::size_t i = 0; i < count; ++i) {
      // Items in the old table are distinct, so the first empty slot will do without comparing.
      std::size_t index = moves[i].index;
      while (slots_[index].meta != 0) index = (index + 1) & mask;
      slots_[index] = *moves[i].slot;
    }
    count = 0;
  };
  for (const Slot& slot : old) {
    if (slot.meta == 0) continue;
    std::size_t index = hash_of(item_of(slot)) & mask;
    __builtin_prefetch(&slots_[index]);
    moves[count++] = {&slot, index};
    if (count == BATCH) place_batch();
  }
  place_batch();
}

// With 1024 slots, the 769th distinct item triggers growth, as 769 * 4 = 3076 exceeds 3072. An
// empty table grows on the first add.
void TokenMultiset::add(std::string_view added, std::uint64_t hash) {
  // At most three quarters full, so that a search meets an empty slot soon.
  if ((distinct_ + 1) * 4 > slots_.size() * 3) grow();
  std::uint32_t meta = meta_of(added, hash);
  // Taken only after grow, which would invalidate the reference.
  Slot& slot = slots_[find_slot(added, hash, meta)];
  if (slot.meta != 0) {
    if (slot.count == std::numeric_limits<std::uint32_t>::max())
      throw std::length_error("more occurrences of one item than a multiset counts");
    ++slot.count;
  } else {
    if (added.size() <= INLINE_BYTES) {
      slot.head = head_of(added);
    } else {
      slot.head = arena_.size();
      std::uint64_t length = added.size();
      arena_.append(reinterpret_cast<const char*>(&length), sizeof length);
      arena_.append(added);
    }
    slot.count = 1;
    // Set after the arena appends: if one throws, the slot still reads as empty.
    slot.meta = meta;
    ++distinct_;
  }
  ++remaining_;
  if (added.size() > longest_) longest_ = added.size();
}

bool TokenMultiset::remove(std::string_view removed, std::uint64_t hash) {
  if (slots_.empty() || removed.empty()) return false;
  Slot& slot = slots_[find_slot(removed, hash, meta_of(removed, hash))];
  if (slot.meta == 0 || slot.count == 0) return false;
  --slot.count;
  --remaining_;
  return true;
}

std::string_view TokenMultiset::any_remaining() const {
  for (const Slot& slot : slots_)
    if (slot.meta != 0 && slot.count > 0) return item_of(slot);
  return {};
}

}  // namespace checker::stock
