// The rules of which options combine, and of what a request may not ask
// for beside another: each false after a message.
#pragma once

#include "record/gear_set.hpp"
#include "request.hpp"

// The mode that the arguments chose, and the option that chose it. --draw
// without a mode is a mode of its own.
bool chooseMode(const Request& r, unsigned& mode, const char*& modeOption);
bool checkCombinations(const Request& r, unsigned mode, const char* modeOption);
// The life factors follow the material types, so a required life needs
// the materials of both gears, whether set or swept.
bool refuseLifeWithoutMaterials(const Request& r, const GearSet& g);
// One path, one output: no two outputs on one file, and none on a file that
// --load reads, except that --save may rewrite what --load read. Checked
// before anything is read or written.
bool checkOnePathEach(const Request& r);
// A field that Compute overwrites in the final mode, given all the same: the
// value would be silently replaced. Design files are exempt, since a saved
// file holds every input.
bool refuseOverwrittenInputs(const Request& r, const GearSet& g);
// The solved input takes the values of the search: not swept as well, nor
// z2 beside a ratio, which z2 follows.
bool refuseSolvedBesideGrid(const Request& r);
// z2 follows z1 at the ratio: a --set or --sweep of z2 as well would be
// silently replaced. A design file may hold z2; it holds every input.
// --size without --ratio takes its ratio from the data set, so a --set of z2
// gives that ratio, while a sweep of z2 is still replaced.
bool refuseWheelBesideRatio(const Request& r, const char* ratioArg);
