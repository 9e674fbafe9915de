#pragma once

// The steps the protocols' calls share: ending the run at a fault of the
// call, the usage line, the judge's flags, standard input, the jury's files.

#include <span>
#include <string_view>

#include "platform.h"
#include "protocol/protocols.h"
#include "reader/finding.h"
#include "texts/library_text.h"

namespace checker::detail {

/// The last part of `path`, after its last directory separator. Nothing fails.
std::string_view file_name_of(std::string_view path);

/// Ends the run with `fail` and the library's `text`.
[[noreturn]] void fail_with(LibraryText text, std::string_view argument = {}, int system_error = 0);

/// Ends the run with `fail` and the checker-style `comment`.
[[noreturn]] void fail_with_comment(std::string_view comment);

/// Under CMS and ejudge standard output carries the score: the checker's
/// own writes there (a printf left in for debugging) go to standard error,
/// so that nothing but the score line reaches the judge's standard output.
/// Made once the judged files are open, so that the copy never takes a
/// descriptor a judged file needs: where none is left for it (a judge that
/// leaves the checker exactly the descriptors of its files), standard
/// output stays as it is; the checker's own writes then reach it too, but
/// the verdict stands. Nothing fails.
void keep_standard_output_for_score();

/// Ends the run with `fail` and the usage text: the program's file name,
/// then `arguments`, kept in program_name.
[[noreturn]] void end_with_usage(const CommandLine& line, std::string_view arguments);

/// Opens the ICPC feedback directory `path` into `place`, lists what it
/// holds into place.feedback_entries and removes the temporaries ended
/// runs left there; one that cannot be opened or is not writable ends the
/// run with `fail` (one that cannot be listed is looked at name by name).
void open_feedback_directory(ReportPlace& place, const char* path);

/// Reads the judge's flags as the checker's declared options spelled
/// without `--` (checker/options.h); a checker that declares none takes no
/// flag. An unknown flag ends the run with `fail`.
void take_flags(std::span<const char* const> flags);

/// Ends the run with `fail` and `closed` or `terminal` when standard input
/// was closed at the start or is a terminal.
void require_standard_input(bool was_closed, LibraryText closed, LibraryText terminal);

/// Ends the run with `fail` when a file the checker requires (the input or
/// the answer) is not open: the files the checker requires are the jury's,
/// and their absence outweighs a missing output.
void require_jury_files();

}  // namespace checker::detail
