// Grids from the command line: values as written and lists, the wheel at a
// ratio, the filters of sound rows, ranks, and grids split into parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "run_program.hpp"

namespace {

using Args = std::vector<std::string>;



// The CSV of a run that must succeed, without its header.
std::vector<std::string> rowsOf(const Args& args)
{
    RunResult r = runProgram("", with(args, {"--csv"}));
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> rows = linesOf(r.out);
    if (!rows.empty())
        rows.erase(rows.begin());
    return rows;
}

std::vector<std::string> column(const std::vector<std::string>& rows, size_t c)
{
    std::vector<std::string> cells;
    for (const std::string& row : rows)
        cells.push_back(cellsOf(row).at(c));
    return cells;
}

// ---- values as written ----

TEST(GridValues, DecimalAsWrittenListsAndLargeValuesDistinct)
{
    struct Case {
        std::string sweep;
        std::vector<std::string> values;  // as printed
    };
    const Case cases[] = {
        {"x1=-0.6:1.4:0.2", {"-0.6", "-0.4", "-0.2", "0", "0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4"}},
        {"b=1000000:1000005:1", {"1e+06", "1000001", "1000002", "1000003", "1000004", "1000005"}},
        {"n1=1e15:1.000000000000005e15:1", {"1e+15", "1000000000000001", "1000000000000002", "1000000000000003",
                                             "1000000000000004", "1000000000000005"}},
        // a step as fine as doubles resolve there: every value its own double
        {"n1=1e15:1.0000000000000005e15:0.125",
         {"1e+15", "1000000000000000.1", "1000000000000000.2", "1000000000000000.4", "1000000000000000.5"}},
        {"mn=2,2.5,3,4,1.25", {"2", "2.5", "3", "4", "1.25"}},
        {"x1=0.1,0.30000000000000004,0.3", {"0.1", "0.30000000000000004", "0.3"}},
        {"Q=5,9,7", {"5", "9", "7"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> rows = rowsOf({"--sweep", c.sweep, "--columns", "SF1"});
        EXPECT_EQ(column(rows, 0), c.values) << c.sweep;
    }
    // a value as written is the design a --set of that text computes
    const std::vector<std::string> rows = rowsOf({"--sweep", "x1=-0.6:1.4:0.2", "--columns", "SF1,SH1"});
    ASSERT_EQ(rows.size(), 11u);
    for (size_t i : {size_t{3}, size_t{7}}) {
        const std::string x1 = cellsOf(rows[i])[0];
        EXPECT_EQ(rowsOf({"--sweep", "x1=" + x1, "--columns", "SF1,SH1"}), std::vector<std::string>{rows[i]}) << x1;
    }
}

// ---- the wheel at a ratio ----

TEST(GridRatio, WheelFollowsThePinionInDecimal)
{
    // 1.14 * 25 = 28.5 gives 29; in binary floating point it would be 28
    const std::vector<std::string> rows = rowsOf({"--sweep", "z1=25", "--ratio", "1.14", "--columns", "z2,u,SH1"});
    const std::vector<std::string> single = rowsOf({"--set", "z2=29", "--sweep", "z1=25", "--columns", "z2,u,SH1"});
    EXPECT_EQ(rows, single);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cellsOf(rows[0])[1], "29");
    // no column of its own: z2 only where --columns names it
    EXPECT_EQ(rowsOf({"--sweep", "z1=25", "--ratio", "1.14", "--columns", "SH1"}),
              std::vector<std::string>{"25," + cellsOf(single.at(0))[3]});
}

// --ratio U[:TOL] as the option reads it; the rule itself at both sides of
// the tolerance is a unit test of the grid.
TEST(GridRatio, ToleranceAsGiven)
{
    // z1 = 5 at 2.5 is 12.5, so z2 = 13 misses by 0.5 / 12.5 = 0.04 exactly;
    // z1 = 4 and 6 meet the ratio exactly
    struct Case {
        const char* ratio;
        std::vector<std::string> z1;  // the rows kept
    };
    const Case cases[] = {
        {"2.5:0.04", {"4", "5", "6"}},
        {"-2.5:0.0399", {"4", "6"}},
        {"2.5", {"4", "6"}},  // the default 0.03
        // 5 * 4e307 and 6 * 4e307 lie beyond the largest double: no wheel
        {"4e307", {"4"}},
        {"-4e307:1e308", {"4"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(rowsOf({"--sweep", "z1=4:6:1", "--ratio", c.ratio, "--columns", "z2"}), 0), c.z1) << c.ratio;
}

// A negative ratio is an internal wheel; each row is the internal pair a
// single run with that z2 computes.
TEST(GridRatio, InternalWheel)
{
    const std::vector<std::string> rows =
        rowsOf({"--sweep", "z1=17:19:1", "--ratio", "-4.76", "--columns", "z2,SF1,SH1,volume,verdict"});
    ASSERT_EQ(rows.size(), 3u);
    const char* wheels[] = {"-81", "-86", "-90"};  // -80.92, -85.68, -90.44
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string> cells = cellsOf(rows[i]);
        EXPECT_EQ(cells[1], wheels[i]);
        EXPECT_EQ(rowsOf({"--set", std::string("z2=") + wheels[i], "--sweep", "z1=" + cells[0], "--columns",
                          "z2,SF1,SH1,volume,verdict"}),
                  std::vector<std::string>{rows[i]});
    }
}

// ---- filters and ranks ----

const Args MIXED = {"--set", "x1=0", "--set", "x2=0", "--set", "SHmin=0.4", "--sweep", "z1=9:17:2", "--sweep", "b=20:60:20"};

TEST(GridFilters, SoundAndClean)
{
    const std::vector<std::string> all = rowsOf(with(MIXED, {"--columns", "SF1,verdict,warnings"}));
    ASSERT_EQ(all.size(), 15u);
    std::vector<std::string> sound, clean;
    for (const std::string& row : all) {
        const std::vector<std::string> cells = cellsOf(row);
        if (cells[3] == "0")
            sound.push_back(row);
        if (cells[3] == "0" && cells[4] == "0")
            clean.push_back(row);
    }
    ASSERT_FALSE(clean.empty());
    ASSERT_LT(clean.size(), sound.size()) << "sound rows with warnings among them";
    ASSERT_LT(sound.size(), all.size());
    EXPECT_EQ(rowsOf(with(MIXED, {"--columns", "SF1,verdict,warnings", "--sound"})), sound);
    EXPECT_EQ(rowsOf(with(MIXED, {"--columns", "SF1,verdict,warnings", "--clean"})), clean);
    EXPECT_EQ(rowsOf(with(MIXED, {"--columns", "SF1,verdict,warnings", "--sound", "--clean"})), clean);
    // the filter needs no verdict column
    EXPECT_EQ(rowsOf(with(MIXED, {"--columns", "SF1", "--sound"})).size(), sound.size());
}

// The ranked rows are the rows of the whole table, ordered by the column as
// printed, the earlier row first among equal values.
std::vector<std::string> sortedRows(std::vector<std::string> rows, size_t c, bool descending, size_t top)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const std::string& a, const std::string& b) {
        const double x = std::strtod(cellsOf(a)[c].c_str(), nullptr), y = std::strtod(cellsOf(b)[c].c_str(), nullptr);
        return descending ? x > y : x < y;
    });
    rows.resize(std::min(rows.size(), top));
    return rows;
}

