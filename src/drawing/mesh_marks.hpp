// The marks on the gears of a pair in mesh: the line of action with the
// path of contact, the places where the outlines overlap, and the points
// named. Internal to the drawing.
#pragma once

#include <cstdio>

#include "mesh_position.hpp"
#include "mesh_sheet.hpp"

// The line of action touches both base circles on the same side of the
// line of centres; the internal pair's runs from T2 past T1 on to as far
// beyond the pitch point. On it the path of contact A E, and C.
void writeLineOfAction(std::FILE* out, const Sheet& sheet, const MeshPosition& m);
// Where the outlines still overlap, the deepest first: one circle for
// places that a deeper one's circle takes in.
void writeOverlaps(std::FILE* out, const Sheet& sheet, const Overlaps& o);
// The points named, on the sheet, where their labels show whole and
// clear of each other: C first, then A and E, then T1 and T2.
void writeLabels(std::FILE* out, const Sheet& sheet, const Box& view, const MeshPosition& m);
