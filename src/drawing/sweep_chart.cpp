/*
 * Writes a line chart of results over one swept input as SVG. sweepChartFault and writeSweepChart
 * both call chartAxes, so the fault a caller checks for is the one that makes the writer refuse.
 * The writer sizes the frame to fit the widest y tick label and maps each x to the sheet. It then
 * measures the legend to size the page and writes the layers from the bottom up.
 */
#include "sweep_chart.hpp"

#include <cmath>
#include <cstdio>
#include "chart_frame.hpp"
#include "chart_legend.hpp"
#include "chart_marks.hpp"
#include "svg_out.hpp"

ChartFault sweepChartFault(const SweepChart& c, double& low, double& high)
{
    // A throwaway plot: only the fault and the axis range are wanted.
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
    // With a single point there is no spacing, so markers are left to the points alone.
    p.everyMarker = c.count > 1 && PLOT_WIDTH / (c.count - 1) >= MARKER_SPACING;
    for (int i = 0; i < c.count; ++i)
        p.px[i] = std::isfinite(c.x[i]) ? plotX(p, c.x[i]) : NAN;
    const Legend legend = measureLegend(c, p.right + LEGEND_GAP);
    // The page is wide enough for the legend and for the longer of the two titles.
    const double width =
        std::fmax(std::fmax(MIN_PAGE_WIDTH, legend.left + legend.width + MARGIN),
                  p.left + std::fmax(textWidth(c.title, TITLE_FONT), textWidth(c.subtitle, SUBTITLE_FONT)) + MARGIN);
    const double height = std::fmax(MIN_PAGE_HEIGHT, legend.bottom + MARGIN);

    // Resets the finite flag and sets 3 decimals for everything written after it.
    svgBegin(out, 0, 0, width, height, c.title && *c.title ? c.title : "Verlauf");
    // The hatch pattern must be defined before the ranges refer to url(#warned).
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
    // Rotates about the title's own anchor point, so it stays centred beside the frame.
    std::snprintf(rotate, sizeof rotate, "text-anchor=\"middle\" transform=\"rotate(-90 %.3f %.3f)\"", Y_TITLE_X,
                  yMiddle);
    svgTextElement(out, Y_TITLE_X, yMiddle, rotate, text);

    writeLimitLines(out, c, p);
    for (int l = 0; l < c.lineCount; ++l)
        writeCurve(out, c, p, c.lines[l]);
    for (int l = 0; l < c.lineCount; ++l)
        writeMarkers(out, c, p, c.lines[l]);
    // The frame is drawn over the curves and markers; the labels and the legend follow on top.
    writeRect(out, p.left, p.top, p.right, p.bottom, "fill=\"none\" stroke=\"#000000\" stroke-width=\"0.3\"");

    writeNoteAndLimitLabels(out, c, p);
    writeLegend(out, c, p, legend);
    std::fputs("</g>\n", out);
    svgEnd(out);
    return svgAllFinite();
}
