#include "sweep_plot.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "drawing/sweep_chart.hpp"
#include "files/atomic_file.hpp"
#include "files/exit_status.hpp"
#include "files/standard_output.hpp"
#include "record/number_text.hpp"
#include "verdict/verdict.hpp"

namespace {

// The chart's values, one row of x values per line, and the state of each
// point per curve (the columns of a curve share its designs); static, for
// their size.
double xValues[CHART_MAX_POINTS];
double yValues[CHART_MAX_LINES][CHART_MAX_POINTS];
PointState states[CHART_MAX_LINES][CHART_MAX_POINTS];
char curveLabels[CHART_MAX_LINES][64];
long keptRows = 0;  // the rows neither the ratio nor a filter left out

// The codes of the checks that fired anywhere, each once, in the order met.
constexpr int MAX_CODES = 16;
struct Codes {
    const char* codes[MAX_CODES];
    int count;
};
Codes errorCodes, warningCodes;

// The characters an axis title has room for (besides its unit) along the
// x axis and the y axis of the chart.
constexpr std::size_t MOST_X_TITLE = 60, MOST_Y_TITLE = 44;

// Axis and legend names of the verdict's columns.
const char* const VERDICT_DESCRIPTIONS[] = {"Urteil: 0 ausreichend, 1 nicht ausreichend, 3 ungueltig",
                                            "Zahl der Fehler", "Zahl der Warnungen"};

long curvesOf(const SweepTable& t)
{
    return t.grid.axisCount == 2 ? t.grid.axes[1].count : 1;
}

const char* unitOf(const SweepColumn& c)
{
    return c.field ? c.field->unit : "";
}

const char* descriptionOf(const SweepColumn& c)
{
    switch (c.kind) {
    case ColumnKind::Field: return c.field->description;
    case ColumnKind::Verdict: return VERDICT_DESCRIPTIONS[0];
    case ColumnKind::Errors: return VERDICT_DESCRIPTIONS[1];
    case ColumnKind::Warnings: return VERDICT_DESCRIPTIONS[2];
    case ColumnKind::Solved: return c.field->description;
    case ColumnKind::RatioError: return "Abweichung vom Uebersetzungsverhaeltnis";
    }
    return "";
}

bool shows(const SweepTable& t, const char* name)
{
    for (int c = 0; c < t.columnCount; ++c)
        if (std::strcmp(t.columns[c].name, name) == 0)
            return true;
    return false;
}

void noteCode(Codes& codes, const char* code)
{
    for (int i = 0; i < codes.count; ++i)
        if (std::strcmp(codes.codes[i], code) == 0)
            return;
    if (codes.count < MAX_CODES)
        codes.codes[codes.count++] = code;
}

void listCodes(char* text, std::size_t size, const Codes& codes, const char* lead)
{
    std::snprintf(text, size, "%s", lead);
    for (int i = 0; i < codes.count; ++i) {
        const std::size_t used = std::strlen(text);
        std::snprintf(text + used, size - used, "%s%s", i ? ", " : "", codes.codes[i]);
    }
}

// "Zahnbreite b": the description up to its first colon, bracket or comma,
// then the name; the name alone where that would be longer than `most`.
void describe(char* text, std::size_t size, const char* description, const char* name, std::size_t most)
{
    const std::size_t length = std::strcspn(description, ":(,");
    std::size_t end = length;
    while (end > 0 && description[end - 1] == ' ')
        --end;
    if (end == 0 || end + 1 + std::strlen(name) > most)
        std::snprintf(text, size, "%s", name);
    else
        std::snprintf(text, size, "%.*s %s", static_cast<int>(end), description, name);
}

// The swept range of an axis from its smaller to its larger end.
void rangeText(char* text, std::size_t size, const GridAxis& a)
{
    const double first = axisValue(a, 0), last = axisValue(a, a.count - 1);
    char low[32], high[32];
    formatShortest(std::fmin(first, last), low, sizeof low);
    formatShortest(std::fmax(first, last), high, sizeof high);
    if (a.count == 1)
        std::snprintf(text, size, "%s", low);
    else
        std::snprintf(text, size, "%s bis %s", low, high);
}

const GridAxis* sweptAxis(const SweepTable& t, const char* name)
{
    for (int a = 0; a < t.grid.axisCount; ++a)
        if (std::strcmp(t.grid.axes[a].field->name, name) == 0)
            return &t.grid.axes[a];
    return nullptr;
}

// "b = 30 mm", or the swept range "b = 20 bis 60 mm".
void appendValue(char* text, std::size_t size, const SweepTable& t, const GearSet& base, const char* name)
{
    const Field* f = findField(name);
    char value[80];  // two numbers of up to 31 characters and " bis "
    if (const GridAxis* a = sweptAxis(t, name))
        rangeText(value, sizeof value, *a);
    else
        std::snprintf(value, sizeof value, "%g", unsignedNan(fieldValue(base, *f)));
    const std::size_t used = std::strlen(text);
    std::snprintf(text + used, size - used, "%s%s = %s%s%s", used ? ", " : "", name, value, *f->unit ? " " : "",
                  f->unit);
}

// The design the sweep starts from: z1/z2, mn, b, beta and the method,
// with the swept ones as their ranges.
void describeDesign(char* text, std::size_t size, const SweepTable& t, const GearSet& base)
{
    text[0] = '\0';
    if (t.grid.ratioBound) {
        // z2 follows z1 in every row
        char ratio[32];
        appendValue(text, size, t, base, "z1");
        const std::size_t used = std::strlen(text);
        formatShortest(nearestDouble(t.grid.ratio.ratio), ratio, sizeof ratio);
        std::snprintf(text + used, size - used, ", z2 = %s z1", ratio);
    } else if (sweptAxis(t, "z1") || sweptAxis(t, "z2")) {
        appendValue(text, size, t, base, "z1");
        appendValue(text, size, t, base, "z2");
    } else {
        std::snprintf(text, size, "z1/z2 = %g/%g", unsignedNan(base.z1), unsignedNan(base.z2));
    }
    const char* const named[] = {"mn", "b", "beta"};
    for (const char* name : named)
        appendValue(text, size, t, base, name);
    const char* method = sweptAxis(t, "method") ? "DIN 3990 Methode C/B und Decker"
                         : base.method == 1      ? "Decker"
                                                 : "DIN 3990 Methode C/B";
    const std::size_t used = std::strlen(text);
    std::snprintf(text + used, size - used, ", %s", method);
}

constexpr std::size_t LIMIT_LABEL_SIZE = 64;
using LimitLabels = char[CHART_MAX_LIMITS][LIMIT_LABEL_SIZE];

void addLimit(SweepChart& chart, LimitLabels& labels, const char* name, double value, const char* which)
{
    char text[32];
    char* label = labels[chart.limitCount];
    std::snprintf(label, LIMIT_LABEL_SIZE, "%s = %s%s", name, formatShortest(value, text, sizeof text), which);
    chart.limits[chart.limitCount++] = ChartLimit{value, label};
}

// The dashed line of a minimum at its value; where the minimum is swept,
// the rows were judged against each of its values, so two lines bound the
// range: one at the smallest value and one at the largest.
void addLimits(SweepChart& chart, LimitLabels& labels, const SweepTable& t, const char* name, double value)
{
    const GridAxis* a = sweptAxis(t, name);
    const double first = a ? axisValue(*a, 0) : value, last = a ? axisValue(*a, a->count - 1) : value;
    if (first == last) {
        addLimit(chart, labels, name, first, "");
        return;
    }
    addLimit(chart, labels, name, std::fmin(first, last), " (kleinster Wert)");
    addLimit(chart, labels, name, std::fmax(first, last), " (groesster Wert)");
}

// Where every row was left out, the chart says by what.
void describeNoRows(char* text, std::size_t size, const SweepTable& t)
{
    const char* filter = t.grid.filter == RowFilter::Sound ? "--sound" : t.grid.filter == RowFilter::Clean ? "--clean" : "";
    std::snprintf(text, size, "keine Zeilen: alle ausgelassen von %s%s%s", t.grid.ratioBound ? "--ratio" : "",
                  t.grid.ratioBound && *filter ? " und " : "", filter);
}

bool writeChart(std::FILE* out, const void* chart)
{
    return writeSweepChart(out, *static_cast<const SweepChart*>(chart));
}

// False after a message when an axis of the chart has no ticks; the axes
// are named by their fields and columns.
bool checkAxes(const SweepChart& chart, const char* path, const char* xName, const char* yName)
{
    double low = 0, high = 0;
    const ChartFault fault = sweepChartFault(chart, low, high);
    if (fault == ChartFault::XAxis || fault == ChartFault::YAxis) {
        // Every digit: the two ends may differ in the last ones only.
        char from[32], to[32];
        return fail("--plot '%s': the values of %s lie too close together for an axis (%s to %s)", path,
                    fault == ChartFault::XAxis ? xName : yName, formatShortest(low, from, sizeof from),
                    formatShortest(high, to, sizeof to));
    }
    return true;
}

}  // namespace

