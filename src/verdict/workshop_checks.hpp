// The checks of what goes to the workshop: the allowances, the balls, the
// tooth the allowances leave and the backlash.
#pragma once

#include "record/gear_set.hpp"
#include "verdict.hpp"

// Errors of the inputs: allowances not finite or upper below lower; a
// ball diameter below 0.
void checkAllowances(const GearSet& g, Verdict& v);
void checkBallDiameters(const GearSet& g, Verdict& v);
// Error no-tooth: the thinnest tooth the allowances let through keeps no
// thickness at its tip.
void checkToothLeft(const GearSet& g, Verdict& v);
// Error no-backlash: the teeth jam at the tightest allowances.
void checkBacklash(const GearSet& g, Verdict& v);
