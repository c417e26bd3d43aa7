// The exit statuses of every mode of the command line, here so that the
// writers of its documents can return them without the option parser.
#pragma once

inline constexpr int EXIT_SOUND = 0;           // success; --check: the design is sound
inline constexpr int EXIT_INSUFFICIENT = 1;    // --check: a safety below its minimum
inline constexpr int EXIT_BAD_ARGUMENTS = 2;   // bad arguments or a bad design file
inline constexpr int EXIT_INVALID = 3;         // --check: the result is invalid
inline constexpr int EXIT_WRITE_ERROR = 4;     // an output could not be written
