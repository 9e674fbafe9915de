#pragma once

// A second, plain statement of the typed reads, for the fuzz harness to
// hold the library against: the whole file in memory, one index into it,
// numbers parsed digit by digit (integers in 128 bits, reals by the C
// library's correctly rounded strtod after a grammar check written apart).

#include <cstddef>
#include <cstdint>
#include <string>

namespace checker::fuzzing {

/// How a typed read ends in the reference.
enum class TypedOutcome : std::uint8_t {
  ok,           ///< a value
  malformed,    ///< not of the type, missing, or a bad separator: wrong_format for the output
  out_of_range, ///< well formed, outside its range: wrong_answer for the output
  too_long,     ///< longer than the limit: wrong_format for the output
};

/// Where a byte stands: line and column from 1, counting LF bytes only.
struct TypedPosition {
  std::uint64_t line = 1;
  std::uint64_t column = 1;
};

/// The reference reader over `bytes` (cut at the first Ctrl-Z already).
class TypedReference {
 public:
  TypedReference(std::string bytes, bool strict, std::size_t limit)
      : bytes_(std::move(bytes)), strict_(strict), limit_(limit) {}

  /// The outcome of an integer read within [min, max], the value in `value`.
  TypedOutcome read_integer(std::int64_t min, std::int64_t max, std::int64_t& value);

  /// The outcome of a real read within [min, max], with `digits` after the
  /// point unless negative, the value in `value`.
  TypedOutcome read_real(double min, double max, int digits, double& value);

  /// The outcome of a word read of min..max bytes, digits only when `digits_only`.
  TypedOutcome read_word(std::size_t min, std::size_t max, bool digits_only, std::string& word);

  /// The outcome of expect_space, expect_line_end and expect_end.
  TypedOutcome expect_space();
  TypedOutcome expect_line_end();
  TypedOutcome expect_end();

  /// Where the next byte stands, and where the last value began.
  TypedPosition position() const { return position_of(at_); }
  TypedPosition value_position() const { return position_of(value_start_); }

 private:
  TypedPosition position_of(std::size_t offset) const;
  std::string take_token();
  TypedOutcome fault_at(std::size_t offset);
  bool is_end() const { return at_ >= bytes_.size(); }

  std::string bytes_;
  bool strict_;
  std::size_t limit_;
  std::size_t at_ = 0;
  std::size_t value_start_ = 0;
};

}  // namespace checker::fuzzing
