// --draw: the pair in mesh as an SVG file, with the verdict in its legend.
#pragma once

#include <cstdio>

#include "drawing/mesh_svg.hpp"
#include "record/gear_set.hpp"

struct Verdict;

// The whole drawing of a judged record (computeJudged, then
// computeTestDimensions for the gear data table) into a stream: the gears,
// the legend with the verdict and the first checks in German, the key and
// the gear data table. Anything but Drawn writes nothing, except NoTeeth
// where a number came out not finite after the drawing began: then what was
// written is to be thrown away, as writeDrawing does.
MeshDrawing writeDrawingSvg(std::FILE* out, const GearSet& g, const Verdict& v, bool drawAll);
// The same into `path`, atomically. Returns 0, 2 when a gear has too many
// teeth to draw, 3 when the design makes no teeth to draw or has no working
// pressure angle, or 4 when the file could not be written; a message on
// standard error for each.
int writeDrawing(const char* path, const GearSet& g, const Verdict& v, bool drawAll);
// The limit on the teeth of a gear drawn whole, from the inputs: false
// after a message "--draw FILE: too many teeth to draw ...".
bool checkTeethToDraw(const char* path, const GearSet& g, bool drawAll);
