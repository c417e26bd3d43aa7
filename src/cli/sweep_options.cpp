// The options that shape a sweep: its axes, columns, ratio, ranking and
// part. Each reads its argument only; runSweep (run_sweep.hpp) acts on them.
#include "sweep_options.hpp"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "material/materials.hpp"
#include "messages.hpp"
#include "search/solve_design.hpp"

namespace {

bool sameAxisField(const Grid& grid, const Field* f)
{
    for (int i = 0; i < grid.axisCount; ++i)
        if (grid.axes[i].field == f)
            return true;
    return false;
}

// A code takes whole numbers inside its range; the values of a range run
// from one end to the other, so its ends decide.
bool codeTakesAxis(const Field& f, const GridAxis& a)
{
    if (!axisIsWhole(a))
        return false;
    if (a.isList) {
        for (long i = 0; i < a.count; ++i)
            if (!codeInRange(f, a.values[i]))
                return false;
        return true;
    }
    return codeInRange(f, axisValue(a, 0)) && codeInRange(f, axisValue(a, a.count - 1));
}

// The columns that are no field: the verdict of the row, and the miss of
// the ratio.
struct SpecialColumn {
    const char* name;
    ColumnKind kind;
    bool judged;  // needs the checks of the row
};

const SpecialColumn SPECIAL_COLUMNS[] = {
    {"verdict", ColumnKind::Verdict, true},
    {"errors", ColumnKind::Errors, true},
    {"warnings", ColumnKind::Warnings, true},
    {"ratioError", ColumnKind::RatioError, false},
};

// The fields that the checks compute, not the pages; the backlash, which
// the verdict judges, among them.
const char* const JUDGED_FIELDS[] = {"epsaCut", "epsgCut", "san1",  "san2",  "xmin1", "xmin2", "dFf1",
                                     "dFf2",    "dNf1",    "dNf2",  "jtMin", "jtMax", "jnMin", "jnMax"};
// The fields of the test dimensions; DM1 and DM2 hold the ball used once
// the rule has chosen it.
const char* const MEASURED_FIELDS[] = {"kW1",  "kW2",   "Wk1",   "Wk2",   "Wk1e",  "Wk2e",  "Wk1i",
                                       "Wk2i", "MdK1",  "MdK2",  "MdK1e", "MdK2e", "MdK1i", "MdK2i",
                                       "sc1",  "sc2",   "hc1",   "hc2",   "DM1",   "DM2"};

template <int N>
bool named(const char* const (&names)[N], const Field* f)
{
    for (const char* name : names)
        if (findField(name) == f)
            return true;
    return false;
}

bool findColumn(const char* p, std::size_t length, SweepColumn& column, bool& ambiguous)
{
    ambiguous = false;
    for (const SpecialColumn& v : SPECIAL_COLUMNS) {
        if (std::strlen(v.name) == length && std::memcmp(v.name, p, length) == 0) {
            column = SweepColumn{v.kind, nullptr, v.name, v.judged};
            return true;
        }
    }
    const Field* f = findFieldOrAlias(p, length, ambiguous);
    if (!f || f->kind == FieldKind::Internal)
        return false;
    column = SweepColumn{ColumnKind::Field, f, f->name, false};
    column.judged = named(JUDGED_FIELDS, f);
    column.measured = named(MEASURED_FIELDS, f);
    return true;
}

// An unknown column of --columns or --rank, with the name it most likely
// meant.
bool failUnknownColumn(const char* option, const char* arg, const char* p, std::size_t length)
{
    const char* names[sizeof SPECIAL_COLUMNS / sizeof SPECIAL_COLUMNS[0]];
    int count = 0;
    for (const SpecialColumn& v : SPECIAL_COLUMNS)
        names[count++] = v.name;
    const char* guess = nearestName(p, length, names, count);
    const Field* f = guess ? nullptr : nearestField(p, length, true);
    if (f)
        guess = f->name;
    if (guess)
        return fail("%s '%s': unknown name '%.*s' (did you mean %s?)", option, arg, static_cast<int>(length), p, guess);
    return fail("%s '%s': unknown name '%.*s' (see --list)", option, arg, static_cast<int>(length), p);
}

// A whole number from 1 up, digits only; false beyond a long.
bool parseCount(const char* text, std::size_t length, long& value)
{
    if (length == 0 || length > 19)
        return false;
    value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        if (__builtin_mul_overflow(value, 10L, &value) || __builtin_add_overflow(value, text[i] - '0', &value))
            return false;
    }
    return value >= 1;
}

}  // namespace

