// --plot: a sweep as a line chart, written beside its table.
#pragma once

#include "sweep/sweep.hpp"

struct Verdict;

// The limits of a chart: at most two sweeps (the first is the x axis, each
// value of the second draws its own curve), 2000 values on the x axis, 12
// lines in all, columns of one unit, and x values that an axis can show.
// False after a message.
bool checkSweepPlot(const SweepTable& t);
// Before the first row.
void startSweepPlot(const SweepTable& t);
// The values of one row and what the checks found in its design, at the
// index of each axis; `v` is the row's verdict. A row that the ratio or a
// filter left out (not `kept`) leaves a gap in every line, a row without a
// solved value (not `found`) one in the solved field's line.
void collectSweepPlotRow(const SweepTable& t, const long* index, const GearSet& g, const Verdict& v, bool kept,
                         bool found);
// After the last row: the chart into `path`, atomically, its title naming
// the design `base` and what was swept, its limits the minimum safeties of
// `base`. Returns 0, 2 when the y values leave no axis, or 4 when
// the file could not be written; a message for either.
int writeSweepPlot(const SweepTable& t, const GearSet& base, const char* path);
