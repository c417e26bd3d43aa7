#include "sweep.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/messages.hpp"
#include "cli/options.hpp"
#include "cli/progress.hpp"
#include "files/standard_output.hpp"
#include "grid/ranking.hpp"
#include "record/number_text.hpp"
#include "report/sweep_plot.hpp"
#include "search/solve_design.hpp"
#include "verdict/verdict.hpp"
#include "workshop/workshop.hpp"

namespace {

constexpr int CELL_SIZE = 32;  // enough for every number (formatShortest, %g, %d)

void printCells(const SweepTable& t, const char* const* cells, int count)
{
    for (int c = 0; c < count; ++c) {
        if (t.csv)
            std::printf(c ? ",%s" : "%s", cells[c]);
        else
            std::printf(c ? " %12s" : "%12s", cells[c]);
    }
    std::printf("\n");
}

// A value of the grid (a swept field, z2 at a ratio) as its shortest exact
// text, so that rows stay distinct and read back to the values computed;
// any other field as the pages print it.
void formatField(char* buf, std::size_t size, const GearSet& g, const Field& f, bool exact)
{
    if (f.code)
        std::snprintf(buf, size, "%d", g.*f.code);
    else if (exact)
        formatShortest(g.*f.real, buf, size);
    else
        std::snprintf(buf, size, "%g", g.*f.real);
}

// The swept fields that have a leading column of their own.
int leadingColumns(const SweepTable& t)
{
    return t.columnsOnly ? 0 : t.grid.axisCount;
}

// The text of each swept field, kept while its value stays: most axes
// change their value once in many rows.
struct AxisTexts {
    double value[MAX_SWEEPS];
    bool known[MAX_SWEEPS] = {};
    char text[MAX_SWEEPS][CELL_SIZE];
};

// A computed row: each swept field, then the columns.
void printRow(const SweepTable& t, const GearSet& g, const Verdict& v, bool found, AxisTexts& axes)
{
    const int leading = leadingColumns(t);
    const int cellCount = leading + t.columnCount;
    const char* cells[MAX_SWEEPS + MAX_COLUMNS];
    char text[MAX_SWEEPS + MAX_COLUMNS][CELL_SIZE];
    for (int a = 0; a < leading; ++a) {
        const double value = fieldValue(g, *t.grid.axes[a].field);
        if (!axes.known[a] || std::memcmp(&value, &axes.value[a], sizeof value) != 0) {
            formatField(axes.text[a], sizeof axes.text[a], g, *t.grid.axes[a].field, true);
            axes.value[a] = value;
            axes.known[a] = true;
        }
        cells[a] = axes.text[a];
    }
    for (int c = 0; c < t.columnCount; ++c) {
        const int cell = leading + c;
        formatColumn(text[cell], sizeof text[cell], g, v, t.columns[c], found);
        if (!text[cell][0] && !t.csv)
            std::snprintf(text[cell], sizeof text[cell], "-");  // a cell a person sees as empty
        cells[cell] = text[cell];
    }
    printCells(t, cells, cellCount);
}

// The values of the axes from `first` on, at their indices.
void valuesAt(const Grid& grid, const long* index, int first, double* values)
{
    for (int a = first; a < grid.axisCount; ++a)
        values[a] = axisValue(grid.axes[a], index[a]);
}

bool judgedTable(const SweepTable& t)
{
    // A chart shades invalid and hatches warned designs: it needs the checks.
    bool judged = t.plotPath != nullptr || (t.ranked && t.rankColumn.judged) || t.solve;
    for (int c = 0; c < t.columnCount; ++c)
        judged = judged || t.columns[c].judged;
    return judged;
}

// A row's design, computed, or solved for the field of --smallest or
// --largest (then `found` tells whether a value is sound); whether the
// filter keeps it.
bool solveOrComputeRow(const SweepTable& t, GearSet& g, bool judged, Verdict& verdict, bool& found)
{
    found = true;
    if (!t.solve) {
        const bool kept = computeRow(t.grid, g, judged, verdict);
        if (t.measured)
            computeTestDimensions(g);
        return kept;
    }
    const GearSet row = g;
    // z2 follows a solved z1 at the ratio; any other value leaves the
    // row's z2 as it is.
    const RatioRule* ratio = t.grid.ratioBound && t.solve->field == findField("z1") ? &t.grid.ratio : nullptr;
    SolvedValue solved;
    solveDesign(row, *t.solve, ratio, g, verdict, solved);
    found = solved.outcome.found;
    if (t.measured)
        computeTestDimensions(g);
    return keptByFilter(t.grid.filter, verdict);
}

// The kept rows of a ranking, best first, computed once more to be
// printed: N rows cost N designs, not the memory of N printed rows.
void printRanking(const SweepTable& t, const GearSet& base, const Ranking& ranking, bool judged, Verdict& verdict)
{
    long index[MAX_SWEEPS];
    double values[MAX_SWEEPS];
    AxisTexts texts;
    for (long k = 0; k < ranking.size && !standardOutputFailed(); ++k) {
        indicesOfRow(t.grid, ranking.rows[k].row, index);
        valuesAt(t.grid, index, 0, values);
        GearSet g;
        bool found = true;
        designOfRow(t.grid, base, values, g);
        solveOrComputeRow(t, g, judged, verdict, found);
        printRow(t, g, verdict, found, texts);
    }
}

}  // namespace