bool checkSweepPlot(const SweepTable& t)
{
    if (t.grid.axisCount > 2)
        return fail("--plot: a chart takes one or two sweeps, not %d", t.grid.axisCount);
    if (t.grid.axes[0].count > CHART_MAX_POINTS)
        return fail("--plot: %ld values on the x axis, more than %d", t.grid.axes[0].count, CHART_MAX_POINTS);
    const long lines = t.columnCount * curvesOf(t);
    if (lines > CHART_MAX_LINES)
        return fail("--plot: %ld lines (%d columns times %ld curves), more than %d", lines, t.columnCount,
                    curvesOf(t), CHART_MAX_LINES);
    for (int c = 1; c < t.columnCount; ++c)
        if (std::strcmp(unitOf(t.columns[c]), unitOf(t.columns[0])) != 0)
            return fail("--plot: the columns %s [%s] and %s [%s] have different units", t.columns[0].name,
                        unitOf(t.columns[0]), t.columns[c].name, unitOf(t.columns[c]));
    // The x axis is known before the sweep runs.
    SweepChart chart;
    for (long i = 0; i < t.grid.axes[0].count; ++i)
        xValues[i] = axisValue(t.grid.axes[0], i);
    chart.x = xValues;
    chart.count = static_cast<int>(t.grid.axes[0].count);
    return checkAxes(chart, t.plotPath, t.grid.axes[0].field->name, "");
}

