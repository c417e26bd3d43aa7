// Results over one swept input as an SVG line chart.
#pragma once

#include <cstdio>

inline constexpr int CHART_MAX_POINTS = 2000;
inline constexpr int CHART_MAX_LINES = 12;
inline constexpr int CHART_MAX_LIMITS = 4;

struct ChartLine {
    const char* label;
    const double* y;  // one value per x value; NaN or +-inf leaves a gap
};

// A horizontal dashed line, e.g. a minimum safety.
struct ChartLimit {
    double value;
    const char* label;
};

// The caller owns every array and text; units may be "".
struct SweepChart {
    const char* title = "";
    const char* xName = "";
    const char* xUnit = "";
    const double* x = nullptr;  // count values, in the order the lines follow
    int count = 0;              // at most CHART_MAX_POINTS
    const char* yName = "";
    const char* yUnit = "";
    ChartLine lines[CHART_MAX_LINES] = {};
    int lineCount = 0;
    ChartLimit limits[CHART_MAX_LIMITS] = {};
    int limitCount = 0;
};

// Axes named with their units, ticks at 1, 2 or 5 times a power of ten,
// each line in its own colour with a legend, the limits dashed with their
// labels. 200 mm by 130 mm. False, with nothing written, when a count is
// beyond its maximum or negative.
bool writeSweepChart(std::FILE* out, const SweepChart& c);
