// The rules of which options combine, and of what a request may not ask
// for beside another.
#include "option_rules.hpp"

#include <cstdio>

#include "files/atomic_file.hpp"
#include "messages.hpp"
#include "strength/strength.hpp"

namespace {

// Options that need another one, or exclude another one, in every mode.
struct OptionPair {
    int option;
    int other;
    bool needs;         // else excludes
    unsigned exceptIn;  // the modes where the rule does not hold
};

const OptionPair OPTION_PAIRS[] = {
    {OPT_DRAW_ALL, OPT_DRAW, true, 0},
    {OPT_TOP, OPT_RANK, true, SIZE},    // --size ranks by volume where --rank is not given
    {OPT_RANK, OPT_PLOT, false, 0},     // a chart draws the whole grid, not the best rows
    {OPT_SHARD, OPT_PLOT, false, 0},    // a chart needs every row in one process
    {OPT_SMALLEST, OPT_LARGEST, false, 0},  // one input is solved at a time
};

}  // namespace

// The mode that the arguments chose, and the option that chose it. --draw
// without a mode is a mode of its own.
bool chooseMode(const Request& r, unsigned& mode, const char*& modeOption)
{
    mode = DIALOGUE;
    modeOption = nullptr;
    // With --size, --sweep replaces a value of its grid and chooses no mode.
    const bool sizing = given(r, OPT_SIZE);
    for (int k = 0; k < r.orderCount; ++k) {
        const OptionRule& s = OPTION_RULES[r.order[k]];
        if (!s.mode || (sizing && s.id == OPT_SWEEP))
            continue;
        if (modeOption)
            return fail("--%s and --%s exclude each other", modeOption, s.name);
        mode = s.mode;
        modeOption = s.name;
    }
    if (!modeOption && outputPath(r, OPT_DRAW)) {
        mode = DRAW;
        modeOption = "draw";
    }
    return true;
}

bool checkCombinations(const Request& r, unsigned mode, const char* modeOption)
{
    for (const OptionPair& p : OPTION_PAIRS) {
        if (!given(r, p.option) || given(r, p.other) == p.needs || (p.exceptIn & mode))
            continue;
        if (p.needs)
            return fail("--%s goes with --%s", nameOf(p.option), nameOf(p.other));
        return fail("--%s cannot be used with --%s", nameOf(p.option), nameOf(p.other));
    }
    if (given(r, OPT_ROUND) && !given(r, OPT_SMALLEST) && !given(r, OPT_LARGEST) && mode != SIZE)
        return fail("--round goes with --smallest or --largest");
    for (int k = 0; k < r.orderCount; ++k) {
        const OptionRule& s = OPTION_RULES[r.order[k]];
        if (s.mode || (s.goesWith & mode) || (mode == DRAW && s.id == OPT_DRAW))
            continue;
        if (modeOption)
            return fail("--%s cannot be used with --%s", s.name, modeOption);
        return fail("--%s goes with %s", s.name, s.needs);
    }
    return true;
}

// The life factors follow the material types, so a required life needs
// the materials of both gears, whether set or swept.
bool refuseLifeWithoutMaterials(const Request& r, const GearSet& g)
{
    bool life = requiredLifeGiven(g) || r.search.request.field == findField("Lh");
    for (int a = 0; a < r.sweep.grid.axisCount; ++a)
        life = life || r.sweep.grid.axes[a].field == findField("Lh");
    if (!life || (g.material1.type != MATERIAL_NONE && g.material2.type != MATERIAL_NONE))
        return true;
    return fail("Lh (required life) needs the materials of both gears for its life factors: "
                "set material1 and material2, or material for both (see --materials)");
}

// One path, one output: no two outputs on one file, and none on a file that
// --load reads, except that --save may rewrite what --load read. Checked
// before anything is read or written.
bool checkOnePathEach(const Request& r)
{
    for (int i = 0; i < r.outputCount; ++i) {
        const OutputFile& out = r.outputs[i];
        for (int j = i + 1; j < r.outputCount; ++j)
            if (sameFile(out.path, r.outputs[j].path))
                return fail("--%s '%s' and --%s '%s' name the same file", nameOf(out.id), out.path,
                            nameOf(r.outputs[j].id), r.outputs[j].path);
        if (out.id == OPT_SAVE)
            continue;
        for (int k = 0; k < r.dataCount; ++k)
            if (r.data[k].id == OPT_LOAD && sameFile(out.path, r.data[k].arg))
                return fail("--%s '%s' would overwrite the file of --load '%s'", nameOf(out.id), out.path,
                            r.data[k].arg);
    }
    return true;
}

