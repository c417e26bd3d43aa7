#include "sweep_chart.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart_axis.hpp"
#include "geometry/numerics.hpp"
#include "record/utf8.hpp"
#include "svg_out.hpp"

namespace {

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
struct MarkerShape {
    int corners;
    double turn;
    double sx, sy;
};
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

struct Plot {
    double left, right, top, bottom;
    ChartAxis x, y;
    bool everyMarker;  // the points lie far enough apart
    // The x of each point on the page, NaN where its value is not finite:
    // computed once, since finding the labels' places visits every point
    // for each place tried.
    double px[CHART_MAX_POINTS];
};

double plotX(const Plot& p, double v)
{
    return p.left + axisFraction(v, p.x) * (p.right - p.left);
}

double plotY(const Plot& p, double v)
{
    return p.bottom - axisFraction(v, p.y) * (p.bottom - p.top);
}

PointState stateOf(const ChartLine& l, int i)
{
    return l.state ? l.state[i] : PointState::Valid;
}

bool finitePoint(const SweepChart& c, const ChartLine& l, int i)
{
    return i >= 0 && i < c.count && std::isfinite(c.x[i]) && std::isfinite(l.y[i]);
}

// A point of a valid design, or of the verdict: part of its curve.
bool joined(const SweepChart& c, const ChartLine& l, int i)
{
    return finitePoint(c, l, i) && (l.verdict || stateOf(l, i) != PointState::Invalid);
}

// A point that is drawn: joined, or invalid within the y axis (which
// follows the valid points and may leave invalid ones out).
bool drawn(const SweepChart& c, const Plot& p, const ChartLine& l, int i)
{
    return joined(c, l, i) || (finitePoint(c, l, i) && l.y[i] >= p.y.low && l.y[i] <= p.y.high);
}

bool alone(const SweepChart& c, const ChartLine& l, int i)
{
    return joined(c, l, i) && !joined(c, l, i - 1) && !joined(c, l, i + 1);
}

const char* colourOf(const SweepChart& c, const ChartLine& l)
{
    return COLOURS[c.colourCount > 0 ? l.colour : l.style];
}

void widen(double& low, double& high, double v)
{
    if (std::isfinite(v)) {
        low = std::fmin(low, v);
        high = std::fmax(high, v);
    }
}

bool countsFit(const SweepChart& c)
{
    if (c.count < 0 || c.count > CHART_MAX_POINTS || c.lineCount < 0 || c.lineCount > CHART_MAX_LINES ||
        c.limitCount < 0 || c.limitCount > CHART_MAX_LIMITS || c.styleCount < 0 ||
        c.styleCount > CHART_MAX_LINES || c.colourCount < 0 || c.colourCount > CHART_MAX_LINES ||
        (c.count > 0 && !c.x))
        return false;
    for (int l = 0; l < c.lineCount; ++l) {
        const ChartLine& line = c.lines[l];
        if ((c.count > 0 && !line.y) || line.style < 0 || line.style >= c.styleCount ||
            (c.colourCount > 0 && (line.colour < 0 || line.colour >= c.colourCount)))
            return false;
    }
    return true;
}

// The y range: the valid points, or all where none is valid, and the limits.
void yRange(const SweepChart& c, double& low, double& high)
{
    for (int all = 0; all < 2; ++all) {
        for (int l = 0; l < c.lineCount; ++l)
            for (int i = 0; i < c.count; ++i)
                if (all ? finitePoint(c, c.lines[l], i) : joined(c, c.lines[l], i))
                    widen(low, high, c.lines[l].y[i]);
        if (low <= high)
            break;
    }
    for (int m = 0; m < c.limitCount; ++m)
        widen(low, high, c.limits[m].value);
}

// The counts checked, then both axes; the range of the axis that has none.
ChartFault chartAxes(const SweepChart& c, Plot& p, double& low, double& high)
{
    if (!countsFit(c))
        return ChartFault::Counts;
    double xLow = INFINITY, xHigh = -INFINITY;
    for (int i = 0; i < c.count; ++i)
        widen(xLow, xHigh, c.x[i]);
    if (!exactAxis(xLow, xHigh, PLOT_WIDTH, CHAR_WIDTH * FONT, p.x)) {
        low = xLow;
        high = xHigh;
        return ChartFault::XAxis;
    }
    double yLow = INFINITY, yHigh = -INFINITY;
    yRange(c, yLow, yHigh);
    if (!roundedAxis(yLow, yHigh, p.y)) {
        low = yLow;
        high = yHigh;
        return ChartFault::YAxis;
    }
    // Widening for one limit narrows the room of those before it: again
    // until no end moves (each pass moves an end by a step, so a few do).
    for (int pass = 0; pass < 4; ++pass) {
        const double low0 = p.y.low, high0 = p.y.high;
        for (int m = 0; m < c.limitCount; ++m) {
            const double v = c.limits[m].value;
            if (std::isfinite(v) && axisFraction(v, p.y) < LIMIT_ROOM)
                widenAxisByStep(p.y, true);
            if (std::isfinite(v) && axisFraction(v, p.y) > 1 - LIMIT_ROOM)
                widenAxisByStep(p.y, false);
        }
        if (p.y.low == low0 && p.y.high == high0)
            break;
    }
    return ChartFault::None;
}

// ---------------------------------------------------------------------------
// Text.

double textWidth(const char* text, double size)
{
    return utf8Characters(text ? text : "") * CHAR_WIDTH * size;
}

void axisTitle(char* text, std::size_t size, const char* name, const char* unit)
{
    std::snprintf(text, size, "%s [%s]", name ? name : "", unit && *unit ? unit : "-");
}

// Up to `rowCount` rows of at most `width` characters (UTF-8), broken at a
// space; a word longer than a row is broken where it must be, between
// characters. Text left over ends the last row with an ellipsis.
constexpr int MAX_ROWS = 8;
constexpr int ROW_SIZE = 160;
int wrapText(const char* text, int width, char (*rows)[ROW_SIZE], int rowCount)
{
    int count = 0;
    const char* rest = text;
    while (*rest && count < rowCount) {
        // Room is left for the ellipsis.
        const int take = utf8LineBytes(rest, width, ROW_SIZE - 5);
        std::memcpy(rows[count], rest, static_cast<std::size_t>(take));
        rows[count++][take] = '\0';
        rest += take;
        while (*rest == ' ')
            ++rest;
    }
    if (*rest && count > 0) {
        char* row = rows[count - 1];
        std::size_t end = std::strlen(row);
        int characters = 0;
        for (std::size_t i = 0; i < end; ++i)
            characters += (row[i] & 0xC0) != 0x80;
        // Room for the ellipsis within the width: the last character goes.
        while (end > 0 && characters >= width) {
            do
                --end;
            while (end > 0 && (row[end] & 0xC0) == 0x80);
            --characters;
        }
        std::memcpy(row + end, "\xE2\x80\xA6", 4);  // the ellipsis and the NUL
    }
    return count;
}

// ---------------------------------------------------------------------------
// The pieces of SVG.

void writeLine(std::FILE* out, double x0, double y0, double x1, double y1, const char* style)
{
    std::fputs("<line x1=\"", out);
    svgNumber(out, x0);
    std::fputs("\" y1=\"", out);
    svgNumber(out, y0);
    std::fputs("\" x2=\"", out);
    svgNumber(out, x1);
    std::fputs("\" y2=\"", out);
    svgNumber(out, y1);
    std::fprintf(out, "\" %s/>\n", style);
}

void writeRect(std::FILE* out, double x0, double y0, double x1, double y1, const char* style)
{
    std::fputs("<rect x=\"", out);
    svgNumber(out, std::fmin(x0, x1));
    std::fputs("\" y=\"", out);
    svgNumber(out, std::fmin(y0, y1));
    std::fputs("\" width=\"", out);
    svgNumber(out, std::fabs(x1 - x0));
    std::fputs("\" height=\"", out);
    svgNumber(out, std::fabs(y1 - y0));
    std::fprintf(out, "\" %s/>\n", style);
}

// One marker as a closed subpath; angles with full-precision pi (a
// drawing, no page output).
void writeMarker(std::FILE* out, const MarkerShape& m, double cx, double cy, bool first)
{
    const double r = MARKER_RADIUS;
    for (int k = 0; k < m.corners; ++k) {
        const double angle = (m.turn + 360.0 * k / m.corners) * PI_FULL / 180.0;
        std::fputs(k ? " L " : first ? "M " : " M ", out);
        svgPoint(out, cx + r * m.sx * std::cos(angle), cy + r * m.sy * std::sin(angle));
    }
    std::fputs(" Z", out);
}

void writeTicks(std::FILE* out, const Plot& p)
{
    const char* grid = "stroke=\"#d8d8d8\" stroke-width=\"0.15\"";
    const char* tick = "stroke=\"#000000\" stroke-width=\"0.25\"";
    char text[64];
    for (int i = 0; i < p.x.ticks; ++i) {
        const double v = axisTick(p.x, i);
        const double x = plotX(p, v);
        writeLine(out, x, p.top, x, p.bottom, grid);
        writeLine(out, x, p.bottom, x, p.bottom + 1.2, tick);
        formatAxisTick(text, sizeof text, v, p.x.step);
        svgTextElement(out, x, p.bottom + 2.2 + FONT, "text-anchor=\"middle\"", text);
    }
    for (int i = 0; i < p.y.ticks; ++i) {
        const double v = axisTick(p.y, i);
        const double y = plotY(p, v);
        writeLine(out, p.left, y, p.right, y, grid);
        writeLine(out, p.left - 1.2, y, p.left, y, tick);
        formatAxisTick(text, sizeof text, v, p.y.step);
        svgTextElement(out, p.left - 2.0, y + 0.35 * FONT, "text-anchor=\"end\"", text);
    }
}

double widestYTick(const ChartAxis& y)
{
    double widest = 0;
    char text[64];
    for (int i = 0; i < y.ticks; ++i) {
        formatAxisTick(text, sizeof text, axisTick(y, i), y.step);
        widest = std::fmax(widest, textWidth(text, FONT));
    }
    return widest;
}

// ---------------------------------------------------------------------------
// The ranges of invalid and warned designs.

// The worst state among the lines at point i.
PointState stateAt(const SweepChart& c, int i)
{
    PointState worst = PointState::Valid;
    for (int l = 0; l < c.lineCount; ++l)
        if (static_cast<int>(stateOf(c.lines[l], i)) > static_cast<int>(worst))
            worst = stateOf(c.lines[l], i);
    return worst;
}

bool anyState(const SweepChart& c, PointState s)
{
    for (int i = 0; i < c.count; ++i)
        if (std::isfinite(c.x[i]) && stateAt(c, i) == s)
            return true;
    return false;
}

// The edge of point i's range towards point i - 1: half way between them;
// at the ends, and beside an x that is not finite, the point itself. A
// single point has the whole width.
double rangeEdge(const SweepChart& c, const Plot& p, int i, bool before)
{
    if (c.count == 1)
        return before ? p.left : p.right;
    const int other = before ? i - 1 : i + 1;
    const double own = p.px[i];
    if (other < 0 || other >= c.count || !std::isfinite(c.x[other]))
        return own;
    return 0.5 * own + 0.5 * p.px[other];
}

void writeStateRanges(std::FILE* out, const SweepChart& c, const Plot& p, PointState s, const char* style)
{
    for (int i = 0; i < c.count; ++i) {
        if (!std::isfinite(c.x[i]) || stateAt(c, i) != s)
            continue;
        int last = i;
        while (last + 1 < c.count && std::isfinite(c.x[last + 1]) && stateAt(c, last + 1) == s)
            ++last;
        writeRect(out, rangeEdge(c, p, i, true), p.top, rangeEdge(c, p, last, false), p.bottom, style);
        i = last;
    }
}

// ---------------------------------------------------------------------------
// The lines.

void writeLineStyle(std::FILE* out, const char* colour, int style, double width)
{
    std::fprintf(out, "fill=\"none\" stroke=\"%s\" stroke-width=\"%g\" stroke-linejoin=\"round\"", colour, width);
    if (*DASHES[style])
        std::fprintf(out, " stroke-dasharray=\"%s\"", DASHES[style]);
}

// The curve through the joined points; a point not joined ends a piece.
void writeCurve(std::FILE* out, const SweepChart& c, const Plot& p, const ChartLine& l)
{
    bool any = false;
    for (int i = 0; i < c.count && !any; ++i)
        any = joined(c, l, i) && joined(c, l, i + 1);
    if (!any)
        return;
    std::fputs("<path ", out);
    writeLineStyle(out, colourOf(c, l), l.style, 0.45);
    std::fputs(" d=\"", out);
    bool first = true;
    for (int i = 0; i < c.count; ++i) {
        if (!joined(c, l, i) || (!joined(c, l, i - 1) && !joined(c, l, i + 1)))
            continue;
        std::fputs(joined(c, l, i - 1) ? " L " : first ? "M " : "\nM ", out);
        svgPoint(out, p.px[i], plotY(p, l.y[i]));
        first = false;
    }
    std::fputs("\"/>\n", out);
}

// Filled markers at the joined points (all, or those alone), hollow ones at
// the invalid points within the axis. Where the points lie too close for a
// marker each, the hollow ones keep the spacing of markers, so that they
// read as points apart and not as a curve.
void writeMarkers(std::FILE* out, const SweepChart& c, const Plot& p, const ChartLine& l)
{
    const char* colour = colourOf(c, l);
    const MarkerShape& shape = MARKERS[l.style];
    for (int pass = 0; pass < 2; ++pass) {
        const bool valid = pass == 0;
        bool any = false;
        double last = NAN;  // the x of the last hollow marker
        for (int i = 0; i < c.count; ++i) {
            const bool wanted = valid ? joined(c, l, i) && (p.everyMarker || alone(c, l, i))
                                      : !joined(c, l, i) && drawn(c, p, l, i) &&
                                            (p.everyMarker || !(std::fabs(p.px[i] - last) < MARKER_SPACING));
            if (!wanted)
                continue;
            if (!any)
                std::fprintf(out, "<path fill=\"%s\" stroke=\"%s\" stroke-width=\"0.2\" d=\"",
                             valid ? colour : "#ffffff", colour);
            writeMarker(out, shape, p.px[i], plotY(p, l.y[i]), !any);
            any = true;
            if (!valid)
                last = p.px[i];
        }
        if (any)
            std::fputs("\"/>\n", out);
    }
}

// ---------------------------------------------------------------------------
// Labels clear of the curves.

struct Box {
    double x0, y0, x1, y1;
};

bool overlap(const Box& a, const Box& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

Box grown(const Box& b, double by)
{
    return Box{b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

bool inside(const Box& b, const Plot& p)
{
    return b.x0 >= p.left && b.x1 <= p.right && b.y0 >= p.top && b.y1 <= p.bottom;
}

// Whether the segment from (x0, y0) to (x1, y1) passes through the box
// (clipped against each side in turn).
bool crosses(const Box& b, double x0, double y0, double x1, double y1)
{
    double from = 0, to = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - b.x0, b.x1 - x0, y0 - b.y0, b.y1 - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            from = std::fmax(from, t);
        else
            to = std::fmin(to, t);
        if (from > to)
            return false;
    }
    return true;
}

// How many pieces of curve, markers and limit lines (but `ownLimit`) the
// box covers.
int hits(const SweepChart& c, const Plot& p, const Box& box, int ownLimit)
{
    const Box b = grown(box, LABEL_CLEARANCE);
    int count = 0;
    for (int l = 0; l < c.lineCount; ++l) {
        const ChartLine& line = c.lines[l];
        for (int i = 0; i < c.count; ++i) {
            // Only a point or a piece that reaches the box's columns can
            // touch it.
            const double x = p.px[i], next = i + 1 < c.count ? p.px[i + 1] : x;
            if (std::fmax(x, next) < b.x0 - MARKER_RADIUS || std::fmin(x, next) > b.x1 + MARKER_RADIUS ||
                !drawn(c, p, line, i))
                continue;
            const double y = plotY(p, line.y[i]);
            if (overlap(b, Box{x - MARKER_RADIUS, y - MARKER_RADIUS, x + MARKER_RADIUS, y + MARKER_RADIUS}))
                ++count;
            if (joined(c, line, i) && joined(c, line, i + 1) && crosses(b, x, y, next, plotY(p, line.y[i + 1])))
                ++count;
        }
    }
    for (int m = 0; m < c.limitCount; ++m) {
        const double v = c.limits[m].value;
        if (m != ownLimit && std::isfinite(v) && crosses(b, p.left, plotY(p, v), p.right, plotY(p, v)))
            ++count;
    }
    return count;
}

// The boxes already placed: the note and the limit labels.
struct Placed {
    Box boxes[CHART_MAX_LIMITS + 1];
    int count = 0;
};

// Of the candidates inside the frame, the one that covers the fewest
// curves and no box already placed; the first of equals. `ownLimit`: the
// limit line a label belongs to, or -1.
int bestCandidate(const SweepChart& c, const Plot& p, const Box* candidates, int count, const Placed& placed,
                  int ownLimit)
{
    int best = 0;
    long bestScore = -1;
    for (int k = 0; k < count; ++k) {
        if (!inside(candidates[k], p))
            continue;
        long score = hits(c, p, candidates[k], ownLimit);
        for (int b = 0; b < placed.count; ++b)
            if (overlap(grown(candidates[k], LABEL_CLEARANCE), placed.boxes[b]))
                score += LABEL_ON_LABEL;
        if (bestScore < 0 || score < bestScore) {
            best = k;
            bestScore = score;
        }
    }
    return best;
}

// The limits dashed under the curves; their labels later, above them.
void writeLimitLines(std::FILE* out, const SweepChart& c, const Plot& p)
{
    char style[128];
    std::snprintf(style, sizeof style, "stroke=\"%s\" stroke-width=\"0.35\" stroke-dasharray=\"5 1.5\"", LIMIT_COLOUR);
    for (int m = 0; m < c.limitCount; ++m) {
        const double v = c.limits[m].value;
        if (std::isfinite(v))
            writeLine(out, p.left, plotY(p, v), p.right, plotY(p, v), style);
    }
}

// Each label above or below its line, at the right end, the left end, or
// half, three quarters or a quarter along, wherever it covers least; the
// first of equals.
void writeLimitLabels(std::FILE* out, const SweepChart& c, const Plot& p, Placed& placed)
{
    constexpr int ALONG = 5, PLACES = 2 * ALONG;
    const char* const anchors[ALONG] = {"end", "start", "middle", "middle", "middle"};
    for (int m = 0; m < c.limitCount; ++m) {
        const double v = c.limits[m].value;
        const char* label = c.limits[m].label ? c.limits[m].label : "";
        if (!std::isfinite(v))
            continue;
        const double y = plotY(p, v), w = textWidth(label, FONT);
        const double xs[ALONG] = {p.right - 1.5, p.left + 1.5, p.left + 0.5 * (p.right - p.left),
                                  p.left + 0.75 * (p.right - p.left), p.left + 0.25 * (p.right - p.left)};
        Box boxes[PLACES];
        double baselines[PLACES];
        for (int k = 0; k < PLACES; ++k) {
            const int along = k / 2;
            const bool above = k % 2 == 0;
            const double x0 = along == 0 ? xs[0] - w : along == 1 ? xs[1] : xs[along] - 0.5 * w;
            baselines[k] = above ? y - 1.2 : y + 1.2 + 0.75 * FONT;
            boxes[k] = Box{x0, baselines[k] - 0.75 * FONT, x0 + w, baselines[k] + 0.25 * FONT};
        }
        const int k = bestCandidate(c, p, boxes, PLACES, placed, m);
        placed.boxes[placed.count++] = boxes[k];
        char extra[160];
        std::snprintf(extra, sizeof extra,
                      "text-anchor=\"%s\" fill=\"%s\" stroke=\"#ffffff\" stroke-width=\"0.8\" paint-order=\"stroke\"",
                      anchors[k / 2], LIMIT_COLOUR);
        svgTextElement(out, xs[k / 2], baselines[k], extra, label);
    }
}

// The styles of which no line has a finite value, or the note that no row
// is drawn, in a box in the corner of the frame that covers least.
void writeEmptyNote(std::FILE* out, const SweepChart& c, const Plot& p, Placed& placed)
{
    char text[ROW_SIZE * MAX_ROWS] = "";
    int named = 0;
    if (c.emptyNote)
        named = std::snprintf(text, sizeof text, "%s", c.emptyNote) > 0;
    for (int s = 0; s < c.styleCount && !c.emptyNote; ++s) {
        bool finite = false;
        for (int l = 0; l < c.lineCount && !finite; ++l)
            for (int i = 0; i < c.count && !finite; ++i)
                finite = c.lines[l].style == s && finitePoint(c, c.lines[l], i);
        if (finite)
            continue;
        const std::size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, "%s%s", named++ ? ", " : "kein endlicher Wert: ",
                      c.styleLabels[s] ? c.styleLabels[s] : "");
    }
    if (!named)
        return;
    char rows[MAX_ROWS][ROW_SIZE];
    const int width = static_cast<int>((p.right - p.left - 6.0) / (CHAR_WIDTH * SMALL_FONT));
    const int rowCount = wrapText(text, width, rows, MAX_ROWS);
    double w = 0;
    for (int r = 0; r < rowCount; ++r)
        w = std::fmax(w, textWidth(rows[r], SMALL_FONT));
    w += 2.4;
    const double h = rowCount * 1.3 * SMALL_FONT + 1.6;
    const Box corners[] = {
        {p.left + 1.5, p.top + 1.5, p.left + 1.5 + w, p.top + 1.5 + h},
        {p.right - 1.5 - w, p.top + 1.5, p.right - 1.5, p.top + 1.5 + h},
        {p.left + 1.5, p.bottom - 1.5 - h, p.left + 1.5 + w, p.bottom - 1.5},
        {p.right - 1.5 - w, p.bottom - 1.5 - h, p.right - 1.5, p.bottom - 1.5},
    };
    const Box& b = corners[bestCandidate(c, p, corners, 4, placed, -1)];
    placed.boxes[placed.count++] = b;
    writeRect(out, b.x0, b.y0, b.x1, b.y1, "fill=\"#ffffff\" stroke=\"#888888\" stroke-width=\"0.2\"");
    char extra[48];
    std::snprintf(extra, sizeof extra, "font-size=\"%.1f\"", SMALL_FONT);
    for (int r = 0; r < rowCount; ++r)
        svgTextElement(out, b.x0 + 1.2, b.y0 + 0.8 + (r + 0.8) * 1.3 * SMALL_FONT, extra, rows[r]);
}

// ---------------------------------------------------------------------------
// The legend, right of the frame.

// What the legend shows, measured before anything is written.
struct Legend {
    double left, width, bottom;
    bool invalid, warned;
};

double detailWidth(const char* detail, int width)
{
    char rows[MAX_ROWS][ROW_SIZE];
    double widest = 0;
    const int count = wrapText(detail ? detail : "", width, rows, MAX_ROWS);
    for (int r = 0; r < count; ++r)
        widest = std::fmax(widest, textWidth(rows[r], SMALL_FONT));
    return widest;
}

int detailRows(const char* detail)
{
    char rows[MAX_ROWS][ROW_SIZE];
    return wrapText(detail ? detail : "", DETAIL_CHARACTERS, rows, MAX_ROWS);
}

Legend measureLegend(const SweepChart& c, double left)
{
    Legend g{left, 0, PLOT_TOP, anyState(c, PointState::Invalid), anyState(c, PointState::Warned)};
    const double text = SAMPLE_LENGTH + 2.0;
    for (int s = 0; s < c.styleCount; ++s)
        g.width = std::fmax(g.width, text + textWidth(c.styleLabels[s], FONT));
    for (int k = 0; k < c.colourCount; ++k)
        g.width = std::fmax(g.width, text + textWidth(c.colourLabels[k], FONT));
    int rows = c.styleCount + c.colourCount;
    double gaps = c.colourCount > 0 ? 0.5 : 0;
    if (g.invalid) {
        g.width = std::fmax(g.width, text + textWidth(c.invalidLabel, FONT));
        g.width = std::fmax(g.width, text + detailWidth(c.invalidDetail, DETAIL_CHARACTERS));
        gaps += 1.5 + detailRows(c.invalidDetail) * 0.8;
    }
    if (g.warned) {
        g.width = std::fmax(g.width, text + textWidth(c.warnedLabel, FONT));
        g.width = std::fmax(g.width, text + detailWidth(c.warnedDetail, DETAIL_CHARACTERS));
        gaps += 1.5 + detailRows(c.warnedDetail) * 0.8;
    }
    g.bottom = PLOT_TOP + 2.0 + (rows + gaps) * LEGEND_ROW;
    return g;
}

void writeDetail(std::FILE* out, double x, double& y, const char* detail)
{
    char rows[MAX_ROWS][ROW_SIZE];
    const int count = wrapText(detail ? detail : "", DETAIL_CHARACTERS, rows, MAX_ROWS);
    char extra[48];
    std::snprintf(extra, sizeof extra, "font-size=\"%.1f\"", SMALL_FONT);
    for (int r = 0; r < count; ++r) {
        svgTextElement(out, x, y + 0.35 * SMALL_FONT, extra, rows[r]);
        y += 0.8 * LEGEND_ROW;
    }
}

void writeLegend(std::FILE* out, const SweepChart& c, const Plot& p, const Legend& g)
{
    const double x = g.left, textX = g.left + SAMPLE_LENGTH + 2.0;
    double y = p.top + 2.0;
    const bool grid = c.colourCount > 0;
    for (int s = 0; s < c.styleCount; ++s, y += LEGEND_ROW) {
        const char* colour = grid ? "#000000" : COLOURS[s];
        std::fprintf(out, "<path ");
        writeLineStyle(out, colour, s, 0.6);
        std::fputs(" d=\"M ", out);
        svgPoint(out, x, y);
        std::fputs(" L ", out);
        svgPoint(out, x + SAMPLE_LENGTH, y);
        std::fputs("\"/>\n", out);
        std::fprintf(out, "<path fill=\"%s\" stroke=\"%s\" stroke-width=\"0.2\" d=\"", colour, colour);
        writeMarker(out, MARKERS[s], x + 0.5 * SAMPLE_LENGTH, y, true);
        std::fputs("\"/>\n", out);
        svgTextElement(out, textX, y + 0.35 * FONT, "", c.styleLabels[s] ? c.styleLabels[s] : "");
    }
    if (grid)
        y += 0.5 * LEGEND_ROW;
    for (int k = 0; k < c.colourCount; ++k, y += LEGEND_ROW) {
        char style[64];
        std::snprintf(style, sizeof style, "stroke=\"%s\" stroke-width=\"1.2\"", COLOURS[k]);
        writeLine(out, x, y, x + SAMPLE_LENGTH, y, style);
        svgTextElement(out, textX, y + 0.35 * FONT, "", c.colourLabels[k] ? c.colourLabels[k] : "");
    }
    const struct {
        bool shown;
        const char* fill;
        const char* label;
        const char* detail;
    } swatches[] = {
        {g.invalid, INVALID_FILL, c.invalidLabel, c.invalidDetail},
        {g.warned, "url(#warned)", c.warnedLabel, c.warnedDetail},
    };
    for (const auto& s : swatches) {
        if (!s.shown)
            continue;
        y += 0.5 * LEGEND_ROW;
        char style[96];
        std::snprintf(style, sizeof style, "fill=\"%s\" stroke=\"#888888\" stroke-width=\"0.15\"", s.fill);
        writeRect(out, x, y - 0.45 * LEGEND_ROW, x + SAMPLE_LENGTH, y + 0.45 * LEGEND_ROW, style);
        svgTextElement(out, textX, y + 0.35 * FONT, "", s.label ? s.label : "");
        y += 0.8 * LEGEND_ROW;
        writeDetail(out, textX, y, s.detail);
        y += 0.2 * LEGEND_ROW;
    }
}

// A light hatch for the ranges of warned designs.
void writeWarnedPattern(std::FILE* out)
{
    std::fprintf(out,
                 "<defs><pattern id=\"warned\" width=\"1.6\" height=\"1.6\" patternUnits=\"userSpaceOnUse\" "
                 "patternTransform=\"rotate(45)\"><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1.6\" stroke=\"%s\" "
                 "stroke-width=\"0.22\" stroke-opacity=\"0.7\"/></pattern></defs>\n",
                 WARNED_STROKE);
}

}  // namespace

ChartFault sweepChartFault(const SweepChart& c, double& low, double& high)
{
    Plot p{};
    return chartAxes(c, p, low, high);
}

bool writeSweepChart(std::FILE* out, const SweepChart& c)
{
    Plot p{};
    double low = 0, high = 0;
    if (chartAxes(c, p, low, high) != ChartFault::None)
        return false;

    // Room for the y ticks' labels left of the frame, the legend right of it.
    p.left = std::fmax(MIN_PLOT_LEFT, Y_TITLE_X + 0.5 * FONT + 2.0 + widestYTick(p.y) + 2.0);
    p.right = p.left + PLOT_WIDTH;
    p.top = PLOT_TOP;
    p.bottom = PLOT_TOP + PLOT_HEIGHT;
    p.everyMarker = c.count > 1 && PLOT_WIDTH / (c.count - 1) >= MARKER_SPACING;
    for (int i = 0; i < c.count; ++i)
        p.px[i] = std::isfinite(c.x[i]) ? plotX(p, c.x[i]) : NAN;
    const Legend legend = measureLegend(c, p.right + LEGEND_GAP);
    const double width =
        std::fmax(std::fmax(MIN_PAGE_WIDTH, legend.left + legend.width + MARGIN),
                  p.left + std::fmax(textWidth(c.title, TITLE_FONT), textWidth(c.subtitle, SUBTITLE_FONT)) + MARGIN);
    const double height = std::fmax(MIN_PAGE_HEIGHT, legend.bottom + MARGIN);

    svgBegin(out, 0, 0, width, height, c.title && *c.title ? c.title : "Verlauf");
    if (legend.warned)
        writeWarnedPattern(out);
    std::fprintf(out, "<g font-family=\"sans-serif\" font-size=\"%.1f\" fill=\"#000000\">\n", FONT);
    char extra[96];
    std::snprintf(extra, sizeof extra, "font-size=\"%.1f\" font-weight=\"bold\"", TITLE_FONT);
    svgTextElement(out, p.left, TITLE_BASELINE, extra, c.title ? c.title : "");
    std::snprintf(extra, sizeof extra, "font-size=\"%.1f\"", SUBTITLE_FONT);
    svgTextElement(out, p.left, SUBTITLE_BASELINE, extra, c.subtitle ? c.subtitle : "");

    // Under everything: the ranges of invalid and warned designs.
    char style[96];
    std::snprintf(style, sizeof style, "fill=\"%s\"", INVALID_FILL);
    writeStateRanges(out, c, p, PointState::Invalid, style);
    writeStateRanges(out, c, p, PointState::Warned, "fill=\"url(#warned)\"");
    writeTicks(out, p);

    char text[256];
    axisTitle(text, sizeof text, c.xName, c.xUnit);
    svgTextElement(out, 0.5 * (p.left + p.right), p.bottom + 4.0 + 2.4 * FONT, "text-anchor=\"middle\"", text);
    axisTitle(text, sizeof text, c.yName, c.yUnit);
    const double yMiddle = 0.5 * (p.top + p.bottom);
    char rotate[96];
    std::snprintf(rotate, sizeof rotate, "text-anchor=\"middle\" transform=\"rotate(-90 %.3f %.3f)\"", Y_TITLE_X,
                  yMiddle);
    svgTextElement(out, Y_TITLE_X, yMiddle, rotate, text);

    writeLimitLines(out, c, p);
    for (int l = 0; l < c.lineCount; ++l)
        writeCurve(out, c, p, c.lines[l]);
    for (int l = 0; l < c.lineCount; ++l)
        writeMarkers(out, c, p, c.lines[l]);
    writeRect(out, p.left, p.top, p.right, p.bottom, "fill=\"none\" stroke=\"#000000\" stroke-width=\"0.3\"");

    Placed placed;
    writeEmptyNote(out, c, p, placed);
    writeLimitLabels(out, c, p, placed);
    writeLegend(out, c, p, legend);
    std::fputs("</g>\n", out);
    svgEnd(out);
    return svgAllFinite();
}
