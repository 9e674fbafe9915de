#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace checker {

/// The most bytes of text an excerpt shows on each side of its point by default.
inline constexpr std::size_t EXCERPT_RADIUS = 32;

/// A quoted, escaped excerpt of `text` for a message: the bytes from about
/// `radius` before byte `point` to about `radius` after it, between double
/// quotes, each control byte in the escaped form of checker/escape.h. A cut
/// end is marked with `...` inside the quotes, and a cut never falls inside
/// a UTF-8 character (it moves to the character's edge; bytes that are not
/// well-formed UTF-8 count one by one). A `point` past the end stands at the
/// end. Allocation failure throws std::bad_alloc; nothing else fails.
std::string excerpt(std::string_view text, std::size_t point = 0,
                    std::size_t radius = EXCERPT_RADIUS);

}  // namespace checker
