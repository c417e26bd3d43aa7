// --report: a report that stands alone. It shows the design, as the
// display of current values shows it, then the ten result pages.
#pragma once

#include "record/gear_set.hpp"

// The four pages of current values without their prompts, one line
// NAME = value for each input they do not show, then the result pages.
void printReport(GearSet& g);
