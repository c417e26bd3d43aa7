// Console operations shared by the menu, the dialogues and the pages.
//
// Keys are read one code per call, without echo and without Enter. On a
// terminal they come from the controlling terminal in non-canonical mode for
// the duration of one read, and numbers come from standard input in the
// terminal's line mode. When standard input is no terminal (a pipe or a
// file), keys and numbers share the one standard input stream, one byte per
// key, so a whole session can be piped in.
#pragma once

#include <cstdio>

inline constexpr int KEY_EOF = -1;  // the key source has ended

// Chooses terminal or stream input once, at program start.
void consoleOpen();
// Puts the terminal back into the mode it had at start; safe to call often.
void consoleClose();
// Reads numbers (and, in stream mode, keys) from `in` instead of standard
// input; for tests and fuzzing. Stream mode.
void consoleUseStream(std::FILE* in);

// One key code, or KEY_EOF once the key source has ended (and ever after).
int readKey();
// Prompt, then one number with "%lf" semantics into `field`.
void askDouble(const char* prompt, double& field);
// Prompt, then one integer with "%d" semantics into `field`, repeated until
// lower <= field <= upper.
void askCode(const char* prompt, int& field, int lower, int upper);
// Ends a page with a successor: false on the key x (or the end of input).
bool pageEnd(const char* prompt);
// Ends a last page: reads one key and ignores it.
void lastPageEnd(const char* prompt);

// The prompt of every result page end.
inline constexpr const char* PAGE_PROMPT = "weiter mit bel.Taste..";
