#pragma once

// The languages the library's texts take under the judges' protocols.

#include <string_view>

namespace checker::detail {

/// The language of the texts the library itself writes under a protocol
/// other than the native one (the native one keeps its code page 866 texts).
enum class Language : unsigned char { english, russian };

/// The language CHECKER_LANGUAGE names: "ru" gives Russian, anything else
/// (unset included) English. Cannot fail.
constexpr Language language_named(std::string_view value) {
  return value == "ru" ? Language::russian : Language::english;
}

}  // namespace checker::detail
