// The legend of a sweep's chart, right of the frame. Internal to the chart.
#pragma once

#include <cstdio>

#include "chart_frame.hpp"

// What the legend shows, measured before anything is written.
namespace sweep_chart_drawing {
struct Legend {
    double left, width, bottom;
    bool invalid, warned;
};
}  // namespace sweep_chart_drawing
using sweep_chart_drawing::Legend;

Legend measureLegend(const SweepChart& c, double left);
void writeLegend(std::FILE* out, const SweepChart& c, const Plot& p, const Legend& g);
// A light hatch for the ranges of warned designs.
void writeWarnedPattern(std::FILE* out);
