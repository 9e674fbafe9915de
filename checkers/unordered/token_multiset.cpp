#include "token_multiset.h"

#include <functional>

namespace checker::stock {

namespace {
std::uint64_t hash_of(std::string_view item) { return std::hash<std::string_view>{}(item); }
}  // namespace

std::string_view TokenMultiset::item(std::uint32_t id) const {
  std::uint64_t begin = id == 0 ? 0 : ends_[id - 1];
  return std::string_view(arena_).substr(begin, ends_[id] - begin);
}

namespace {
std::uint32_t id_in(std::uint64_t slot) { return static_cast<std::uint32_t>(slot); }
std::uint64_t tag_of(std::uint64_t hash) { return hash & 0xFFFFFFFF00000000u; }
}  // namespace

std::size_t TokenMultiset::find_slot(std::string_view wanted, std::uint64_t hash) const {
  std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    std::uint64_t entry = slots_[slot];
    if (entry == 0) return slot;
    if ((entry & 0xFFFFFFFF00000000u) == tag_of(hash) && item(id_in(entry) - 1) == wanted) return slot;
  }
}

void TokenMultiset::grow() {
  std::vector<std::uint64_t> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
  std::size_t mask = slots_.size() - 1;
  for (std::uint64_t entry : old) {
    if (entry == 0) continue;
    std::size_t slot = hashes_[id_in(entry) - 1] & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = entry;
  }
}

void TokenMultiset::add(std::string_view added) {
  // At most three quarters full, so that a search meets an empty slot soon.
  if ((ends_.size() + 1) * 4 > slots_.size() * 3) grow();
  std::uint64_t hash = hash_of(added);
  std::size_t slot = find_slot(added, hash);
  ++remaining_;
  if (added.size() > longest_) longest_ = added.size();
  if (slots_[slot] != 0) {
    ++counts_[id_in(slots_[slot]) - 1];
    return;
  }
  arena_.append(added);
  ends_.push_back(arena_.size());
  hashes_.push_back(hash);
  counts_.push_back(1);
  slots_[slot] = tag_of(hash) | static_cast<std::uint32_t>(ends_.size());
}

bool TokenMultiset::remove(std::string_view removed) {
  if (slots_.empty()) return false;
  std::uint32_t entry = id_in(slots_[find_slot(removed, hash_of(removed))]);
  if (entry == 0 || counts_[entry - 1] == 0) return false;
  --counts_[entry - 1];
  --remaining_;
  return true;
}

std::string_view TokenMultiset::any_remaining() const {
  for (std::uint32_t id = 0; id < counts_.size(); ++id)
    if (counts_[id] > 0) return item(id);
  return {};
}

}  // namespace checker::stock
