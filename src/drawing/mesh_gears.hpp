// The gears of a pair in mesh on the sheet: their outlines, whole or the
// teeth in view, their construction circles, and the region they take.
// Internal to the drawing.
#pragma once

#include <cstdio>

#include "mesh_sheet.hpp"
#include "record/gear_set.hpp"

void writeWholeGear(std::FILE* out, const Placed& p, const Sheet& sheet);
// Teeth kFrom..kTo only: the area as a sector, closed through the centre
// (or along the rim of the internal wheel) outside the view, and the teeth
// as a line of their own.
void writeGearSector(std::FILE* out, const Placed& p, int kFrom, int kTo, const Sheet& sheet);
// The teeth that can show in the view: those whose middle lies within the
// angle the view takes up, seen from the centre, and two pitches more on
// each side. All of them when the centre lies in the view.
bool teethInView(const Placed& p, const Box& v, int& kFrom, int& kTo);
// The circles of one gear: d, db, the tip as cut and the root of the
// outline drawn, the nominal tip where it differs, dFf and dNf.
void writeConstructionCircles(std::FILE* out, const Sheet& sheet, const Placed& p, const GearSet& g, int gear);
// The region of the model shown: both gears with every circle drawn about
// them, or the pinion and the wheel near the mesh.
Box shownRegion(const GearSet& g, const Placed& pinion, const Placed& wheel, bool nearMeshOnly);
