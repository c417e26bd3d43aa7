// The backlash of the pair from the tooth thickness allowances of both
// gears and the allowances of the centre distance, as DIN 3967 relates
// them. Full-precision pi.
#include "workshop.hpp"

#include <cmath>

#include "section.hpp"

bool allowancesGiven(const GearSet& g)
{
    return g.Asne1 != 0 || g.Asni1 != 0 || g.Asne2 != 0 || g.Asni2 != 0 || g.Aae != 0 || g.Aai != 0;
}

// Along the normal of the flanks (DIN 3967, ISO/TR 10064-2), the
// thickness allowances and a change Aa of the distance between the axes
// give, to first order (a change Aa of the axes' distance moves the flanks
// 2 Aa sin(alpha) apart along the line of action, 2 Aa tan(alpha) on the
// pitch circle, as in Elements of Metric Gear Technology, section 14)
//   jn = -(Asn1 + Asn2) cos(alpha_n) + s 2 Aa sin(alpha_wt) cos(beta_b),
// where a thinner tooth (Asn < 0) opens the backlash as it shortens Wk,
// and s = +1 for an external pair, whose teeth part when the axes part,
// and s = -1 for an internal one, whose pinion then presses into the
// wheel's teeth. The circumferential backlash on the working pitch circle
// is jt = jn / (cos(alpha_wt) cos(beta_b)). The least backlash has the
// upper thickness allowances and the axes nearest (external: Aai) or
// farthest apart (internal: Aae); the greatest the other limits. Aae and
// Aai are allowances of the distance between the axes, |aw|.
void computeBacklash(GearSet& g, const NormalSection& n)
{
    // Without allowances there is no backlash: exactly 0.
    if (!allowancesGiven(g)) {
        g.jtMin = g.jtMax = g.jnMin = g.jnMax = 0;
        return;
    }
    const double cosAlphaN = n.cosAlphaN, cosBetaB = n.cosBetaB;
    // The working pressure angle of aw itself: cos(alpha_wt) = (db1 + db2) / (2 aw).
    const double cosAlphaWt = (baseDiameter(n, g.z1) + baseDiameter(n, g.z2)) / (2.0 * g.aw);
    const double sinAlphaWt = std::sqrt(1.0 - cosAlphaWt * cosAlphaWt);
    const bool internal = g.internalGear == 1;
    const double s = internal ? -1.0 : 1.0;
    const double tightest = internal ? g.Aae : g.Aai;
    const double loosest = internal ? g.Aai : g.Aae;
    const double perAxes = 2.0 * s * sinAlphaWt * cosBetaB;
    // + 0.0: no "-0" where the terms cancel.
    g.jnMin = -(g.Asne1 + g.Asne2) * cosAlphaN + perAxes * tightest + 0.0;
    g.jnMax = -(g.Asni1 + g.Asni2) * cosAlphaN + perAxes * loosest + 0.0;
    const double toCircumference = 1.0 / (cosAlphaWt * cosBetaB);
    g.jtMin = g.jnMin * toCircumference;
    g.jtMax = g.jnMax * toCircumference;
}

void computeBacklash(GearSet& g)
{
    // The angles only where an allowance needs them.
    NormalSection n{};
    if (allowancesGiven(g))
        n = normalSection(g);
    computeBacklash(g, n);
}