// A field that Compute overwrites in the final mode, given all the same: the
// value would be silently replaced. Design files are exempt, since a saved
// file holds every input.
bool refuseOverwrittenInputs(const Request& r, const GearSet& g)
{
    const Field* aw = findField("aw");
    const Field* x2 = findField("x2");
    for (int a = 0; a < r.sweep.grid.axisCount; ++a)
        if (r.sweep.grid.axes[a].field == findField("xGiven"))
            return true;  // both modes occur, each uses its own inputs
    auto refuse = [&](const Field* f, const char* option, const char* arg) {
        if (g.xGiven == 1 && f == aw)
            return fail("%s '%s': aw is computed from x1 and x2 while xGiven is 1 (profile shifts given); "
                        "set xGiven=0 to give the centre distance",
                        option, arg);
        if (g.xGiven == 0 && f == x2)
            return fail("%s '%s': x2 is computed from aw and x1 while xGiven is 0 (centre distance given); "
                        "set xGiven=1 to give the profile shifts",
                        option, arg);
        return true;
    };
    for (int k = 0; k < r.dataCount; ++k)
        if (r.data[k].field && !refuse(r.data[k].field, r.data[k].id == OPT_SET ? "--set" : "--x1", r.data[k].arg))
            return false;
    for (int a = 0; a < r.sweep.grid.axisCount; ++a)
        if (!refuse(r.sweep.grid.axes[a].field, "--sweep", r.sweep.grid.axes[a].text))
            return false;
    if (r.search.option) {
        char option[16];
        std::snprintf(option, sizeof option, "--%s", r.search.option);
        return refuse(r.search.request.field, option, r.search.arg);
    }
    return true;
}

// The solved input takes the values of the search: not swept as well, nor
// z2 beside a ratio, which z2 follows.
bool refuseSolvedBesideGrid(const Request& r)
{
    const SearchOptions& s = r.search;
    for (int a = 0; a < r.sweep.grid.axisCount; ++a)
        if (r.sweep.grid.axes[a].field == s.request.field)
            return fail("--%s '%s' and --sweep '%s': %s is swept and solved; one of them, please", s.option, s.arg,
                        r.sweep.grid.axes[a].text, s.request.field->name);
    if (r.sweep.grid.ratioBound && s.request.field == findField("z2"))
        return fail("--%s '%s': z2 follows z1 at the ratio and is not solved as well", s.option, s.arg);
    return true;
}

// z2 follows z1 at the ratio: a --set or --sweep of z2 as well would be
// silently replaced. A design file may hold z2; it holds every input.
// --size without --ratio takes its ratio from the data set, so a --set of z2
// gives that ratio, while a sweep of z2 is still replaced.
bool refuseWheelBesideRatio(const Request& r, const char* ratioArg)
{
    const Field* z2 = findField("z2");
    if (!ratioArg) {
        for (int a = 0; a < r.sweep.grid.axisCount; ++a)
            if (r.sweep.grid.axes[a].field == z2)
                return fail("--size and --sweep '%s': z2 follows z1 at the data set's ratio and is not swept as well; "
                            "give the ratio with --ratio U",
                            r.sweep.grid.axes[a].text);
        return true;
    }
    for (int k = 0; k < r.dataCount; ++k)
        if (r.data[k].field == z2 && r.data[k].id == OPT_SET)
            return fail("--ratio '%s' and --set '%s': z2 follows z1 at the ratio and is not set as well", ratioArg,
                        r.data[k].arg);
    for (int a = 0; a < r.sweep.grid.axisCount; ++a)
        if (r.sweep.grid.axes[a].field == z2)
            return fail("--ratio '%s' and --sweep '%s': z2 follows z1 at the ratio and is not swept as well",
                        ratioArg, r.sweep.grid.axes[a].text);
    return true;
}
