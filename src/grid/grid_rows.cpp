// The rows of a grid: counted, split into parts, walked in order, and
// computed one design each.
#include <climits>
#include <cmath>

#include "chain/compute_chain.hpp"
#include "grid.hpp"
#include "strength/strength.hpp"
#include "verdict/verdict.hpp"

bool countGridRows(const Grid& grid, long& rows, double& approximate)
{
    // Checked products: however many axes, a count beyond a long stops
    // the exact count, and the double tells how far beyond.
    long product = 1;
    bool exact = true;
    approximate = 1;
    for (int i = 0; i < grid.axisCount; ++i) {
        approximate *= static_cast<double>(grid.axes[i].count);
        if (exact && __builtin_mul_overflow(product, grid.axes[i].count, &product))
            exact = false;
    }
    rows = exact ? product : LONG_MAX;
    return exact;
}

namespace {

// floor(i * rows / n) for 0 <= i <= n: the product may exceed a long, the
// quotient does not (it is at most `rows`). Divided bit by bit, since a
// 128-bit division would call on the compiler's runtime library.
long partBoundary(long i, long rows, long n)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(i) * static_cast<unsigned long>(rows);
    const unsigned long divisor = static_cast<unsigned long>(n);
    unsigned long rest = 0, quotient = 0;  // rest < n < 2^63, so rest * 2 + 1 fits
    for (int bit = 127; bit >= 0; --bit) {
        rest = (rest << 1) | static_cast<unsigned long>((product >> bit) & 1u);
        quotient <<= 1;
        if (rest >= divisor) {
            rest -= divisor;
            quotient |= 1;
        }
    }
    return static_cast<long>(quotient);
}

}  // namespace

GridPart gridPart(long rows, long k, long n)
{
    return GridPart{partBoundary(k - 1, rows, n), partBoundary(k, rows, n)};
}

long largestPart(long rows, long n)
{
    return rows / n + (rows % n != 0);
}

void indicesOfRow(const Grid& grid, long row, long* index)
{
    for (int a = grid.axisCount - 1; a >= 0; --a) {
        index[a] = row % grid.axes[a].count;
        row /= grid.axes[a].count;
    }
}

int nextIndices(const Grid& grid, long* index)
{
    for (int a = grid.axisCount - 1; a >= 0; --a) {
        if (++index[a] < grid.axes[a].count)
            return a;
        index[a] = 0;
    }
    return -1;
}

bool ratioWheel(const RatioRule& rule, double z1, double& z2)
{
    // |z2 - U z1| <= TOL |U z1| is |z2 / z1 - U| <= TOL |U|, exact in decimal.
    Decimal teeth, target, whole, miss, allowed;
    if (!decimalFromDouble(z1, teeth) || !multiplyDecimal(rule.ratio, teeth, target))
        return false;
    roundHalfAwayFromZero(target, whole);
    z2 = nearestDouble(whole);
    if (!std::isfinite(z2))
        return false;  // beyond any double: no wheel to compute
    Decimal size = target;
    size.negative = false;
    return subtractDecimal(whole, target, miss) && multiplyDecimal(rule.tolerance, size, allowed) &&
           compareMagnitude(miss, allowed) <= 0;
}

bool designOfRow(const Grid& grid, const GearSet& base, const double* values, GearSet& g)
{
    g = base;
    for (int a = 0; a < grid.axisCount; ++a)
        setFieldValue(g, *grid.axes[a].field, values[a]);
    return !grid.ratioBound || ratioWheel(grid.ratio, g.z1, g.z2);
}

bool keptByFilter(RowFilter filter, const Verdict& verdict)
{
    switch (filter) {
    case RowFilter::All: return true;
    case RowFilter::Sound: return verdict.outcome == Outcome::Sound;
    case RowFilter::Clean: return verdict.outcome == Outcome::Sound && verdict.warnings == 0;
    }
    return true;
}

bool computeRow(const Grid& grid, GearSet& g, bool judged, Verdict& verdict)
{
    if (!judged && grid.filter == RowFilter::All) {
        computeQuiet(g);
        computeRequiredLife(g);
        return true;
    }
    computeJudged(g, verdict);
    return keptByFilter(grid.filter, verdict);
}
