#pragma once

#include <cstdint>
#include <initializer_list>

namespace checker {

/// A set of byte values 0 to 255, naming characters to skip or to stop at.
class CharSet {
 public:
  /// The empty set.
  constexpr CharSet() = default;

  /// The set of the given bytes.
  constexpr CharSet(std::initializer_list<unsigned char> bytes) {
    for (unsigned char byte : bytes) insert(byte);
  }

  /// Adds `byte`; adding a member again changes nothing.
  constexpr CharSet& insert(unsigned char byte) {
    words_[byte >> 6] |= std::uint64_t{1} << (byte & 63);
    return *this;
  }

  /// Removes `byte`; removing a non-member changes nothing.
  constexpr CharSet& erase(unsigned char byte) {
    words_[byte >> 6] &= ~(std::uint64_t{1} << (byte & 63));
    return *this;
  }

  /// Adds every byte from `first` to `last`, both included.
  constexpr CharSet& insert_range(unsigned char first, unsigned char last) {
    for (unsigned value = first; value <= last; ++value) insert(static_cast<unsigned char>(value));
    return *this;
  }

  /// True when `byte` is a member.
  constexpr bool contains(unsigned char byte) const {
    return (words_[byte >> 6] >> (byte & 63)) & 1;
  }

  /// The bytes that are not members.
  constexpr CharSet complement() const {
    CharSet result;
    for (int i = 0; i < 4; ++i) result.words_[i] = ~words_[i];
    return result;
  }

  /// The bytes that are members of either set.
  friend constexpr CharSet operator|(CharSet a, const CharSet& b) {
    for (int i = 0; i < 4; ++i) a.words_[i] |= b.words_[i];
    return a;
  }

  /// The bytes that are members of both sets.
  friend constexpr CharSet operator&(CharSet a, const CharSet& b) {
    for (int i = 0; i < 4; ++i) a.words_[i] &= b.words_[i];
    return a;
  }

  /// True when both sets have the same members.
  friend constexpr bool operator==(const CharSet& a, const CharSet& b) {
    for (int i = 0; i < 4; ++i)
      if (a.words_[i] != b.words_[i]) return false;
    return true;
  }

  /// The membership bits, 64 bytes to a word, lowest byte value in the lowest bit.
  constexpr const std::uint64_t* words() const { return words_; }

 private:
  std::uint64_t words_[4] = {};
};

/// Byte 26 (Ctrl-Z): under the native reading it ends every file; a reader at its end holds it as its look-ahead.
inline constexpr unsigned char END_MARK = 26;

/// The blanks of the native reading: tab, LF, CR and space. Form feed and
/// vertical tab are not blanks.
inline constexpr CharSet BLANKS{9, 10, 13, 32};

/// The blanks of the C locale's reading (isspace): space, tab, LF, VT, FF and CR.
inline constexpr CharSet C_LOCALE_BLANKS{9, 10, 11, 12, 13, 32};

/// The bytes that end a line: LF and CR.
inline constexpr CharSet LINE_ENDS{10, 13};

}  // namespace checker
