// The teeth of one gear as the tool cuts them, for the checks of a design
// and the drawings of its teeth. Not page output: angles with full-precision
// pi, DIN 3960 signs (an internal wheel has negative z and diameters).
#pragma once

#include "record/gear_set.hpp"

struct GearAsCut {
    double z;          // number of teeth, negative for the internal wheel
    double x;          // profile shift coefficient
    double mn;         // normal module [mm]
    double beta;       // helix angle [rad], full precision
    double alphaN;     // normal pressure angle of the basic rack [rad], 20 degrees
    double alphaT;     // transverse pressure angle [rad]
    double mt;         // transverse module [mm]
    double d;          // reference diameter [mm]
    double db;         // base diameter [mm]
    double da;         // tip diameter actually cut [mm]
    double hfP_mn;     // tool addendum (the gear's dedendum) / mn
    double rhofP_mn;   // tool tip radius / mn
    // Functions of its angles, worked out once for every use.
    double sinAlphaN, tanAlphaN;
    double cosBeta, tanBeta;
    double sinAlphaT, cosAlphaT, invAlphaT;
};

// Gear 1 (pinion) or 2 (wheel) of a record that the quiet chain has run on.
GearAsCut gearAsCut(const GearSet& g, int gear);
// Both at once; the angles they share are worked out once.
void pairAsCut(const GearSet& g, GearAsCut& pinion, GearAsCut& wheel);

// The tip diameter actually cut, daCut1 or daCut2: da shortened by the
// exact mesh's kExact where that is above 0 (geometry.hpp), not by the
// pages' k. An internal pair shortens only the wheel's tip.
double tipAsCut(const GearSet& g, int gear);
