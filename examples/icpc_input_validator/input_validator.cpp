// An ICPC input validator: `input_validator < test.in` exits 42 when the
// input is exactly
//   N                  one integer, 1 <= N <= 100000
//   a_1 a_2 ... a_N    N integers, -10^9 <= a_i <= 10^9, single spaces
// with LF line ends and nothing else, and 43 with the reason otherwise.
// Built on the library target checker::checker_icpc_validator, it reads the
// input from standard input as input_file; every finish other than ok is an
// invalid input, and so is a byte 26 (Ctrl-Z), where the reader's file ends.

#include <cstdint>
#include <string>

#include "checker/checker.h"

using namespace checker;

namespace {

// Where the validator stands, for the messages.
struct Place {
  int line = 1;
  std::int64_t column = 1;
};

[[noreturn]] void invalid(const Place& place, const std::string& what) {
  std::string message = "line " + std::to_string(place.line) + ", column " +
                        std::to_string(place.column) + ": " + what;
  input_file.finish(ResultCode::wrong_format, message);
}

void expect(Place& place, char wanted, const char* what) {
  if (input_file.at_end() || input_file.current_char() != wanted) invalid(place, std::string("expected ") + what);
  input_file.next_char();
  ++place.column;
}

// A decimal integer in [low, high]: an optional minus, no leading zero, no plus.
std::int64_t read_integer(Place& place, std::int64_t low, std::int64_t high) {
  Place start = place;
  bool negative = !input_file.at_end() && input_file.current_char() == '-';
  if (negative) expect(place, '-', "a minus sign");
  std::int64_t value = 0;
  int digits = 0;
  while (!input_file.at_end() && input_file.current_char() >= '0' && input_file.current_char() <= '9') {
    if (digits > 0 && value == 0) invalid(start, "a leading zero");
    if (++digits > 10) invalid(start, "an integer too long");
    value = value * 10 + (input_file.next_char() - '0');
    ++place.column;
  }
  if (digits == 0) invalid(start, "expected an integer");
  if (negative) value = -value;
  if (negative && value == 0) invalid(start, "minus zero");
  if (value < low || value > high)
    invalid(start, std::to_string(value) + " out of [" + std::to_string(low) + ", " + std::to_string(high) + "]");
  return value;
}

void end_line(Place& place) {
  expect(place, '\n', "a line end (LF)");
  ++place.line;
  place.column = 1;
}

}  // namespace

void checker::check() {
  Place place;
  std::int64_t count = read_integer(place, 1, 100000);
  end_line(place);
  for (std::int64_t i = 0; i < count; ++i) {
    if (i > 0) expect(place, ' ', "a single space");
    read_integer(place, -1000000000, 1000000000);
  }
  end_line(place);
  if (!input_file.at_end()) invalid(place, "expected the end of the input");
  finish(ResultCode::ok, "");
}
