// Geometry page 4: transverse, overlap and total contact ratios.
#include "geometry.hpp"

#include <cmath>

void computeContactRatios(GearSet& g)
{
    // Lengths of the tangents from the tip circles to the base circles; the
    // unshortened tip diameters are used.
    const double g1 = std::sqrt((g.da1 * g.da1) - (g.db1 * g.db1));
    const double g2 = std::sqrt((g.da2 * g.da2) - (g.db2 * g.db2));
    if (g.internalGear == 0)
        g.epsa = ((g1 + g2) - ((2.0 * g.aw) * std::sin(g.alphaWt))) / (2.0 * g.pet);
    else
        g.epsa = ((g1 - g2) - ((2.0 * g.aw) * std::sin(g.alphaWt))) / (2.0 * g.pet);
    g.epsb = (std::sin(g.betaRad) * g.b) / (g.mn * PI_CONST);
    g.epsg = g.epsa + g.epsb;
}
