// --sweep run: the row loop (sweep/) with the progress line, the table on
// standard output and the chart of --plot.
#pragma once

#include "record/gear_set.hpp"

struct SweepTable;

// Computes the rows of this part, prints those the filters keep (or the
// best of them), and writes the chart when one is asked for; returns the
// exit status.
int runSweep(const GearSet& base, const SweepTable& t);
