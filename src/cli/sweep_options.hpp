// The options that shape a sweep (sweep/sweep.hpp): its axes, columns,
// ratio, ranking and part, each read from its argument.
#pragma once

#include "sweep/sweep.hpp"

// Adds one axis, NAME=FROM:TO:STEP or NAME=V1,V2,...; false after a message.
bool parseSweep(SweepTable& t, const char* arg);
// The columns named in a comma-separated list; false after a message.
bool parseColumns(SweepTable& t, const char* list);
// --ratio U[:TOL], --rank COLUMN[:asc|:desc], --top N, --shard K/N; false
// after a message.
bool parseRatio(SweepTable& t, const char* arg);
bool parseRank(SweepTable& t, const char* arg);
bool parseTop(SweepTable& t, const char* arg);
bool parseShard(SweepTable& t, const char* arg);
// Once every option has parsed: the default columns where --columns is
// not given (`defaults`, or SF1,SF2,SH1,SH2), the columns that show values
// of the grid, the solved field's column (first, unless a column names
// it), and the column --rank orders by, which the table shows so that
// ranked parts can be merged by it (added after the columns where no
// column or swept field shows it). False after a message.
bool completeSweepTable(SweepTable& t, bool columnsGiven, const char* defaults = nullptr);
// The rows of the grid and of this process's part, against the cap; false
// after a message.
bool checkSweepRows(const SweepTable& t);
