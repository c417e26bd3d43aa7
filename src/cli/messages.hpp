// Messages of the command line on standard error.
#pragma once

// "torvik: " and the formatted text and a line end on standard error.
// Always false, so a parser can return it.
bool fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
