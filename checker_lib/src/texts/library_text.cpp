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
  }
  return {};
}

}  // namespace checker::detail
