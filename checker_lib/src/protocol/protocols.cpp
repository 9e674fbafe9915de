// The table of protocols. A new judge's protocol is a file of its own
// (its call and its rendering, declared in protocols.h), a value of
// checker::Protocol, and one row here.

#include "protocol/protocols.h"

#include "checker/result_code.h"
#include "reader/finding.h"
#include "texts/help_texts.h"

namespace checker::detail {

namespace {

constexpr int FAIL = static_cast<int>(ResultCode::fail);
constexpr int EJUDGE_FAIL = 6;

// clang-format off
constexpr ProtocolRow PROTOCOLS[] = {
    // protocol, name, chosen by --protocol=, call, report, rendering, synopsis, options' spelling,
    // failure exit, Ctrl-Z in an accepted input rejected, defaults (tokens compared ignoring case)
    {Protocol::native, "native", true, call_native, native_report, nullptr,
     help_texts::NATIVE_SYNOPSIS, OptionSpelling::native,
     FAIL, false, {.tokens_ignore_case = false}},
    {Protocol::icpc, "icpc", true, call_icpc, judge_report<Protocol::icpc, render_icpc, FAIL>, render_icpc,
     help_texts::ICPC_SYNOPSIS, OptionSpelling::icpc,
     FAIL, false, {.tokens_ignore_case = true}},
    {Protocol::cms, "cms", true, call_cms, judge_report<Protocol::cms, render_cms, FAIL>, render_cms,
     help_texts::CMS_SYNOPSIS, std::nullopt,
     FAIL, false, {.tokens_ignore_case = false}},
    {Protocol::ejudge, "ejudge", true, call_ejudge, judge_report<Protocol::ejudge, render_ejudge, EJUDGE_FAIL>,
     render_ejudge, help_texts::EJUDGE_SYNOPSIS, std::nullopt,
     EJUDGE_FAIL, false, {.tokens_ignore_case = false}},
    {Protocol::icpc_validator, "icpc-validator", false, call_icpc_validator,
     judge_report<Protocol::icpc_validator, render_icpc_validator, FAIL>, render_icpc_validator,
     help_texts::ICPC_VALIDATOR_SYNOPSIS, OptionSpelling::icpc,
     FAIL, true, {.tokens_ignore_case = false}},
};
// clang-format on

constexpr std::string_view OPTION = "--protocol=";

}  // namespace

std::span<const ProtocolRow> protocol_rows() { return PROTOCOLS; }

const ProtocolRow& protocol_row(Protocol protocol) {
  for (const ProtocolRow& row : PROTOCOLS)
    if (row.protocol == protocol) return row;
  return PROTOCOLS[0];
}

ChosenProtocol choose_protocol(int argument_count, char** arguments, BuiltProtocol built) {
  ChosenProtocol chosen{&protocol_row(built.protocol), {argument_count, arguments}};
  if (built.fixed || argument_count < 2 || arguments[1] == nullptr) return chosen;
  std::string_view first = arguments[1];
  if (!first.starts_with(OPTION)) return chosen;
  std::string_view name = first.substr(OPTION.size());
  for (const ProtocolRow& row : PROTOCOLS) {
    if (row.name != name || !row.chosen_at_run_time) continue;
    // Argument 0 takes the option's place, so the rest reads as if it had
    // never been there.
    arguments[1] = arguments[0];
    return {&row, {argument_count - 1, arguments + 1}};
  }
  Finding unknown;
  unknown.text = LibraryText::unknown_protocol;
  unknown.text_argument = name;
  end_run(unknown);
}

}  // namespace checker

std::string_view checker::protocol_name(Protocol protocol) { return detail::protocol_row(protocol).name; }
