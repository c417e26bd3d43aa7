#include "as_cut.hpp"

#include <cmath>

#include "numerics.hpp"

namespace {

// What both gears share: the tool's section and its angles.
GearAsCut sectionOf(const GearSet& g)
{
    GearAsCut c{};
    c.mn = g.mn;
    c.beta = g.beta * (PI_FULL / 180.0);
    c.alphaN = ALPHA_N_DEG * (PI_FULL / 180.0);
    c.sinAlphaN = std::sin(c.alphaN);
    c.tanAlphaN = std::tan(c.alphaN);
    c.cosBeta = std::cos(c.beta);
    c.tanBeta = std::tan(c.beta);
    c.alphaT = std::atan(c.tanAlphaN / c.cosBeta);
    c.sinAlphaT = std::sin(c.alphaT);
    c.cosAlphaT = std::cos(c.alphaT);
    c.invAlphaT = inv(c.alphaT);
    c.mt = c.mn / c.cosBeta;
    return c;
}

GearAsCut gearOf(const GearSet& g, int gear, GearAsCut c)
{
    const bool pinion = gear == 1;
    c.z = pinion ? g.z1 : g.z2;
    c.x = pinion ? g.x1 : g.x2;
    c.d = c.mt * c.z;
    c.db = c.d * c.cosAlphaT;
    c.da = tipAsCut(g, gear);
    c.hfP_mn = pinion ? g.hfP1_mn : g.hfP2_mn;
    c.rhofP_mn = pinion ? g.rhofP1_mn : g.rhofP2_mn;
    return c;
}

}  // namespace

GearAsCut gearAsCut(const GearSet& g, int gear)
{
    return gearOf(g, gear, sectionOf(g));
}

void pairAsCut(const GearSet& g, GearAsCut& pinion, GearAsCut& wheel)
{
    const GearAsCut section = sectionOf(g);
    pinion = gearOf(g, 1, section);
    wheel = gearOf(g, 2, section);
}

double tipAsCut(const GearSet& g, int gear)
{
    return gear == 1 ? g.daCut1 : g.daCut2;
}
