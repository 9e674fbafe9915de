// Placeholders of the typed-reader interface, so that code written against
// the headers links; each ends the run with `fail` until its part lands.

#include "checker/check_file.h"
#include "checker/excerpt.h"
#include "checker/finish.h"
#include "checker/numbers.h"
#include "checker/required_files.h"

namespace checker {

namespace {
// Since `[[noreturn]]` promises that control never comes back, the value-returning stubs below
// need no `return` statement. The promise holds only as long as `finish` itself does not return.
[[noreturn]] void not_yet() { finish(ResultCode::fail, "typed readers: not implemented yet"); }
}  // namespace

// These definitions take the place of the real ones, so a program can link one or the other:
// `read_word`, for example, also has a body in typed_reads.cpp, and linking both would define it
// twice.
Parsed<std::int64_t> parse_integer(std::string_view, std::int64_t, std::int64_t, NumberGrammar) { not_yet(); }
Parsed<std::uint64_t> parse_unsigned(std::string_view, std::uint64_t, std::uint64_t, NumberGrammar) { not_yet(); }
ParseStatus check_big_integer(std::string_view, std::string_view, std::string_view, NumberGrammar) { not_yet(); }
int compare_big_integers(std::string_view, std::string_view) { not_yet(); }
Parsed<double> parse_real(std::string_view, double, double, NumberGrammar, int) { not_yet(); }
std::string excerpt(std::string_view, std::size_t, std::size_t) { not_yet(); }
// Unlike its neighbours, this does nothing and lets the run go on. Declarations are made before
// main, so a call to `not_yet` here would end a checker before it read anything.
RequiredFiles::RequiredFiles(std::initializer_list<FileRole>) {}

std::int64_t CheckFile::read_integer(std::int64_t, std::int64_t) { not_yet(); }
std::uint64_t CheckFile::read_unsigned(std::uint64_t, std::uint64_t) { not_yet(); }
std::string CheckFile::read_big_integer(std::string_view, std::string_view) { not_yet(); }
double CheckFile::read_real(double, double, int) { not_yet(); }
std::string CheckFile::read_word(std::size_t, std::size_t, const CharSet&) { not_yet(); }
std::string CheckFile::read_whole_line(std::size_t, std::size_t, const CharSet&) { not_yet(); }
void CheckFile::expect_space() { not_yet(); }
void CheckFile::expect_line_end() { not_yet(); }
void CheckFile::expect_end() { not_yet(); }
Position CheckFile::position() { not_yet(); }
Position CheckFile::value_position() { not_yet(); }
std::span<const unsigned char> CheckFile::buffered() { not_yet(); }
void CheckFile::consume(std::size_t) { not_yet(); }

}  // namespace checker
