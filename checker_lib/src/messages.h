/*
 * Holds the fixed texts of verdicts, start-up errors and judge protocols as compile-time
 * constants, so showing one needs no conversion or allocation at the moment of failure. Each
 * literal goes through cp866(), which leaves one byte per Cyrillic letter, and Console::write
 * turns the bytes back into UTF-8 where the terminal wants it. A text that ends in a space is the
 * front part of a message, with a name or value to follow it.
 */
#pragma once

// The system's own texts, in code page 866.

#include "checker/encoding.h"

namespace checker::messages {

inline constexpr ShortString FILE_MISSING = cp866("Отсутствует файл ");
inline constexpr ShortString FILE_OPEN_ERROR = cp866("Ошибка открытия файла ");
inline constexpr ShortString READ_PAST_END = cp866("Чтение после конца файла");
inline constexpr ShortString READ_ERROR = cp866("Ошибка чтения файла");
inline constexpr ShortString LINE_TOO_LONG = cp866("Слишком длинная строка во входном файле");

inline constexpr ShortString ACCEPTED = cp866("ok");
inline constexpr ShortString WRONG_FORMAT = cp866("PE Неверный формат вывода");
inline constexpr ShortString WRONG_ANSWER = cp866("WA Неверный ответ");
// Six letters take 6 bytes here against 12 in UTF-8, which matters for the limited length of a
// ShortString.
inline constexpr ShortString FAILURE = cp866("ОШИБКА");
inline constexpr ShortString PARTIAL_PREFIX = cp866("PC");
// The leading space separates this from whatever follows PARTIAL_PREFIX: with 50 between them the
// line reads "PC50 Частично верный ответ".
inline constexpr ShortString PARTIAL_SUFFIX = cp866(" Частично верный ответ");
inline constexpr ShortString EXTRA_OUTPUT = cp866("Лишняя информация в выходном файле");
// Matches codes 3 and 4, which decide_verdict refuses as results of a check.
inline constexpr ShortString INVALID_CODE = cp866("Неверный код результата проверки");
inline constexpr ShortString RESULT_FILE_ERROR =
    cp866("Невозможно создать файл с результатом проверки ");

inline constexpr ShortString USAGE =
    cp866("Тестирующая программа должна вызываться со следующими параметрами:");
inline constexpr ShortString USAGE_ARGUMENTS =
    cp866(" <input file> <output file> <answer file> [<result file>]");

// For a check() that returns normally instead of ending the run, which must not count as
// acceptance.
inline constexpr ShortString NO_VERDICT = cp866("Программа проверки завершилась без вердикта");
inline constexpr ShortString UNCAUGHT_EXCEPTION =
    cp866("Программа проверки завершилась с необработанным исключением");

// Texts of the judges' protocols and of scores.
inline constexpr ShortString UNKNOWN_PROTOCOL = cp866("Неизвестный протокол (native, icpc, cms, ejudge): ");
inline constexpr ShortString SCORE_OUT_OF_RANGE = cp866("Оценка вне допустимых пределов: ");
inline constexpr ShortString SCORE_NEEDS_MAXIMUM =
    cp866("Частичный ответ требует оценки из максимума в этом протоколе");
inline constexpr ShortString MAX_SCORE_INVALID =
    cp866("EJUDGE_MAX_SCORE не целое число от 0 до 2^62: ");
inline constexpr ShortString STDIN_CLOSED = cp866("Стандартный ввод с выходным файлом закрыт");
// A plain hyphen, since code page 866 has no long dash.
inline constexpr ShortString STDIN_TERMINAL = cp866("Стандартный ввод с выходным файлом - терминал");
inline constexpr ShortString STDIN_CLOSED_INPUT = cp866("Стандартный ввод с входным файлом закрыт");
inline constexpr ShortString STDIN_TERMINAL_INPUT = cp866("Стандартный ввод с входным файлом - терминал");
inline constexpr ShortString FEEDBACK_DIRECTORY_ERROR = cp866("Невозможно открыть каталог отзыва ");
inline constexpr ShortString FEEDBACK_WRITE_ERROR = cp866("Невозможно записать файл отзыва ");
inline constexpr ShortString SCORE_WRITE_ERROR = cp866("Невозможно вывести оценку на стандартный вывод");
inline constexpr ShortString UNKNOWN_FLAG = cp866("Неизвестный флаг ");
inline constexpr ShortString BAD_EXTRA_ARGUMENT =
    cp866("Четвёртый аргумент должен быть outputonly или batch, а не ");
inline constexpr ShortString END_MARK_IN_INPUT = cp866("Байт 26 (Ctrl-Z) во входном файле");
inline constexpr ShortString STANDARD_INPUT_NAME = cp866("standard input");

}  // namespace checker::messages
