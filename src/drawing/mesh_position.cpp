#include "mesh_position.hpp"

#include <cmath>

#include "geometry/as_cut.hpp"
#include "geometry/generating_rack.hpp"
#include "geometry/numerics.hpp"
#include "verdict/verdict.hpp"
#include "workshop/workshop.hpp"

namespace {

// 128 KiB of points each: kept off the stack. One drawing at a time.
ToothOutline drawnPinion, drawnWheel;

// The record with the teeth as drawn: the upper allowances, Asne1 and Asne2.
GearSet withAllowances(const GearSet& g)
{
    GearSet drawn = g;
    drawn.x1 = thinnedBy(gearAsCut(g, 1), g.Asne1).x;
    drawn.x2 = thinnedBy(gearAsCut(g, 2), g.Asne2).x;
    return drawn;
}

MeshPoint along(MeshPoint from, MeshPoint unit, double distance)
{
    return {from.x + distance * unit.x, from.y + distance * unit.y};
}

// The line of action of the pinion's left flanks, touching its base circle
// at T1 on the side x > 0, and the path of contact on it.
void placeLineOfAction(const GearAsCut& c1, const GearAsCut& c2, MeshPosition& m)
{
    const double rb1 = std::fabs(c1.db) / 2.0, rb2 = std::fabs(c2.db) / 2.0;
    const double s = std::sin(m.alphaW), c = std::cos(m.alphaW);
    m.t1 = {rb1 * s, rb1 * c};
    m.t2 = m.internal ? MeshPoint{rb2 * s, m.a + rb2 * c} : MeshPoint{-rb2 * s, m.a - rb2 * c};
    m.c = {0.0, m.rw1};
    // From T1 towards C: the unit vector (C - T1 = rb1 tan(alpha) (-cos, sin)),
    // and how far each tip circle reaches along the line from its own
    // tangent point.
    const MeshPoint u{-c, s};
    const double apart = std::hypot(m.t2.x - m.t1.x, m.t2.y - m.t1.y);
    const double ra1 = std::fabs(c1.da) / 2.0, ra2 = std::fabs(c2.da) / 2.0;
    const double ga1 = std::sqrt(ra1 * ra1 - rb1 * rb1), ga2 = std::sqrt(ra2 * ra2 - rb2 * rb2);
    m.pathE = along(m.t1, u, ga1);
    // External: T2 lies past C, and A is g_a2 back from it; internal: T2
    // lies behind T1, and A is g_a2 on from it.
    m.pathA = along(m.t1, u, m.internal ? ga2 - apart : apart - ga2);
}

// jt of the involutes at the drawn centre distance: the wheel's space less
// the pinion's tooth on the working pitch circles.
double backlashAt(const GearAsCut& c1, const GearAsCut& c2, const MeshPosition& m)
{
    const double invW = inv(m.alphaW);
    const double psi1 = baseHalfAngle(c1) - invW;
    const double teeth2 = std::fabs(c2.z);
    // baseHalfAngle takes the internal wheel's d with its sign: the half
    // angle of its tooth at the radius of alpha is inv(alpha) less it.
    const double tooth2 = m.internal ? invW - baseHalfAngle(c2) : baseHalfAngle(c2) - invW;
    const double eta2 = PI_FULL / teeth2 - tooth2;
    return 2.0 * (m.rw2 * eta2 - m.rw1 * psi1);
}

// The deeper of the collisions of the two gears, if one is deeper than the
// threshold: the pinion's turn where it is deepest.
bool deepestCollision(const GearSet& g, double& turn)
{
    const double threshold = INTERFERENCE_DEPTH_MN * g.mn;
    double deepest = threshold;
    Interference found[2];
    interferenceOfTeeth(g, found);
    for (const Interference& f : found) {
        if (f.tested && f.depth > deepest && std::isfinite(f.turn)) {
            deepest = f.depth;
            turn = f.turn;
        }
    }
    return deepest > threshold;
}

}  // namespace

MeshRefusal placeMesh(const GearSet& g, MeshPosition& m)
{
    m = MeshPosition{};
    m.pinion = &drawnPinion;
    m.wheel = &drawnWheel;
    m.allowances = allowancesGiven(g);
    // Without the angle a given centre distance leaves the profile shifts
    // unknown too: that is what the design lacks first.
    if (!hasWorkingPressureAngle(g))
        return MeshRefusal::NoWorkingAngle;
    const GearSet drawn = m.allowances ? withAllowances(g) : g;
    if (!toothOutline(drawn, 1, drawnPinion) || !toothOutline(drawn, 2, drawnWheel))
        return MeshRefusal::NoTeeth;
    m.internal = drawnWheel.internal;

    // The centre distance of the exact mesh, not the pages' aw. Aae and
    // Aai are allowances of the distance between the axes, |aw|: the least
    // backlash has the external pair's axes nearest, the internal pair's
    // farthest apart (workshop/backlash.cpp).
    m.a = g.awExact;
    if (m.allowances)
        m.a = m.internal ? g.awExact - g.Aae : g.awExact + g.Aai;
    GearAsCut c1, c2;
    pairAsCut(drawn, c1, c2);
    // The working pressure angle of a itself, so that the line of action
    // meets the line of centres where the drawn pitch circles touch.
    const double cosAlphaW = (c1.db + c2.db) / (2.0 * m.a);
    if (!std::isfinite(m.a) || !(cosAlphaW > 0 && cosAlphaW < 1) || (m.a < 0) != m.internal)
        return MeshRefusal::NoWorkingAngle;
    m.alphaW = std::acos(cosAlphaW);
    m.rw1 = std::fabs(c1.db) / 2.0 / cosAlphaW;
    m.rw2 = std::fabs(c2.db) / 2.0 / cosAlphaW;
    placeLineOfAction(c1, c2, m);
    m.jt = backlashAt(c1, c2, m);

    // The start: the pinion's tooth 0 points at the pitch point, the wheel
    // shows it the middle of a space (as interferenceOfTeeth
    // starts). Turning the wheel by jt / (2 rw2) brings its flank onto the
    // pinion's left one: counter-clockwise for the external wheel above
    // the pinion, clockwise for the internal one below it.
    const double teeth2 = drawnWheel.teeth;
    const double wheelStart = m.internal ? PI_FULL / teeth2 : PI_FULL + PI_FULL / teeth2;
    double roll = 0;
    m.rolled = deepestCollision(g, roll);
    // Rolled without allowances, the pair stands as the check found it, so
    // that the circles show the check's depth: the wheel in the middle, its
    // backlash at aw (from the pages' working pressure angle, solved to
    // 1e-5 rad: about a micrometre either way) shared by both flanks.
    const double intoContact =
        m.rolled && !m.allowances ? 0.0 : (m.internal ? -1.0 : 1.0) * m.jt / (2.0 * m.rw2);
    m.turn1 = roll;
    m.turn2 = std::remainder(wheelStart + intoContact - roll * g.z1 / g.z2, 2.0 * PI_FULL);
    m.overlaps = overlapsAtRest(drawnPinion, drawnWheel, m.a, m.turn1, m.turn2, g.mn);
    return MeshRefusal::None;
}
