// The input validator of "codec": every input of data/ is a first pass's.

#include "../../codec_input.h"

void checker::check() {
  read_codec_input(input_file);
  finish(ResultCode::ok, "");
}
