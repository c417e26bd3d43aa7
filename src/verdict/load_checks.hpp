// The checks of what the load capacity assumes: the load factors, the
// material against its code, a face of some modules.
#pragma once

#include "record/gear_set.hpp"
#include "verdict.hpp"

// Error factor-below-one.
void checkLoadFactors(const GearSet& g, Verdict& v);
// Warnings.
void checkFaceWidth(const GearSet& g, Verdict& v);
void checkMaterialMatch(const GearSet& g, Verdict& v);
