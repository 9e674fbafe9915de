#pragma once

#include "report/report.h"

namespace checker::detail {

/// The report of a CMS Interactive controller: on standard error, which
/// must hold nothing else, `SCORE: x`, `USER_MESSAGE: text` and, when
/// there is more to say, `ADMIN_MESSAGE: text`; exit 0. A failure of the
/// checking writes only its ADMIN_MESSAGE line and exits 5, which CMS
/// takes as the controller's failure (score 0, "Controller failed"). A
/// report that cannot be written exits 5 as well.
Report& controller_report();

}  // namespace checker::detail
