// An external gear as the basic rack generates it, in the transverse
// section: the involute of the base circle, the root fillet that the
// rack's tip rounding cuts, and where the one takes over from the other.
// The outline of --profile and the form circle of the checks both come
// from here, so they agree. Not page output: full-precision pi.
//
// The basic rack: 20 degrees, addendum hfP mn, tip rounding rhofP mn,
// shifted by x mn, rolling on the reference circle; in the transverse
// section of a helical gear its widths stretch by 1/cos(beta), so the
// rounding becomes an ellipse.
#pragma once

#include "as_cut.hpp"

// ---- the involute over its roll parameter ----
// A point of the involute of the base circle rb lies at radius
// rb sqrt(1 + u^2), where u = tan(alpha) is its roll parameter (the length
// of its tangent to the base circle over rb), and at the polar angle
// inv(alpha) = u - atan(u) from the start of the involute.

double involuteOfRoll(double u);          // u - atan(u)
double rollOfInvolute(double v);          // the u >= 0 with u - atan(u) = v >= 0
double rollAtRadius(double rb, double r); // 0 below the base circle
double radiusAtRoll(double rb, double u);

// ---- the tool's tip rounding ----

struct RackPoint {
    double x, y;  // in the gear's frame: centre at (0, 0), tooth about +y
};

// The rounding next to the right flank of the rack's space: an ellipse (a
// across, b in height) centred at (xi, eta) in rack coordinates (along the
// datum line, and height above it away from the gear). The gear turns by
// phi while the rack moves by r phi. Its parameter t runs from tBottom,
// the lowest point on the rack's tip line, to tFlank, where the straight
// flank begins.
struct RackRounding {
    double r;         // reference radius, on which the rack rolls
    double datum;     // distance of the rack's datum line from the centre, r + x mn
    double shift;     // x mn
    double xi, eta;   // centre
    double a, b;      // half axes; b = rhofP mn
    double slope;     // b / a = cos(beta)
    double tBottom;   // -pi/2
    double tFlank;    // -pi + alpha_n
};

RackRounding rackRounding(const GearAsCut& c);

// The point of the root fillet that the rounding's point of parameter t
// cuts: where that point's normal passes through the pitch point.
RackPoint filletPoint(const RackRounding& k, double t);

// ---- where the involute begins ----

struct InvoluteStart {
    double roll;     // roll parameter of the first point of the involute
    double fillet;   // parameter t of the fillet's last point
    bool undercut;   // the fillet cuts into the involute
};

// Without undercut the fillet meets the involute tangentially where the
// rack's straight flank begins: on the line of action at
// d sin(alpha_t)/2 - (hfP mn - rhofP mn (1 - sin alpha_n) - x mn) / sin(alpha_t)
// from the base circle's tangent point. Below zero that point would lie
// past the tangent point: the rounding's trochoid cuts into the involute,
// and the involute begins where the two cross, the crossing nearest tFlank,
// found to a few units in the last place of t. No crossing above the base
// circle leaves the roll 0 and the fillet to its end tFlank. The starts of
// the last two undercut gears are remembered, told apart by every input of
// the search bit for bit, so a sweep that leaves the teeth alone searches
// once and every call returns what the search gives.
InvoluteStart involuteStart(const GearAsCut& c);
