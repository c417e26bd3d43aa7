// Messages of the command line on standard error, and the lookup of an
// input by name that answers a wrong name with one.
#pragma once

#include <cstddef>

#include "files/standard_output.hpp"  // fail

// The name of a file an option writes: not a folder, and its last part
// ends in one of `endings` (any case) after at least one more character.
// Otherwise false after "OPTION 'PATH': a folder; give the name of the
// KIND file to write", or "...: the output is KIND; give a name ending in
// ENDINGS[0] (HINT)".
bool checkOutputName(const char* option, const char* path, const char* kind, const char* const* endings,
                     int endingCount, const char* hint);
// The name given to --draw or --plot (`option`): one that ends in .svg, in
// any case, and is no folder. False after a message "OPTION 'NAME': ...".
bool checkSvgName(const char* option, const char* path);
// The name given to --html: one that ends in .html or .htm, in any case,
// and is no folder. False after a message "--html 'NAME': ...".
bool checkHtmlName(const char* path);

struct Field;
// The input that the first `length` characters of `arg` name, by field name
// or screen label; nullptr after a message that starts with the option and
// its argument: a result is named as one, an unknown name gets the nearest
// input as a suggestion ("did you mean sigHlim1?").
const Field* namedInput(const char* option, const char* arg, std::size_t length);
