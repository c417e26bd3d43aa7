// --draw: the pair in mesh as an SVG file, with the verdict in its legend.
#pragma once

#include "record/gear_set.hpp"

struct Verdict;

// Writes the drawing of a judged record into `path`, atomically. Returns 0,
// 3 when the design makes no teeth to draw, or 4 when the file could not be
// written; a message on standard error for either.
int writeDrawing(const char* path, const GearSet& g, const Verdict& v, bool drawAll);
