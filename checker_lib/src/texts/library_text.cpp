/*
 * Keeps the library's own messages in a constant table and hands out either form of one by its
 * identity. The enumerator's value is the row's index, so a lookup needs no search; a compile-time
 * check holds the table to the enumeration's order and length. Both accessors go through one
 * bounds-checked lookup, and a caller appends any argument to the text it gets.
 */
#include "texts/library_text.h"

#include <cstddef>
#include <iterator>

#include "checker/encoding.h"
#include "checker/short_string.h"

namespace checker::detail {

namespace {

// Each library text in every form it is written in: code page 866 for the
// native protocol (Russian, and the Russian of the judges' protocols,
// converted to UTF-8), English for the judges' protocols.
struct LibraryTextForms {
  // Lookups do not read this field; it is there so that in_order can compare each row with its
  // position.
  LibraryText text;
  // Held in the row itself, already converted at compile time, so the native form needs no
  // conversion or allocation when a verdict is being written.
  ShortString cp866;
  std::string_view english;
};

// In the order of LibraryText, one row each.
constexpr LibraryTextForms FORMS[] = {
    {LibraryText::none, "",
     ""},
    {LibraryText::file_missing, cp866("Отсутствует файл "),
     "missing file "},
    {LibraryText::file_open_error, cp866("Ошибка открытия файла "),
     "cannot open file "},
    {LibraryText::read_past_end, cp866("Чтение после конца файла"),
     "read past the end of the file"},
    {LibraryText::read_error, cp866("Ошибка чтения файла"),
     "read error"},
    {LibraryText::line_too_long, cp866("Слишком длинная строка во входном файле"),
     "token or line longer than 255 bytes"},
    {LibraryText::extra_output, cp866("Лишняя информация в выходном файле"),
     "extra output after the answer"},
    {LibraryText::invalid_code, cp866("Неверный код результата проверки"),
     "invalid verdict code"},
    {LibraryText::result_file_error, cp866("Невозможно создать файл с результатом проверки "),
     "cannot create the result file "},
    {LibraryText::usage, cp866("Тестирующая программа должна вызываться со следующими параметрами:\r\n"),
     "usage: "},
    {LibraryText::no_verdict, cp866("Программа проверки завершилась без вердикта"),
     "the checker ended without a verdict"},
    {LibraryText::uncaught_exception, cp866("Программа проверки завершилась с необработанным исключением"),
     "the checker ended with an uncaught exception"},
    {LibraryText::unknown_protocol, cp866("Неизвестный протокол (native, icpc, cms, ejudge): "),
     "unknown protocol (native, icpc, cms, ejudge): "},
    {LibraryText::score_out_of_range, cp866("Оценка вне допустимых пределов: "),
     "score out of range: "},
    {LibraryText::score_needs_maximum, cp866("Частичный ответ требует оценки из максимума в этом протоколе"),
     "a partial verdict needs a score out of a maximum under this protocol"},
    {LibraryText::max_score_invalid, cp866("EJUDGE_MAX_SCORE не целое число от 0 до 2^62: "),
     "EJUDGE_MAX_SCORE is not a whole number from 0 to 2^62: "},
    {LibraryText::output_stdin_closed, cp866("Стандартный ввод с выходным файлом закрыт"),
     "standard input, which holds the output, is closed"},
    {LibraryText::output_stdin_terminal, cp866("Стандартный ввод с выходным файлом - терминал"),
     "standard input, which holds the output, is a terminal"},
    {LibraryText::input_stdin_closed, cp866("Стандартный ввод с входным файлом закрыт"),
     "standard input, which holds the input, is closed"},
    {LibraryText::input_stdin_terminal, cp866("Стандартный ввод с входным файлом - терминал"),
     "standard input, which holds the input, is a terminal"},
    {LibraryText::feedback_directory_error, cp866("Невозможно открыть каталог отзыва "),
     "cannot use the feedback directory "},
    {LibraryText::feedback_write_error, cp866("Невозможно записать файл отзыва "),
     "cannot write the feedback file "},
    {LibraryText::score_write_error, cp866("Невозможно вывести оценку на стандартный вывод"),
     "cannot write the score on standard output"},
    {LibraryText::unknown_flag, cp866("Неизвестный флаг "),
     "unknown flag "},
    {LibraryText::bad_extra_argument, cp866("Четвёртый аргумент должен быть outputonly или batch, а не "),
     "the fourth argument must be outputonly or batch, not "},
    {LibraryText::feedback_file_judged, cp866("Проверяемый файл под именем файла отзыва "),
     "a judged file is in the feedback directory as "},
    {LibraryText::feedback_remove_error, cp866("Невозможно удалить прежний файл отзыва "),
     "cannot remove the earlier feedback file "},
    {LibraryText::end_mark_in_input, cp866("Байт 26 (Ctrl-Z) во входном файле"),
     "a byte 26 (Ctrl-Z) in the input"},
};

// Compares each row's identity with its index. If the read_past_end and read_error rows were
// swapped, index 3 would hold the value 4 and the build would stop, instead of one message being
// shown for the other.
constexpr bool in_order() {
  for (std::size_t i = 0; i < std::size(FORMS); ++i)
    if (static_cast<std::size_t>(FORMS[i].text) != i) return false;
  // The loop alone would accept a table whose last rows are absent, so the length is checked too:
  // the last enumerator is 27, hence 28 rows. This line names that enumerator, so one added after
  // it must take its place here. If neither this name nor the table were updated, the check would
  // still pass and the new text would come out empty.
  return std::size(FORMS) == static_cast<std::size_t>(LibraryText::end_mark_in_input) + 1;
}
static_assert(in_order(), "one row per LibraryText, in its order");

// Returns a reference into the static table and not a copy, so that a view taken from the row does
// not depend on a temporary.
const LibraryTextForms& forms_of(LibraryText text) {
  std::size_t index = static_cast<std::size_t>(text);
  // A value outside the table, such as one cast from a bad number, falls back to row 0, the row of
  // none, whose forms are both empty. A message then loses its library text but nothing is read
  // past the array.
  return FORMS[index < std::size(FORMS) ? index : 0];
}

}  // namespace

std::string_view cp866_form(LibraryText text) { return forms_of(text).cp866.view(); }

std::string_view english_form(LibraryText text) { return forms_of(text).english; }

}  // namespace checker::detail
