#pragma once

// The fuzzer's input read as a stream of small decisions.

#include <cstddef>
#include <cstdint>
#include <string>

namespace checker::fuzzing {

/// Bytes taken from the front of the fuzzer's input; past its end every
/// byte reads as 0.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  /// True while bytes are left.
  bool any_left() const { return position_ < size_; }

  /// The next byte; 0 past the end.
  std::uint8_t byte() { return any_left() ? data_[position_++] : 0; }

  /// The next two bytes, lowest first.
  std::size_t two_bytes() {
    std::size_t low = byte();
    return low | (std::size_t{byte()} << 8);
  }

  /// The next `count` bytes, fewer when the input ends first.
  std::string bytes(std::size_t count) {
    std::size_t taken = count < size_ - position_ ? count : size_ - position_;
    std::string result(reinterpret_cast<const char*>(data_ + position_), taken);
    position_ += taken;
    return result;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace checker::fuzzing
