#include "options.hpp"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

#include "menu.hpp"

#ifndef TORVIK_VERSION
#define TORVIK_VERSION "0"
#endif

namespace {

// ---------------------------------------------------------------------------
// The fields that options may name: inputs by their dialogue names, results
// by the labels of the pages.

struct Field {
    const char* name;
    double GearSet::*real;  // set for a double field
    int GearSet::*code;     // set for an int field
    int lower, upper;       // range of an input code
};

#define REAL(f) Field{#f, &GearSet::f, nullptr, 0, 0}
#define CODE(f, lo, hi) Field{#f, nullptr, &GearSet::f, lo, hi}

const Field INPUTS[] = {
    CODE(method, 0, 1), REAL(z1), REAL(z2), REAL(mn), REAL(b), REAL(beta),
    CODE(xGiven, 0, 1), REAL(aw), REAL(x1), REAL(x2),
    REAL(P), REAL(n1), REAL(KA), CODE(Q, 5, 12),
    CODE(pairCode, 1, 5), CODE(yxCode1, 1, 3), CODE(yxCode2, 1, 3), REAL(E1), REAL(E2),
    CODE(yrCode1, 1, 3), CODE(yrCode2, 1, 3),
    REAL(sigFlim1), REAL(sigHlim1), REAL(sigFlim2), REAL(sigHlim2),
    CODE(zxCode1, 1, 3), CODE(zxCode2, 1, 3), REAL(v40),
    REAL(hfP1_mn), REAL(rhofP1_mn), REAL(Rz1Fuss), REAL(Rz1Flan),
    REAL(hfP2_mn), REAL(rhofP2_mn), REAL(Rz2Fuss), REAL(Rz2Flan),
    REAL(fsh), CODE(adaptation, 0, 2),
};

const Field RESULTS[] = {
    REAL(mt), REAL(alT), REAL(d1), REAL(d2), REAL(db1), REAL(db2), REAL(alWt), REAL(sumX),
    CODE(iterCount, 0, 0),
    REAL(u), REAL(dv1), REAL(dv2), REAL(da1), REAL(da2), REAL(df1), REAL(df2), REAL(dw1), REAL(dw2),
    REAL(zn1), REAL(zn2), REAL(betab), REAL(pet), REAL(ad), REAL(av), REAL(k), REAL(dk1), REAL(dk2),
    REAL(epsa), REAL(epsb), REAL(epsg),
    REAL(v), REAL(FNt), REAL(Pb), REAL(Ft), REAL(Fr), REAL(Fa), REAL(T1), REAL(T2),
    REAL(w), CODE(kvCase, 0, 0), REAL(KV), REAL(wt), REAL(Kbeta), REAL(fw), REAL(fp),
    REAL(Fbetax), REAL(ybetam), REAL(Fbetay), REAL(NF), REAL(KFbeta), REAL(KHbeta),
    REAL(fpe), REAL(yp), REAL(yalfam), REAL(Yeps), REAL(Zeps), REAL(KFalfa), REAL(KHalfa),
    REAL(YFS1), REAL(YFS2),
    REAL(Ybeta), REAL(YX1), REAL(YX2), REAL(YR1), REAL(YR2),
    REAL(SigF01), REAL(SigF02), REAL(SigF1), REAL(SigF2),
    REAL(SF1), REAL(SF2), REAL(ZH), REAL(ZE), REAL(Zbeta), REAL(SigH0), REAL(SigH),
    REAL(ZL1), REAL(ZL2), REAL(ZV1), REAL(ZV2), REAL(ZR1), REAL(ZR2), REAL(ZX1), REAL(ZX2),
    REAL(SH1), REAL(SH2),
};

#undef REAL
#undef CODE

template <int N>
const Field* findIn(const Field (&fields)[N], const char* name, size_t length)
{
    for (const Field& f : fields)
        if (std::strlen(f.name) == length && std::strncmp(f.name, name, length) == 0)
            return &f;
    return nullptr;
}

const Field* findInput(const char* name, size_t length)
{
    return findIn(INPUTS, name, length);
}

// A column may show any result, or an input as Compute leaves it (aw, x1, x2).
const Field* findColumn(const char* name, size_t length)
{
    const Field* f = findIn(RESULTS, name, length);
    return f ? f : findInput(name, length);
}

double valueOf(const GearSet& g, const Field& f)
{
    return f.real ? g.*f.real : g.*f.code;
}

void formatValue(char* buf, size_t size, const GearSet& g, const Field& f)
{
    if (f.real)
        std::snprintf(buf, size, "%g", g.*f.real);
    else
        std::snprintf(buf, size, "%d", g.*f.code);
}

// ---------------------------------------------------------------------------
// Messages

const char* const USAGE =
    "Usage: torvik [OPTION]...\n"
    "Calculate one cylindrical gear pair: geometry after DIN 3960 and load\n"
    "capacity after DIN 3990 method C/B or simplified after Decker.\n"
    "Without options the interactive German dialogue starts.\n"
    "\n"
    "  --set NAME=VALUE   set an input field (repeatable), e.g. --set z1=19\n"
    "  --x1 VALUE         split answer x1 in centre-distance mode (= --set x1=VALUE)\n"
    "  --report           print the ten result pages once and exit\n"
    "  --sweep NAME=FROM:TO:STEP\n"
    "                     compute once per value of one input field, one line each\n"
    "  --columns LIST     results shown by --sweep (default SF1,SF2,SH1,SH2)\n"
    "  --csv              print the sweep as comma-separated values\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Input fields: method z1 z2 mn b beta xGiven aw x1 x2 P n1 KA Q pairCode\n"
    "  yxCode1 yxCode2 E1 E2 yrCode1 yrCode2 sigFlim1 sigHlim1 sigFlim2 sigHlim2\n"
    "  zxCode1 zxCode2 v40 hfP1_mn rhofP1_mn Rz1Fuss Rz1Flan hfP2_mn rhofP2_mn\n"
    "  Rz2Fuss Rz2Flan fsh adaptation\n"
    "Columns: any result printed on the pages (aw, epsa, KV, KHbeta, SF1, ...).\n"
    "\n"
    "Examples:\n"
    "  torvik --report\n"
    "  torvik --sweep b=20:40:2 --columns SF1,SF2,SH1,SH2\n"
    "\n"
    "Exit status: 0 on success, 2 on bad arguments.\n";

// One line on standard error; always false, so a parser can return it.
bool fail(const char* format, ...)
{
    std::fprintf(stderr, "torvik: ");
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fprintf(stderr, "\n");
    return false;
}

// ---------------------------------------------------------------------------
// Values

// A whole decimal number, as the dialogues read one: sign, digits with an
// optional point, optional exponent. No hex, no inf or nan.
bool parseNumber(const char* text, size_t length, double& value)
{
    size_t i = 0;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < length && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < length && text[i] == '.')
        ++i;
    while (i < length && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (digits == 0)
        return false;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < length && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < length && text[i] >= '0' && text[i] <= '9')
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    if (i != length || length > 200)
        return false;
    char buf[256];
    std::memcpy(buf, text, length);
    buf[length] = '\0';
    value = std::strtod(buf, nullptr);
    return std::isfinite(value);
}

