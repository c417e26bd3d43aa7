// The marks of a sweep's chart: the ranges of invalid and warned designs,
// the curves with their markers, the limits, and labels placed clear of
// the curves. Internal to the chart.
#pragma once

#include <cstdio>

#include "chart_frame.hpp"

struct Box {
    double x0, y0, x1, y1;
};

// The boxes already placed: the note and the limit labels.
struct Placed {
    Box boxes[CHART_MAX_LIMITS + 1];
    int count = 0;
};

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
// Each label above or below its line, at the right end, the left end, or
// half, three quarters or a quarter along, wherever it covers least; the
// first of equals.
void writeLimitLabels(std::FILE* out, const SweepChart& c, const Plot& p, Placed& placed);
// The styles of which no line has a finite value, or the note that no row
// is drawn, in a box in the corner of the frame that covers least.
void writeEmptyNote(std::FILE* out, const SweepChart& c, const Plot& p, Placed& placed);
