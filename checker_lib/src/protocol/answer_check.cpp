/*
 * Tells a real output from the jury's answer given in its place by comparing file identities, so
 * two different spellings of one path still match.
 */
#include "protocol/answer_check.h"

#include "platform.h"

namespace checker::detail {

FileRole output_role(const char* output_path, const char* answer_path) {
  platform::FileIdentity output;
  platform::FileIdentity answer;
  if (answer_path == nullptr || !platform::identity_of_path(answer_path, answer)) return FileRole::output;
  bool known = output_path == nullptr ? platform::identity_of(platform::STANDARD_INPUT, output)
                                      : platform::identity_of_path(output_path, output);
  // `known` comes first because `output` is not filled in when its identity could not be taken.
  return known && output == answer ? FileRole::answer : FileRole::output;
}

}  // namespace checker::detail