TEST(GridRank, BestRowsByOneColumnTiesInGridOrder)
{
    const Args table = with(MIXED, {"--columns", "SF1,SH1,verdict"});
    const std::vector<std::string> all = rowsOf(table);
    EXPECT_EQ(rowsOf(with(table, {"--rank", "SH1:desc", "--top", "4"})), sortedRows(all, 3, true, 4));
    EXPECT_EQ(rowsOf(with(table, {"--rank", "SF1:asc", "--top", "3"})), sortedRows(all, 2, false, 3));
    EXPECT_EQ(rowsOf(with(table, {"--rank", "SF1"})), sortedRows(all, 2, false, 10)) << "ten by default";
    // --top larger than the rows: all of them, ranked
    EXPECT_EQ(rowsOf(with(table, {"--rank", "SF1:desc", "--top", "1000"})), sortedRows(all, 2, true, 1000));
    // ties: the verdict has two values; each keeps the rows in grid order
    EXPECT_EQ(rowsOf(with(table, {"--rank", "verdict", "--top", "100"})), sortedRows(all, 4, false, 100));
    EXPECT_EQ(rowsOf(with(table, {"--rank", "z1:desc", "--top", "4"})),
              (std::vector<std::string>{all[12], all[13], all[14], all[9]}));
    // filtered, then ranked
    const std::vector<std::string> sound = rowsOf(with(table, {"--sound"}));
    EXPECT_EQ(rowsOf(with(table, {"--sound", "--rank", "SH1:desc", "--top", "2"})), sortedRows(sound, 3, true, 2));
}

