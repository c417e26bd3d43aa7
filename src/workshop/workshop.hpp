// The geometry that goes to the workshop: the test dimensions of the teeth
// of each gear (base tangent length, dimension over balls, chordal tooth
// thickness), with the tooth thickness allowances, and the backlash of the
// pair from those and the centre distance allowances. Steps of their own
// after the chain, run only for the outputs that show them. Calculation
// only, nothing here prints. Not page output: full-precision pi, DIN 3960
// signs (the internal wheel has negative z and diameters).
#pragma once

#include "geometry/as_cut.hpp"
#include "record/gear_set.hpp"

// Room the measuring faces of a caliper need on a helical gear beyond
// Wk sin(beta_b), the axial offset of their two points of contact: their
// seat on the flank and the chamfers at both ends of the face. A rule of
// the shop, not of a standard.
inline constexpr double WK_FACE_MARGIN = 5.0;  // mm

// On a record the quiet chain has run on, for both gears: kW, Wk, Wke, Wki
// (NaN for the internal wheel), DM where it is 0 (by the rule), MdK, MdKe,
// MdKi, sc, hc, and the internal WkContact, WkFace, DMContact.
void computeTestDimensions(GearSet& g);
// jtMin, jtMax, jnMin, jnMax from the tooth thickness and centre distance
// allowances: the backlash of the involutes at the limits of the exact
// mesh's centre distance, not a linear approximation; exactly 0 when every
// allowance is 0.
void computeBacklash(GearSet& g);
// Both.
void computeWorkshopGeometry(GearSet& g);

// Whether any tooth thickness or centre distance allowance is not 0.
bool allowancesGiven(const GearSet& g);
// The hand of a gear's helix: 0 right, 1 left, -1 none (spur). The wheel's
// is the pinion's opposite in an external pair and the same in an
// internal one.
int helixHand(const GearSet& g, int gear);

// ---- one gear, from its teeth as cut ----

// The base tangent length over k teeth in the normal section (DIN 3960,
// ISO 21771): mn cos(alpha_n) ((k - 0.5) pi + z inv(alpha_t)) + 2 x mn sin(alpha_n).
double baseTangentLength(const GearAsCut& c, double k);
// The dimension over two balls of diameter dm (for odd z across the
// nearest), the tooth thinner by the normal allowance asn [mm]; between
// the balls, and negative, for the internal wheel. NaN where no ball
// centre exists.
double dimensionOverBalls(const GearAsCut& c, double dm, double asn);
