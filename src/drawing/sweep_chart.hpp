// Results over one swept input as an SVG line chart.
#pragma once

#include <cstdio>

inline constexpr int CHART_MAX_POINTS = 2000;
inline constexpr int CHART_MAX_LINES = 12;
inline constexpr int CHART_MAX_LIMITS = 4;

// What the checks found in the design behind a point.
enum class PointState : unsigned char {
    Valid,    // nothing, or only what the verdict weighs (the safeties)
    Warned,   // a warning
    Invalid,  // an error: the results do not stand
};

struct ChartLine {
    const double* y;           // one value per x value; NaN or +-inf leaves a gap
    const PointState* state;   // one per x value; nullptr: all valid
    int style;                 // dash pattern and marker: index into styleLabels
    int colour;                // index into colourLabels; unused without them
    // The values are the verdict's own (its status, its counts), which hold
    // for an invalid design too: joined and on the y axis like any other;
    // the states still shade and hatch their ranges.
    bool verdict = false;
};

// A horizontal dashed line, e.g. a minimum safety.
struct ChartLimit {
    double value;
    const char* label;
};

// The caller owns every array and text; units may be "" (shown as [-]).
struct SweepChart {
    const char* title = "";     // bold, first line
    const char* subtitle = "";  // the design, second line
    const char* xName = "";
    const char* xUnit = "";
    const double* x = nullptr;  // count values, in the order the lines follow
    int count = 0;              // at most CHART_MAX_POINTS
    const char* yName = "";
    const char* yUnit = "";
    ChartLine lines[CHART_MAX_LINES] = {};
    int lineCount = 0;
    // The legend: one entry per style (a column). With colour labels (the
    // curves of a grid) the styles are shown in black and each colour has
    // an entry of its own; without, style i is drawn in colour i.
    const char* styleLabels[CHART_MAX_LINES] = {};
    int styleCount = 0;
    const char* colourLabels[CHART_MAX_LINES] = {};
    int colourCount = 0;
    ChartLimit limits[CHART_MAX_LIMITS] = {};
    int limitCount = 0;
    // Beside the shading of invalid points and the hatching of warned ones:
    // a label, and a line of detail in small print (may be "").
    const char* invalidLabel = "ungueltig";
    const char* invalidDetail = "";
    const char* warnedLabel = "Warnung";
    const char* warnedDetail = "";
    // Where no row is drawn at all: the note inside the frame, instead of
    // the columns without a finite value.
    const char* emptyNote = nullptr;
};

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

enum class ChartFault {
    None,
    Counts,  // a count beyond its maximum or negative, a style or colour
             // beyond its labels, an array missing
    XAxis,   // the x values lie too close together for ticks
    YAxis,   // the same for the y values: a subnormal range, or one below
             // the resolution of numbers of its size
};
// Why writeSweepChart would refuse `c`; for an axis also its range.
ChartFault sweepChartFault(const SweepChart& c, double& low, double& high);
