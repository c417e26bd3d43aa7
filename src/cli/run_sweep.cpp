#include "run_sweep.hpp"

#include <cstdio>

#include "files/standard_output.hpp"
#include "progress.hpp"
#include "report/sweep_plot.hpp"
#include "report/sweep_table.hpp"
#include "sweep/sweep.hpp"

namespace {

struct SweepRun {
    const SweepTable* table;
    AxisTexts axes;
    Progress progress;
};

void startRows(void* context, long rows)
{
    SweepRun& run = *static_cast<SweepRun*>(context);
    // The header belongs to the first part, so that the parts in order
    // are the whole table.
    if (run.table->shardK == 1)
        printTableHeader(stdout, *run.table);
    if (run.table->plotPath)
        startSweepPlot(*run.table);
    progressStart(run.progress, rows);
}

void chartRow(void* context, const long* index, const GearSet& g, const Verdict& v, bool kept, bool found)
{
    const SweepRun& run = *static_cast<const SweepRun*>(context);
    collectSweepPlotRow(*run.table, index, g, v, kept, found);
}

void printRow(void* context, const GearSet& g, const Verdict& v, bool found)
{
    SweepRun& run = *static_cast<SweepRun*>(context);
    printTableRow(stdout, *run.table, g, v, found, run.axes);
}

void showProgress(void* context, long done)
{
    progressUpdate(static_cast<SweepRun*>(context)->progress, done);
}

void endRows(void* context)
{
    progressEnd(static_cast<SweepRun*>(context)->progress);
}

}  // namespace

int runSweep(const GearSet& base, const SweepTable& t)
{
    SweepRun run{&t, {}, {}};
    SweepRows rows;
    rows.context = &run;
    rows.start = startRows;
    rows.computed = t.plotPath ? chartRow : nullptr;
    rows.shown = printRow;
    rows.progress = showProgress;
    rows.end = endRows;
    const int status = runSweepRows(base, t, rows);
    // A table that did not reach its reader gets no chart.
    if (status == 0 && t.plotPath && !standardOutputFailed())
        return writeSweepPlot(t, base, t.plotPath);
    return status;
}
