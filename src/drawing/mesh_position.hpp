// The pair as the drawing shows it: the teeth as cut, thinned by the upper
// tooth thickness allowances, at the centre distance of the tightest
// allowance, the wheel turned into contact on one flank so that the other
// shows the backlash; where the teeth collide, rolled
// to where they collide deepest. With the line of action, the path of
// contact and the places where the outlines still overlap. Calculation
// only; not page output: full-precision pi.
#pragma once

#include "record/gear_set.hpp"
#include "geometry/tooth_profile.hpp"
#include "verdict/interference.hpp"

struct MeshPoint {
    double x, y;
};

enum class MeshRefusal {
    None,
    NoTeeth,          // a gear makes no tooth outline
    NoWorkingAngle,   // the pages have no working pressure angle, or the
                      // centre distance drawn admits none
};

struct MeshPosition {
    // The outlines as drawn (with the allowances), in storage of their own
    // that the next call overwrites.
    const ToothOutline* pinion;
    const ToothOutline* wheel;
    bool internal;
    // The teeth thinner by Asne1, Asne2 and the axes at Aai (external) or
    // Aae (internal): the least backlash the allowances give.
    bool allowances;
    double a;             // centre distance drawn [mm], awExact or its limit, signed: the wheel's centre at (0, a)
    double alphaW;        // working transverse pressure angle at a [rad]
    double rw1, rw2;      // working pitch radii [mm]
    double turn1, turn2;  // turn of tooth 0 from the +y axis, counter-clockwise [rad]
    // Circumferential backlash on the working pitch circle of the teeth as
    // drawn [mm]: the gap the flanks not in contact show; below zero the
    // depth by which they overlap.
    double jt;
    // Rolled from the start (the pinion's tooth 0 pointing at the pitch
    // point) to where the teeth collide deepest (verdict/interference.hpp).
    bool rolled;
    // The line of action of the flanks in contact: the tangent points T1,
    // T2 on the base circles, the pitch point C, and the path of contact
    // from A (the wheel's tip circle as cut) to E (the pinion's); NaN where
    // a tip circle lies inside its base circle.
    MeshPoint t1, t2, c, pathA, pathE;
    Overlaps overlaps;    // where the outlines overlap as drawn
};

// The position of a record that computeJudged (the quiet chain and the
// teeth as cut) has run on. The pinion's centre at (0, 0), the wheel's at
// (0, a): the pinion's tooth 0 points at the pitch point, the wheel shows
// it the middle of a space turned by jt / (2 rw2) so that the pinion's
// left flanks (x < 0 at the start) are in contact, on the line of action
// from T1 (x > 0) through C. The backlash is that of the involutes at a:
//   jt = 2 (rw2 eta2 - rw1 psi1),
// psi1 the half angle of the pinion's tooth and eta2 that of the wheel's
// space on the working pitch circles (DIN 3960: s = d (s/d at the
// reference circle + inv(alpha_t) - inv(alpha_w)) for an external tooth;
// the internal wheel's tooth is the space of an external one).
MeshRefusal placeMesh(const GearSet& g, MeshPosition& m);
