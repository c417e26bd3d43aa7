// The verdict on a design: the teeth as the tool actually cuts them and the
// checks that say whether the results of a run stand. Calculation only,
// nothing here prints. Not page output: angles with full-precision pi.
#pragma once

#include "record/gear_set.hpp"

// On a record the quiet chain has run on, fills
//   epsaCut, epsgCut  the page's transverse and total contact ratio with the
//                     tip diameters actually cut (dk instead of da where the
//                     tips are shortened),
//   xmin1, xmin2      the profile shift at the undercut limit,
//   san1, san2        the normal tooth thickness at the tip circle actually
//                     cut [mm], negative when the flanks cross below it.
// An internal wheel (z2 < 0) is cut by a pinion-type cutter, to which the
// rack formulas do not apply: there xmin2 and san2 are NaN.
void computeTeethAsCut(GearSet& g);
