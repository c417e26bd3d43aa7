// The axes of the sweep chart: their ranges and their ticks at 1, 2 or 5
// times a power of ten. Calculation only; chart_frame.cpp draws them.
#pragma once

#include <cstddef>

// Ticks lie at first + i step for i below ticks, all between low and high.
struct ChartAxis {
    double low, high;
    double step;
    double first;
    int ticks;
};

// An axis of values that carry rounding noise (the y axis): from the
// smallest to the largest finite value, widened to whole steps where that
// stays finite, else ending at the values. Values that differ by noise only
// (1e-12 of their size) count as one; one value gets a range around it (a
// tenth of it either side, or 1 about a value below 1e-280); no value the
// range 0 to 1. False when the range is too narrow for ticks: subnormal, or
// below the resolution of numbers of its size.
bool roundedAxis(double low, double high, ChartAxis& a);

// An axis that ends exactly at the given values (the swept range on the x
// axis), with as many ticks inside as have room for their labels on an axis
// `length` mm long at `charWidth` mm a character; where fewer than two have
// room, the two ends are the ticks. A single value gets a range around it
// as roundedAxis gives it. False as for roundedAxis.
bool exactAxis(double low, double high, double length, double charWidth, ChartAxis& a);

// The value of tick i.
double axisTick(const ChartAxis& a, int i);
// Where v lies between low (0) and high (1); finite for every finite v on
// the axis, however wide it is.
double axisFraction(double v, const ChartAxis& a);
// The label of a tick: as many decimals as the step needs, in exponent
// form with enough digits beyond 1e7 or below 1e-9.
void formatAxisTick(char* text, std::size_t size, double v, double step);
// Moves one end of the axis a step outwards (the lower one when `lowEnd`),
// where that stays finite, and places the ticks again.
void widenAxisByStep(ChartAxis& a, bool lowEnd);
