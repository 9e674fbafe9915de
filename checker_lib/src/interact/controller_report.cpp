// The verdict as CMS reads a controller's: three kinds of lines on
// standard error. The texts are the CMS checker's (render_for_judge); only
// their lines differ.

#include "interact/controller_report.h"

#include <new>
#include <string>
#include <string_view>

#include "platform.h"
#include "protocol/judge_report.h"
#include "protocol/protocols.h"
#include "texts/interaction_texts.h"

namespace checker::detail {

namespace {

constexpr std::string_view ADMIN = "ADMIN_MESSAGE: ";

std::string_view first_line(std::string_view text) { return text.substr(0, text.find('\n')); }

std::string_view admin_line(std::string_view text) {
  std::size_t at = text.find(ADMIN);
  return at == std::string_view::npos ? std::string_view() : first_line(text.substr(at));
}

// A controller's message is shown as it is: CMS's own words stand in for
// the keywords its checkers may use.
std::string_view plain(std::string_view contestant) {
  if (contestant == "translate:success") return interaction_texts::CORRECT;
  if (contestant == "translate:partial") return interaction_texts::PARTIALLY_CORRECT;
  if (contestant == "translate:wrong") return interaction_texts::NOT_CORRECT;
  return contestant;
}

class ControllerReport final : public Report {
 public:
  ReportEnd write(const Verdict& verdict, ReportPlace& place) override {
    ReportEnd end;
    try {
      ReportSetting setting;
      setting.protocol = Protocol::cms;
      setting.language = place.language;
      JudgeOutput output = render_for_judge(verdict, setting);
      std::string lines;
      if (output.exit_code != 0) {
        lines = std::string(admin_line(output.standard_error)) + "\n";
        end.exit_code = 5;
        end.failed = true;
      } else {
        lines = "SCORE: " + std::string(first_line(output.standard_output)) + "\n";
        lines += "USER_MESSAGE: " + std::string(plain(first_line(output.standard_error))) + "\n";
        std::string_view admin = admin_line(output.standard_error);
        if (!admin.empty()) lines += std::string(admin) + "\n";
        end.exit_code = 0;
      }
      if (!platform::write_console(lines)) {
        end.exit_code = 5;
        end.failed = true;
      }
    } catch (const std::bad_alloc&) {
      platform::write_console(interaction_texts::OUT_OF_MEMORY_VERDICT);
      end.exit_code = 5;
      end.failed = true;
    }
    return end;
  }
};

}  // namespace

Report& controller_report() {
  static ControllerReport report;
  return report;
}

}  // namespace checker::detail
