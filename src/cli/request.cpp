#include "options.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <getopt.h>

#include "chain/compute_chain.hpp"
#include "drawing/profile_csv.hpp"
#include "files/atomic_file.hpp"
#include "files/design_file.hpp"
#include "files/memory.hpp"
#include "material/materials.hpp"
#include "messages.hpp"
#include "pages/pages.hpp"
#include "record/fields.hpp"
#include "record/number_text.hpp"
#include "report/drawing_output.hpp"
#include "report/field_list.hpp"
#include "report/html_report.hpp"
#include "report/json_report.hpp"
#include "report/material_list.hpp"
#include "report/report.hpp"
#include "report/solved_line.hpp"
#include "report/sweep_plot.hpp"
#include "run_sweep.hpp"
#include "search/solve_design.hpp"
#include "search_options.hpp"
#include "size_table.hpp"
#include "strength/strength.hpp"
#include "sweep_options.hpp"
#include "verdict/verdict.hpp"
#include "workshop/workshop.hpp"

#ifndef TORVIK_VERSION
#define TORVIK_VERSION "0"
#endif

namespace {

// ---------------------------------------------------------------------------
// The grammar. A mode option chooses what the program does (at most one
// mode; --sweep may be repeated); every other option names the modes it
// goes with.

enum ModeBit : unsigned {
    DIALOGUE = 1u << 0,
    REPORT = 1u << 1,
    SWEEP = 1u << 2,
    LIST = 1u << 3,
    CHECK = 1u << 4,
    PROFILE = 1u << 5,
    DRAW = 1u << 6,  // --draw alone
    MATERIALS = 1u << 7,
    SIZE = 1u << 8,
    EVERY_MODE = DIALOGUE | REPORT | SWEEP | LIST | CHECK | PROFILE | DRAW | MATERIALS | SIZE,
    // the modes that compute a design from the options
    COMPUTING = REPORT | SWEEP | CHECK | PROFILE | DRAW | SIZE,
    // the modes that solve an input for soundness
    SOLVING = REPORT | CHECK | SWEEP | SIZE,
};

enum OptionId {
    OPT_HELP = 'h',
    OPT_VERSION = 256,
    OPT_REPORT,
    OPT_CHECK,
    OPT_SWEEP,
    OPT_PROFILE,
    OPT_LIST,
    OPT_SET,
    OPT_X1,
    OPT_LOAD,
    OPT_SAVE,
    OPT_COLUMNS,
    OPT_CSV,
    OPT_JSON,
    OPT_VERDICT,
    OPT_DRAW,
    OPT_DRAW_ALL,
    OPT_PLOT,
    OPT_MATERIALS,
    OPT_RATIO,
    OPT_RANK,
    OPT_TOP,
    OPT_SOUND,
    OPT_CLEAN,
    OPT_SHARD,
    OPT_SMALLEST,
    OPT_LARGEST,
    OPT_ROUND,
    OPT_SIZE,
    OPT_HTML,
};

struct OptionRule {
    const char* name;
    int hasArg;          // no_argument or required_argument
    int id;
    unsigned mode;       // the mode it chooses, or 0
    unsigned goesWith;   // the modes it goes with, for the other options
    const char* needs;   // in the message when no mode goes with it
};

const OptionRule OPTION_RULES[] = {
    {"help", no_argument, OPT_HELP, 0, EVERY_MODE, ""},
    {"version", no_argument, OPT_VERSION, 0, EVERY_MODE, ""},
    {"report", no_argument, OPT_REPORT, REPORT, 0, ""},
    {"check", no_argument, OPT_CHECK, CHECK, 0, ""},
    {"sweep", required_argument, OPT_SWEEP, SWEEP, 0, ""},
    {"profile", no_argument, OPT_PROFILE, PROFILE, 0, ""},
    {"list", no_argument, OPT_LIST, LIST, 0, ""},
    {"materials", no_argument, OPT_MATERIALS, MATERIALS, 0, ""},
    {"size", no_argument, OPT_SIZE, SIZE, 0, ""},
    {"set", required_argument, OPT_SET, 0, EVERY_MODE, ""},
    {"x1", required_argument, OPT_X1, 0, EVERY_MODE, ""},
    {"load", required_argument, OPT_LOAD, 0, EVERY_MODE, ""},
    {"save", required_argument, OPT_SAVE, 0, DIALOGUE | COMPUTING, ""},
    {"draw", required_argument, OPT_DRAW, 0, REPORT | CHECK | DRAW, "--report or --check, or alone"},
    {"draw-all", no_argument, OPT_DRAW_ALL, 0, REPORT | CHECK | DRAW, "--draw"},
    {"plot", required_argument, OPT_PLOT, 0, SWEEP, "--sweep"},
    {"html", required_argument, OPT_HTML, 0, REPORT | CHECK | SIZE, "--report, --check or --size"},
    {"ratio", required_argument, OPT_RATIO, 0, SWEEP | SIZE, "--sweep or --size"},
    {"sound", no_argument, OPT_SOUND, 0, SWEEP | SIZE, "--sweep or --size"},
    {"clean", no_argument, OPT_CLEAN, 0, SWEEP | SIZE, "--sweep or --size"},
    {"rank", required_argument, OPT_RANK, 0, SWEEP | SIZE, "--sweep or --size"},
    {"top", required_argument, OPT_TOP, 0, SWEEP | SIZE, "--sweep or --size"},
    {"shard", required_argument, OPT_SHARD, 0, SWEEP, "--sweep"},
    {"smallest", required_argument, OPT_SMALLEST, 0, SOLVING, "--check, --report, --sweep or --size"},
    {"largest", required_argument, OPT_LARGEST, 0, SOLVING, "--check, --report, --sweep or --size"},
    {"round", required_argument, OPT_ROUND, 0, SOLVING, "--smallest or --largest"},
    {"columns", required_argument, OPT_COLUMNS, 0, SWEEP | SIZE, "--sweep or --size"},
    {"csv", no_argument, OPT_CSV, 0, SWEEP | SIZE | LIST | MATERIALS, "--sweep, --size, --list or --materials"},
    {"json", no_argument, OPT_JSON, 0, REPORT | CHECK | SIZE, "--report, --check or --size"},
    {"verdict", no_argument, OPT_VERDICT, 0, DIALOGUE, "the dialogue, without a mode"},
};
constexpr int RULE_COUNT = sizeof OPTION_RULES / sizeof OPTION_RULES[0];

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

const OptionRule* ruleById(int id)
{
    for (const OptionRule& s : OPTION_RULES)
        if (s.id == id)
            return &s;
    return nullptr;
}

const char* const USAGE =
    "Usage: torvik [OPTION]...\n"
    "Calculate one cylindrical gear pair: geometry after DIN 3960 and load\n"
    "capacity after DIN 3990 method C/B or simplified after Decker.\n"
    "Without options the interactive German dialogue starts.\n"
    "\n"
    "Modes (at most one; without one the dialogue starts):\n"
    "  --report           print the design, the ten result pages and the gear data\n"
    "                     for the workshop (Wk, MdK, sc, backlash), then exit\n"
    "  --check            print a summary with the verdict; exit by the verdict\n"
    "  --sweep NAME=FROM:TO:STEP, --sweep NAME=V1,V2,...\n"
    "                     compute once per value of an input, one row each;\n"
    "                     several --sweep options form a grid of all combinations;\n"
    "                     FROM + i*STEP in decimal, as written\n"
    "  --profile          print one tooth of each gear as CSV (gear,x,y in mm)\n"
    "  --list             list every input and result: names, units, defaults\n"
    "  --materials        list the material types, grades, hardness ranges and\n"
    "                     what each fills\n"
    "  --size             a pair for the duty of the data set: z1 12..40, modules\n"
    "                     1..25 (first series), beta 0, 8, 12, 15, 20, z2 at the\n"
    "                     ratio, each with its smallest sound whole-mm b <= d1;\n"
    "                     the 10 of smallest volume; a --sweep replaces a value\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n"
    "Data (with every mode, applied in the order given):\n"
    "  --set NAME=VALUE   set an input by name or screen label, e.g. --set z1=19\n"
    "                     or --set Drehz.n1=1500; a wrong name gets a suggestion\n"
    "  --set material1=TEXT, material2=TEXT, material=TEXT (both gears)\n"
    "                     a material TYPE[:GRADE][:HARDNESS], e.g. Eh:MQ:60HRC;\n"
    "                     fills sigHlim, sigFlim, E, the group codes and pairCode\n"
    "  --x1 VALUE         the split answer x1 when aw is given (= --set x1=VALUE)\n"
    "  --load FILE        read a design file (NAME = VALUE lines; a file or a pipe,\n"
    "                     up to 1 MiB, 4096 bytes a line)\n"
    "Outputs (files are written atomically):\n"
    "  --save FILE        write the design to FILE (dialogue, --report, --check,\n"
    "                     --sweep, --profile, --draw); after --smallest, --largest\n"
    "                     the design found, after --size the first one\n"
    "  --draw FILE.svg    draw the pair in mesh as SVG on an A4 sheet at a standard\n"
    "                     scale, with a key and the gear data (alone, or with\n"
    "                     --report or --check); --draw-all: the whole wheel;\n"
    "                     at most 10000 teeth in a gear drawn whole\n"
    "  --plot FILE.svg    a line chart of the sweep as SVG (--sweep)\n"
    "                     (both end in .svg; rsvg-convert makes PNG or PDF of them)\n"
    "  --html FILE.html   the report as one German HTML document for A4, with the\n"
    "                     verdict, inputs, results, safeties, drawing and gear\n"
    "                     data (--report, --check, --size); the date is that of\n"
    "                     SOURCE_DATE_EPOCH where it is set\n"
    "Searches (--check, --report, --sweep, --size; a sweep solves each row):\n"
    "  --smallest NAME[=LO:HI], --largest NAME[=LO:HI]\n"
    "                     the smallest or largest value of an input in LO..HI at\n"
    "                     which the design is sound; LO:HI may be left out for a\n"
    "                     code; real values: 81 values (HI-LO)/80 apart, the first\n"
    "                     change bisected to 1e-6 of the range, at most 100 designs;\n"
    "                     z1, z2 and codes: every whole value in turn\n"
    "  --round STEP       the answer moved to a multiple of STEP on the sound side,\n"
    "                     checked, moved on while not sound; --size: the step of b\n"
    "Grids (--sweep, and --size for --ratio, --sound, --clean, --rank, --top;\n"
    "at most 10000000 rows in one process):\n"
    "  --ratio U[:TOL]    z2 = round(U*z1) in every row, U < 0 an internal wheel;\n"
    "                     rows whose z2/z1 misses U by more than TOL (relative,\n"
    "                     default 0.03) are left out\n"
    "  --sound            only the sound rows; --clean: sound and without warnings\n"
    "  --rank COLUMN[:desc]\n"
    "                     only the best rows by one column, ascending or :desc\n"
    "  --top N            the rows --rank or --size keeps (default 10)\n"
    "  --shard K/N        the K-th of N contiguous parts of the rows; the header\n"
    "                     comes with part 1, so the parts in order are the whole\n"
    "Forms:\n"
    "  --json             one JSON object instead of text (--report, --check, --size)\n"
    "  --csv              comma-separated values (--sweep, --size, --list,\n"
    "                     --materials)\n"
    "  --columns LIST     the columns of --sweep (default SF1,SF2,SH1,SH2) or\n"
    "                     --size; also verdict, errors, warnings, and ratioError\n"
    "                     (z2/z1 against --ratio, relative)\n"
    "  --verdict          a page \"Bewertung:\" after each Compute run (dialogue)\n"
    "Any other combination is refused, and so is a second value of an option\n"
    "other than --set, --x1, --load and --sweep.\nEvery option is read before any acts.\n"
    "--help and --version act where they stand, when the options before them are\n"
    "right, and read no file. Long options may be abbreviated where unique\n"
    "(--rep; --r may be --report, --ratio, --rank or --round; --h is --help or --html).\n"
    "--save, --draw, --plot, --html and --load name different files; --save may rewrite\n"
    "the file --load read. A save that would change the target's owner, group or\n"
    "links, or ignore its write protection, is refused.\n"
    "\n"
    "The verdict: invalid when a check finds an error; else insufficient when SF1\n"
    "or SF2 is below SFmin (default 1.4) or SH1 or SH2 below SHmin (default 1.0);\n"
    "else sound. The minimums are the user's choice: --set SFmin=1.5.\n"
    "With a required life (--set Lh=HOURS, needs material1 and material2) the\n"
    "life safeties SFN1, SFN2, SHN1, SHN2 are judged instead.\n"
    "Errors:   input, no-result, no-angle, no-mesh, pointed-tip, no-tooth,\n"
    "          factor-below-one, interference, no-backlash\n"
    "Warnings: undercut, form-circle, thin-tip, low-contact-ratio, unusual-input,\n"
    "          narrow-face, material-mismatch\n"
    "\n"
    "Examples:\n"
    "  torvik --report\n"
    "  torvik --check --set SFmin=1.5\n"
    "  torvik --set material=Eh --set Lh=20000 --check\n"
    "  torvik --sweep b=20:60:10 --sweep Q=6:8:1 --columns SF1,SH1,verdict --csv\n"
    "  torvik --load pair.toml --set b=40 --save pair.toml --check\n"
    "  torvik --draw pair.svg\n"
    "  torvik --sweep b=20:60:2 --columns SF1,SF2,SH1,SH2 --plot safeties.svg\n"
    "  torvik --sweep mn=2,2.5,3 --sweep z1=17:30:1 --ratio 3.2 --sound --rank volume\n"
    "  torvik --set material=Eh --smallest b=5:300 --round 1 --check\n"
    "  torvik --set material=Eh --size --ratio 4.8 --save pair.toml\n"
    "\n"
    "Exit status:\n"
    "  0  success; with --check the design is sound; --size: designs listed\n"
    "  1  --check: insufficient; --smallest, --largest: no value is sound;\n"
    "     --size: no design is sound\n"
    "  2  bad arguments, or a design file that cannot be read or is wrong;\n"
    "     --draw, --plot: a name not ending in .svg, or a folder; --draw: too\n"
    "     many teeth to draw; --plot: no axis for the values; --html: a name\n"
    "     not ending in .html or .htm, or a folder, or SOURCE_DATE_EPOCH that\n"
    "     is no whole number of seconds\n"
    "  3  --check: invalid; --profile, --draw: the design makes no teeth;\n"
    "     --draw: no working pressure angle;\n"
    "     --smallest, --largest: every value tried is invalid\n"
    "  4  an output could not be written, or would change more than its content\n"
    "\n"
    "man torvik explains everything.\n";

// ---------------------------------------------------------------------------
// The request: every option parsed, nothing done yet.

// An option that changes the design: applied in the order given, once
// every option has parsed.
struct DataOption {
    int id;              // OPT_SET, OPT_X1 or OPT_LOAD
    const char* arg;     // as given: for messages, and the file of --load
    const Field* field;  // --set, --x1: the input ...
    double value;        // ... and its value
    bool isMaterial;     // --set material...=TEXT: the text after '=' ...
    MaterialTarget material;  // ... for these gears
};

// A file that the request writes, with the option that names it. Every
// option that writes a file notes it here, so that one check keeps two
// outputs off one file (checkOnePathEach).
struct OutputFile {
    int id;
    const char* path;
};
constexpr int MAX_OUTPUT_FILES = 8;  // one per option that writes a file

struct Request {
    bool present[RULE_COUNT] = {};
    int order[RULE_COUNT];   // rule indices in the order first given
    int orderCount = 0;
    SweepTable sweep;
    bool columns = false;
    bool json = false;
    bool verdict = false;
    bool drawAll = false;
    const char* ratioArg = nullptr;  // --ratio as given, for messages
    SearchOptions search;            // --smallest or --largest, --round
    // One entry per data option; room for one per argument, so it never
    // fills. Freed by runCommandLine.
    DataOption* data = nullptr;
    int dataCount = 0;
    // The files of --load in their order, for the head of --html; room for
    // one per argument as well.
    const char** loaded = nullptr;
    int loadedCount = 0;
    OutputFile outputs[MAX_OUTPUT_FILES];
    int outputCount = 0;
    const char* firstValue[RULE_COUNT] = {};  // each option's value as first given
};

const char* nameOf(int id)
{
    const OptionRule* s = ruleById(id);
    return s ? s->name : "";
}

// The file an output option names, or nullptr.
const char* outputPath(const Request& r, int id)
{
    for (int i = 0; i < r.outputCount; ++i)
        if (r.outputs[i].id == id)
            return r.outputs[i].path;
    return nullptr;
}

// Each output option is given once (refuseRepeated).
void noteOutput(Request& r, int id, const char* path)
{
    if (r.outputCount < MAX_OUTPUT_FILES)  // a table of option rules that outgrew it is a fault in the code
        r.outputs[r.outputCount++] = OutputFile{id, path};
}

// One value for an input field; false after a message that starts with
// the option and its argument.
bool parseInput(const Field& f, const char* text, const char* option, const char* arg, double& value)
{
    switch (parseNumberText(text, std::strlen(text), value, true)) {
    case NumberText::NotANumber:
        return fail("%s '%s': the value is not a number", option, arg);
    case NumberText::OutOfRange:
        return fail("%s '%s': the value is out of range", option, arg);
    case NumberText::Ok:
        break;
    }
    if (f.code && !codeInRange(f, value))
        return fail("%s '%s': %s takes a whole number from %d to %d", option, arg, f.name, f.lower, f.upper);
    return true;
}

// --set NAME=VALUE, by field name or alias, or a material by its text.
bool parseSet(const char* arg, DataOption& d)
{
    const char* eq = std::strchr(arg, '=');
    if (!eq)
        return fail("--set '%s': expected NAME=VALUE", arg);
    const std::size_t nameLength = static_cast<std::size_t>(eq - arg);
    if (isMaterialName(arg, nameLength, d.material)) {
        // The text is checked on a scratch record now; the pairing, which
        // needs both gears, when it applies.
        d.isMaterial = true;
        GearSet scratch;
        char why[256];
        if (!applyMaterialText(scratch, d.material, eq + 1, std::strlen(eq + 1), why, sizeof why))
            return fail("--set '%s': %s", arg, why);
        return true;
    }
    d.field = namedInput("--set", arg, nameLength);
    return d.field && parseInput(*d.field, eq + 1, "--set", arg, d.value);
}

// --x1 VALUE
bool parseX1(const char* arg, DataOption& d)
{
    d.field = findField("x1");
    return parseInput(*d.field, arg, "--x1", arg, d.value);
}

void note(Request& r, const OptionRule& s)
{
    const int i = static_cast<int>(&s - OPTION_RULES);
    if (!r.present[i]) {
        r.present[i] = true;
        r.order[r.orderCount++] = i;
    }
}

// An unknown or ambiguous long option, as the user wrote it.
bool failLongOption(const char* word)
{
    const char* name = word + 2;
    const std::size_t length = std::strcspn(name, "=");
    int matches = 0;
    char list[256] = "";
    for (const OptionRule& s : OPTION_RULES) {
        if (std::strncmp(s.name, name, length) == 0) {
            ++matches;
            std::snprintf(list + std::strlen(list), sizeof list - std::strlen(list), "%s--%s",
                          matches > 1 ? ", " : "", s.name);
        }
    }
    if (matches > 1)
        return fail("option '%.*s' is ambiguous (%s)", static_cast<int>(length + 2), word, list);
    return fail("unknown option '%s' (see --help)", word);
}

// What getopt_long refused: a missing value (':'), or ('?') a value given
// to an option that takes none (--help=yes), an unknown short option, or an
// unknown or ambiguous long one. `word` is the argument it was reading.
void refuseOption(int c, const char* word)
{
    const OptionRule* s = optopt ? ruleById(optopt) : nullptr;
    if (c == ':')
        fail("option '%s' needs a value (see --help)", word);
    else if (s)
        fail("option '--%s' takes no value", s->name);
    else if (optopt)
        fail("unknown option '-%c' (see --help)", optopt);
    else
        failLongOption(word);
}

// An option with a value is given once, except the data options, which act
// in their order, and --sweep, which adds an axis: a second value would
// silently replace the first (a script's typo computing the wrong part, a
// file left unwritten).
// --smallest beside --largest is told by parseSearch.
bool refuseRepeated(Request& r, const OptionRule& s, const char* value)
{
    if (s.hasArg == no_argument || s.id == OPT_SET || s.id == OPT_X1 || s.id == OPT_LOAD || s.id == OPT_SWEEP)
        return true;
    const char*& first = r.firstValue[&s - OPTION_RULES];
    if (!first) {
        first = value;
        return true;
    }
    const bool file = s.id == OPT_SAVE || s.id == OPT_DRAW || s.id == OPT_PLOT || s.id == OPT_HTML;
    return fail("--%s '%s' and --%s '%s': --%s takes one %s; give it once", s.name, first, s.name, value, s.name,
                file ? "file" : "value");
}

bool given(const Request& r, int id)
{
    return r.present[ruleById(id) - OPTION_RULES];
}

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

// The result of parsing: an exit status, or -1 to act on the request.
constexpr int RUN_REQUEST = -1;

// Every option and the syntax of its argument, in their order, before any
// acts: a file named by --load is not even opened. --help and --version act
// where they stand, when every option before them has parsed (an earlier
// error is reported instead, as GNU tools do); what follows them is not
// looked at.
int parseArguments(int argc, char** argv, Request& r)
{
    option longOptions[RULE_COUNT + 1] = {};
    for (int i = 0; i < RULE_COUNT; ++i)
        longOptions[i] = option{OPTION_RULES[i].name, OPTION_RULES[i].hasArg, nullptr, OPTION_RULES[i].id};
    r.data = static_cast<DataOption*>(allocateMemory(sizeof(DataOption) * static_cast<std::size_t>(argc)));
    r.loaded = static_cast<const char**>(allocateMemory(sizeof(const char*) * static_cast<std::size_t>(argc)));
    if (!r.data || !r.loaded) {
        fail("cannot read the options: %s", std::strerror(ENOMEM));
        return EXIT_BAD_ARGUMENTS;
    }

    // "+": the first word that is no option ends the options; ":": a
    // missing value is told apart from an unknown option.
    opterr = 0;
    optind = 1;
    int c;
    while ((c = getopt_long(argc, argv, "+:h", longOptions, nullptr)) != -1) {
        if (c == ':' || c == '?') {
            refuseOption(c, argv[optind - 1]);
            return EXIT_BAD_ARGUMENTS;
        }
        note(r, *ruleById(c));
        if (!refuseRepeated(r, *ruleById(c), optarg))
            return EXIT_BAD_ARGUMENTS;
        bool ok = true;
        DataOption d{c, optarg, nullptr, 0, false, MaterialTarget::Both};
        switch (c) {
        case OPT_HELP:
            std::printf("%s", USAGE);
            return 0;
        case OPT_VERSION:
            std::printf("torvik %s\n", TORVIK_VERSION);
            return 0;
        case OPT_SET: ok = parseSet(optarg, d); break;
        case OPT_X1: ok = parseX1(optarg, d); break;
        case OPT_LOAD: r.loaded[r.loadedCount++] = optarg; break;
        case OPT_SAVE: noteOutput(r, c, optarg); break;
        case OPT_DRAW:
        case OPT_PLOT:
            ok = checkSvgName(c == OPT_DRAW ? "--draw" : "--plot", optarg);
            noteOutput(r, c, optarg);
            break;
        case OPT_HTML:
            ok = checkHtmlName(optarg);
            noteOutput(r, c, optarg);
            break;
        case OPT_SWEEP: ok = parseSweep(r.sweep, optarg); break;
        case OPT_COLUMNS:
            r.columns = true;
            ok = parseColumns(r.sweep, optarg);
            break;
        case OPT_CSV: r.sweep.csv = true; break;
        case OPT_RATIO:
            r.ratioArg = optarg;
            ok = parseRatio(r.sweep, optarg);
            break;
        case OPT_RANK: ok = parseRank(r.sweep, optarg); break;
        case OPT_TOP: ok = parseTop(r.sweep, optarg); break;
        case OPT_SHARD: ok = parseShard(r.sweep, optarg); break;
        case OPT_SOUND:
            if (r.sweep.grid.filter == RowFilter::All)
                r.sweep.grid.filter = RowFilter::Sound;
            break;
        case OPT_CLEAN: r.sweep.grid.filter = RowFilter::Clean; break;
        case OPT_SMALLEST: ok = parseSearch(r.search, "smallest", SearchGoal::Smallest, optarg); break;
        case OPT_LARGEST: ok = parseSearch(r.search, "largest", SearchGoal::Largest, optarg); break;
        case OPT_ROUND: ok = parseRound(r.search, optarg); break;
        case OPT_JSON: r.json = true; break;
        case OPT_VERDICT: r.verdict = true; break;
        case OPT_DRAW_ALL: r.drawAll = true; break;
        default: break;
        }
        if (!ok)
            return EXIT_BAD_ARGUMENTS;
        if (c == OPT_SET || c == OPT_X1 || c == OPT_LOAD)
            r.data[r.dataCount++] = d;  // at most one per argument
    }
    if (optind < argc) {
        fail("unexpected argument '%s' (the program takes options only)", argv[optind]);
        return EXIT_BAD_ARGUMENTS;
    }
    return RUN_REQUEST;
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

// The data options in their order; false after a message.
bool applyDataOptions(const Request& r, GearSet& g)
{
    for (int k = 0; k < r.dataCount; ++k) {
        const DataOption& d = r.data[k];
        if (d.id == OPT_LOAD) {
            if (!loadDesignFile(d.arg, g))
                return false;
        } else if (d.isMaterial) {
            const char* text = std::strchr(d.arg, '=') + 1;
            char why[256];
            if (!applyMaterialText(g, d.material, text, std::strlen(text), why, sizeof why))
                return fail("--set '%s': %s", d.arg, why);
        } else {
            setFieldValue(g, *d.field, d.value);
        }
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

// Every file the request writes, before any work: a dialogue does not run
// its session towards a save that must fail.
bool checkOutputsWritable(const Request& r)
{
    for (int i = 0; i < r.outputCount; ++i)
        if (!checkFileWritable(r.outputs[i].path))
            return false;
    return true;
}

// What every HTML report of the request shows in its head.
HtmlReport htmlReportOf(const Request& r)
{
    HtmlReport html;
    html.designFiles = r.loaded;
    html.designFileCount = r.loadedCount;
    html.drawAll = r.drawAll;
    return html;
}

// --report, --check and --draw alone: what goes to standard output, then
// the drawing and the HTML report. The exit status is the verdict's for --check, unless the
// drawing fails.
int reportOrCheck(const Request& r, unsigned mode, GearSet& g, const SolvedValue* solved)
{
    static Verdict verdict;  // large; one is enough
    if (mode == REPORT && !r.json) {
        printReport(g);  // the chain, the required life and the workshop's geometry, printed
        assessDesign(g, verdict);
    } else {
        computeJudged(g, verdict);
        computeTestDimensions(g);
    }
    if (r.json)
        printJsonReport(stdout, g, verdict, solved);
    else if (mode == CHECK)
        printCheckPage(g, verdict);
    int status = mode == CHECK ? exitStatusOf(verdict.outcome) : 0;
    if (const char* drawPath = outputPath(r, OPT_DRAW)) {
        const int drawn = writeDrawing(drawPath, g, verdict, r.drawAll);
        if (drawn != 0)
            status = drawn;
    }
    if (const char* htmlPath = outputPath(r, OPT_HTML)) {
        HtmlReport html = htmlReportOf(r);
        html.design = &g;
        html.verdict = &verdict;
        html.solved = solved;
        if (writeHtmlReport(htmlPath, html) != 0)
            status = EXIT_WRITE_ERROR;
    }
    return status;
}

// --report or --check with --smallest or --largest: the input solved, the
// line of the answer, then the design at the value found. --save writes
// the design found; where none is sound, nothing, and the exit status says
// so.
int solveThenReportOrCheck(const Request& r, unsigned mode, GearSet& g, const char* savePath)
{
    static Verdict verdict;  // large; one is enough
    const GearSet base = g;
    SolvedValue solved;
    solveDesign(base, r.search.request, nullptr, g, verdict, solved);
    const bool found = solved.outcome.found;
    if (!found) {
        reportNoSoundValue(r.search, solved, g);
        if (savePath)
            fail("--save '%s': nothing written, since no value is sound", savePath);
    } else if (savePath && !saveDesignFile(savePath, g)) {
        return EXIT_WRITE_ERROR;
    }
    if (!r.json)
        printSolvedLine(stdout, solved, g);
    const int status = reportOrCheck(r, mode, g, &solved);
    // A drawing that failed says so; else the answer decides.
    if (!found && (status == EXIT_SOUND || status == EXIT_INSUFFICIENT || status == EXIT_INVALID))
        return noSoundValueStatus(solved);
    return status;
}

// Parse everything, check what the arguments alone can tell, then read
// the files and check the design, then the files to write; only then act.
int runRequest(int argc, char** argv, Request& r, GearSet& g, DialogueSettings& dialogue)
{
    const int parsed = parseArguments(argc, argv, r);
    if (parsed != RUN_REQUEST)
        return parsed;
    unsigned mode = DIALOGUE;
    const char* modeOption = nullptr;
    if (!chooseMode(r, mode, modeOption) || !checkCombinations(r, mode, modeOption))
        return EXIT_BAD_ARGUMENTS;
    if (outputPath(r, OPT_HTML) && !checkSourceDateEpoch())
        return EXIT_BAD_ARGUMENTS;
    r.sweep.plotPath = outputPath(r, OPT_PLOT);
    if (r.search.option && !completeSearch(r.search, mode == SIZE))
        return EXIT_BAD_ARGUMENTS;
    if (r.search.option && (mode == SWEEP || mode == SIZE))
        r.sweep.solve = &r.search.request;
    if (mode == SWEEP) {
        if (!completeSweepTable(r.sweep, r.columns))
            return EXIT_BAD_ARGUMENTS;
        if (r.sweep.grid.ratioBound && !refuseWheelBesideRatio(r, r.ratioArg))
            return EXIT_BAD_ARGUMENTS;
        if (!checkSweepRows(r.sweep) || (r.sweep.plotPath && !checkSweepPlot(r.sweep)))
            return EXIT_BAD_ARGUMENTS;
    }
    if (mode == SIZE && !refuseWheelBesideRatio(r, r.ratioArg))
        return EXIT_BAD_ARGUMENTS;
    if (!checkOnePathEach(r) || !applyDataOptions(r, g))
        return EXIT_BAD_ARGUMENTS;
    if (mode == SIZE && !completeSizeTable(r.sweep, r.search, g, r.columns, r.ratioArg))
        return EXIT_BAD_ARGUMENTS;
    if (r.search.option && !refuseSolvedBesideGrid(r))
        return EXIT_BAD_ARGUMENTS;
    if ((mode & COMPUTING) && !refuseOverwrittenInputs(r, g))
        return EXIT_BAD_ARGUMENTS;
    if ((mode & (COMPUTING | DIALOGUE)) && !refuseLifeWithoutMaterials(r, g))
        return EXIT_BAD_ARGUMENTS;
    if (const char* drawPath = outputPath(r, OPT_DRAW); drawPath && !checkTeethToDraw(drawPath, g, r.drawAll))
        return EXIT_BAD_ARGUMENTS;
    if (!checkOutputsWritable(r))
        return EXIT_WRITE_ERROR;
    const char* savePath = outputPath(r, OPT_SAVE);
    if (mode == DIALOGUE) {
        dialogue.savePath = savePath;
        dialogue.verdict = r.verdict;
        return START_DIALOGUE;
    }
    // A search saves the design it finds.
    if ((mode == REPORT || mode == CHECK) && r.search.option)
        return solveThenReportOrCheck(r, mode, g, savePath);
    if (mode == SIZE) {
        HtmlReport html = htmlReportOf(r);
        return runSize(g, r.sweep, r.json, savePath, outputPath(r, OPT_HTML), html);
    }
    // The design as given, before anything is computed (a sweep's base).
    if (savePath && !saveDesignFile(savePath, g))
        return EXIT_WRITE_ERROR;

    switch (mode) {
    case REPORT:
    case CHECK:
    case DRAW:
        return reportOrCheck(r, mode, g, nullptr);
    case PROFILE:
        computeQuiet(g);
        if (!printProfileCsv(g)) {
            fail("--profile: the design makes no tooth outline (see --check)");
            return EXIT_INVALID;
        }
        return 0;
    case SWEEP:
        return runSweep(g, r.sweep);
    case LIST:
        printFieldList(stdout, r.sweep.csv);
        return 0;
    case MATERIALS:
        printMaterialList(stdout, r.sweep.csv);
        return 0;
    default:
        return START_DIALOGUE;
    }
}

}  // namespace

int runCommandLine(int argc, char** argv, GearSet& g, DialogueSettings& dialogue)
{
    if (argc <= 1)
        return START_DIALOGUE;
    // No destructor: the program has no exceptions and links no C++ runtime.
    Request r;
    const int status = runRequest(argc, argv, r, g, dialogue);
    std::free(r.data);
    std::free(r.loaded);
    freeGrid(r.sweep.grid);
    return status;
}
