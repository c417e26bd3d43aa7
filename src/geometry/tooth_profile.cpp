#include "tooth_profile.hpp"

#include <climits>
#include <cmath>

#include "geometry/as_cut.hpp"
#include "geometry/generating_rack.hpp"
#include "geometry/numerics.hpp"

namespace {

// The subdivision aims at half the allowed chord error of 0.001 mn, so that
// the rounding of the points never tips a chord over it.
constexpr double CHORD_SHARE = 0.0005;
constexpr int MAX_DEPTH = 40;
// Equal pieces before subdividing, so that a wave within one piece cannot
// hide from the test at its middle.
constexpr int FIRST_PIECES = 8;
// The outline itself has no limit on the teeth; their count is an int.
constexpr double MAX_TEETH = INT_MAX;

// The half tooth at x >= 0, from the middle of the space to the tip's
// centre line.
struct Half {
    OutlinePoint* points;
    int count;
    int capacity;
    bool full;
};

// A point where one curve ends and the next begins comes twice, up to the
// last digits: it is kept once, so that no chord has zero length.
bool samePoint(OutlinePoint a, OutlinePoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y) <= 1e-12 * std::hypot(a.x, a.y);
}

void addPoint(Half& h, OutlinePoint p)
{
    if (h.count > 0 && samePoint(h.points[h.count - 1], p))
        return;
    if (h.count == h.capacity) {
        h.full = true;
        return;
    }
    h.points[h.count++] = p;
}

// A point at radius r, psi measured from the +y axis towards +x.
OutlinePoint polarPoint(double r, double psi)
{
    return {r * std::sin(psi), r * std::cos(psi)};
}

double angleFromAxis(OutlinePoint p)
{
    return std::atan2(p.x, p.y);
}

double radiusOf(OutlinePoint p)
{
    return std::hypot(p.x, p.y);
}

// How far the curve's middle point lies from the middle of the chord.
double midDeviation(OutlinePoint a, OutlinePoint m, OutlinePoint b)
{
    return std::hypot(m.x - 0.5 * (a.x + b.x), m.y - 0.5 * (a.y + b.y));
}

template <class Curve>
void refine(Half& h, const Curve& curve, double ta, OutlinePoint a, double tb, OutlinePoint b,
            double tol, int depth)
{
    const double tm = 0.5 * (ta + tb);
    const OutlinePoint m = curve(tm);
    if (depth < MAX_DEPTH && midDeviation(a, m, b) > tol) {
        refine(h, curve, ta, a, tm, m, tol, depth + 1);
        refine(h, curve, tm, m, tb, b, tol, depth + 1);
    } else {
        addPoint(h, b);
    }
}

// The points of curve(t) from t0 to t1, both ends included.
template <class Curve>
void addCurve(Half& h, const Curve& curve, double t0, double t1, double tol)
{
    OutlinePoint a = curve(t0);
    addPoint(h, a);
    if (t0 == t1)
        return;
    double ta = t0;
    for (int i = 1; i <= FIRST_PIECES; ++i) {
        const double tb = i == FIRST_PIECES ? t1 : t0 + (t1 - t0) * i / FIRST_PIECES;
        const OutlinePoint b = curve(tb);
        refine(h, curve, ta, a, tb, b, tol, 0);
        ta = tb;
        a = b;
    }
}

void addArc(Half& h, double r, double psiFrom, double psiTo, double tol)
{
    addCurve(h, [r](double psi) { return polarPoint(r, psi); }, psiFrom, psiTo, tol);
}

// The fillet point of the rounding's parameter t, in the outline's points.
OutlinePoint filletAt(const RackRounding& k, double t)
{
    const RackPoint p = filletPoint(k, t);
    return {p.x, p.y};
}

