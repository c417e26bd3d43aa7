// The legend of a sweep's chart, right of the frame.
#include "chart_legend.hpp"

#include <cmath>
#include <cstdio>

#include "chart_marks.hpp"
#include "svg_out.hpp"

namespace {

// Wraps the detail text at `width` characters and returns the width of its widest row in
// SMALL_FONT, so that measureLegend can widen the legend to fit it. A null detail counts as an
// empty string.
double detailWidth(const char* detail, int width)
{
    char rows[MAX_ROWS][ROW_SIZE];
    double widest = 0;
    // MAX_ROWS is passed as the limit on rows, so `count` stays within the bounds of `rows`.
    const int count = wrapText(detail ? detail : "", width, rows, MAX_ROWS);
    for (int r = 0; r < count; ++r)
        widest = std::fmax(widest, textWidth(rows[r], SMALL_FONT));
    return widest;
}

// Wraps at DETAIL_CHARACTERS, the same width writeDetail uses, so the height measured here matches
// the rows that are written later.
int detailRows(const char* detail)
{
    char rows[MAX_ROWS][ROW_SIZE];
    return wrapText(detail ? detail : "", DETAIL_CHARACTERS, rows, MAX_ROWS);
}

}  // namespace

Legend measureLegend(const SweepChart& c, double left)
{
    // The swatch flags come from anyState, so a swatch is shown only if some point with a finite x
    // has that state. Width starts at 0 and grows below.
    Legend g{left, 0, PLOT_TOP, anyState(c, PointState::Invalid), anyState(c, PointState::Warned)};
    // The label's offset from the legend's left edge; it must equal textX in writeLegend.
    const double text = SAMPLE_LENGTH + 2.0;
    for (int s = 0; s < c.styleCount; ++s)
        g.width = std::fmax(g.width, text + textWidth(c.styleLabels[s], FONT));
    for (int k = 0; k < c.colourCount; ++k)
        g.width = std::fmax(g.width, text + textWidth(c.colourLabels[k], FONT));
    int rows = c.styleCount + c.colourCount;
    // Half a row between the style rows and the colour rows, matching the step writeLegend takes
    // only when there are colours.
    double gaps = c.colourCount > 0 ? 0.5 : 0;
    if (g.invalid) {
        g.width = std::fmax(g.width, text + textWidth(c.invalidLabel, FONT));
        g.width = std::fmax(g.width, text + detailWidth(c.invalidDetail, DETAIL_CHARACTERS));
        // Each swatch takes 0.5 before it, 0.8 for its label, 0.8 per detail row and 0.2 after it:
        // 1.5 + 0.8 · rows in all.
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

namespace {

// Takes `y` by reference and leaves it one small row (0.8 · LEGEND_ROW) below each row written, so
// the caller goes on under the detail.
void writeDetail(std::FILE* out, double x, double& y, const char* detail)
{
    char rows[MAX_ROWS][ROW_SIZE];
    const int count = wrapText(detail ? detail : "", DETAIL_CHARACTERS, rows, MAX_ROWS);
    char extra[48];
    std::snprintf(extra, sizeof extra, "font-size=\"%.1f\"", SMALL_FONT);
    for (int r = 0; r < count; ++r) {
        // Moving the baseline down by 0.35 of the font puts the middle of the small letters on
        // `y`.
        svgTextElement(out, x, y + 0.35 * SMALL_FONT, extra, rows[r]);
        y += 0.8 * LEGEND_ROW;
    }
}

}  // namespace

// Must step `y` exactly as measureLegend counted it, or the legend runs past the `bottom` it
// reported.
void writeLegend(std::FILE* out, const SweepChart& c, const Plot& p, const Legend& g)
{
    const double x = g.left, textX = g.left + SAMPLE_LENGTH + 2.0;
    double y = p.top + 2.0;
    // With colours, the style rows are drawn in black and show only dash and marker; the colour
    // rows then give the colours.
    const bool grid = c.colourCount > 0;
    for (int s = 0; s < c.styleCount; ++s, y += LEGEND_ROW) {
        // Without colours, each style has its own colour, indexed by style as in the curves.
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
    // Invalid comes before warned, and that is their order in the legend. The warned fill refers
    // to the pattern that writeWarnedPattern defines.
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
        // The half-row gap before each swatch that is shown.
        y += 0.5 * LEGEND_ROW;
        char style[96];
        std::snprintf(style, sizeof style, "fill=\"%s\" stroke=\"#888888\" stroke-width=\"0.15\"", s.fill);
        // The swatch is 0.9 of a row high and centred on `y`.
        writeRect(out, x, y - 0.45 * LEGEND_ROW, x + SAMPLE_LENGTH, y + 0.45 * LEGEND_ROW, style);
        svgTextElement(out, textX, y + 0.35 * FONT, "", s.label ? s.label : "");
        // The detail starts one small row below the label.
        y += 0.8 * LEGEND_ROW;
        writeDetail(out, textX, y, s.detail);
        y += 0.2 * LEGEND_ROW;
    }
}

// Defines the hatch with id "warned" that the legend's url(#warned) fill points to. It must be
// written into the same SVG for that fill to resolve.
void writeWarnedPattern(std::FILE* out)
{
    std::fprintf(out,
                 "<defs><pattern id=\"warned\" width=\"1.6\" height=\"1.6\" patternUnits=\"userSpaceOnUse\" "
                 "patternTransform=\"rotate(45)\"><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1.6\" stroke=\"%s\" "
                 "stroke-width=\"0.22\" stroke-opacity=\"0.7\"/></pattern></defs>\n",
                 WARNED_STROKE);
}