bool inRange(const Field& f, double value)
{
    return value == std::floor(value) && value >= f.lower && value <= f.upper;
}

void store(GearSet& g, const Field& f, double value)
{
    if (f.real)
        g.*f.real = value;
    else
        g.*f.code = static_cast<int>(value);
}

// NAME=VALUE into the data set.
bool applySet(GearSet& g, const char* option, const char* arg)
{
    const char* eq = std::strchr(arg, '=');
    if (!eq)
        return fail("%s '%s': expected NAME=VALUE", option, arg);
    const Field* f = findInput(arg, static_cast<size_t>(eq - arg));
    if (!f)
        return fail("%s '%s': unknown input field (see --help for the names)", option, arg);
    double value;
    if (!parseNumber(eq + 1, std::strlen(eq + 1), value))
        return fail("%s '%s': the value is not a number", option, arg);
    if (f->code && !inRange(*f, value))
        return fail("%s '%s': %s takes a whole number from %d to %d", option, arg, f->name, f->lower,
                    f->upper);
    store(g, *f, value);
    return true;
}

// ---------------------------------------------------------------------------
// The sweep

constexpr long MAX_ROWS = 100000;
constexpr int MAX_COLUMNS = 64;

struct Sweep {
    const Field* field = nullptr;
    double from = 0, to = 0, step = 0;
    long rows = 0;
    const Field* columns[MAX_COLUMNS];
    int columnCount = 0;
    bool csv = false;
};

