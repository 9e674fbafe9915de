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
inline constexpr ShortString FAILURE = cp866("ОШИБКА");
inline constexpr ShortString PARTIAL_PREFIX = cp866("PC");
inline constexpr ShortString PARTIAL_SUFFIX = cp866(" Частично верный ответ");
inline constexpr ShortString EXTRA_OUTPUT = cp866("Лишняя информация в выходном файле");
inline constexpr ShortString INVALID_CODE = cp866("Неверный код результата проверки");
inline constexpr ShortString RESULT_FILE_ERROR =
    cp866("Невозможно создать файл с результатом проверки ");

inline constexpr ShortString USAGE =
    cp866("Тестирующая программа должна вызываться со следующими параметрами:");
inline constexpr ShortString USAGE_ARGUMENTS =
    cp866(" <input file> <output file> <answer file> [<result file>]");

inline constexpr ShortString NO_VERDICT = cp866("Программа проверки завершилась без вердикта");
inline constexpr ShortString UNCAUGHT_EXCEPTION =
    cp866("Программа проверки завершилась с необработанным исключением");

}  // namespace checker::messages
