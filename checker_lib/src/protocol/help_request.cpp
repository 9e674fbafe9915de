#include "protocol/help_request.h"

#include <string>
#include <string_view>

#include "checker/options.h"
#include "checker/version.h"
#include "options/option_parsing.h"
#include "platform.h"
#include "protocol/call_steps.h"

namespace checker::detail {

namespace {

// The command line under `row`; `chosen` says whether a leading
// --protocol= comes before its words.
std::string usage_line(std::string_view program, const ProtocolRow& row, bool chosen) {
  std::string line(program);
  if (chosen) line.append(" --protocol=").append(row.name);
  return line.append(row.synopsis);
}

void append_options(std::string& text, std::string_view prefix) {
  for (const OptionDeclaration& declaration : declared_options()) {
    text.append("  ").append(prefix).append(declaration.name);
    if (declaration.kind == OptionKind::takes_value) text.append(" VALUE");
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
  std::string text = "Usage: ";
  const ProtocolRow& built_row = protocol_row(built.protocol);
  if (built.fixed) {
    text.append(usage_line(program, built_row, false)).append("\n");
  } else {
    text.append(usage_line(program, protocol_row(Protocol::native), false)).append("\n");
    for (const ProtocolRow& row : protocol_rows())
      if (row.chosen_at_run_time && row.protocol != Protocol::native)
        text.append("       ").append(usage_line(program, row, true)).append("\n");
  }
  bool native_options = !built.fixed || built_row.options == OptionSpelling::native;
  bool icpc_flags = !built.fixed || built_row.options == OptionSpelling::icpc;
  if (native_options) {
    text.append("Options, before the file names:\n");
    append_options(text, "--");
  }
  if (icpc_flags) {
    text.append(native_options ? "ICPC flags, after the feedback directory:\n" : "Flags:\n");
    append_options(text, "");
  }
  if (!native_options && !icpc_flags) text.append("The judge passes no options: every one keeps its default.\n");
  text.append("Each option, the verdicts and the exit codes: man ").append(program).append("\n");
  return text;
}

std::string version_text(std::string_view program) {
  return std::string(program) + " (checker " + std::string(version()) + ")\n";
}

void answer_help_request(const CommandLine& chosen, BuiltProtocol built) {
  if (!options_declared() || chosen.argument_count != 2 || chosen.arguments[1] == nullptr) return;
  std::string_view word = chosen.arguments[1];
  if ((word != "--help" || declares("help")) && (word != "--version" || declares("version"))) return;
  std::string_view program = file_name_of(chosen.arguments[0] != nullptr ? chosen.arguments[0] : "");
  std::string text = word == "--help" ? help_text(program, built) : version_text(program);
  platform::end_process(platform::write_standard_output(text) ? 0 : 1);
}

}  // namespace checker::detail
