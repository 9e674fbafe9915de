#pragma once

#include <cstddef>
#include <cstdint>

#include "checker/char_set.h"
#include "checker/scan_path.h"

namespace checker::detail {

/// A stop set prepared once for many scans. Where the set, or the set of
/// bytes that do not stop, has few members, the scan compares whole blocks
/// of bytes with those few values; any other set is looked up byte by byte.
struct ScanPlan {
  /// The most values a plan compares with.
  static constexpr std::size_t MAX_LISTED = 8;

  /// How a scan tells a stop byte.
  enum class Kind : std::uint8_t {
    nothing,     ///< no byte stops
    everything,  ///< every byte stops
    listed,      ///< the bytes equal to one of `listed` stop
    unlisted,    ///< the bytes equal to none of `listed` stop
    table,       ///< the bytes that `stops` contains stop
  };

  /// Prepares the scan for `stops`; cannot fail.
  explicit ScanPlan(const CharSet& stops);

  Kind kind = Kind::table;
  /// 4 or 8: how many values of `listed` a scan compares with.
  std::uint8_t compared = 0;
  /// The values, the first one repeated after the last distinct one so that
  /// every compared slot holds a value of the list.
  unsigned char listed[MAX_LISTED] = {};
  /// The stop set itself, for the bytes a block compare does not cover.
  CharSet stops;
  /// -1, or the shift s that gives every listed value v its own index
  /// (v >> s) & 15 in `lookup`: then a byte x is listed exactly when
  /// lookup[(x >> s) & 15] == x, a test of one table look-up per block.
  /// A shift of 0 is used only when every listed value is below 128.
  std::int8_t lookup_shift = -1;
  /// The listed value at its index; at any other index a value whose own
  /// index differs, so that no byte can equal it.
  unsigned char lookup[16] = {};

 private:
  void prepare_lookup(int count);
};

/// The plan for `stops`, taken from the few most recently prepared ones when
/// it is among them; valid until the next call. Cannot fail.
const ScanPlan& prepared_plan(const CharSet& stops);

/// The first byte in [begin, end) that is a member of `stops`, or `end`
/// when there is none.
const unsigned char* find_stop(const unsigned char* begin, const unsigned char* end,
                               const CharSet& stops);

/// The first byte in [begin, end) that stops `plan`, or `end` when there is none.
const unsigned char* find_stop(const unsigned char* begin, const unsigned char* end,
                               const ScanPlan& plan);

/// The count of LF bytes in [begin, end); `after_last` becomes the position
/// just past the last of them, and is left untouched when there is none.
std::size_t count_line_feeds(const unsigned char* begin, const unsigned char* end,
                             const unsigned char*& after_last);

/// The byte-by-byte scan, the reference every other path must agree with.
const unsigned char* find_stop_by_table(const unsigned char* begin, const unsigned char* end,
                                        const CharSet& stops);

/// A block scan for one plan of kind listed or unlisted: the scalar path's
/// scan_by_words, or a vector path's kernel (see scan_kernels.h).
using ScanKernel = const unsigned char* (*)(const unsigned char* begin, const unsigned char* end,
                                            const ScanPlan& plan);


/// The scalar path's block scan, eight bytes at a time in a 64-bit word.
const unsigned char* scan_by_words(const unsigned char* begin, const unsigned char* end, const ScanPlan& plan);

}  // namespace checker::detail
