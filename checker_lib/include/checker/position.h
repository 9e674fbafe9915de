#pragma once

#include <cstdint>

namespace checker {

/// Where a byte stands in a judged file. A line ends at each LF byte (so CR LF
/// ends one line, and a lone CR is a byte of its line); columns count bytes,
/// not characters. When the lines before it cannot be counted (the file
/// fails when read again) line and column are 0 and only the offset is
/// known. Nothing about a position can fail.
struct Position {
  /// The line, from 1.
  std::uint64_t line = 1;
  /// The byte within the line, from 1.
  std::uint64_t column = 1;
  /// The count of bytes before it in the file, from 0; 64-bit, as outputs
  /// pass 4 GiB.
  std::uint64_t offset = 0;

  /// True when both name the same byte.
  friend constexpr bool operator==(const Position&, const Position&) = default;
};

}  // namespace checker
