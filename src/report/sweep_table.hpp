// The table of a sweep and of --size as text for people or CSV for
// programs: a header, then one line per row the row loop shows.
#pragma once

#include <cstdio>

#include "sweep/sweep.hpp"

// The text of each swept field, kept while its value stays: most axes
// change their value once in many rows.
struct AxisTexts {
    double value[MAX_SWEEPS];
    bool known[MAX_SWEEPS] = {};
    char text[MAX_SWEEPS][SWEEP_CELL_SIZE];
};

// The names, and in the text form for people a second line with the units.
void printTableHeader(std::FILE* out, const SweepTable& t);
// One computed row: each swept field (unless columnsOnly), then the
// columns; `axes` carries the swept fields' texts from row to row.
void printTableRow(std::FILE* out, const SweepTable& t, const GearSet& g, const Verdict& v, bool found,
                   AxisTexts& axes);
