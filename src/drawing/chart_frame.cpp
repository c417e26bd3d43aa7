// The frame of a sweep's chart: the plot area with its axes and ticks, the
// text and the pieces of SVG.
#include "chart_frame.hpp"

#include <cmath>
#include <cstring>

#include "geometry/numerics.hpp"
#include "record/utf8.hpp"
#include "svg_out.hpp"

// Maps v through axisFraction, so the low end of the x axis lands on p.left and the high end on
// p.right.
double plotX(const Plot& p, double v)
{
    return p.left + axisFraction(v, p.x) * (p.right - p.left);
}

// The page's y grows downwards, so the fraction is subtracted from the bottom: the low end of the
// axis sits at p.bottom and the high end at p.top.
double plotY(const Plot& p, double v)
{
    return p.bottom - axisFraction(v, p.y) * (p.bottom - p.top);
}

PointState stateOf(const ChartLine& l, int i)
{
    return l.state ? l.state[i] : PointState::Valid;
}

// The bounds check makes a point outside 0 to count-1 count as not finite, so alone can ask about
// i - 1 and i + 1 at either end without reading outside the arrays.
bool finitePoint(const SweepChart& c, const ChartLine& l, int i)
{
    return i >= 0 && i < c.count && std::isfinite(c.x[i]) && std::isfinite(l.y[i]);
}

// A verdict line joins its invalid points too; any other line drops them from its curve.
bool joined(const SweepChart& c, const ChartLine& l, int i)
{
    return finitePoint(c, l, i) && (l.verdict || stateOf(l, i) != PointState::Invalid);
}

// Invalid points outside the y range are not drawn at all, since the axis may follow the valid
// points only.
bool drawn(const SweepChart& c, const Plot& p, const ChartLine& l, int i)
{
    return joined(c, l, i) || (finitePoint(c, l, i) && l.y[i] >= p.y.low && l.y[i] <= p.y.high);
}

// At i = 0, the neighbour at -1 counts as not joined, so a first point followed by a gap is alone.
bool alone(const SweepChart& c, const ChartLine& l, int i)
{
    return joined(c, l, i) && !joined(c, l, i - 1) && !joined(c, l, i + 1);
}

namespace {

// NaN and infinite values leave the range as it is. Starting from low = +inf and high = -inf, the
// first finite value sets both ends.
void widen(double& low, double& high, double v)
{
    if (std::isfinite(v)) {
        low = std::fmin(low, v);
        high = std::fmax(high, v);
    }
}

// A line's colour is checked only when colour labels are given; its style must always index a
// style label.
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
    // The first pass takes only joined points. If none was finite, low is still above high, and
    // the second pass takes every finite point, e.g. when every design in the sweep is invalid.
    for (int all = 0; all < 2; ++all) {
        for (int l = 0; l < c.lineCount; ++l)
            for (int i = 0; i < c.count; ++i)
                if (all ? finitePoint(c, c.lines[l], i) : joined(c, c.lines[l], i))
                    widen(low, high, c.lines[l].y[i]);
        if (low <= high)
            break;
    }
    // Limits widen the range in either case, so every finite limit lies on the y axis.
    for (int m = 0; m < c.limitCount; ++m)
        widen(low, high, c.limits[m].value);
}

}  // namespace

ChartFault chartAxes(const SweepChart& c, Plot& p, double& low, double& high)
{
    if (!countsFit(c))
        return ChartFault::Counts;
    double xLow = INFINITY, xHigh = -INFINITY;
    for (int i = 0; i < c.count; ++i)
        widen(xLow, xHigh, c.x[i]);
    // Labels are measured at CHAR_WIDTH * FONT mm a character against the plot's width.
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
            // E.g. an axis from 0 to 10 with step 2 and a limit at 0.2 gives a fraction of 0.02,
            // below 0.03, so the low end moves to -2.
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

double textWidth(const char* text, double size)
{
    // The width is the count of UTF-8 characters times a mean character width; a null text counts
    // as empty.
    return utf8Characters(text ? text : "") * CHAR_WIDTH * size;
}

void axisTitle(char* text, std::size_t size, const char* name, const char* unit)
{
    // A missing or empty unit is shown as "-".
    std::snprintf(text, size, "%s [%s]", name ? name : "", unit && *unit ? unit : "-");
}

int wrapText(const char* text, int width, char (*rows)[ROW_SIZE], int rowCount)
{
    int count = 0;
    const char* rest = text;
    // Spaces at a break are skipped, so no row starts with one.
    while (*rest && count < rowCount) {
        // Room is left for the ellipsis.
        const int take = utf8LineBytes(rest, width, ROW_SIZE - 5);
        std::memcpy(rows[count], rest, static_cast<std::size_t>(take));
        rows[count++][take] = '\0';
        rest += take;
        while (*rest == ' ')
            ++rest;
    }
    // Text still left after the last allowed row: that row is cut so it can end with an ellipsis.
    if (*rest && count > 0) {
        char* row = rows[count - 1];
        std::size_t end = std::strlen(row);
        int characters = 0;
        // Each UTF-8 byte that is not a continuation byte (10xxxxxx) starts a character.
        for (std::size_t i = 0; i < end; ++i)
            characters += (row[i] & 0xC0) != 0x80;
        // Room for the ellipsis within the width: the last character goes.
        while (end > 0 && characters >= width) {
            // Steps back over continuation bytes, so a multi-byte character is removed whole.
            do
                --end;
            while (end > 0 && (row[end] & 0xC0) == 0x80);
            --characters;
        }
        // Three bytes of the ellipsis and the terminating NUL; the byte limit set for each row
        // above keeps these inside ROW_SIZE.
        std::memcpy(row + end, "\xE2\x80\xA6", 4);  // the ellipsis and the NUL
    }
    return count;
}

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
    // The corners may come in either order; the smaller coordinates and absolute sizes keep width
    // and height non-negative.
    svgNumber(out, std::fmin(x0, x1));
    std::fputs("\" y=\"", out);
    svgNumber(out, std::fmin(y0, y1));
    std::fputs("\" width=\"", out);
    svgNumber(out, std::fabs(x1 - x0));
    std::fputs("\" height=\"", out);
    svgNumber(out, std::fabs(y1 - y0));
    std::fprintf(out, "\" %s/>\n", style);
}

void writeMarker(std::FILE* out, const MarkerShape& m, double cx, double cy, bool first)
{
    const double r = MARKER_RADIUS;
    // E.g. the square has 4 corners from 45 degrees: 45, 135, 225 and 315, which gives sides
    // parallel to the axes.
    for (int k = 0; k < m.corners; ++k) {
        const double angle = (m.turn + 360.0 * k / m.corners) * PI_FULL / 180.0;
        // Without `first`, a subpath starts with a space, so several markers can follow one
        // another in the same path data.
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
    // For each x tick: a grey grid line the full height of the plot, a 1.2 mm tick below the
    // frame, and a centred label under it.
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
        // Moving the baseline down by 0.35 FONT brings the label roughly level with its tick.
        svgTextElement(out, p.left - 2.0, y + 0.35 * FONT, "text-anchor=\"end\"", text);
    }
}

// Formats the labels exactly as writeTicks does, so the width measured here is the width of the
// labels drawn.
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
