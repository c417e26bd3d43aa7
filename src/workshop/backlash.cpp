// The backlash of the pair from the tooth thickness allowances of both
// gears and the allowances of the centre distance: that of the involutes
// at the limits of the centre distance of the exact mesh. Full-precision pi.
#include "workshop.hpp"

#include <cmath>

#include "geometry/numerics.hpp"
#include "section.hpp"

bool allowancesGiven(const GearSet& g)
{
    return g.Asne1 != 0 || g.Asni1 != 0 || g.Asne2 != 0 || g.Asni2 != 0 || g.Aae != 0 || g.Aai != 0;
}

// The backlash of the involutes (DIN 3967, DIN 3960 signs): at the centre
// distance a' = aw + s Aa of the exact mesh (s = +1 for an external pair,
// whose teeth part when the axes part, -1 for an internal one, whose aw is
// negative), the teeth thinner by their normal allowances Asn1, Asn2 at the
// reference circle, the wheel's space less the pinion's tooth on the
// working pitch circle of a' is
//   jt = dw1'/z1 (zSum (inv(alpha') - inv(alpha_t)) - 2 (x1 + x2) tan(alpha_n) - (Asn1 + Asn2)/mn),
// cos(alpha') = (db1 + db2) / (2 a'), dw1' = 2 a' z1 / zSum. The teeth
// without allowances mesh without backlash at aw: zSum (inv(alpha_wt) -
// inv(alpha_t)) is the shift term, so
//   jt = 2 a' / zSum (zSum (inv(alpha') - inv(alpha_wt)) - (Asn1 + Asn2)/mn),
// which is 0 at a' = aw without allowances, whatever rounding aw carries.
// Along the line of action in the normal section, jn = jt cos(alpha') cos(beta_b).
// The least backlash has the upper thickness allowances and the axes
// nearest (external: Aai) or farthest apart (internal: Aae); the greatest
// the other limits.
namespace {

struct Backlash {
    double jt, jn;
};

Backlash backlashAt(const GearSet& g, const NormalSection& n, double dbSum, double invAlphaWt, double aa,
                    double asnSum)
{
    const double s = g.internalGear == 1 ? -1.0 : 1.0;
    const double a = g.awExact + s * aa;
    const double cosAlpha = dbSum / (2.0 * a);
    // Where the axes stay, the working angle itself, so that only the
    // allowances of the teeth count; else inv(alpha') with tan(alpha') =
    // sin / cos, one call of the library.
    const double invAlpha =
        aa == 0 ? invAlphaWt : std::sqrt(1.0 - cosAlpha * cosAlpha) / cosAlpha - std::acos(cosAlpha);
    const double zSum = g.z1 + g.z2;
    // + 0.0: no "-0" where the terms cancel.
    const double jt = 2.0 * a / zSum * (zSum * (invAlpha - invAlphaWt) - asnSum / g.mn) + 0.0;
    return {jt, jt * cosAlpha * n.cosBetaB + 0.0};
}

}  // namespace

void computeBacklash(GearSet& g, const NormalSection& n)
{
    // Without allowances there is no backlash: exactly 0.
    if (!allowancesGiven(g)) {
        g.jtMin = g.jtMax = g.jnMin = g.jnMax = 0;
        return;
    }
    const double dbSum = baseDiameter(n, g.z1) + baseDiameter(n, g.z2);
    const double invAlphaWt = inv(g.alphaWtExact);
    const bool internal = g.internalGear == 1;
    const Backlash least = backlashAt(g, n, dbSum, invAlphaWt, internal ? g.Aae : g.Aai, g.Asne1 + g.Asne2);
    const Backlash most = backlashAt(g, n, dbSum, invAlphaWt, internal ? g.Aai : g.Aae, g.Asni1 + g.Asni2);
    g.jtMin = least.jt;
    g.jnMin = least.jn;
    g.jtMax = most.jt;
    g.jnMax = most.jn;
}

void computeBacklash(GearSet& g)
{
    // The angles only where an allowance needs them.
    NormalSection n{};
    if (allowancesGiven(g))
        n = normalSection(g);
    computeBacklash(g, n);
}
