// What the test dimensions and the backlash take from the angles of the
// pair, worked out once from the record with full-precision pi and as few
// calls of the angle functions as they need. Internal to this folder.
#pragma once

#include "record/gear_set.hpp"

struct NormalSection {
    double alphaN, sinAlphaN, cosAlphaN, tanAlphaN;  // the basic rack's 20 degrees
    double cosBeta;
    double sinBetaB, cosBetaB;  // base helix: sin(beta_b) = sin(beta) cos(alpha_n)
    double tanAlphaT, cosAlphaT;  // transverse: tan(alpha_t) = tan(alpha_n) / cos(beta)
    double mt;                    // transverse module [mm]
};

NormalSection normalSection(const GearSet& g);
// The base diameter with these angles, signed like z.
inline double baseDiameter(const NormalSection& s, double z)
{
    return s.mt * z * s.cosAlphaT;
}

// The steps of workshop.hpp on a section worked out once for both.
void computeTestDimensions(GearSet& g, const NormalSection& n);
void computeBacklash(GearSet& g, const NormalSection& n);
