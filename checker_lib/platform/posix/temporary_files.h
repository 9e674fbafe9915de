#pragma once

// The temporary files a run writes a result or feedback file into before it
// renames them over the final name. Each is named ".checker-partial-PID-N"
// and holds an exclusive lock (flock) from its creation until after the
// rename, which the system drops when its process ends, however it ends. A
// temporary whose lock anyone can take is therefore one a run left behind
// when it was killed: the next run writing into that directory removes it.

namespace checker::platform {

/// A temporary file made by create_temporary_file.
struct TemporaryFile {
  int descriptor = -1;  ///< open for writing; closed by the caller before the rename
  int lock = -1;        ///< the same open file, holding the lock; closed after the rename
  char name[48] = {};   ///< its name in the directory
};

/// True when `name` is one create_temporary_file makes: ".checker-partial-",
/// digits, "-", digits, and nothing else.
bool is_temporary_name(const char* name);

/// Creates a new, empty, locked temporary file in the open `directory`
/// (created exclusively, never through a link, with `mode` less the umask).
/// False, with the system's error number in `error`, when none can be made;
/// nothing is left behind then. The temporaries ended runs left there are
/// the caller's to remove first (remove_abandoned_temporaries).
bool create_temporary_file(int directory, unsigned mode, TemporaryFile& file, int& error);

/// Removes from the open `directory` every regular file of a temporary's
/// name whose lock this process can take: its writer has ended. A file that
/// cannot be opened or listed stays. Nothing fails.
void remove_abandoned_temporaries(int directory);

}  // namespace checker::platform
