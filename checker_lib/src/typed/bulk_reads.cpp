// Many integers in one call: over the buffered bytes, the block scan where
// the CPU has one (scan/decimal_scan.h), else the loop of read_integer's
// inline path, with the reader's state in local variables and stored once,
// when the loop leaves the buffer's fast window or meets a value neither
// takes. That value goes through read_integer, so that it is read, or its
// fault reported, exactly as one call would; the loop then resumes after
// it.

#include <cstdint>
#include <span>
#include <type_traits>

#include "checker/check_file.h"
#include "checker/digit_words.h"
#include "scan/scan_kernels.h"

namespace checker {

namespace {

// Whether a run tested as detail::short_run_before tests it is no run of
// digits ended by a blank: its last eight digit values `low`, the value of
// a ninth `ninth` (0 when there is none), the byte after it. One test to
// branch on, not two.
bool misses(std::uint64_t low, std::uint64_t ninth, unsigned char after) {
  return (static_cast<int>((detail::non_digit_flags(low) | static_cast<std::uint64_t>(ninth > 9)) != 0) |
          static_cast<int>(!detail::is_blank(after))) != 0;
}

}  // namespace

void CheckFile::read_integers(std::span<std::int64_t> values, std::int64_t min, std::int64_t max) {
  std::size_t done = 0;
  while (done < values.size()) {
    done += read_integers_in_buffer(values.subspan(done), min, max);
    if (done == values.size()) break;
    values[done++] = read_integer(min, max);
  }
}

// Reads values from the front of `values` while the block scan or
// read_integer's inline path would take them (the latter as
// read_inline_integer does, guesses included) and returns how many it
// read; the reader's position, look-ahead and value position are as that
// many calls would leave them, the digit guess the last value's count.
std::size_t CheckFile::read_integers_in_buffer(std::span<std::int64_t> values, std::int64_t min,
                                                std::int64_t max) {
  // An empty range: every value is a fault, which read_integer reports.
  if (inline_value_start() == nullptr || min > max) return 0;
  const unsigned char* const base = buffer_.get();
  // A value may start at a position below this one (see fast_window_).
  const unsigned char* const window_end = base + fast_window_ + FAST_BACK;
  const unsigned char* at = base + position_;
  const unsigned char* last_start = nullptr;
  std::uint8_t guess = guessed_digits_;
  bool shorter_missed = shorter_guess_missed_;
  std::int64_t* out = values.data();
  std::int64_t* const out_end = out + values.size();
  // One step: the value at `start` as read_integer's inline path reads it,
  // its guess updated only when it is taken; false when it is not. Two
  // copies, one for each sign, so that where the digits start waits on no
  // load of the sign.
  auto take = [&](const unsigned char* start, auto negative) {
    std::uint8_t next_guess = guess;
    bool next_shorter_missed = shorter_missed;
    const detail::InlineInteger read =
        inline_integer_at<decltype(negative)::value>(start, min, max, next_guess, next_shorter_missed);
    if (!read.taken) return false;
    guess = next_guess;
    shorter_missed = next_shorter_missed;
    *out++ = read.value;
    last_start = start;
    at = read.end;
    return true;
  };
  // The block scan, where this CPU has one: it takes runs of plain values
  // many at a time and stops before any other, which the steps below take
  // one value at a time before it goes on.
  const detail::DecimalKernel kernel = detail::active_kernels().decimals;
  const unsigned char* const last_block =
      limit_ >= detail::DECIMAL_BLOCK ? base + limit_ - detail::DECIMAL_BLOCK : nullptr;
  while (out != out_end && at < window_end) {
    if (kernel != nullptr) {
      if (at <= last_block) {
        detail::DecimalValues taken = kernel(at, last_block, out, static_cast<std::size_t>(out_end - out), min, max);
        if (taken.count > 0) {
          out += taken.count;
          last_start = taken.last_start;
          at = taken.end;
          guess = static_cast<std::uint8_t>(at - last_start - (*last_start == '-'));
          shorter_missed = false;
          if (out == out_end || at >= window_end) break;
        }
      }
    } else if (guess <= 9) {
      // Without it, the inner loop: non-negative values of the guessed
      // count, nine digits or fewer, after at most two blanks; it holds
      // little else, so that its state stays in registers. Anything else
      // leaves it for one value taken as read_inline_integer takes it.
      const std::uint64_t low_mask = detail::TAIL_MASKS.of[guess].low;
      const std::uint64_t ninth_mask = detail::TAIL_MASKS.of[guess].high >> 56;
      // A value one digit shorter than the guess leaves the guess alone
      // unless the value before it was shorter too (see
      // read_inline_integer): taken here as well when it does.
      const std::uint64_t shorter_low_mask = detail::TAIL_MASKS.of[guess - 1].low;
      const std::uint64_t shorter_ninth_mask = detail::TAIL_MASKS.of[guess - 1].high >> 56;
      const auto range_width = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
      const unsigned char* hit_start = nullptr;
      bool shorter = shorter_missed;
      for (; out != out_end && at < window_end; ++out) {
        const unsigned char* start = at;
        if (detail::is_blank(*start)) ++start;
        if (detail::is_blank(*start)) ++start;
        if (*start == '-') break;
        const bool shorter_before = shorter;
        const unsigned char* end = start + guess;
        std::uint64_t low = detail::digit_values_at(end - 8) & low_mask;
        std::uint64_t ninth = ninth_mask & static_cast<std::uint64_t>(end[-9] ^ 0x30);
        if (misses(low, ninth, *end)) [[unlikely]] {
          if (shorter || guess == 1) break;
          --end;
          low = detail::digit_values_at(end - 8) & shorter_low_mask;
          ninth = shorter_ninth_mask & static_cast<std::uint64_t>(end[-9] ^ 0x30);
          if (misses(low, ninth, *end)) break;
          shorter = true;
        } else {
          shorter = false;
        }
        auto value = static_cast<std::int64_t>(ninth * 100000000 + detail::eight_digits_value(low));
        if (static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(min) > range_width) {
          shorter = shorter_before;
          break;
        }
        *out = value;
        hit_start = start;
        at = end;
      }
      shorter_missed = shorter;
      if (hit_start != nullptr) last_start = hit_start;
      if (out == out_end || at >= window_end) break;
    }
    const unsigned char* start = at;
    if (detail::is_blank(*start)) ++start;
    if (detail::is_blank(*start)) ++start;
    bool taken = *start != '-' ? take(start, std::false_type{}) : take(start, std::true_type{});
    if (!taken) break;
  }
  std::size_t read = static_cast<std::size_t>(out - values.data());
  if (read > 0) {
    guessed_digits_ = guess;
    shorter_guess_missed_ = shorter_missed;
    take_inline_value(last_start, at, *at);
  }
  return read;
}

}  // namespace checker
