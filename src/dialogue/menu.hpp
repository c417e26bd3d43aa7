// Program start, the menu loop and the Compute chain.
#pragma once

#include "gear_set.hpp"

// The nine banner lines printed at start.
void printBanner();
// Runs the menu until q or the end of the key source; returns the exit status.
int menuLoop(GearSet& g);
// The Compute chain: all result pages with the page protocol between them.
void compute(GearSet& g);
// The same pages in one go, without the page protocol and without asking:
// in centre-distance mode the sum is split as the current x1 says.
void computeAllPages(GearSet& g);
