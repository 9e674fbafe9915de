#include "texts/library_text.h"

#include "checker/encoding.h"

namespace checker::detail {

namespace {

constexpr ShortString FILE_MISSING = cp866("Отсутствует файл ");
constexpr ShortString FILE_OPEN_ERROR = cp866("Ошибка открытия файла ");
constexpr ShortString READ_PAST_END = cp866("Чтение после конца файла");
constexpr ShortString READ_ERROR = cp866("Ошибка чтения файла");
constexpr ShortString LINE_TOO_LONG = cp866("Слишком длинная строка во входном файле");
constexpr ShortString EXTRA_OUTPUT = cp866("Лишняя информация в выходном файле");
constexpr ShortString INVALID_CODE = cp866("Неверный код результата проверки");
constexpr ShortString RESULT_FILE_ERROR = cp866("Невозможно создать файл с результатом проверки ");
constexpr ShortString USAGE =
    cp866("Тестирующая программа должна вызываться со следующими параметрами:\r\n");
constexpr ShortString NO_VERDICT = cp866("Программа проверки завершилась без вердикта");
constexpr ShortString UNCAUGHT_EXCEPTION =
    cp866("Программа проверки завершилась с необработанным исключением");

constexpr ShortString UNKNOWN_PROTOCOL = cp866("Неизвестный протокол (native, icpc, cms, ejudge): ");
constexpr ShortString SCORE_OUT_OF_RANGE = cp866("Оценка вне допустимых пределов: ");
constexpr ShortString SCORE_NEEDS_MAXIMUM =
    cp866("Частичный ответ требует оценки из максимума в этом протоколе");
constexpr ShortString MAX_SCORE_INVALID = cp866("EJUDGE_MAX_SCORE не целое число от 0 до 2^62: ");
constexpr ShortString OUTPUT_STDIN_CLOSED = cp866("Стандартный ввод с выходным файлом закрыт");
constexpr ShortString OUTPUT_STDIN_TERMINAL = cp866("Стандартный ввод с выходным файлом - терминал");
constexpr ShortString INPUT_STDIN_CLOSED = cp866("Стандартный ввод с входным файлом закрыт");
constexpr ShortString INPUT_STDIN_TERMINAL = cp866("Стандартный ввод с входным файлом - терминал");
constexpr ShortString FEEDBACK_DIRECTORY_ERROR = cp866("Невозможно открыть каталог отзыва ");
constexpr ShortString FEEDBACK_WRITE_ERROR = cp866("Невозможно записать файл отзыва ");
constexpr ShortString SCORE_WRITE_ERROR = cp866("Невозможно вывести оценку на стандартный вывод");
constexpr ShortString UNKNOWN_FLAG = cp866("Неизвестный флаг ");
constexpr ShortString BAD_EXTRA_ARGUMENT = cp866("Четвёртый аргумент должен быть outputonly или batch, а не ");
constexpr ShortString FEEDBACK_FILE_JUDGED = cp866("Проверяемый файл под именем файла отзыва ");
constexpr ShortString FEEDBACK_REMOVE_ERROR = cp866("Невозможно удалить прежний файл отзыва ");
constexpr ShortString END_MARK_IN_INPUT = cp866("Байт 26 (Ctrl-Z) во входном файле");

}  // namespace

std::string_view cp866_form(LibraryText text) {
  switch (text) {
    case LibraryText::none: return {};
    case LibraryText::file_missing: return FILE_MISSING;
    case LibraryText::file_open_error: return FILE_OPEN_ERROR;
    case LibraryText::read_past_end: return READ_PAST_END;
    case LibraryText::read_error: return READ_ERROR;
    case LibraryText::line_too_long: return LINE_TOO_LONG;
    case LibraryText::extra_output: return EXTRA_OUTPUT;
    case LibraryText::invalid_code: return INVALID_CODE;
    case LibraryText::result_file_error: return RESULT_FILE_ERROR;
    case LibraryText::usage: return USAGE;
    case LibraryText::no_verdict: return NO_VERDICT;
    case LibraryText::uncaught_exception: return UNCAUGHT_EXCEPTION;
    case LibraryText::unknown_protocol: return UNKNOWN_PROTOCOL;
    case LibraryText::score_out_of_range: return SCORE_OUT_OF_RANGE;
    case LibraryText::score_needs_maximum: return SCORE_NEEDS_MAXIMUM;
    case LibraryText::max_score_invalid: return MAX_SCORE_INVALID;
    case LibraryText::output_stdin_closed: return OUTPUT_STDIN_CLOSED;
    case LibraryText::output_stdin_terminal: return OUTPUT_STDIN_TERMINAL;
    case LibraryText::input_stdin_closed: return INPUT_STDIN_CLOSED;
    case LibraryText::input_stdin_terminal: return INPUT_STDIN_TERMINAL;
    case LibraryText::feedback_directory_error: return FEEDBACK_DIRECTORY_ERROR;
    case LibraryText::feedback_write_error: return FEEDBACK_WRITE_ERROR;
    case LibraryText::score_write_error: return SCORE_WRITE_ERROR;
    case LibraryText::unknown_flag: return UNKNOWN_FLAG;
    case LibraryText::bad_extra_argument: return BAD_EXTRA_ARGUMENT;
    case LibraryText::feedback_file_judged: return FEEDBACK_FILE_JUDGED;
    case LibraryText::feedback_remove_error: return FEEDBACK_REMOVE_ERROR;
    case LibraryText::end_mark_in_input: return END_MARK_IN_INPUT;
  }
  return {};
}

}  // namespace checker::detail
