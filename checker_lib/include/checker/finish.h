#pragma once

#include <string_view>

#include "checker/result_code.h"
#include "checker/short_string.h"

namespace checker {

/// Ends the run with the verdict `code` and `comment`, never returning.
/// `ok` stands only when the output holds nothing but blanks after what was
/// read, else it becomes `wrong_format`. 3 and 4 become `fail`. The verdict
/// goes to the result file when one is named, else to the console; `fail`
/// always goes to the console with a beep, and so does a result file that
/// cannot be written. Exit code: the code's low 8 bits on the console, 0
/// after a written result file, 5 on failure.
[[noreturn]] void finish(ResultCode code, std::string_view comment);

/// The result file's name, argument 4; empty when the verdict goes to the console.
extern ShortString result_file_name;

}  // namespace checker
