// --sweep: the results of many designs in one table. Several sweeps form a
// grid of every combination of their values (grid/grid.hpp computes the
// rows); here the table's columns, the row loop with its ranking and the
// per-row searches, and the values of a row that the table and the chart
// show (report/ prints them).
#pragma once

#include <cstddef>

#include "grid/grid.hpp"
#include "record/fields.hpp"

struct Verdict;
struct SolveRequest;

inline constexpr long MAX_SWEEP_ROWS = 10000000;  // the rows one process computes
inline constexpr int MAX_SWEEPS = MAX_GRID_AXES;
inline constexpr int MAX_COLUMNS = 64;
inline constexpr int SWEEP_CELL_SIZE = 32;  // the text of a cell: enough for every number (formatShortest, %g, %d)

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

// The value of a column on a computed row; the solved column is NaN where
// no value was `found`.
double columnValue(const SweepColumn& c, const GearSet& g, const Verdict& v, bool found = true);
// The value --rank orders by: the rank column as the table prints it, so
// that rows that show the same value tie.
double rankKey(const SweepTable& t, const GearSet& g, const Verdict& v, bool found = true);
// The text of one column's value on a row, as the table prints it; an
// empty text where the solved column has no value.
void formatColumn(char* buf, std::size_t size, const GearSet& g, const Verdict& v, const SweepColumn& c,
                  bool found = true);
// A kept design judged once more, into g, as its row shows it: the verdict
// of the columns, and the workshop's dimensions where a column needs them.
void judgeKept(const SweepTable& t, const GearSet& kept, GearSet& g, Verdict& v);
// A field's value as a cell shows it: a code as its whole number, a value
// of the grid (`exact`) as its shortest exact text, any other as the pages
// print it.
void formatField(char* buf, std::size_t size, const GearSet& g, const Field& f, bool exact);

// What the row loop hands on, each where given.
struct SweepRows {
    void* context = nullptr;
    // Once, before the first row, with the rows of this part.
    void (*start)(void* context, long rows) = nullptr;
    // Every row of the part in order: the index of each axis, the design and
    // its verdict, whether the ratio and the filter keep it, and whether a
    // value was found where one is solved.
    void (*computed)(void* context, const long* index, const GearSet& g, const Verdict& v, bool kept,
                     bool found) = nullptr;
    // Each row the table shows, in its order: the kept rows, or the best N
    // of them, best first.
    void (*shown)(void* context, const GearSet& g, const Verdict& v, bool found) = nullptr;
    // After each row, with the rows done; and once after the last.
    void (*progress)(void* context, long done) = nullptr;
    void (*end)(void* context) = nullptr;
};
// Computes the rows of this part and hands them on; stops at once where a
// write to standard output failed. Returns 0, or 2 after a message when
// the rows of --top cannot be kept.
int runSweepRows(const GearSet& base, const SweepTable& t, const SweepRows& rows);
