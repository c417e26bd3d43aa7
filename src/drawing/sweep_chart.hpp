// Results over one swept input as an SVG line chart.
#pragma once

#include <cstdio>

#include "chart_data.hpp"

// An SVG chart of about 200 mm by 130 mm, labels in German:
// - a title of two lines; axes named with their units, [-] where there is
//   none; ticks at 1, 2 or 5 times a power of ten;
// - the x axis exactly from the smallest to the largest x value; the y axis
//   over the values of valid points (of all points where none is valid)
//   and the limits, in whole steps, with a limit that would lie on the
//   frame moved inside by one more step;
// - each line with its colour, dash pattern and marker; markers at every
//   point where the points lie at least 2 mm apart, else at points alone;
// - points of invalid designs as hollow markers (2 mm apart at least),
//   never joined, their x ranges shaded; the ranges of warned designs hatched lightly; both in
//   the legend when they occur;
// - limits dashed, their labels where they cross the fewest curves;
// - a style without any finite value named in a note inside the frame.
// False, with nothing written, when sweepChartFault finds a fault, and false
// when a coordinate came out not finite (then the caller discards what was
// written).
bool writeSweepChart(std::FILE* out, const SweepChart& c);

// Why writeSweepChart would refuse `c`; for an axis also its range.
ChartFault sweepChartFault(const SweepChart& c, double& low, double& high);
