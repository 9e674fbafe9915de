#pragma once

// The texts the library itself writes into a verdict's message, each known
// by its identity and held in all its forms in one table
// (library_text.cpp), so that a report writes it in the form its judge
// reads (the native report: code page 866; the judges' protocols: English,
// or the Russian converted to UTF-8) and keeps its argument, a file name,
// apart from it.

#include <cstdint>
#include <string_view>

namespace checker::detail {

/// Which library text a verdict's message is; `none` for the checker's own comment.
enum class LibraryText : std::uint8_t {
  none,                ///< the checker's own comment
  file_missing,        ///< "Отсутствует файл " + the output file's name
  file_open_error,     ///< "Ошибка открытия файла " + the file's name
  read_past_end,       ///< "Чтение после конца файла"
  read_error,          ///< "Ошибка чтения файла"
  line_too_long,       ///< "Слишком длинная строка во входном файле"
  extra_output,        ///< "Лишняя информация в выходном файле"
  invalid_code,        ///< "Неверный код результата проверки" (codes 3 and 4)
  result_file_error,   ///< "Невозможно создать файл с результатом проверки " + the name
  usage,               ///< the usage text, CR LF, + the usage line
  no_verdict,          ///< "Программа проверки завершилась без вердикта"
  uncaught_exception,  ///< "Программа проверки завершилась с необработанным исключением"
  // The protocols' and the scores' texts.
  unknown_protocol,          ///< "Неизвестный протокол (native, icpc, cms, ejudge): " + the name given
  score_out_of_range,        ///< "Оценка вне допустимых пределов: " + the score
  score_needs_maximum,       ///< a partial verdict the protocol cannot carry without a maximum
  max_score_invalid,         ///< "EJUDGE_MAX_SCORE не целое число от 0 до 2^62: " + its value
  output_stdin_closed,       ///< standard input, which holds the output, is closed
  output_stdin_terminal,     ///< standard input, which holds the output, is a terminal
  input_stdin_closed,        ///< standard input, which holds the input, is closed
  input_stdin_terminal,      ///< standard input, which holds the input, is a terminal
  feedback_directory_error,  ///< "Невозможно открыть каталог отзыва " + its name
  feedback_write_error,      ///< "Невозможно записать файл отзыва " + its name
  score_write_error,         ///< the score line could not be written on standard output
  unknown_flag,              ///< "Неизвестный флаг " + the flag
  bad_extra_argument,        ///< CMS's fourth argument is neither outputonly nor batch
  feedback_file_judged,      ///< "Проверяемый файл под именем файла отзыва " + its name
  feedback_remove_error,     ///< "Невозможно удалить прежний файл отзыва " + its name
  end_mark_in_input,         ///< an input validator's input holds a byte 26
};

/// The code page 866 form of `text`, to which its argument is appended;
/// empty for `none`. Nothing fails.
std::string_view cp866_form(LibraryText text);

/// The English form of `text`, to which its argument is appended; empty
/// for `none`. Nothing fails.
std::string_view english_form(LibraryText text);

/// The words that join a message's parts: the blamed file's name between
/// FILE_OPEN and FILE_CLOSE (every report); under the judges' protocols
/// the system's reason after REASON, the usage line after USAGE_JOINT (the
/// Russian usage text's own line break taken out).
namespace message_joints {
constexpr std::string_view FILE_OPEN = " (";
constexpr std::string_view FILE_CLOSE = ")";
constexpr std::string_view REASON = ": ";
constexpr std::string_view USAGE_LINE_BREAK = "\r\n";
constexpr std::string_view USAGE_JOINT = " ";
}  // namespace message_joints

/// The name a reader of standard input is shown by.
constexpr std::string_view STANDARD_INPUT_NAME = "standard input";

/// A judge's whole line when no memory is left to build its report, held ready.
constexpr std::string_view OUT_OF_MEMORY_LINE = "judge error: out of memory\n";

/// True for the texts whose argument is the name of the file they are
/// about, so that a report does not name that file a second time.
constexpr bool names_its_file(LibraryText text) {
  return text == LibraryText::file_missing || text == LibraryText::file_open_error;
}

}  // namespace checker::detail