bool externalHalf(const GearAsCut& c, Half& h, ToothOutline& out)
{
    const double mn = c.mn;
    const double rb = c.db / 2.0, ra = c.da / 2.0;
    const double tol = CHORD_SHARE * mn;
    const double halfPitch = PI_FULL / c.z;
    const double psiBase = baseHalfAngle(c);
    const RackRounding k = rackRounding(c);

    out.rootRadius = k.datum - c.hfP_mn * mn;
    if (!(k.b >= 0) || !(out.rootRadius > 0) || !(psiBase > 0) || !(ra > out.rootRadius))
        return false;

    // The fillet ends where the involute takes over: tangentially at its
    // end, or where it cuts into the involute (generating_rack.hpp).
    const InvoluteStart start = involuteStart(c);
    out.undercut = start.undercut;
    const double tEnd = start.fillet;
    const double uStart = start.roll;
    auto fillet = [&k](double t) { return filletAt(k, t); };
    const double tBottom = k.tBottom;

    // Tool roundings that overlap leave no root arc: the fillet starts in
    // the middle of the space.
    double tStart = tBottom;
    if (angleFromAxis(fillet(tBottom)) > halfPitch) {
        auto pastMiddle = [&](double t) { return halfPitch - angleFromAxis(fillet(t)); };
        if (pastMiddle(tEnd) < 0)
            return false;
        tStart = findSignChange(pastMiddle, tBottom, tEnd);
        out.rootRadius = radiusOf(fillet(tStart));
    }

    // The flanks meet where the involute reaches the centre line.
    const double uPoint = rollOfInvolute(psiBase);
    out.pointed = radiusAtRoll(rb, uPoint) < ra;
    const double uTip = out.pointed ? uPoint : rollAtRadius(rb, ra);
    out.tipRadius = out.pointed ? radiusAtRoll(rb, uPoint) : ra;
    if (!(ra >= rb) || uTip < uStart)
        return false;

    if (tStart == tBottom)
        addArc(h, out.rootRadius, halfPitch, angleFromAxis(fillet(tBottom)), tol);
    addCurve(h, fillet, tStart, tEnd, tol);
    auto flank = [&](double u) { return polarPoint(radiusAtRoll(rb, u), psiBase - involuteOfRoll(u)); };
    addCurve(h, flank, uStart, uTip, tol);
    if (!out.pointed)
        addArc(h, ra, psiBase - involuteOfRoll(uTip), 0.0, tol);
    else
        h.points[h.count - 1].x = 0.0;  // the point lies on the centre line
    return true;
}

bool internalHalf(const GearAsCut& c, Half& h, ToothOutline& out)
{
    const double mn = c.mn;
    const double r = -c.d / 2.0, rb = -c.db / 2.0;
    const double tol = CHORD_SHARE * mn;
    const double halfPitch = PI_FULL / -c.z;
    // The tooth of the internal wheel is the space of an external one: its
    // half angle grows with the radius.
    const double st = c.mt * (PI_FULL / 2.0 + 2.0 * c.x * c.tanAlphaN);
    const double psiRef = st / (2.0 * r) - c.invAlphaT;
    auto halfAngle = [&](double u) { return psiRef + involuteOfRoll(u); };

    out.undercut = false;
    out.rootRadius = r - c.x * mn + c.hfP_mn * mn;
    const double ra = std::fmax(-c.da / 2.0, rb);
    const double uRoot = rollAtRadius(rb, out.rootRadius);
    if (!(ra < out.rootRadius) || !(halfAngle(uRoot) > 0) || !(halfAngle(uRoot) < halfPitch))
        return false;

    double uTip = rollAtRadius(rb, ra);
    out.pointed = halfAngle(uTip) < 0;
    if (out.pointed)
        uTip = rollOfInvolute(-psiRef);
    out.tipRadius = out.pointed ? radiusAtRoll(rb, uTip) : ra;

    addArc(h, out.rootRadius, halfPitch, halfAngle(uRoot), tol);
    auto flank = [&](double u) { return polarPoint(radiusAtRoll(rb, u), halfAngle(u)); };
    addCurve(h, flank, uRoot, uTip, tol);
    if (!out.pointed)
        addArc(h, ra, halfAngle(uTip), 0.0, tol);
    else
        h.points[h.count - 1].x = 0.0;
    return true;
}

bool usable(const GearAsCut& c)
{
    const double values[] = {c.z, c.x, c.mn, c.beta, c.alphaT, c.mt, c.d, c.db, c.da, c.hfP_mn, c.rhofP_mn};
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    // Whole teeth only.
    const double teeth = std::fabs(c.z);
    return c.mn > 0 && teeth >= 1 && teeth <= MAX_TEETH && teeth == std::floor(teeth) &&
           std::fabs(c.beta) < PI_FULL / 2.0;
}

}  // namespace

bool toothOutline(const GearSet& g, int gear, ToothOutline& out)
{
    out.count = 0;
    out.teeth = 0;
    out.internal = out.pointed = out.undercut = false;
    out.rootRadius = out.tipRadius = out.referenceRadius = out.baseRadius = 0;
    if (gear != 1 && gear != 2)
        return false;
    const GearAsCut c = gearAsCut(g, gear);
    if (!usable(c) || (gear == 1 && c.z < 0))
        return false;

    out.internal = c.z < 0;
    out.teeth = static_cast<int>(std::fabs(c.z));
    out.referenceRadius = std::fabs(c.d) / 2.0;
    out.baseRadius = std::fabs(c.db) / 2.0;

    // The right half first; then its mirror image backwards, without the
    // point on the centre line a second time.
    const int halfCapacity = OUTLINE_MAX_POINTS / 2;
    Half h{out.points, 0, halfCapacity, false};
    const bool made = out.internal ? internalHalf(c, h, out) : externalHalf(c, h, out);
    if (!made || h.full || h.count < 2) {
        out.count = 0;
        return false;
    }
    const int n = h.count;
    for (int i = 0; i < n - 1; ++i)
        out.points[n + i] = {-out.points[n - 2 - i].x, out.points[n - 2 - i].y};
    out.count = 2 * n - 1;
    return true;
}
