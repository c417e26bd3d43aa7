// --json: the design, its results, the checks and the verdict as one JSON
// object, for programs.
#pragma once

#include <cstdio>

#include "record/gear_set.hpp"

struct Verdict;
struct SolvedValue;

// Keys are field names, never aliases; the inputs begin with material1 and
// material2 (the text as given, "custom" or null). A number that is not finite is
// written as null, so the output is always valid JSON; every other number
// reads back to the same double. With `solved` (--smallest, --largest) an
// object "solved" follows "method": field, goal, from, to, round, value
// (null where no value is sound), resolution and chains.
void printJsonReport(std::FILE* out, const GearSet& g, const Verdict& v, const SolvedValue* solved = nullptr);
// A JSON string, with the escapes JSON needs; a number as its shortest
// exact text, null where it is not finite.
void printJsonString(std::FILE* out, const char* s);
void printJsonNumber(std::FILE* out, double value);
