#pragma once

// Building a comment from text, numbers, positions and excerpts, in the
// pattern language of the fmt library (`{}` for each argument): integers in
// decimal, reals in the shortest form that reads back as the same double,
// Positions as `line L, column C` (see below), ShortStrings as their bytes.

#include <string>
#include <utility>

#include <fmt/format.h>

#include "checker/position.h"
#include "checker/short_string.h"

namespace checker {

/// The text `pattern` with each `{}` replaced by the next argument. A
/// pattern that does not fit its arguments does not compile; allocation
/// failure throws std::bad_alloc.
template <typename... Args>
std::string format(fmt::format_string<Args...> pattern, Args&&... arguments) {
  return fmt::format(pattern, std::forward<Args>(arguments)...);
}

}  // namespace checker

/// @cond fmt_formatters
/// Formats a Position as `line L, column C`, or `byte B` (the offset) when
/// its line is not known; cannot fail.
template <>
struct fmt::formatter<checker::Position> : fmt::formatter<fmt::string_view> {
  template <typename Context>
  auto format(const checker::Position& where, Context& context) const {
    if (where.line == 0) return fmt::format_to(context.out(), "byte {}", where.offset);
    return fmt::format_to(context.out(), "line {}, column {}", where.line, where.column);
  }
};

/// Formats a ShortString as its bytes; cannot fail.
template <>
struct fmt::formatter<checker::ShortString> : fmt::formatter<fmt::string_view> {
  template <typename Context>
  auto format(const checker::ShortString& text, Context& context) const {
    return fmt::formatter<fmt::string_view>::format(fmt::string_view(text.data(), text.size()),
                                                    context);
  }
};
/// @endcond