bool parseSweep(SweepTable& t, const char* arg)
{
    const char* eq = std::strchr(arg, '=');
    if (!eq)
        return fail("--sweep '%s': expected NAME=FROM:TO:STEP or NAME=V1,V2,...", arg);
    MaterialTarget target;
    if (isMaterialName(arg, static_cast<std::size_t>(eq - arg), target))
        return fail("--sweep '%s': a material is a text and is not swept; set it with --set", arg);
    const Field* f = namedInput("--sweep", arg, static_cast<std::size_t>(eq - arg));
    if (!f)
        return false;
    Grid& grid = t.grid;
    if (sameAxisField(grid, f))
        return fail("--sweep '%s': %s is swept twice", arg, f->name);
    if (grid.axisCount == MAX_SWEEPS)
        return fail("--sweep '%s': at most %d sweeps", arg, MAX_SWEEPS);
    // Filled in place: an axis holds two long decimals.
    GridAxis& a = grid.axes[grid.axisCount];
    a.field = f;
    a.text = arg;
    char why[160];
    const bool parsed = parseAxisValues(a, eq + 1, why, sizeof why);
    ++grid.axisCount;  // owns its list now, for freeGrid
    if (!parsed)
        return fail("--sweep '%s': %s", arg, why);
    if (f->code && !codeTakesAxis(*f, a))
        return fail("--sweep '%s': %s takes whole numbers from %d to %d", arg, f->name, f->lower, f->upper);
    return true;
}

bool parseColumns(SweepTable& t, const char* list)
{
    t.columnCount = 0;
    const char* p = list;
    for (;;) {
        const char* end = std::strchr(p, ',');
        const std::size_t length = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        SweepColumn column;
        bool ambiguous = false;
        if (!findColumn(p, length, column, ambiguous)) {
            if (ambiguous)
                return fail("--columns '%s': '%.*s' means more than one field", list, static_cast<int>(length), p);
            return failUnknownColumn("--columns", list, p, length);
        }
        if (t.columnCount == MAX_COLUMNS)
            return fail("--columns '%s': at most %d columns", list, MAX_COLUMNS);
        t.columns[t.columnCount++] = column;
        if (!end)
            return true;
        p = end + 1;
    }
}

bool parseRatio(SweepTable& t, const char* arg)
{
    const char* colon = std::strchr(arg, ':');
    const std::size_t ratioLength = colon ? static_cast<std::size_t>(colon - arg) : std::strlen(arg);
    RatioRule& rule = t.grid.ratio;
    static const char DEFAULT_TOLERANCE[] = "0.03";
    const char* tolerance = colon ? colon + 1 : DEFAULT_TOLERANCE;
    double value = 0;
    if (parseFiniteDecimal(arg, ratioLength, value, rule.ratio) != DecimalText::Ok ||
        parseFiniteDecimal(tolerance, std::strlen(tolerance), value, rule.tolerance) != DecimalText::Ok)
        return fail("--ratio '%s': expected U or U:TOL, two finite numbers", arg);
    if (rule.ratio.length == 0)
        return fail("--ratio '%s': the ratio must not be zero", arg);
    if (rule.tolerance.negative)
        return fail("--ratio '%s': the tolerance must not be negative", arg);
    t.grid.ratioBound = true;
    return true;
}

bool parseRank(SweepTable& t, const char* arg)
{
    const char* colon = std::strchr(arg, ':');
    const std::size_t length = colon ? static_cast<std::size_t>(colon - arg) : std::strlen(arg);
    if (colon && std::strcmp(colon + 1, "desc") != 0 && std::strcmp(colon + 1, "asc") != 0)
        return fail("--rank '%s': expected COLUMN, COLUMN:asc or COLUMN:desc", arg);
    bool ambiguous = false;
    if (!findColumn(arg, length, t.rankColumn, ambiguous)) {
        if (ambiguous)
            return fail("--rank '%s': '%.*s' means more than one field", arg, static_cast<int>(length), arg);
        return failUnknownColumn("--rank", arg, arg, length);
    }
    t.ranked = true;
    t.descending = colon && std::strcmp(colon + 1, "desc") == 0;
    return true;
}