// The value of row i; the last row lands exactly on TO when the steps reach it.
double sweepValue(const Sweep& s, long i)
{
    double value = s.from + static_cast<double>(i) * s.step;
    if (i == s.rows - 1 && std::fabs(value - s.to) <= 1e-6 * std::fabs(s.step))
        value = s.to;
    return value;
}

bool parseSweep(Sweep& s, const char* arg)
{
    const char* eq = std::strchr(arg, '=');
    if (!eq)
        return fail("--sweep '%s': expected NAME=FROM:TO:STEP", arg);
    s.field = findInput(arg, static_cast<size_t>(eq - arg));
    if (!s.field)
        return fail("--sweep '%s': unknown input field (see --help for the names)", arg);
    const char* p = eq + 1;
    double* parts[3] = {&s.from, &s.to, &s.step};
    for (int k = 0; k < 3; ++k) {
        const char* end = k < 2 ? std::strchr(p, ':') : p + std::strlen(p);
        if (!end || !parseNumber(p, static_cast<size_t>(end - p), *parts[k]))
            return fail("--sweep '%s': expected NAME=FROM:TO:STEP with three numbers", arg);
        p = end + 1;
    }
    if (s.step == 0)
        return fail("--sweep '%s': the step must not be zero", arg);
    double intervals = (s.to - s.from) / s.step;
    if (!(intervals >= 0))
        return fail("--sweep '%s': the step must lead from FROM towards TO", arg);
    // A quotient like 0.3 / 0.1 = 2.9999999999999996 still counts 3 steps.
    double whole = std::floor(intervals + 1e-9 * (intervals > 1 ? intervals : 1));
    if (whole + 1 > MAX_ROWS)
        return fail("--sweep '%s': more than 100000 rows", arg);
    s.rows = static_cast<long>(whole) + 1;
    if (s.field->code) {
        for (long i : {0L, s.rows - 1})
            if (!inRange(*s.field, sweepValue(s, i)) || s.step != std::floor(s.step))
                return fail("--sweep '%s': %s takes whole numbers from %d to %d", arg, s.field->name,
                            s.field->lower, s.field->upper);
    }
    return true;
}

bool parseColumns(Sweep& s, const char* list)
{
    s.columnCount = 0;
    const char* p = list;
    for (;;) {
        const char* end = std::strchr(p, ',');
        size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
        const Field* f = findColumn(p, length);
        if (!f)
            return fail("--columns '%s': unknown result name (see --help)", list);
        if (s.columnCount == MAX_COLUMNS)
            return fail("--columns '%s': at most 64 columns", list);
        s.columns[s.columnCount++] = f;
        if (!end)
            return true;
        p = end + 1;
    }
}

void printRow(std::FILE* out, const Sweep& s, const char* const* cells, int count)
{
    for (int c = 0; c < count; ++c) {
        if (s.csv)
            std::fprintf(out, c ? ",%s" : "%s", cells[c]);
        else
            std::fprintf(out, c ? " %12s" : "%12s", cells[c]);
    }
    std::fprintf(out, "\n");
}

// Runs Compute once per row on a fresh copy of the data set, so each row is
// what a single report at that value gives. The pages go to /dev/null; the
// table goes to the real standard output.
int runSweep(const GearSet& base, const Sweep& s)
{
    std::fflush(stdout);
    int tableFd = dup(STDOUT_FILENO);
    int nullFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::FILE* out = tableFd >= 0 ? fdopen(tableFd, "w") : nullptr;
    if (!out || nullFd < 0) {
        std::fprintf(stderr, "torvik: cannot set up the sweep output\n");
        return 1;
    }
    dup2(nullFd, STDOUT_FILENO);
    close(nullFd);

    const char* cells[MAX_COLUMNS + 1];
    char text[MAX_COLUMNS + 1][48];
    cells[0] = s.field->name;
    for (int c = 0; c < s.columnCount; ++c)
        cells[c + 1] = s.columns[c]->name;
    printRow(out, s, cells, s.columnCount + 1);

    for (long i = 0; i < s.rows; ++i) {
        GearSet row = base;
        store(row, *s.field, sweepValue(s, i));
        computeAllPages(row);
        std::snprintf(text[0], sizeof text[0], "%g", valueOf(row, *s.field));
        cells[0] = text[0];
        for (int c = 0; c < s.columnCount; ++c) {
            formatValue(text[c + 1], sizeof text[c + 1], row, *s.columns[c]);
            cells[c + 1] = text[c + 1];
        }
        printRow(out, s, cells, s.columnCount + 1);
    }

    std::fflush(stdout);
    dup2(tableFd, STDOUT_FILENO);
    std::fclose(out);
    return 0;
}

}  // namespace

