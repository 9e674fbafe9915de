#pragma once

// The texts a run of the checker shows, built the way the checker builds
// them, so that each row can state exactly which bytes it expects.

#include <string>

namespace checker::testing::texts {

// Descriptions and messages, in UTF-8; converted with cp866_of.
inline constexpr const char* ACCEPTED = "ok";
inline constexpr const char* WRONG_ANSWER = "WA Неверный ответ";
inline constexpr const char* WRONG_FORMAT = "PE Неверный формат вывода";
inline constexpr const char* FAILURE = "ОШИБКА";
inline constexpr const char* EXTRA_OUTPUT = "Лишняя информация в выходном файле";
inline constexpr const char* LINE_TOO_LONG = "Слишком длинная строка во входном файле";
inline constexpr const char* READ_ERROR = "Ошибка чтения файла";
inline constexpr const char* FILE_MISSING = "Отсутствует файл ";
inline constexpr const char* FILE_OPEN_ERROR = "Ошибка открытия файла ";
inline constexpr const char* RESULT_FILE_ERROR = "Невозможно создать файл с результатом проверки ";
inline constexpr const char* USAGE =
    "Тестирующая программа должна вызываться со следующими параметрами:";
inline constexpr const char* USAGE_ARGUMENTS =
    " <input file> <output file> <answer file> [<result file>]";

/// The first 255 bytes of `text`: every string the checker builds is cut there.
std::string cut_to_255(std::string text);

/// The code page 866 message `message_utf8` about the input or answer file
/// `name`: the name follows in parentheses, and the whole is cut.
std::string about_file(const char* message_utf8, const std::string& name);

/// The code page 866 message `message_utf8` followed by the raw bytes of
/// `name`, cut; how the output file's and the result file's names are shown.
std::string with_name(const char* message_utf8, const std::string& name);

/// `bytes` as a report shows them: each control byte (0x00 to 0x1F, 0x7F)
/// as \x and two upper-case hexadecimal digits, every other byte as it is.
std::string escaped(const std::string& bytes);

/// What standard error receives in the C locale when it is no terminal: the
/// description, then a space, the code page 866 comment, a space and CR LF,
/// that last part cut to 255 bytes.
std::string console_line(const char* description_utf8, const std::string& comment);

/// The exact bytes of a result file.
std::string result_file_text(int code, const char* description_utf8, const std::string& comment);

}  // namespace checker::testing::texts
