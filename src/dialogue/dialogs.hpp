// The input dialogues of the menu keys a to e and the display of the
// current values (key w).
#pragma once

#include "record/gear_set.hpp"

void geometryDialog(GearSet& g);       // a
void centreDistanceDialog(GearSet& g); // b
void powerDialog(GearSet& g);          // c
void materialDialog(GearSet& g);       // d
void auxiliaryDialog(GearSet& g);      // e
void showCurrentValues(GearSet& g);    // w
