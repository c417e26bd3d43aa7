// Geometry pages of the Compute run (DIN 3960). Each page operation computes
// its fields of the data set and prints its page, heading first.
#pragma once

#include "../dialogue/gear_set.hpp"
#include "numerics.hpp"

// Page 1: transverse values, working pressure angle, centre distance or
// profile shift sum. Rewrites aw when the profile shifts are given.
void computeCentreDistance(GearSet& g);
// Split dialogue after page 1 in centre-distance mode: asks x1, sets x2.
void splitProfileShiftSum(GearSet& g);
// The same split without asking, with the x1 the data set holds.
void splitProfileShiftSumAsGiven(GearSet& g);
// Page 2: gear ratio and diameters.
void computeDiameters(GearSet& g);
// Page 3: base helix angle, virtual teeth, base pitch, tip shortening.
void computeTipShortening(GearSet& g);
// Page 4: transverse, overlap and total contact ratios.
void computeContactRatios(GearSet& g);
