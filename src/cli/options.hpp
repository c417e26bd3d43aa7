// The command line: one grammar for every option. Without arguments the
// program is the dialogue and nothing here prints.
#pragma once

#include "dialogue/menu.hpp"
#include "record/gear_set.hpp"

// Exit statuses of every mode.
inline constexpr int EXIT_SOUND = 0;           // success; --check: the design is sound
inline constexpr int EXIT_INSUFFICIENT = 1;    // --check: a safety below its minimum
inline constexpr int EXIT_BAD_ARGUMENTS = 2;   // bad arguments or a bad design file
inline constexpr int EXIT_INVALID = 3;         // --check: the result is invalid
inline constexpr int EXIT_WRITE_ERROR = 4;     // an output could not be written

// What runCommandLine returns when the dialogue should start.
inline constexpr int START_DIALOGUE = -1;

// Applies the data options to `g` in their order and runs the mode the
// arguments ask for. Returns its exit status, or START_DIALOGUE when the
// dialogue should start with `g` as set and `dialogue` as the options ask.
int runCommandLine(int argc, char** argv, GearSet& g, DialogueSettings& dialogue);
