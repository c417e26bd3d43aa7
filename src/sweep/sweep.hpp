// --sweep: the results of many designs in one table. Several sweeps form a
// grid of every combination of their values (grid/grid.hpp computes the
// rows); here the options that shape the table are read, and the rows that
// are kept are printed.
#pragma once

#include "grid/grid.hpp"
#include "record/fields.hpp"

struct Verdict;
struct SolveRequest;

inline constexpr long MAX_SWEEP_ROWS = 10000000;  // the rows one process computes
inline constexpr int MAX_SWEEPS = MAX_GRID_AXES;
inline constexpr int MAX_COLUMNS = 64;

// A column of the table: a field, or a count of the verdict on the row.
enum class ColumnKind {
    Field,
    Verdict,   // the exit status of --check: 0 sound, 1 insufficient, 3 invalid
    Errors,    // how many checks are errors
    Warnings,  // how many are warnings
    Solved,    // the value --smallest or --largest found; none where no value is sound
    RatioError,  // z2/z1 against the ratio U of --ratio, relative: (z2/z1 - U) / |U|
};

struct SweepColumn {
    ColumnKind kind = ColumnKind::Field;
    const Field* field = nullptr;  // for ColumnKind::Field
    const char* name = "";         // the header
    bool judged = false;           // needs the checks of the row
    bool measured = false;         // needs the test dimensions of the row
    bool exact = false;            // a value of the grid: a swept field, z2 at a ratio
    double ratio = 0;              // for ColumnKind::RatioError: U
};

struct SweepTable {
    Grid grid;
    SweepColumn columns[MAX_COLUMNS];
    int columnCount = 0;
    bool csv = false;
    bool measured = false;  // a column needs the test dimensions of each row
    const char* plotPath = nullptr;  // --plot: the chart of the table
    // --rank COLUMN[:desc] --top N: only the best N rows, best first.
    bool ranked = false;
    SweepColumn rankColumn;
    bool descending = false;
    long top = 10;
    // --shard K/N: the K-th of N contiguous parts of the rows.
    long shardK = 1, shardN = 1;
    const char* shardArg = nullptr;
    // --smallest or --largest: each row solved for it; its field is a
    // column (ColumnKind::Solved), and the other columns are taken at the
    // value found.
    const SolveRequest* solve = nullptr;
    // --size: the table shows its columns only, no leading column of each
    // swept field (the columns name them).
    bool columnsOnly = false;
};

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

// The value of a column on a computed row; the solved column is NaN where
// no value was `found`.
double columnValue(const SweepColumn& c, const GearSet& g, const Verdict& v, bool found = true);
// The value --rank orders by: the rank column as the table prints it, so
// that rows that show the same value tie.
double rankKey(const SweepTable& t, const GearSet& g, const Verdict& v, bool found = true);
// The header of the table (names, and units for people), and one computed
// row: each swept field (unless columnsOnly), then the columns.
void printTableHeader(const SweepTable& t);
void printTableRow(const SweepTable& t, const GearSet& g, const Verdict& v, bool found);
// The text of one column's value on a row, as the table prints it; an
// empty text where the solved column has no value.
void formatColumn(char* buf, std::size_t size, const GearSet& g, const Verdict& v, const SweepColumn& c,
                  bool found = true);
// Computes the rows of this part, prints those the filters keep (or the
// best of them), and writes the chart when one is asked for; returns the
// exit status.
int runSweep(const GearSet& base, const SweepTable& t);
