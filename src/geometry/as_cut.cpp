#include "as_cut.hpp"

#include <cmath>

#include "numerics.hpp"

GearAsCut gearAsCut(const GearSet& g, int gear)
{
    const bool pinion = gear == 1;
    GearAsCut c{};
    c.z = pinion ? g.z1 : g.z2;
    c.x = pinion ? g.x1 : g.x2;
    c.mn = g.mn;
    c.beta = g.beta * (PI_FULL / 180.0);
    c.alphaN = ALPHA_N_DEG * (PI_FULL / 180.0);
    c.alphaT = std::atan(std::tan(c.alphaN) / std::cos(c.beta));
    c.mt = c.mn / std::cos(c.beta);
    c.d = c.mt * c.z;
    c.db = c.d * std::cos(c.alphaT);
    const bool shortened = g.k > 0;
    if (pinion)
        c.da = shortened && g.internalGear == 0 ? g.dk1 : g.da1;
    else
        c.da = shortened ? g.dk2 : g.da2;
    c.hfP_mn = pinion ? g.hfP1_mn : g.hfP2_mn;
    c.rhofP_mn = pinion ? g.rhofP1_mn : g.rhofP2_mn;
    return c;
}
