#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace checker {

/// A byte string of at most 255 bytes with its length stored beside it.
/// Every construction and concatenation keeps only the first 255 bytes;
/// the cut is silent, because messages and lines have that fixed bound.
class ShortString {
 public:
  /// The most bytes a ShortString holds.
  static constexpr std::size_t MAX_LENGTH = 255;

  /// An empty string.
  constexpr ShortString() = default;

  /// The first 255 bytes of `text`.
  constexpr ShortString(std::string_view text) { append(text); }

  /// The first 255 bytes of the NUL-terminated `text`.
  constexpr ShortString(const char* text) : ShortString(std::string_view(text)) {}

  /// Appends `text`, keeping the first 255 bytes of the result.
  constexpr ShortString& append(std::string_view text) {
    std::size_t room = MAX_LENGTH - length_;
    std::size_t count = text.size() < room ? text.size() : room;
    for (std::size_t i = 0; i < count; ++i) bytes_[length_ + i] = text[i];
    length_ = static_cast<std::uint8_t>(length_ + count);
    return *this;
  }

  /// Appends one byte; does nothing when the string is already full.
  constexpr ShortString& push_back(char byte) {
    if (length_ < MAX_LENGTH) bytes_[length_++] = byte;
    return *this;
  }

  /// Appends `text`, keeping the first 255 bytes of the result.
  constexpr ShortString& operator+=(std::string_view text) { return append(text); }

  /// Appends one byte; does nothing when the string is already full.
  constexpr ShortString& operator+=(char byte) { return push_back(byte); }

  /// The bytes as a view; valid while this string lives and is not changed.
  constexpr std::string_view view() const { return {bytes_, length_}; }

  /// Same as view().
  constexpr operator std::string_view() const { return view(); }

  /// The bytes; not NUL-terminated.
  constexpr const char* data() const { return bytes_; }

  /// The number of bytes, 0 to 255.
  constexpr std::size_t size() const { return length_; }

  /// True when the string holds no byte.
  constexpr bool empty() const { return length_ == 0; }

  /// Removes every byte.
  constexpr void clear() { length_ = 0; }

  /// The byte at `index`; `index` must be below size().
  constexpr char operator[](std::size_t index) const { return bytes_[index]; }

  /// True when both hold the same bytes in the same order.
  friend constexpr bool operator==(const ShortString& a, const ShortString& b) {
    return a.view() == b.view();
  }

  /// The concatenation of `a` and `b`, cut to 255 bytes.
  friend constexpr ShortString operator+(ShortString a, std::string_view b) { return a.append(b); }

  /// The concatenation of `a` and `b`, cut to 255 bytes.
  friend constexpr ShortString operator+(ShortString a, char b) { return a.push_back(b); }

 private:
  std::uint8_t length_ = 0;
  char bytes_[MAX_LENGTH] = {};
};

}  // namespace checker
