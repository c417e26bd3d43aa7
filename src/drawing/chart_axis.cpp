#include "chart_axis.hpp"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A single value is padded by a tenth of itself; one smaller than this
// counts as zero and is padded by 1.
constexpr double TINY_VALUE = 1e-280;
// A step below this would be no normal double: no axis.
constexpr double MIN_STEP = 1e-300;
// Ticks k step with k beyond this are no longer told apart: no axis.
constexpr double MAX_TICK_INDEX = 1e15;
// Values closer than this, relative to their size, are one value with
// rounding noise.
constexpr double NOISE = 1e-12;
// A tick this close to an end (in steps) still counts as inside.
constexpr double TICK_SLACK = 1e-9;
// An exact axis shows at most this many ticks, and at least this much room
// (mm) between two labels.
constexpr int MOST_EXACT_TICKS = 8;
constexpr double LABEL_GAP = 2.5;

double finiteOr(double v, double fallback)
{
    return std::isfinite(v) ? v : fallback;
}

// 1, 2 or 5 times a power of ten, so that about five steps span the range
// (given as half its width, which cannot overflow).
double roundStep(double halfSpan)
{
    const double raw = halfSpan / 2.5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

// The step before or after `step` in the series 1, 2, 5, 10, ...
double finerStep(double step)
{
    const double power = std::pow(10.0, std::floor(std::log10(step) + TICK_SLACK));
    const double f = step / power;
    return f > 3.5 ? 2 * power : f > 1.5 ? power : 0.5 * power;
}

double coarserStep(double step)
{
    const double power = std::pow(10.0, std::floor(std::log10(step) + TICK_SLACK));
    const double f = step / power;
    return (f > 3.5 ? 10 : f > 1.5 ? 5 : 2) * power;
}

// No value: 0 to 1; one value (or, with `merge`, values that differ by
// noise only): a range around it.
void spread(double& low, double& high, bool merge)
{
    if (!(low <= high)) {
        low = 0;
        high = 1;
    } else if (merge && high - low <= NOISE * std::fmax(std::fabs(low), std::fabs(high))) {
        low = high = 0.5 * low + 0.5 * high;
    }
    if (low == high) {
        const double pad = std::fabs(low) < TINY_VALUE ? 1.0 : 0.1 * std::fabs(low);
        low = finiteOr(low - pad, -DBL_MAX);
        high = finiteOr(high + pad, DBL_MAX);
    }
}

bool stepUsable(double step, double low, double high)
{
    return step >= MIN_STEP && std::isfinite(step) &&
           std::fmax(std::fabs(low), std::fabs(high)) / step <= MAX_TICK_INDEX;
}

// The whole steps between low and high.
void placeTicks(ChartAxis& a)
{
    const double firstIndex = std::ceil(a.low / a.step - TICK_SLACK);
    const double lastIndex = std::floor(a.high / a.step + TICK_SLACK);
    a.first = firstIndex * a.step;
    a.ticks = lastIndex >= firstIndex ? static_cast<int>(lastIndex - firstIndex) + 1 : 0;
}

int characters(const char* text)
{
    return static_cast<int>(std::strlen(text));
}

// Whether the labels of the ticks at this step have room between them.
bool labelsFit(const ChartAxis& a, double length, double charWidth)
{
    if (a.ticks > MOST_EXACT_TICKS)
        return false;
    const double stepLength = 0.5 * a.step / (0.5 * a.high - 0.5 * a.low) * length;
    char text[64];
    for (int i = 0; i < a.ticks; ++i) {
        formatAxisTick(text, sizeof text, axisTick(a, i), a.step);
        if (characters(text) * charWidth + LABEL_GAP > stepLength)
            return false;
    }
    return true;
}

}  // namespace

bool roundedAxis(double low, double high, ChartAxis& a)
{
    spread(low, high, true);
    const double halfSpan = 0.5 * high - 0.5 * low;
    if (!(halfSpan > 0))
        return false;
    a.step = roundStep(halfSpan);
    if (!stepUsable(a.step, low, high))
        return false;
    // Whole steps beyond the largest double: the axis ends at the values.
    a.low = finiteOr(std::floor(low / a.step) * a.step, low);
    a.high = finiteOr(std::ceil(high / a.step) * a.step, high);
    placeTicks(a);
    return true;
}

bool exactAxis(double low, double high, double length, double charWidth, ChartAxis& a)
{
    if (!(low < high))
        return roundedAxis(low, high, a);
    const double halfSpan = 0.5 * high - 0.5 * low;
    if (!(halfSpan > 0))
        return false;
    a.low = low;
    a.high = high;
    // From a step finer than roundedAxis takes, coarser until the labels
    // have room; each step is 2 or 2.5 times the one before, so this ends.
    a.step = finerStep(roundStep(halfSpan));
    if (!stepUsable(a.step, low, high))
        a.step = roundStep(halfSpan);
    if (!stepUsable(a.step, low, high))
        return false;
    placeTicks(a);
    while (a.ticks >= 2 && !labelsFit(a, length, charWidth) && std::isfinite(coarserStep(a.step))) {
        a.step = coarserStep(a.step);
        placeTicks(a);
    }
    if (a.ticks >= 2 || !std::isfinite(high - low))
        return true;
    // Too narrow for two round ticks: the ends are the ticks.
    a.first = low;
    a.step = high - low;
    a.ticks = 2;
    return true;
}

double axisTick(const ChartAxis& a, int i)
{
    // Near the largest double i * step alone may overflow where the sum
    // does not; fused, the product is never rounded to infinity.
    const double v = a.first + i * a.step;
    return std::isfinite(v) ? v : std::fma(static_cast<double>(i), a.step, a.first);
}

double axisFraction(double v, const ChartAxis& a)
{
    // Halves first, so that even the widest finite range does not overflow.
    return (0.5 * v - 0.5 * a.low) / (0.5 * a.high - 0.5 * a.low);
}

void formatAxisTick(char* text, std::size_t size, double v, double step)
{
    if (std::fabs(v) < 1e-9 * step)
        v = 0;
    const int decimals = static_cast<int>(std::fmax(0.0, -std::floor(std::log10(step) + 1e-9)));
    if (std::fabs(v) < 1e7 && decimals <= 9) {
        std::snprintf(text, size, "%.*f", decimals, v);
        return;
    }
    // As many digits as tell one tick from the next, six at least.
    const double digits = std::floor(std::log10(std::fmax(std::fabs(v), step))) - std::floor(std::log10(step)) + 1;
    std::snprintf(text, size, "%.*g", static_cast<int>(std::fmin(std::fmax(digits, 6.0), 17.0)), v);
}

void widenAxisByStep(ChartAxis& a, bool lowEnd)
{
    double& end = lowEnd ? a.low : a.high;
    const double moved = lowEnd ? end - a.step : end + a.step;
    if (std::isfinite(moved))
        end = moved;
    placeTicks(a);
}
