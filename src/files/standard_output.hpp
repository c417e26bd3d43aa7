// Standard output as a careful tool treats it: no write error is reported
// as success, and a closed descriptor never lends its number to a file.
#pragma once

#include <cstdarg>

// At start, before anything is opened: a closed descriptor 0 or 2 is
// replaced by /dev/null. False when descriptor 1 is closed; then the message
// "torvik: write error: Bad file descriptor" is on standard error.
bool checkStandardDescriptors();
// True once a write to standard output has failed (a full disk, a reader
// gone with the broken-pipe signal ignored): the program stops its work.
bool standardOutputFailed();
// At exit: flushes and closes standard output. False after the message
// "torvik: write error: <reason>" on standard error.
bool closeStandardOutput();

// One message "torvik: TEXT" with a line end on standard error, in one
// write. TEXT is formatted as by printf. Its bytes that are control
// characters (C0, DEL, C1) or not UTF-8 show as \xNN, so that a name, value,
// path or line quoted from the input cannot act on the terminal; every
// message of the program goes through here.
void printMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void printMessageV(const char* format, va_list args);
// The same, and always false, so that a parser or a check can return it.
bool fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
