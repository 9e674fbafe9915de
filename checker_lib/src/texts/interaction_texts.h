#pragma once

// The texts the interaction writes (its faults, its programs' names, its
// command lines, the contestant's texts CMS translates), in one place;
// English, so ASCII and valid code page 866 alike. The line above a text
// says what fills its {} places, in order. The words of the judges' own
// exchanges (SCORE:, USER_MESSAGE:, ADMIN_MESSAGE:, START_SOLUTION, the
// translate: keywords) are those protocols' syntax and stay with the code
// that speaks them.

#include <string_view>

namespace checker::detail::interaction_texts {

// --- A program's channel --------------------------------------------------

/// {} the program's name, {} the system's reason.
constexpr std::string_view CANNOT_WAIT = "cannot wait for {}: {}";
/// {} the program's name, {} the system's reason.
constexpr std::string_view CANNOT_READ = "cannot read from {}: {}";
/// {} the program's name, {} the system's reason.
constexpr std::string_view CANNOT_WRITE = "cannot write to {}: {}";
/// {} the program's name, {} the system's reason.
constexpr std::string_view CANNOT_SET_UP_CHANNEL = "cannot set up the channel to {}: {}";
/// {} the program's name.
constexpr std::string_view INPUT_CLOSED = "{} closed its input while the interactor was writing to it";
/// {} the program's name, {} the limit in bytes.
constexpr std::string_view WROTE_WITHOUT_READING =
    "{} wrote more than {} bytes without reading what the interactor sent";
/// {} the program's name and NAME_JOINT when there are several (else nothing), {} where.
constexpr std::string_view WROTE_AFTER_END = "{}{}: the program wrote more after the interaction was over";
/// {} the number asked for, {} the number of programs.
constexpr std::string_view NO_SUCH_PROGRAM = "no program {}: the interaction has {}";

// --- The programs' names ----------------------------------------------------

/// A program's name when there are several; {} its number.
constexpr std::string_view PROGRAM_NUMBER = "program {}";
/// The program's name when it is the only one.
constexpr std::string_view THE_PROGRAM = "the program";
/// Between a program's name and its fault when there are several.
constexpr std::string_view NAME_JOINT = ": ";
// What a read of a program's output wants and finds: the typed readers'
// words (texts/reading_texts.h).

// --- The solution processes a controller asks for ---------------------------

/// {} its number, {} the system's reason.
constexpr std::string_view CANNOT_ASK_FOR_SOLUTION = "cannot ask for solution process {}: {}";
/// {} its number, {} the system's reason.
constexpr std::string_view CANNOT_READ_DESCRIPTORS = "cannot read the descriptors of solution process {}: {}";
/// {} its number.
constexpr std::string_view NO_SOLUTION_GIVEN = "no solution process {} was given (the end of standard input)";
constexpr std::string_view DESCRIPTORS_LINE_TOO_LONG =
    "the descriptors of a solution process come on a line of their own";
/// {} its number, {} the line read.
constexpr std::string_view DESCRIPTORS_NOT_NUMBERS =
    "the descriptors of solution process {} are not two numbers: \"{}\"";

// --- The run's own files -----------------------------------------------------

/// {} its path, {} the system's reason.
constexpr std::string_view CANNOT_CREATE_TRANSCRIPT = "cannot create the transcript {}: {}";
/// {} its path, {} the system's reason.
constexpr std::string_view CANNOT_WRITE_OUTPUT_FILE = "cannot write the output file {}: {}";
constexpr std::string_view OUTPUT_STDIN_CLOSED = "standard input, where the program's output should be, is closed";
constexpr std::string_view NOT_A_VALIDATOR = "an interactor is no input validator";

// --- The command lines the usage messages show, after the program's name ---

constexpr std::string_view NATIVE_SYNOPSIS = " <input file> <output file> <answer file> [<result file>]";
constexpr std::string_view ICPC_SYNOPSIS = " <input> <answer> <feedback directory> [flags]";
constexpr std::string_view CMS_SYNOPSIS =
    " <from user 0> <to user 0> [<from user 1> <to user 1> ...] < <input>, or no argument (controller)";
constexpr std::string_view EJUDGE_SYNOPSIS = " <input> <output file> [<answer> [<program's pid>]]";

// --- CMS's own words for its translate: keywords -----------------------------

constexpr std::string_view CORRECT = "Output is correct";
constexpr std::string_view PARTIALLY_CORRECT = "Output is partially correct";
constexpr std::string_view NOT_CORRECT = "Output isn't correct";

/// A controller's whole line when no memory is left to build one, held ready.
constexpr std::string_view OUT_OF_MEMORY_VERDICT = "ADMIN_MESSAGE: out of memory writing the verdict\n";

}  // namespace checker::detail::interaction_texts
