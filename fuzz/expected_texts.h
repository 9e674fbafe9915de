#pragma once

// The system's texts and how it shows a verdict, written out a second time
// from the documented behaviour, for the fuzz harnesses to hold the library against.

#include <string>
#include <string_view>

namespace checker::fuzzing {

/// The texts, in UTF-8 as a reader would write them down.
namespace text {
inline constexpr std::string_view FILE_MISSING = "Отсутствует файл ";
inline constexpr std::string_view FILE_OPEN_ERROR = "Ошибка открытия файла ";
inline constexpr std::string_view READ_PAST_END = "Чтение после конца файла";
inline constexpr std::string_view READ_ERROR = "Ошибка чтения файла";
inline constexpr std::string_view LINE_TOO_LONG = "Слишком длинная строка во входном файле";
inline constexpr std::string_view ACCEPTED = "ok";
inline constexpr std::string_view WRONG_FORMAT = "PE Неверный формат вывода";
inline constexpr std::string_view WRONG_ANSWER = "WA Неверный ответ";
inline constexpr std::string_view FAILURE = "ОШИБКА";
inline constexpr std::string_view EXTRA_OUTPUT = "Лишняя информация в выходном файле";
inline constexpr std::string_view RESULT_FILE_ERROR =
    "Невозможно создать файл с результатом проверки ";
}  // namespace text

/// The code page 866 bytes of `utf8`, which holds only ASCII and the
/// Russian letters. Aborts on any other character: the harness is wrong then.
std::string cp866(std::string_view utf8);

/// The first 255 bytes of `bytes`, as every string of the system keeps. Nothing fails.
std::string first_255(std::string bytes);

/// How a verdict shows on the console: the colours and the encoding in use.
struct ConsoleLook {
  bool colour = false;    ///< ANSI colour codes
  bool utf8 = false;      ///< text converted to UTF-8
  bool terminal = false;  ///< the bell sounds on failure
};

/// The UTF-8 form of code page 866 bytes that hold only ASCII and the
/// Russian letters. Aborts on any other byte.
std::string utf8_of_cp866(std::string_view cp866_bytes);

/// The console bytes of a run that ends on the console with `description`
/// (UTF-8) in the palette colour `colour`, the bell when `failure`, then the
/// comment `comment` (code page 866 bytes) in light grey. Aborts on a colour
/// the system never uses and on text cp866 and utf8_of_cp866 refuse.
std::string console_bytes(const ConsoleLook& look, int colour, std::string_view description,
                          bool failure, std::string_view comment);

}  // namespace checker::fuzzing
