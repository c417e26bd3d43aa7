// The answer of --smallest and --largest as the text of --check and
// --report shows it.
#pragma once

#include <cstdio>

#include "record/gear_set.hpp"

struct SolvedValue;

// The first line of the text of --check and --report: the value found
// and its range, or that none is sound and where the design is shown.
void printSolvedLine(std::FILE* out, const SolvedValue& solved, const GearSet& shown);
