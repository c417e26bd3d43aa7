// The command line: one grammar for every option. Without arguments the
// program is the dialogue and nothing here prints.
#pragma once

#include "dialogue/menu.hpp"
#include "files/exit_status.hpp"
#include "record/gear_set.hpp"

// What runCommandLine returns when the dialogue should start.
inline constexpr int START_DIALOGUE = -1;

// Applies the data options to `g` in their order and runs the mode the
// arguments ask for. Returns its exit status, or START_DIALOGUE when the
// dialogue should start with `g` as set and `dialogue` as the options ask.
int runCommandLine(int argc, char** argv, GearSet& g, DialogueSettings& dialogue);
