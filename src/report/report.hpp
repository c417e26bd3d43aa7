// --report: a report that stands alone. It shows the design, as the
// display of current values shows it, then the ten result pages and the
// gear data for the workshop.
#pragma once

#include "record/gear_set.hpp"

// The four pages of current values without their prompts, the named
// materials, one line NAME = value for each input they do not show (the
// inputs of the required life only when Lh is given), then the result
// pages, the page "Lebensdauer:" when Lh is given, and last the page
// "Verzahnungsdaten:". Leaves the record with the teeth as cut and the
// geometry for the workshop computed.
void printReport(GearSet& g);

struct Field;
// Whether an input belongs to the design as a report shows it: not one that
// Compute rewrites in this mode (aw from the profile shifts, x2 from the
// split), and the inputs of the required life only when Lh is given.
bool designInput(const Field& f, const GearSet& g);
