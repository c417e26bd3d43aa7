// The teeth as cut: contact ratio with the tips actually cut, the undercut
// limit, the tooth thickness at the tip circle, and the form and active root
// circles. Full-precision pi.
#include "verdict.hpp"

#include <cmath>

#include "geometry/active_flank.hpp"
#include "geometry/as_cut.hpp"
#include "geometry/numerics.hpp"

namespace {

// Length of the tangent from the tip circle to the base circle, twice.
double tipTangent(double da, double db)
{
    return std::sqrt((da * da) - (db * db));
}

// The page's transverse contact ratio, with the tips actually cut, on the
// exact mesh: its base diameters, T1 T2 = tangentPointsApart =
// awExact sin(alphaWtExact) and the transverse base pitch pi db1 / z1.
double contactRatioAsCut(const GearSet& g, double tangentPointsApart)
{
    const double g1 = tipTangent(tipAsCut(g, 1), g.dbExact1);
    const double g2 = tipTangent(tipAsCut(g, 2), g.dbExact2);
    const double pitch = PI_FULL * g.dbExact1 / g.z1;
    if (g.internalGear == 0)
        return ((g1 + g2) - 2.0 * tangentPointsApart) / (2.0 * pitch);
    return ((g1 - g2) - 2.0 * tangentPointsApart) / (2.0 * pitch);
}

// Profile shift at which the tip of the rack cutter, rounded with rhofP,
// just reaches the interference point on the line of action.
double undercutLimit(const GearAsCut& c)
{
    const double s = c.sinAlphaT;
    return (c.hfP_mn - c.rhofP_mn * (1.0 - c.sinAlphaN)) - c.z * s * s / (2.0 * c.cosBeta);
}

}  // namespace

void computeTeethAsCut(GearSet& g)
{
    // T1 T2 on the line of action, once for the contact ratio and both
    // active root circles.
    const double tangentPointsApart = g.awExact * std::sin(g.alphaWtExact);
    g.epsaCut = contactRatioAsCut(g, tangentPointsApart);
    g.epsgCut = g.epsaCut + g.epsb;

    GearAsCut pinion, wheel;
    pairAsCut(g, pinion, wheel);
    g.dFf1 = formCircleDiameter(pinion);
    g.dFf2 = formCircleDiameter(wheel);
    g.dNf1 = activeRootCircle(g, 1, tangentPointsApart).diameter;
    g.dNf2 = activeRootCircle(g, 2, tangentPointsApart).diameter;

    g.xmin1 = undercutLimit(pinion);
    g.san1 = normalThickness(pinion, pinion.da, 0);
    if (g.z2 < 0) {
        g.xmin2 = NAN;
        g.san2 = NAN;
        return;
    }
    g.xmin2 = undercutLimit(wheel);
    g.san2 = normalThickness(wheel, wheel.da, 0);
}
