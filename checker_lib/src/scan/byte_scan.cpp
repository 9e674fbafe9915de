#include "scan/byte_scan.h"

#include <bit>
#include <cstring>

#include "checker/decimal_pair_scan.h"
#include "checker/scan_path.h"
#include "scan/scan_kernels.h"

namespace checker::detail {

namespace {

// Eight bytes at a time in a plain 64-bit word, for CPUs without a block
// compare of their own. A byte of `word ^ broadcast(value)` is zero exactly
// where the byte equals `value`; the zero test below never carries from
// one byte into the next, so the flag of every byte is exact.
constexpr std::uint64_t LOW_SEVEN_BITS = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ull;
constexpr std::uint64_t ONE_IN_EACH_BYTE = 0x0101010101010101ull;

std::uint64_t zero_bytes_of(std::uint64_t word) {
  std::uint64_t nonzero_low = ((word & LOW_SEVEN_BITS) + LOW_SEVEN_BITS) | word;
  return ~(nonzero_low | LOW_SEVEN_BITS);
}

std::size_t index_of_first_flag(std::uint64_t flags) {
  if constexpr (std::endian::native == std::endian::little)
    return static_cast<std::size_t>(std::countr_zero(flags)) / 8;
  else
    return static_cast<std::size_t>(std::countl_zero(flags)) / 8;
}

}  // namespace

const unsigned char* scan_by_words(const unsigned char* begin, const unsigned char* end, const ScanPlan& plan) {
  std::uint64_t broadcast[ScanPlan::MAX_LISTED];
  for (std::size_t i = 0; i < plan.compared; ++i) broadcast[i] = plan.listed[i] * ONE_IN_EACH_BYTE;
  bool stop_when_listed = plan.kind == ScanPlan::Kind::listed;
  const unsigned char* at = begin;
  for (; end - at >= 8; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    std::uint64_t listed = 0;
    for (std::size_t i = 0; i < plan.compared; ++i) listed |= zero_bytes_of(word ^ broadcast[i]);
    std::uint64_t stops = stop_when_listed ? listed : ~listed & HIGH_BITS;
    if (stops != 0) return at + index_of_first_flag(stops);
  }
  return find_stop_by_table(at, end, plan.stops);
}

namespace {

std::size_t index_of_last_flag(std::uint64_t flags) {
  if constexpr (std::endian::native == std::endian::little)
    return 7 - static_cast<std::size_t>(std::countl_zero(flags)) / 8;
  else
    return 7 - static_cast<std::size_t>(std::countr_zero(flags)) / 8;
}

// The choice of scan path lives in this file, beside find_stop, so that a
// scan reads the active table without a call.
// A word at a time for find_stop, one value at a time for integers, each
// decimal of a pair on its own.
constexpr ScanKernels SCALAR_KERNELS{scan_by_words, nullptr, nullptr};

// The path scans run on and its table.
struct ActiveScan {
  ScanPath path;
  const ScanKernels* kernels;
};

// The widest path this CPU runs. Found without allocating: it is decided on
// the first scan, which may come when memory is already short.
ActiveScan widest_scan() {
  for (ScanPath path : {ScanPath::avx2, ScanPath::sse2})
    if (const ScanKernels* kernels = vector_kernels(path)) return {path, kernels};
  return {ScanPath::scalar, &SCALAR_KERNELS};
}

ActiveScan& active_scan() {
  static ActiveScan active = widest_scan();
  return active;
}

// The table of `path`; nullptr when this CPU does not run it.
const ScanKernels* kernels_of(ScanPath path) {
  return path == ScanPath::scalar ? &SCALAR_KERNELS : vector_kernels(path);
}

}  // namespace

// Eight bytes at a time: positions are counted only when a message asks for
// one, or once per buffer of a file that cannot be read again, so this is
// not on any path whose speed matters more.
std::size_t count_line_feeds(const unsigned char* begin, const unsigned char* end,
                             const unsigned char*& after_last) {
  constexpr std::uint64_t LINE_FEEDS = '\n' * ONE_IN_EACH_BYTE;
  std::size_t count = 0;
  const unsigned char* at = begin;
  for (; end - at >= 8; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    std::uint64_t flags = zero_bytes_of(word ^ LINE_FEEDS);
    if (flags == 0) continue;
    count += static_cast<std::size_t>(std::popcount(flags));
    after_last = at + index_of_last_flag(flags) + 1;
  }
  for (; at != end; ++at) {
    if (*at != '\n') continue;
    ++count;
    after_last = at + 1;
  }
  return count;
}

ScanPlan::ScanPlan(const CharSet& stops) : stops(stops) {
  int members = 0;
  for (int i = 0; i < 4; ++i) members += std::popcount(stops.words()[i]);
  if (members == 0) {
    kind = Kind::nothing;
    return;
  }
  if (members == 256) {
    kind = Kind::everything;
    return;
  }
  int non_members = 256 - members;
  bool few_members = members <= static_cast<int>(MAX_LISTED);
  if (!few_members && non_members > static_cast<int>(MAX_LISTED)) {
    kind = Kind::table;
    return;
  }
  kind = few_members ? Kind::listed : Kind::unlisted;
  int count = 0;
  for (int word = 0; word < 4; ++word) {
    std::uint64_t bits = few_members ? stops.words()[word] : ~stops.words()[word];
    for (; bits != 0; bits &= bits - 1)
      listed[count++] = static_cast<unsigned char>(word * 64 + std::countr_zero(bits));
  }
  compared = count <= 4 ? 4 : 8;
  for (int i = count; i < compared; ++i) listed[i] = listed[0];
  prepare_lookup(count);
}

void ScanPlan::prepare_lookup(int count) {
  for (int shift = 0; shift <= 4; ++shift) {
    unsigned taken = 0;
    bool fits = true;
    for (int i = 0; i < count && fits; ++i) {
      unsigned index = (listed[i] >> shift) & 15u;
      fits = (taken & (1u << index)) == 0 && (shift > 0 || listed[i] < 128);
      taken |= 1u << index;
    }
    if (!fits) continue;
    lookup_shift = static_cast<std::int8_t>(shift);
    for (unsigned index = 0; index < 16; ++index)
      lookup[index] = static_cast<unsigned char>(((index + 1) & 15u) << shift);
    for (int i = 0; i < count; ++i) lookup[(listed[i] >> shift) & 15u] = listed[i];
    return;
  }
}

const ScanPlan& prepared_plan(const CharSet& stops) {
  // A checker asks for the same few sets again and again, line after line,
  // and preparing a plan costs more than scanning a short line. Every slot
  // starts as the plan of the empty set, which is a true plan for that set.
  static constexpr std::size_t KEPT = 4;
  static ScanPlan kept[KEPT] = {ScanPlan(CharSet{}), ScanPlan(CharSet{}), ScanPlan(CharSet{}),
                                ScanPlan(CharSet{})};
  static std::size_t next = 0;
  for (const ScanPlan& plan : kept)
    if (plan.stops == stops) return plan;
  ScanPlan& slot = kept[next];
  next = (next + 1) % KEPT;
  slot = ScanPlan(stops);
  return slot;
}

const unsigned char* find_stop_by_table(const unsigned char* begin, const unsigned char* end,
                                        const CharSet& stops) {
  while (begin != end && !stops.contains(*begin)) ++begin;
  return begin;
}

const unsigned char* find_stop(const unsigned char* begin, const unsigned char* end,
                               const ScanPlan& plan) {
  switch (plan.kind) {
    case ScanPlan::Kind::nothing:
      return end;
    case ScanPlan::Kind::everything:
      return begin;
    case ScanPlan::Kind::table:
      return find_stop_by_table(begin, end, plan.stops);
    case ScanPlan::Kind::listed:
    case ScanPlan::Kind::unlisted:
      break;
  }
  return active_scan().kernels->find_stop(begin, end, plan);
}

const unsigned char* find_stop(const unsigned char* begin, const unsigned char* end,
                               const CharSet& stops) {
  return find_stop(begin, end, ScanPlan(stops));
}

const ScanKernels& active_kernels() { return *active_scan().kernels; }

}  // namespace checker::detail

namespace checker {

using detail::active_scan;
using detail::kernels_of;
using detail::ScanKernels;

std::vector<ScanPath> available_scan_paths() {
  std::vector<ScanPath> paths{ScanPath::scalar};
  for (ScanPath path : {ScanPath::sse2, ScanPath::avx2})
    if (kernels_of(path) != nullptr) paths.push_back(path);
  return paths;
}

void force_scan_path(ScanPath path) {
  if (const ScanKernels* kernels = kernels_of(path)) active_scan() = {path, kernels};
}

ScanPath active_scan_path() { return active_scan().path; }

DecimalPairScan decimal_pair_scan(ScanPath path) {
  const ScanKernels* kernels = kernels_of(path);
  return kernels != nullptr ? kernels->decimal_pair : nullptr;
}

std::string_view scan_path_name(ScanPath path) {
  switch (path) {
    case ScanPath::scalar: return "scalar";
    case ScanPath::sse2: return "sse2";
    case ScanPath::avx2: return "avx2";
  }
  return "unknown";
}

void force_scan_path_named(std::string_view name) {
  for (ScanPath path : {ScanPath::scalar, ScanPath::sse2, ScanPath::avx2})
    if (name == scan_path_name(path)) force_scan_path(path);
}

}  // namespace checker
