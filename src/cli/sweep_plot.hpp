// --plot: a sweep as a line chart, written beside its table.
#pragma once

#include "sweep.hpp"

struct Verdict;

// The limits of a chart: at most two sweeps (the first is the x axis, each
// value of the second draws its own curve), 2000 values on the x axis, 12
// lines in all, and columns of one unit. False after a message.
bool checkSweepPlot(const SweepTable& t);
// Before the first row.
void startSweepPlot(const SweepTable& t);
// The values of one row, at the index of each axis.
void collectSweepPlotRow(const SweepTable& t, const long* index, const GearSet& g, const Verdict& v);
// After the last row: the chart into `path`, atomically. `base` gives the
// minimum safeties. False after a message.
bool writeSweepPlot(const SweepTable& t, const GearSet& base, const char* path);
