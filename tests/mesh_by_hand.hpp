// The mesh of a pair worked out here, apart from the program's solver: the
// working pressure angle by bisection of the involute to the last bit, the
// centre distance from it, the tip shortening of DIN 3960 and the tips as
// cut. What the gear data, the checks and the drawings must agree with.
#pragma once

#include <cmath>

#include "record/gear_set.hpp"

struct MeshByHand {
    double alphaT, alphaWt;  // rad
    double aw;               // signed as DIN 3960 signs it
    double db1, db2;
    double k;                // tip shortening factor
    double da1, da2;         // tips as cut
    double pet;              // transverse base pitch
};

inline MeshByHand meshByHand(const GearSet& g)
{
    const double pi = 3.14159265358979323846;
    const auto inv = [](double a) { return std::tan(a) - a; };
    MeshByHand m{};
    const double beta = g.beta * pi / 180, alphaN = 20 * pi / 180;
    m.alphaT = std::atan(std::tan(alphaN) / std::cos(beta));
    const double mt = g.mn / std::cos(beta), zSum = g.z1 + g.z2;
    m.db1 = mt * g.z1 * std::cos(m.alphaT);
    m.db2 = mt * g.z2 * std::cos(m.alphaT);
    m.pet = pi * m.db1 / g.z1;
    if (g.xGiven == 0) {
        m.aw = g.aw;
        m.alphaWt = std::acos((m.db1 + m.db2) / (2 * g.aw));
    } else {
        const double target = 2 * std::tan(alphaN) * (g.x1 + g.x2) / zSum + inv(m.alphaT);
        double lo = 1e-6, hi = pi / 2 - 1e-6;
        for (int i = 0; i < 200; ++i)
            (inv(0.5 * (lo + hi)) < target ? lo : hi) = 0.5 * (lo + hi);
        m.alphaWt = 0.5 * (lo + hi);
        m.aw = (m.db1 + m.db2) / (2 * std::cos(m.alphaWt));
    }
    const bool internal = g.z2 < 0;
    if (internal) {
        // The wheel's tip reaches the circle through T1 about its axis.
        const double t1t2 = m.aw * std::sin(m.alphaWt);
        m.k = (std::sqrt(m.db2 * m.db2 + 4 * t1t2 * t1t2) + g.da2) / (2 * g.mn);
    } else {
        m.k = (mt * zSum / 2 + (g.x1 + g.x2) * g.mn - m.aw) / g.mn;
    }
    const double cut = m.k > 0 ? 2 * m.k * g.mn : 0;
    m.da1 = internal ? g.da1 : g.da1 - cut;
    m.da2 = g.da2 - cut;
    return m;
}
