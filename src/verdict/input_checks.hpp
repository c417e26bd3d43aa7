// The checks of the inputs, and of the results the pages print.
#pragma once

#include "record/gear_set.hpp"
#include "verdict.hpp"

// Errors: an input outside its domain (with the allowances and the balls
// of workshop_checks.hpp, in this order).
void checkInputs(const GearSet& g, Verdict& v);
// Error: the first result of the pages that is no finite number.
void checkResultsFinite(const GearSet& g, Verdict& v);
// Warnings: inputs in their domain, but unusual.
void checkUnusualInputs(const GearSet& g, Verdict& v);
