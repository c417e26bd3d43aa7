// What a sweep's chart shows: the x values, the lines with the states of
// their points, the limits and the labels; and the faults that keep a
// chart from being drawn.
#pragma once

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

enum class ChartFault {
    None,
    Counts,  // a count beyond its maximum or negative, a style or colour
             // beyond its labels, an array missing
    XAxis,   // the x values lie too close together for ticks
    YAxis,   // the same for the y values: a subnormal range, or one below
             // the resolution of numbers of its size
};