bool parseTop(SweepTable& t, const char* arg)
{
    if (!parseCount(arg, std::strlen(arg), t.top))
        return fail("--top '%s': expected a whole number of rows, at least 1", arg);
    return true;
}

bool parseShard(SweepTable& t, const char* arg)
{
    const char* slash = std::strchr(arg, '/');
    if (!slash || !parseCount(arg, static_cast<std::size_t>(slash - arg), t.shardK) ||
        !parseCount(slash + 1, std::strlen(slash + 1), t.shardN) || t.shardK > t.shardN)
        return fail("--shard '%s': expected K/N, whole numbers with 1 <= K <= N", arg);
    t.shardArg = arg;
    return true;
}

bool completeSweepTable(SweepTable& t, bool columnsGiven, const char* defaults)
{
    if (!columnsGiven && !parseColumns(t, defaults ? defaults : "SF1,SF2,SH1,SH2"))
        return false;
    // A value of the grid is printed as its shortest exact text wherever
    // it stands, so that a column shows it as the swept column does; the
    // solved field shows the value found, or nothing.
    const Field* z2 = findField("z2");
    const Field* solved = t.solve ? t.solve->field : nullptr;
    bool solvedShown = false;
    auto complete = [&](SweepColumn& c) {
        c.exact = c.field && (sameAxisField(t.grid, c.field) || (t.grid.ratioBound && c.field == z2));
        if (c.field && c.field == solved) {
            c.kind = ColumnKind::Solved;
            c.judged = true;
        }
        if (c.kind == ColumnKind::RatioError) {
            if (!t.grid.ratioBound)
                return fail("ratioError: the column is the miss of the ratio and needs --ratio");
            c.ratio = nearestDouble(t.grid.ratio.ratio);
        }
        return true;
    };
    for (int c = 0; c < t.columnCount; ++c) {
        if (!complete(t.columns[c]))
            return false;
        solvedShown = solvedShown || t.columns[c].kind == ColumnKind::Solved;
        t.measured = t.measured || t.columns[c].measured;
    }
    if (solved && !solvedShown) {
        if (t.columnCount == MAX_COLUMNS)
            return fail("--columns: %s is solved and a column too, and there are %d columns already", solved->name,
                        MAX_COLUMNS);
        std::memmove(t.columns + 1, t.columns, sizeof t.columns[0] * static_cast<std::size_t>(t.columnCount));
        t.columns[0] = SweepColumn{ColumnKind::Solved, solved, solved->name, true};
        ++t.columnCount;
    }
    if (!t.ranked)
        return true;
    SweepColumn& rank = t.rankColumn;
    if (!complete(rank))
        return false;
    t.measured = t.measured || rank.measured;
    for (int c = 0; c < t.columnCount; ++c)
        if (t.columns[c].kind == rank.kind && t.columns[c].field == rank.field)
            return true;
    if (!t.columnsOnly && rank.field && sameAxisField(t.grid, rank.field))
        return true;
    if (t.columnCount == MAX_COLUMNS)
        return fail("--rank: %s is a column too, and there are %d columns already", rank.name, MAX_COLUMNS);
    t.columns[t.columnCount++] = rank;
    return true;
}

bool checkSweepRows(const SweepTable& t)
{
    long rows = 0;
    double approximate = 0;
    if (!countGridRows(t.grid, rows, approximate)) {
        if (std::isfinite(approximate))
            return fail("--sweep: %.3g rows in all, more than a grid can count (%ld)", approximate, LONG_MAX);
        return fail("--sweep: beyond 1e308 rows in all, more than a grid can count (%ld)", LONG_MAX);
    }
    const long needed = largestPart(rows, MAX_SWEEP_ROWS);
    if (t.shardN == 1 && rows > MAX_SWEEP_ROWS)
        return fail("--sweep: %ld rows in all, more than %ld; split them with --shard K/N, N at least %ld", rows,
                    MAX_SWEEP_ROWS, needed);
    if (largestPart(rows, t.shardN) > MAX_SWEEP_ROWS)
        return fail("--shard '%s': up to %ld rows a part, more than %ld; with %ld rows in all N must be at least %ld",
                    t.shardArg, largestPart(rows, t.shardN), MAX_SWEEP_ROWS, rows, needed);
    return true;
}
