#pragma once

// The names of the verdicts, in every form a report writes them: the native
// report's descriptions in code page 866, and the judges' protocols' names
// in English and in Russian (code page 866 here, UTF-8 when written).

#include <cstddef>

#include "checker/encoding.h"
#include "checker/short_string.h"

namespace checker::detail {

/// The native report's descriptions: the result file's and the console's.
namespace native_verdict_names {
inline constexpr ShortString ACCEPTED = cp866("ok");
inline constexpr ShortString WRONG_FORMAT = cp866("PE Неверный формат вывода");
inline constexpr ShortString WRONG_ANSWER = cp866("WA Неверный ответ");
inline constexpr ShortString FAILURE = cp866("ОШИБКА");
inline constexpr ShortString PARTIAL_PREFIX = cp866("PC");
inline constexpr ShortString PARTIAL_SUFFIX = cp866(" Частично верный ответ");
}  // namespace native_verdict_names

/// A verdict's name in the judges' protocols' two languages; both held in
/// place, so that the table is constant data the program neither
/// relocates nor builds at start.
struct VerdictName {
  ShortString english;
  ShortString russian;  ///< code page 866
};

/// In the order of Outcome (verdict/verdict.h), then an input validator's rejection.
inline constexpr VerdictName VERDICT_NAMES[] = {
    {"accepted", cp866("ok")},
    {"wrong answer", cp866("Неверный ответ")},
    {"wrong output format", cp866("Неверный формат вывода")},
    {"partially correct", cp866("Частично верный ответ")},
    {"judge error", cp866("ОШИБКА")},
    {"invalid input", cp866("Неверные входные данные")},
};

/// The index of an input validator's rejection in VERDICT_NAMES.
inline constexpr std::size_t INVALID_INPUT_NAME = 5;

}  // namespace checker::detail