namespace {

struct Request {
    bool help = false, version = false, report = false;
    bool sweep = false, columns = false, csv = false;
    Sweep s;
};

// Options that take a value accept --name=value and --name value.
bool takesValue(const char* name)
{
    for (const char* n : {"set", "x1", "sweep", "columns"})
        if (std::strcmp(n, name) == 0)
            return true;
    return false;
}

bool isFlag(const char* name)
{
    for (const char* n : {"help", "version", "report", "csv"})
        if (std::strcmp(n, name) == 0)
            return true;
    return false;
}

bool applyOption(Request& r, GearSet& g, const char* name, const char* value)
{
    if (std::strcmp(name, "help") == 0)
        r.help = true;
    else if (std::strcmp(name, "version") == 0)
        r.version = true;
    else if (std::strcmp(name, "report") == 0)
        r.report = true;
    else if (std::strcmp(name, "csv") == 0)
        r.csv = true;
    else if (std::strcmp(name, "set") == 0)
        return applySet(g, "--set", value);
    else if (std::strcmp(name, "x1") == 0) {
        double x1;
        if (!parseNumber(value, std::strlen(value), x1))
            return fail("--x1 '%s': the value is not a number", value);
        g.x1 = x1;
    } else if (std::strcmp(name, "sweep") == 0) {
        if (r.sweep)
            return fail("--sweep '%s': only one sweep at a time", value);
        r.sweep = true;
        return parseSweep(r.s, value);
    } else if (std::strcmp(name, "columns") == 0) {
        r.columns = true;
        return parseColumns(r.s, value);
    }
    return true;
}

bool parseArguments(int argc, char** argv, Request& r, GearSet& g)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) {
            if (i + 1 < argc)
                return fail("unexpected argument '%s' (the program takes options only)", argv[i + 1]);
            break;
        }
        if (std::strcmp(arg, "-h") == 0)
            arg = "--help";
        if (arg[0] == '-' && arg[1] != '-')
            return fail("unknown option '%s' (see --help)", arg);
        if (std::strncmp(arg, "--", 2) != 0)
            return fail("unexpected argument '%s' (the program takes options only)", arg);
        char name[32];
        const char* eq = std::strchr(arg + 2, '=');
        size_t length = eq ? static_cast<size_t>(eq - arg - 2) : std::strlen(arg + 2);
        if (length >= sizeof name)
            return fail("unknown option '%s' (see --help)", arg);
        std::memcpy(name, arg + 2, length);
        name[length] = '\0';
        if (isFlag(name)) {
            if (eq)
                return fail("option '--%s' takes no value", name);
            applyOption(r, g, name, nullptr);
        } else if (takesValue(name)) {
            const char* value = eq ? eq + 1 : nullptr;
            if (!value) {
                if (i + 1 >= argc)
                    return fail("option '--%s' needs a value (see --help)", name);
                value = argv[++i];
            }
            if (!applyOption(r, g, name, value))
                return false;
        } else {
            return fail("unknown option '%s' (see --help)", arg);
        }
    }
    if (r.sweep && r.report)
        return fail("--sweep and --report exclude each other");
    if ((r.columns || r.csv) && !r.sweep)
        return fail("%s goes with --sweep", r.columns ? "--columns" : "--csv");
    return true;
}

}  // namespace

int runOptions(int argc, char** argv, GearSet& g)
{
    if (argc <= 1)
        return START_INTERACTIVE;
    Request r;
    if (!parseArguments(argc, argv, r, g))
        return EXIT_BAD_ARGUMENTS;
    if (r.help) {
        std::printf("%s", USAGE);
        return 0;
    }
    if (r.version) {
        std::printf("torvik %s\n", TORVIK_VERSION);
        return 0;
    }
    if (r.report) {
        computeAllPages(g);
        std::fflush(stdout);
        return 0;
    }
    if (r.sweep) {
        if (!r.columns)
            parseColumns(r.s, "SF1,SF2,SH1,SH2");
        r.s.csv = r.csv;
        return runSweep(g, r.s);
    }
    return START_INTERACTIVE;
}
