#pragma once

#include <cstddef>
#include <string_view>

namespace checker::detail {

/// Bytes built in place, with a capacity fixed at compile time, so that
/// reporting a verdict never allocates: it must work when memory has run out.
/// Bytes past the capacity are dropped; callers size it for their worst case.
template <std::size_t CAPACITY>
class FixedText {
 public:
  /// Appends one byte; dropped when full.
  void push_back(char byte) {
    if (size_ < CAPACITY) bytes_[size_++] = byte;
  }

  /// Appends `text`; what does not fit is dropped.
  FixedText& append(std::string_view text) {
    for (char byte : text) push_back(byte);
    return *this;
  }

  /// Appends `value` in decimal, with a minus sign when negative.
  FixedText& append_decimal(int value) {
    char digits[12];
    std::size_t count = 0;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) push_back('-');
    while (count > 0) push_back(digits[--count]);
    return *this;
  }

  /// The bytes built so far.
  std::string_view view() const { return {bytes_, size_}; }

  /// Removes every byte.
  void clear() { size_ = 0; }

 private:
  char bytes_[CAPACITY];
  std::size_t size_ = 0;
};

}  // namespace checker::detail
