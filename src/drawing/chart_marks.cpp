// The marks of a sweep's chart: the ranges of invalid and warned designs,
// the curves with their markers, the limits, and labels placed clear of
// the curves.
#include "chart_marks.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "svg_out.hpp"

namespace {

const char* colourOf(const SweepChart& c, const ChartLine& l)
{
    return COLOURS[c.colourCount > 0 ? l.colour : l.style];
}

// The worst state among the lines at point i.
PointState stateAt(const SweepChart& c, int i)
{
    PointState worst = PointState::Valid;
    for (int l = 0; l < c.lineCount; ++l)
        if (static_cast<int>(stateOf(c.lines[l], i)) > static_cast<int>(worst))
            worst = stateOf(c.lines[l], i);
    return worst;
}

}  // namespace

bool anyState(const SweepChart& c, PointState s)
{
    for (int i = 0; i < c.count; ++i)
        if (std::isfinite(c.x[i]) && stateAt(c, i) == s)
            return true;
    return false;
}

namespace {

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

}  // namespace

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

void writeLineStyle(std::FILE* out, const char* colour, int style, double width)
{
    std::fprintf(out, "fill=\"none\" stroke=\"%s\" stroke-width=\"%g\" stroke-linejoin=\"round\"", colour, width);
    if (*DASHES[style])
        std::fprintf(out, " stroke-dasharray=\"%s\"", DASHES[style]);
}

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

namespace {

struct Box {
    double x0, y0, x1, y1;
};

// The boxes already placed: the note and the limit labels.
struct Placed {
    Box boxes[CHART_MAX_LIMITS + 1];
    int count = 0;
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

}  // namespace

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

namespace {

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

}  // namespace

void writeNoteAndLimitLabels(std::FILE* out, const SweepChart& c, const Plot& p)
{
    Placed placed;
    writeEmptyNote(out, c, p, placed);
    writeLimitLabels(out, c, p, placed);
}
