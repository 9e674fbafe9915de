#include "platform.h"
#include "process_ended.h"

namespace checker::platform {

// The fuzzing process is the harness's: nothing about its descriptors or
// signals is changed.
bool prepare_process() { return false; }

void end_process(int code) { throw fuzz::ProcessEnded{code & 0xFF}; }

// The harness's own surroundings must not change how a run looks.
std::string_view environment_variable(const char*) { return ""; }

bool is_directory_separator(char byte) { return byte == '/' || byte == '\\'; }

}  // namespace checker::platform
