#pragma once

#include <string_view>

#include "checker/result_code.h"
#include "checker/short_string.h"

namespace checker {

/// Ends the run with the verdict `code` and `comment`, never returning.
/// `ok` stands only when the output holds nothing but blanks after what was
/// read, else it becomes `wrong_format`. 3 and 4 become `fail`. The comment
/// may be of any length; the native report escapes its control bytes as
/// `\xHH` and then keeps 255 bytes. The verdict goes to the result file
/// when one is named (a new file renamed over the name, so it holds the
/// whole verdict or is left as it was), else to the console; `fail` always
/// goes to the console with a beep, and so does a result file that cannot
/// be written. Whatever the checker printed through the C library is
/// flushed first. Exit code: the code's low 8 bits on the console, 0 after
/// a written result file, 5 on failure.
[[noreturn]] void finish(ResultCode code, std::string_view comment);

/// The result file's name, argument 4; empty when the verdict goes to the console.
extern ShortString result_file_name;

}  // namespace checker