void formatColumn(char* buf, std::size_t size, const GearSet& g, const Verdict& v, const SweepColumn& c, bool found)
{
    switch (c.kind) {
    case ColumnKind::Field: formatField(buf, size, g, *c.field, c.exact); break;
    case ColumnKind::Verdict: std::snprintf(buf, size, "%d", exitStatusOf(v.outcome)); break;
    case ColumnKind::Errors: std::snprintf(buf, size, "%d", v.errors); break;
    case ColumnKind::Warnings: std::snprintf(buf, size, "%d", v.warnings); break;
    case ColumnKind::Solved:
        // The value found, in its shortest exact form: read back, it is
        // the value judged sound.
        if (found)
            formatField(buf, size, g, *c.field, true);
        else
            buf[0] = '\0';
        break;
    case ColumnKind::RatioError: std::snprintf(buf, size, "%g", columnValue(c, g, v)); break;
    }
}

double columnValue(const SweepColumn& c, const GearSet& g, const Verdict& v, bool found)
{
    switch (c.kind) {
    case ColumnKind::Field: return fieldValue(g, *c.field);
    case ColumnKind::Verdict: return exitStatusOf(v.outcome);
    case ColumnKind::Errors: return v.errors;
    case ColumnKind::Warnings: return v.warnings;
    case ColumnKind::Solved: return found ? fieldValue(g, *c.field) : NAN;
    case ColumnKind::RatioError: return (g.z2 / g.z1 - c.ratio) / std::fabs(c.ratio);
    }
    return 0;
}

double rankKey(const SweepTable& t, const GearSet& g, const Verdict& v, bool found)
{
    const SweepColumn& c = t.rankColumn;
    // A count, a code, a value of the grid or a value solved reads back as
    // it is.
    if ((c.kind != ColumnKind::Field && c.kind != ColumnKind::RatioError) || (c.field && c.field->code) || c.exact)
        return columnValue(c, g, v, found);
    char text[CELL_SIZE];
    formatColumn(text, sizeof text, g, v, c, found);
    return std::strtod(text, nullptr);
}

// The names, and in the text form for people a second line with the units.
void printTableHeader(const SweepTable& t)
{
    const int leading = leadingColumns(t);
    const int cellCount = leading + t.columnCount;
    const char* cells[MAX_SWEEPS + MAX_COLUMNS] = {};
    char text[MAX_SWEEPS + MAX_COLUMNS][CELL_SIZE];
    for (int a = 0; a < leading; ++a)
        cells[a] = t.grid.axes[a].field->name;
    for (int c = 0; c < t.columnCount; ++c)
        cells[leading + c] = t.columns[c].name;
    printCells(t, cells, cellCount);
    if (t.csv)
        return;
    for (int c = 0; c < cellCount; ++c) {
        const Field* f = c < leading ? t.grid.axes[c].field : t.columns[c - leading].field;
        std::snprintf(text[c], sizeof text[c], "[%s]", f && f->unit[0] ? f->unit : "-");
        cells[c] = text[c];
    }
    printCells(t, cells, cellCount);
}

void printTableRow(const SweepTable& t, const GearSet& g, const Verdict& v, bool found)
{
    AxisTexts texts;
    printRow(t, g, v, found, texts);
}

// Each row runs the quiet chain and the step of the required life on a
// fresh copy of the data set, so a row is what a single report at that
// point gives.
int runSweep(const GearSet& base, const SweepTable& t)
{
    long rows = 0;
    double approximate = 0;
    countGridRows(t.grid, rows, approximate);  // within a long: checkSweepRows
    const GridPart part = gridPart(rows, t.shardK, t.shardN);
    const bool judged = judgedTable(t);
    Ranking ranking;
    const long partRows = part.end - part.first;
    if (t.ranked && !startRanking(ranking, t.top < partRows ? t.top : partRows, t.descending)) {
        fail("--top %ld: cannot keep the rows: %s", t.top, std::strerror(ENOMEM));
        return EXIT_BAD_ARGUMENTS;
    }
    // The header belongs to the first part, so that the parts in order
    // are the whole table.
    if (t.shardK == 1)
        printTableHeader(t);
    if (t.plotPath)
        startSweepPlot(t);

    Verdict verdict{};
    AxisTexts texts;
    long index[MAX_SWEEPS] = {};
    double values[MAX_SWEEPS];
    indicesOfRow(t.grid, part.first, index);
    valuesAt(t.grid, index, 0, values);
    Progress progress;
    progressStart(progress, partRows);
    // A failed write ends the sweep at once: no row is computed for nobody.
    for (long row = part.first; row < part.end && !standardOutputFailed(); ++row) {
        progressUpdate(progress, row - part.first);
        GearSet g;
        bool found = true;
        const bool kept = designOfRow(t.grid, base, values, g) && solveOrComputeRow(t, g, judged, verdict, found);
        if (t.plotPath)
            collectSweepPlotRow(t, index, g, verdict, kept, found);
        if (kept && t.ranked)
            offerRow(ranking, rankKey(t, g, verdict, found), row);
        else if (kept)
            printRow(t, g, verdict, found, texts);
        const int changed = nextIndices(t.grid, index);
        if (changed >= 0)
            valuesAt(t.grid, index, changed, values);
    }
    progressEnd(progress);
    if (t.ranked) {
        finishRanking(ranking);
        printRanking(t, base, ranking, judged, verdict);
        freeRanking(ranking);
    }
    // A table that did not reach its reader gets no chart.
    if (t.plotPath && !standardOutputFailed())
        return writeSweepPlot(t, base, t.plotPath);
    return 0;
}
