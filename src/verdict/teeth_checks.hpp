// The checks of the teeth and their mesh: the working pressure angle, the
// contact, the tips, the collisions, the undercut and the form circles.
#pragma once

#include "record/gear_set.hpp"
#include "verdict.hpp"

// Errors.
void checkWorkingAngleReachable(const GearSet& g, Verdict& v);
void checkMesh(const GearSet& g, Verdict& v);
void checkPointedTips(const GearSet& g, Verdict& v);
void checkInterference(const GearSet& g, Verdict& v);
// Warnings.
void checkUndercut(const GearSet& g, Verdict& v);
void checkFormCircles(const GearSet& g, Verdict& v);
void checkThinTips(const GearSet& g, Verdict& v);
void checkContactRatio(const GearSet& g, Verdict& v);