void startSweepPlot(const SweepTable& t)
{
    char value[32];
    for (long k = 0; k < curvesOf(t) && t.grid.axisCount == 2; ++k)
        std::snprintf(curveLabels[k], sizeof curveLabels[0], "%s = %s", t.grid.axes[1].field->name,
                      formatShortest(axisValue(t.grid.axes[1], k), value, sizeof value));
    errorCodes.count = 0;
    warningCodes.count = 0;
    keptRows = 0;
}

void collectSweepPlotRow(const SweepTable& t, const long* index, const GearSet& g, const Verdict& v, bool kept,
                         bool found)
{
    const long x = index[0];
    const long curve = t.grid.axisCount == 2 ? index[1] : 0;
    xValues[x] = fieldValue(g, *t.grid.axes[0].field);
    // A row left out by the ratio or a filter is a gap in every line, and
    // neither shaded nor hatched, since it is not shown.
    for (int c = 0; c < t.columnCount; ++c)
        yValues[c * curvesOf(t) + curve][x] = kept ? columnValue(t.columns[c], g, v, found) : NAN;
    if (!kept) {
        states[curve][x] = PointState::Valid;
        return;
    }
    ++keptRows;
    states[curve][x] = v.errors > 0 ? PointState::Invalid : v.warnings > 0 ? PointState::Warned : PointState::Valid;
    // The codes beside the shading and the hatching: the warnings of warned
    // designs only, since an invalid one is shaded, not hatched.
    for (int i = 0; i < v.count; ++i) {
        const bool error = v.checks[i].severity == Severity::Error;
        if (error || v.errors == 0)
            noteCode(error ? errorCodes : warningCodes, v.checks[i].code);
    }
}

