// The outline of one tooth of each gear as CSV, for plotting elsewhere.
#pragma once

#include "record/gear_set.hpp"

// To stdout: the header "gear,x,y", then the points of one tooth of the
// pinion (gear 1) and one of the wheel (gear 2) in mm, each in its own
// gear's frame (see geometry/tooth_profile.hpp), as shortest round-trip numbers.
// On a record the quiet chain has run on. False, with nothing printed, when
// a gear makes no tooth.
bool printProfileCsv(const GearSet& g);