TEST(GridRank, ARankColumnNotShownIsAddedLast)
{
    RunResult r = runProgram("", {"--sweep", "b=20:40:10", "--columns", "SF1", "--rank", "volume:desc", "--csv"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<std::string> rows = linesOf(r.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "b,SF1,volume");
    EXPECT_EQ(column({rows[1], rows[2], rows[3]}, 0), (std::vector<std::string>{"40", "30", "20"}));
    // a swept field is shown already
    EXPECT_EQ(linesOf(runProgram("", {"--sweep", "b=20:40:10", "--columns", "SF1", "--rank", "b", "--csv"}).out)[0],
              "b,SF1");
}

// ---- parts ----

// The output of a run that must succeed.
std::string outputOf(const Args& args)
{
    RunResult r = runProgram("", args);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
}

TEST(GridShard, PartsInOrderAreTheWhole)
{
    const Args grids[] = {
        {"--sweep", "b=20:60:5", "--sweep", "Q=6:8:1"},
        with(MIXED, {"--columns", "SF1,verdict", "--sound"}),
        {"--sweep", "z1=15:30:1", "--ratio", "3.1:0.01", "--columns", "z2,SH1"},
    };
    for (const Args& grid : grids) {
        for (const Args& form : {Args{}, Args{"--csv"}}) {
            const std::string whole = outputOf(with(grid, form));
            EXPECT_EQ(outputOf(with(grid, with(form, {"--shard", "1/1"}))), whole);
            std::string parts;
            for (const char* k : {"1/3", "2/3", "3/3"})
                parts += outputOf(with(grid, with(form, {"--shard", k})));
            EXPECT_EQ(parts, whole);
        }
    }
    // more parts than rows: the first has the header, some none
    EXPECT_EQ(outputOf({"--sweep", "b=20,30", "--shard", "1/4", "--csv", "--columns", "SF1"}), "b,SF1\n");
    EXPECT_EQ(outputOf({"--sweep", "b=20,30", "--shard", "3/4", "--csv", "--columns", "SF1"}), "");
}

// A sort(1) of the ranked parts, as the manual shows, gives the rank of the
// whole grid.
TEST(GridShard, RankedPartsMergeIntoTheWholeRanking)
{
    const Args table = with(MIXED, {"--columns", "SF1,SH1", "--rank", "SH1:desc", "--top", "5", "--csv"});
    std::string parts;
    for (const char* k : {"1/3", "2/3", "3/3"})
        parts += outputOf(with(table, {"--shard", k}));
    ScratchFolder dir;
    {
        FILE* f = std::fopen((dir / "parts.csv").c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(parts.c_str(), f);
        std::fclose(f);
    }
    const std::string merge = "cd '" + dir.path() +
                              "' && { head -n 1 parts.csv; tail -n +2 parts.csv | sort -t, -s -k4,4gr | head -n 5; }"
                              " > top.csv";
    ASSERT_EQ(std::system(merge.c_str()), 0);
    EXPECT_EQ(readFile(dir / "top.csv"), outputOf(table));
}

// A grid of 10^9 rows is refused whole and runs as one of 100 or more parts.
TEST(GridShard, BillionRowsRunAsAPart)
{
    const Args grid = {"--sweep", "b=1:1000:1", "--sweep", "z1=17:1016:1", "--sweep", "x1=0:0.999:0.001",
                       "--columns", "SF1"};
    RunResult whole = runProgram("", grid);
    EXPECT_EQ(whole.exitStatus, 2);
    EXPECT_EQ(whole.out, "");
    EXPECT_EQ(whole.err,
              "torvik: --sweep: 1000000000 rows in all, more than 10000000; split them with --shard K/N, N at least "
              "100\n");
    RunResult tooFew = runProgram("", with(grid, {"--shard", "1/99"}));
    EXPECT_EQ(tooFew.exitStatus, 2);
    EXPECT_EQ(tooFew.err, "torvik: --shard '1/99': up to 10101011 rows a part, more than 10000000; with 1000000000 "
                          "rows in all N must be at least 100\n");
    // part 123456 of 10^8 holds the rows 1234550 to 1234559: b = 2, z1 = 251
    // (a part after the first has no header)
    const std::vector<std::string> rows = linesOf(outputOf(with(grid, {"--shard", "123456/100000000", "--csv"})));
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string x1 = "0.55" + (i ? std::to_string(i) : std::string());
        const std::vector<std::string> single = rowsOf({"--sweep", "b=2", "--sweep", "z1=251", "--sweep", "x1=" + x1,
                                                        "--columns", "SF1"});
        EXPECT_EQ(std::vector<std::string>{rows[i]}, single) << i;
    }
    // the last part, ranked: its own best rows
    const Args last = with(grid, {"--shard", "100000000/100000000", "--csv"});
    EXPECT_EQ(linesOf(outputOf(with(last, {"--rank", "SF1:desc", "--top", "2"}))),
              sortedRows(linesOf(outputOf(last)), 3, true, 2));
}

}  // namespace