int writeSweepPlot(const SweepTable& t, const GearSet& base, const char* path)
{
    SweepChart chart;
    const bool grid = t.grid.axisCount == 2;
    char names[256] = "";
    for (int c = 0; c < t.columnCount; ++c) {
        const std::size_t used = std::strlen(names);
        std::snprintf(names + used, sizeof names - used, "%s%s", c ? ", " : "", t.columns[c].name);
    }
    // German, like the pages: what is drawn over what, then the design.
    char title[512], subtitle[512], range[80];
    std::snprintf(title, sizeof title, "%s ueber %s", names, t.grid.axes[0].field->name);
    if (grid) {
        rangeText(range, sizeof range, t.grid.axes[1]);
        const std::size_t used = std::strlen(title);
        std::snprintf(title + used, sizeof title - used, " fuer %s = %s", t.grid.axes[1].field->name, range);
    }
    describeDesign(subtitle, sizeof subtitle, t, base);
    chart.title = title;
    chart.subtitle = subtitle;

    // The x axis as "Zahnbreite b", the y axis so for one column, else by
    // the columns' names where they fit along it (the legend has them all).
    char xName[160], yName[256];
    describe(xName, sizeof xName, t.grid.axes[0].field->description, t.grid.axes[0].field->name, MOST_X_TITLE);
    if (t.columnCount == 1)
        describe(yName, sizeof yName, descriptionOf(t.columns[0]), t.columns[0].name, MOST_Y_TITLE);
    else
        std::snprintf(yName, sizeof yName, "%s", std::strlen(names) <= MOST_Y_TITLE ? names : "Spalten laut Legende");
    chart.xName = xName;
    chart.xUnit = t.grid.axes[0].field->unit;
    chart.x = xValues;
    chart.count = static_cast<int>(t.grid.axes[0].count);
    chart.yName = yName;
    chart.yUnit = unitOf(t.columns[0]);

    // Line style by column, colour by the curve of a grid.
    const long curves = curvesOf(t);
    for (int c = 0; c < t.columnCount; ++c) {
        chart.styleLabels[chart.styleCount++] = t.columns[c].name;
        for (long k = 0; k < curves; ++k)
            chart.lines[chart.lineCount++] = ChartLine{yValues[c * curves + k], states[k], c, static_cast<int>(k),
                                                       t.columns[c].kind != ColumnKind::Field};
    }
    for (long k = 0; grid && k < curves; ++k)
        chart.colourLabels[chart.colourCount++] = curveLabels[k];

    char invalid[512], warned[512];
    listCodes(invalid, sizeof invalid, errorCodes, grid ? "bei einer Kurve oder mehr: " : "");
    listCodes(warned, sizeof warned, warningCodes, grid ? "bei einer Kurve oder mehr: " : "");
    chart.invalidDetail = invalid;
    chart.warnedDetail = warned;

    // The minimum beside the safeties it judges.
    LimitLabels labels;
    if (shows(t, "SF1") || shows(t, "SF2") || shows(t, "SFN1") || shows(t, "SFN2"))
        addLimits(chart, labels, t, "SFmin", base.SFmin);
    if (shows(t, "SH1") || shows(t, "SH2") || shows(t, "SHN1") || shows(t, "SHN2"))
        addLimits(chart, labels, t, "SHmin", base.SHmin);
    char noRows[96];
    if (keptRows == 0) {
        describeNoRows(noRows, sizeof noRows, t);
        chart.emptyNote = noRows;
    }
    if (!checkAxes(chart, path, t.grid.axes[0].field->name, names))
        return EXIT_BAD_ARGUMENTS;
    switch (writeFileAtomically(path, writeChart, &chart)) {
    case FileWrite::Written: return EXIT_SOUND;
    case FileWrite::Failed: return EXIT_WRITE_ERROR;
    case FileWrite::Refused: break;
    }
    fail("--plot '%s': a coordinate of the chart is not a number; nothing written", path);
    return EXIT_BAD_ARGUMENTS;
}
