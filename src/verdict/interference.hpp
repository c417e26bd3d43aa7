// Whether the teeth of the pair, as the tool generates them, collide below
// the form circle of one gear: the outlines of --profile (geometry/
// tooth_profile.hpp) turned through one pitch at the working centre
// distance aw of the pages. Calculation only; not page output: full-
// precision pi. For the checks, and only where the mate's tip works below
// the form circle, so that a sweep of sound designs never pays for it.
#pragma once

#include "record/gear_set.hpp"

struct ToothOutline;  // geometry/tooth_profile.hpp

// Penetrations shallower than this share of mn are not a collision: the
// chords of the outlines stay within 0.0005 mn of the curves, and the
// pages' working pressure angle is solved to 1e-5 rad, which alone lets
// the flanks overlap by a few thousandths of a micrometre per millimetre
// of centre distance.
inline constexpr double INTERFERENCE_DEPTH_MN = 0.001;

struct Interference {
    bool tested;     // false when an outline of the two cannot be made (or
                     // the search ran past its guard and found nothing)
    double depth;    // deepest penetration found [mm], 0 when none
    double radius;   // where, as the distance from the gear's centre [mm]
    double turn;     // the pinion's turn from the start at which it was
                     // found [rad], counter-clockwise; the wheel turns by
                     // -turn z1/z2 with it
};

// A gear of a record the quiet chain and computeTeethAsCut have run on. Both gears turn through one pitch, the pinion's tooth entering the
// middle of the wheel's space at the start, where --draw starts them. Looked
// at are the points of either outline that lie inside the form circle of
// `gear` (outside it for the internal wheel, whose form circle is its root
// circle) and within the mate's tip circle: there the mate's tip works on
// what is not involute. The depth is how far a corner point of one outline
// lies inside the other, measured to the other's outline. The positions
// are chosen so that no penetration deeper than INTERFERENCE_DEPTH_MN mn is
// missed: each point moves on in steps no longer than its clearance plus
// that depth, at the highest speed relative to the mate that a point there
// can have (the pair turns about the pitch point).
// Gear 1 where wanted[0], gear 2 where wanted[1], from one pair of outlines;
// the others untested.
void interferenceBelowFormCircles(const GearSet& g, const bool (&wanted)[2], Interference (&found)[2]);

// ---- the pair standing still, as a drawing shows it ----

inline constexpr int MAX_OVERLAP_PLACES = 12;

struct OverlapPlace {
    double x, y;     // the deepest point of the place, in the frame of the pair [mm]
    double depth;    // how far one outline enters the other there [mm]
};

struct Overlaps {
    bool tested;     // false when an outline could not be filed
    int count;       // places, the deepest first; at most MAX_OVERLAP_PLACES
    int found;       // places found, also those past MAX_OVERLAP_PLACES
    OverlapPlace places[MAX_OVERLAP_PLACES];
    double deepest;  // [mm], 0 when none
};

// Where the two outlines overlap by more than INTERFERENCE_DEPTH_MN mn,
// with the pinion's centre at (0, 0) and the wheel's at (0, aw), tooth 0
// of each turned by turn1, turn2 from the +y axis, counter-clockwise (as
// interferenceBelowFormCircle and --draw place them). Every tooth near the
// other gear is looked at, its corner points in the other's material as
// above; the points of one stretch of outline in the other gear make one
// place, and places closer than half a module to a deeper one (the same
// overlap seen from the other gear) are left out.
Overlaps overlapsAtRest(const ToothOutline& pinion, const ToothOutline& wheel, double aw, double turn1,
                        double turn2, double mn);
