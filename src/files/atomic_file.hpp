// Files written as a careful tool writes them: into a temporary file in the
// target's folder, flushed to disk, then renamed over the target. A reader
// sees the old file or the new one, never a part; a failure leaves the old
// file as it was and no temporary file behind.
#pragma once

#include <cstdio>

enum class FileWrite {
    Written,
    Failed,   // after one message on standard error naming the file
    Refused,  // the writer had nothing to write; no message, no file
};

// Writes `path` with `write`, which puts the whole content to the stream it
// is given, or returns false before writing anything. Through a symbolic
// link the link's target is written; an existing target keeps its
// permission bits, a new file gets 0666 less the umask.
FileWrite writeFileAtomically(const char* path, bool (*write)(std::FILE* out, const void* context),
                              const void* context);
