// One tooth of a gear as the tool cuts it, in the transverse section, as a
// polyline in mm: the data of the profile listing and of the drawing of the
// pair. Not page output: angles with full-precision pi.
//
// Frame: the gear's centre at (0, 0), the tooth symmetric about the +y axis
// (for the internal wheel too: its tooth points from the root circle down
// towards the centre). The path runs from the middle of the tooth space at
// x > 0 over root, flank, tip, flank and root to the middle of the space at
// x < 0. Between consecutive points the outline leaves its chord by at most
// 0.001 mn.
//
// An external gear follows the generating process: the basic rack (20
// degrees, addendum hfP mn, tip rounding rhofP mn, shifted by x mn) rolls
// on the reference circle; in the transverse section of a helical gear its
// widths stretch by 1/cos(beta), so the rounding becomes an ellipse. The
// flank is the involute of the base circle, the root fillet the envelope of
// the rounding; where the fillet cuts into the involute the outline shows
// the undercut. Root circle radius d/2 + x mn - hfP mn.
//
// The internal wheel (z < 0, DIN 3960 signs) is drawn from the involute of
// |db| between its tip circle (the inner one, |da|/2, at least |db|/2) and
// its root circle of radius |d|/2 - x mn + hfP mn: the tool's addendum cuts
// outwards, so a positive x moves root and tip circle inwards and thickens
// the teeth, m_t (pi/2 + 2 x tan alpha_n) at the reference circle. Its root
// is a plain arc; the fillet is not generated.
#pragma once

#include "record/gear_set.hpp"

inline constexpr int OUTLINE_MAX_POINTS = 8192;

struct OutlinePoint {
    double x, y;
};

struct ToothOutline {
    OutlinePoint points[OUTLINE_MAX_POINTS];
    int count;
    int teeth;              // |z|
    bool internal;          // the internal wheel: the tooth points to the centre
    bool pointed;           // the flanks meet before the tip circle: no tip arc
    bool undercut;          // the root fillet cuts into the involute
    double rootRadius;      // radius of the root circle, as the tool cuts it
    double tipRadius;       // radius of the tip arc, or of the point where the flanks meet
    double referenceRadius; // |d| / 2
    double baseRadius;      // |db| / 2
};

// Gear 1 (pinion) or 2 (wheel) of a record the quiet chain has run on.
// False, with an empty outline, when the data make no tooth: a module or
// diameter that is zero, negative where it must not be, or not finite; a
// number of teeth that is not whole or beyond INT_MAX; a tip circle inside
// the root circle or below the start of the involute; an internal pinion.
bool toothOutline(const GearSet& g, int gear, ToothOutline& out);
