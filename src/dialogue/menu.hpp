// The dialogue: the banner, the menu loop and Compute with the page
// protocol.
#pragma once

#include "record/gear_set.hpp"

// The nine banner lines printed at start.
void printBanner();
// Runs the menu until q or the end of the key source; returns the exit status.
int menuLoop(GearSet& g);
// Compute as key g runs it: each page ends with the page protocol, and x
// there ends the run; in centre-distance mode x1 is asked between the first
// two pages. True when the run reached its last page.
bool computeWithPages(GearSet& g);
