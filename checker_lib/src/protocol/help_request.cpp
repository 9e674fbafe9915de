/*
 * Answers a command line whose one word is --help or --version, then ends the process.
 * answer_help_request decides whether the word is the library's to answer and has help_text or
 * version_text build the whole answer before anything is written. Usage lines come from the
 * protocol rows and option lists from the declared options.
 */
#include "protocol/help_request.h"

#include <string>
#include <string_view>

#include "checker/options.h"
#include "checker/version.h"
#include "options/option_parsing.h"
#include "platform.h"
#include "protocol/call_steps.h"
#include "texts/help_texts.h"

namespace checker::detail {

namespace {

// The command line under `row`; `chosen` says whether a leading
// --protocol= comes before its words.
std::string usage_line(std::string_view program, const ProtocolRow& row, bool chosen) {
  std::string line(program);
  if (chosen) line.append(help_texts::PROTOCOL_WORD).append(row.name);
  return line.append(row.synopsis);
}

// With the prefix -- an option named eps is listed as --eps, with an empty one as plain eps.
void append_options(std::string& text, std::string_view prefix) {
  for (const OptionDeclaration& declaration : declared_options()) {
    text.append(help_texts::OPTION_INDENT).append(prefix).append(declaration.name);
    if (declaration.kind == OptionKind::takes_value) text.append(help_texts::VALUE_WORD);
    text.append("\n");
  }
}

bool declares(std::string_view name) {
  for (const OptionDeclaration& declaration : declared_options())
    if (declaration.name == name) return true;
  return false;
}

}  // namespace

std::string help_text(std::string_view program, BuiltProtocol built) {
  std::string text(help_texts::USAGE);
  const ProtocolRow& built_row = protocol_row(built.protocol);
  if (built.fixed) {
    text.append(usage_line(program, built_row, false)).append("\n");
  } else {
    // The native line comes first, without --protocol=; the loop below skips that row so that it
    // is not listed twice.
    text.append(usage_line(program, protocol_row(Protocol::native), false)).append("\n");
    for (const ProtocolRow& row : protocol_rows())
      if (row.chosen_at_run_time && row.protocol != Protocol::native)
        text.append(help_texts::USAGE_INDENT).append(usage_line(program, row, true)).append("\n");
  }
  // A fixed build lists the one spelling its row takes, or neither; a build that is not fixed
  // lists both.
  bool native_options = !built.fixed || built_row.options == OptionSpelling::native;
  bool icpc_flags = !built.fixed || built_row.options == OptionSpelling::icpc;
  if (native_options) {
    text.append(help_texts::NATIVE_OPTIONS);
    append_options(text, "--");
  }
  if (icpc_flags) {
    text.append(native_options ? help_texts::ICPC_FLAGS : help_texts::FLAGS_ALONE);
    append_options(text, "");
  }
  if (!native_options && !icpc_flags) text.append(help_texts::NO_OPTIONS);
  text.append(help_texts::MAN_PAGE).append(program).append("\n");
  return text;
}

std::string version_text(std::string_view program) {
  return std::string(program).append(help_texts::VERSION_OPEN).append(version()).append(help_texts::VERSION_CLOSE);
}

void answer_help_request(const CommandLine& chosen, BuiltProtocol built) {
  // A count of 2 is the program's name and one word; the null test must precede making a
  // string_view of it.
  if (!options_declared() || chosen.argument_count != 2 || chosen.arguments[1] == nullptr) return;
  std::string_view word = chosen.arguments[1];
  // A checker's own option named help or version wins: the word is then left alone.
  if ((word != "--help" || declares("help")) && (word != "--version" || declares("version"))) return;
  std::string_view program = file_name_of(chosen.arguments[0] != nullptr ? chosen.arguments[0] : "");
  std::string text = word == "--help" ? help_text(program, built) : version_text(program);
  platform::end_process(platform::write_standard_output(text) ? 0 : 1);
}

}  // namespace checker::detail
