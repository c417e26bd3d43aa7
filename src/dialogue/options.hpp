// Command-line options for scripts and parameter studies. Without arguments
// the program is the interactive dialogue and nothing here runs.
#pragma once

#include "gear_set.hpp"

// The exit status of bad arguments.
inline constexpr int EXIT_BAD_ARGUMENTS = 2;
// What runOptions returns when the interactive program should start.
inline constexpr int START_INTERACTIVE = -1;

// Applies the arguments to `g` (--set, --x1) and runs what they ask for
// (--help, --version, --report, --sweep). Returns the exit status, or
// START_INTERACTIVE when the dialogue should start with `g` as set.
int runOptions(int argc, char** argv, GearSet& g);
