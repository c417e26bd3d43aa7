// The frame of a sweep's chart: the measures and styles of the page, the
// plot area with its axes and ticks, the text and the pieces of SVG that
// the marks and the legend share. Internal to the chart.
#pragma once

#include <cstddef>
#include <cstdio>

#include "chart_axis.hpp"
#include "chart_data.hpp"

// ---------------------------------------------------------------------------
// The page, in mm.

constexpr double FONT = 3.2;         // ticks, axis titles, legend, limits
constexpr double TITLE_FONT = 3.6;
constexpr double SUBTITLE_FONT = 2.8;  // the design under the title
constexpr double SMALL_FONT = 2.6;   // details, the note
constexpr double CHAR_WIDTH = 0.6;   // of the font size: a rough mean, to make room
constexpr double PLOT_WIDTH = 119, PLOT_HEIGHT = 94;
constexpr double MIN_PLOT_LEFT = 26;
constexpr double PLOT_TOP = 19;
constexpr double TITLE_BASELINE = 7.5, SUBTITLE_BASELINE = 13;
constexpr double Y_TITLE_X = 1.5 * FONT;  // the middle of the rotated y axis title
constexpr double LEGEND_GAP = 5;           // between the frame and the legend
constexpr double LEGEND_ROW = 1.6 * FONT;
constexpr double SAMPLE_LENGTH = 9;        // of a line in the legend
constexpr double MIN_PAGE_WIDTH = 200, MIN_PAGE_HEIGHT = 131;
constexpr double MARGIN = 3;
// Markers at every point where the points lie this far apart (mm).
constexpr double MARKER_SPACING = 2.0;
constexpr double MARKER_RADIUS = 0.65;
// A limit closer to an end of the y axis than this part of its height moves
// the end a step out, so its line never sits on the frame.
constexpr double LIMIT_ROOM = 0.03;
// Room kept around a label when counting the curves it covers.
constexpr double LABEL_CLEARANCE = 0.5;
// A label over one already placed counts as covering this many curves.
constexpr long LABEL_ON_LABEL = 100000;
// Details wrap at this many characters at least.
constexpr int DETAIL_CHARACTERS = 34;

// Colour, dash pattern and marker of a line by its colour or style index.
const char* const COLOURS[CHART_MAX_LINES] = {
    "#1f5fa8", "#c0392b", "#2e8b3a", "#e07b00", "#7b3fa0", "#00838f",
    "#8d6e2c", "#d81b7a", "#4a4a4a", "#9aa000", "#3949ab", "#a1887f",
};
const char* const DASHES[CHART_MAX_LINES] = {
    "",        "2.4 1.2", "0.6 0.9", "3.2 1 0.8 1", "5 1.6",  "3.2 1 0.8 1 0.8 1",
    "1.5 1.5", "6 1.2 1.2 1.2", "0.6 1.8", "4 2.5", "2.4 0.8 2.4 2.4", "8 2",
};
// A polygon about the point: corners at turn + k 360/corners degrees, on an
// ellipse of radii sx, sy times MARKER_RADIUS (16 corners draw a circle).
namespace sweep_chart_drawing {
struct MarkerShape {
    int corners;
    double turn;
    double sx, sy;
};
}  // namespace sweep_chart_drawing
using sweep_chart_drawing::MarkerShape;
const MarkerShape MARKERS[CHART_MAX_LINES] = {
    {16, 0, 1, 1},      // circle
    {4, 45, 1.1, 1.1},  // square
    {3, -90, 1.2, 1.2}, // triangle up (y points down)
    {4, 0, 1.2, 1.2},   // diamond
    {3, 90, 1.2, 1.2},  // triangle down
    {5, -90, 1.1, 1.1}, // pentagon
    {3, 0, 1.2, 1.2},   // triangle right
    {6, 0, 1.1, 1.1},   // hexagon
    {3, 180, 1.2, 1.2}, // triangle left
    {5, 90, 1.1, 1.1},  // pentagon down
    {4, 45, 0.6, 1.5},  // upright bar
    {4, 45, 1.5, 0.6},  // flat bar
};
const char* const INVALID_FILL = "#f5d3cd";
const char* const WARNED_STROKE = "#e6a23c";
const char* const LIMIT_COLOUR = "#333333";

// ---------------------------------------------------------------------------
// The plot area and its axes.

namespace sweep_chart_drawing {
struct Plot {
    double left, right, top, bottom;
    ChartAxis x, y;
    bool everyMarker;  // the points lie far enough apart
    // The x of each point on the page, NaN where its value is not finite:
    // computed once, since finding the labels' places visits every point
    // for each place tried.
    double px[CHART_MAX_POINTS];
};
}  // namespace sweep_chart_drawing
using sweep_chart_drawing::Plot;

double plotX(const Plot& p, double v);
double plotY(const Plot& p, double v);
PointState stateOf(const ChartLine& l, int i);
bool finitePoint(const SweepChart& c, const ChartLine& l, int i);
// A point of a valid design, or of the verdict: part of its curve.
bool joined(const SweepChart& c, const ChartLine& l, int i);
// A point that is drawn: joined, or invalid within the y axis (which
// follows the valid points and may leave invalid ones out).
bool drawn(const SweepChart& c, const Plot& p, const ChartLine& l, int i);
bool alone(const SweepChart& c, const ChartLine& l, int i);
// The counts checked, then both axes; the range of the axis that has none.
ChartFault chartAxes(const SweepChart& c, Plot& p, double& low, double& high);

double textWidth(const char* text, double size);
void axisTitle(char* text, std::size_t size, const char* name, const char* unit);
// Up to `rowCount` rows of at most `width` characters (UTF-8), broken at a
// space; a word longer than a row is broken where it must be, between
// characters. Text left over ends the last row with an ellipsis.
constexpr int MAX_ROWS = 8;
constexpr int ROW_SIZE = 160;
int wrapText(const char* text, int width, char (*rows)[ROW_SIZE], int rowCount);

void writeLine(std::FILE* out, double x0, double y0, double x1, double y1, const char* style);
void writeRect(std::FILE* out, double x0, double y0, double x1, double y1, const char* style);
// One marker as a closed subpath; angles with full-precision pi (a
// drawing, no page output).
void writeMarker(std::FILE* out, const MarkerShape& m, double cx, double cy, bool first);
void writeTicks(std::FILE* out, const Plot& p);
double widestYTick(const ChartAxis& y);
