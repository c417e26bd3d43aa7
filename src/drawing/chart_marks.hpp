// The marks of a sweep's chart: the ranges of invalid and warned designs,
// the curves with their markers, the limits, and labels placed clear of
// the curves. Internal to the chart.
#pragma once

#include <cstdio>

#include "chart_frame.hpp"

bool anyState(const SweepChart& c, PointState s);
void writeStateRanges(std::FILE* out, const SweepChart& c, const Plot& p, PointState s, const char* style);
void writeLineStyle(std::FILE* out, const char* colour, int style, double width);
// The curve through the joined points; a point not joined ends a piece.
void writeCurve(std::FILE* out, const SweepChart& c, const Plot& p, const ChartLine& l);
// Filled markers at the joined points (all, or those alone), hollow ones at
// the invalid points within the axis. Where the points lie too close for a
// marker each, the hollow ones keep the spacing of markers, so that they
// read as points apart and not as a curve.
void writeMarkers(std::FILE* out, const SweepChart& c, const Plot& p, const ChartLine& l);
// The limits dashed under the curves; their labels later, above them.
void writeLimitLines(std::FILE* out, const SweepChart& c, const Plot& p);
// The note of writeEmptyNote, then the limits' labels where they cover
// neither the curves nor the note.
void writeNoteAndLimitLabels(std::FILE* out, const SweepChart& c, const Plot& p);
