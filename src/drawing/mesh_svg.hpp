// The pair in mesh as an SVG drawing of the transverse section, on an A4
// sheet at a standard scale, with a key.
#pragma once

#include <cstdio>

#include "mesh_options.hpp"
#include "record/gear_set.hpp"

enum class MeshDrawing {
    Drawn,
    NoTeeth,          // a gear makes no tooth
    NotFinite,        // a coordinate of the drawing is not a number
    NoWorkingAngle,   // the pages have no working pressure angle
    TooManyTeeth,     // a gear drawn whole has more than MESH_MAX_WHOLE_TEETH
};

// Both gears with all their teeth (geometry/tooth_profile.hpp) of a record that
// computeJudged has run on, placed as drawing/mesh_position.hpp places them:
// the pinion's centre at (0, 0), the wheel's at (0, a), an internal wheel
// around the pinion, the wheel turned into contact on one flank, the
// other showing the backlash of the allowances; where the outlines still
// overlap by more than 0.001 mn, a red circle and a legend line say so.
// Thin construction lines in the gear's colour: reference, base, tip as
// cut and root circles, the form and active root circles dFf, dNf, the
// nominal tip circle where it differs from the tip as cut; the line of
// action T1 T2 with the pitch point C and the path of contact A E.
//
// The sheet is A4 landscape (297 x 210 mm; width and height in mm), a frame
// 10 mm inside its edges. The gears take the left part, the text a column
// on the right: at the top the legend (z, x, mn, beta, aw, the scale as
// "Maßstab 2:1" with a scale bar, how the pair is placed, the caller's
// lines, the overlap) and the key of the lines, in German; at the bottom
// the gear data table where there is one, each line a label and unit as
// plain text and the values of pinion and wheel, in two blocks, the notes
// below. Text shrinks where the column would not hold it. The scale is the
// largest of 1, 2 or 5 times a power of ten (2:1, 1:5, ...) at which the
// gears shown fit the part of the sheet for them (the clip path
// "gear-view"); so they fill more than 40 % of its width or height. The
// viewBox is in the model's mm: the sheet's width over the viewBox's is the
// scale. Line widths, dashes, marks and text are given for the sheet and
// divided by the scale; lines of teeth smaller than 4 mm on the sheet are
// thinner, down to widths that still print. Coordinates keep six
// significant digits of the module. y points up, as in the outline data.
//
// When the wheel's reference diameter is more than three times the
// pinion's, the view shows the whole pinion and the wheel near the mesh
// only, unless drawAll.
// NotFinite is known only once all is written: the caller discards it.
// Anything else but Drawn writes nothing.
MeshDrawing writeMeshSvg(std::FILE* out, const GearSet& g, const MeshSvgOptions& o);

// A gear drawn whole has at most this many teeth: each takes up to a few
// hundred points, and a drawing stays a file a viewer can open.
inline constexpr int MESH_MAX_WHOLE_TEETH = 10000;
// Whether the view shows the wheel near the mesh only: its reference
// diameter is more than three times the pinion's (the ratio of |z2| to z1,
// as both share mn and beta), and not drawAll.
bool meshShowsWheelNearMeshOnly(const GearSet& g, bool drawAll);
// The gear (1 the pinion, 2 the wheel) that a drawing would show whole with
// more than MESH_MAX_WHOLE_TEETH teeth, or 0. From the inputs alone, so it
// can be asked before anything is computed.
int meshGearWithTooManyTeeth(const GearSet& g, bool drawAll);
