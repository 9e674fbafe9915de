#pragma once

// Everything a checker program needs: include this, define checker::check(),
// link the library.

#include "checker/audiences.h"
#include "checker/char_set.h"
#include "checker/check_file.h"
#include "checker/encoding.h"
#include "checker/escape.h"
#include "checker/excerpt.h"
#include "checker/format.h"
#include "checker/finish.h"
#include "checker/numbers.h"
#include "checker/position.h"
#include "checker/required_files.h"
#include "checker/protocol.h"
#include "checker/result_code.h"
#include "checker/score.h"
#include "checker/short_string.h"
#include "checker/start_up.h"
#include "checker/version.h"
