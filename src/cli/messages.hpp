// Messages of the command line on standard error, and the lookup of an
// input by name that answers a wrong name with one.
#pragma once

#include <cstddef>

// "torvik: " and the formatted text and a line end on standard error, with
// control and non-UTF-8 bytes quoted (printMessage). Always false, so a
// parser can return it.
bool fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The name of a file an option writes: not a folder, and its last part
// ends in one of `endings` (any case) after at least one more character.
// Otherwise false after "OPTION 'PATH': a folder; give the name of the
// KIND file to write", or "...: the output is KIND; give a name ending in
// ENDINGS[0] (HINT)".
bool checkOutputName(const char* option, const char* path, const char* kind, const char* const* endings,
                     int endingCount, const char* hint);

struct Field;
// The input that the first `length` characters of `arg` name, by field name
// or screen label; nullptr after a message that starts with the option and
// its argument: a result is named as one, an unknown name gets the nearest
// input as a suggestion ("did you mean sigHlim1?").
const Field* namedInput(const char* option, const char* arg, std::size_t length);
