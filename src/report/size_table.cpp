#include "size_table.hpp"

#include <cmath>
#include <cstdio>

#include "files/standard_output.hpp"
#include "json_report.hpp"
#include "record/number_text.hpp"
#include "search/size_search.hpp"
#include "sweep_table.hpp"
#include "verdict/verdict.hpp"

#ifndef TORVIK_VERSION
#define TORVIK_VERSION "0"
#endif

namespace {

// One design as a JSON object: each column by its name.
void printJsonDesign(const SweepTable& t, const GearSet& g, const Verdict& v)
{
    std::fputs("    {", stdout);
    for (int c = 0; c < t.columnCount; ++c) {
        const SweepColumn& column = t.columns[c];
        std::fputs(c ? ", " : "", stdout);
        printJsonString(column.name);
        std::fputs(": ", stdout);
        if (column.kind == ColumnKind::Verdict)
            printJsonString(outcomeName(v.outcome));
        else if (column.field && column.field->code)
            std::printf("%d", g.*column.field->code);
        else
            printJsonNumber(columnValue(column, g, v, true));
    }
    std::fputs("}", stdout);
}

}  // namespace

const char* sizeLimitName(int limit, bool life)
{
    switch (limit) {
    case LIMIT_ROOT: return life ? "SFN" : "SF";
    case LIMIT_FLANK: return life ? "SHN" : "SH";
    case LIMIT_WIDTH: return "b <= d1";
    default: return "invalid";
    }
}

void printSizeJson(const SweepTable& t, const SizeResult& result, bool life)
{
    std::fputs("{\n  \"program\": \"torvik\",\n  \"version\": ", stdout);
    printJsonString(TORVIK_VERSION);
    std::fputs(",\n  \"size\": {\"ratio\": ", stdout);
    printJsonNumber(nearestDouble(t.grid.ratio.ratio));
    std::fputs(", \"tolerance\": ", stdout);
    printJsonNumber(nearestDouble(t.grid.ratio.tolerance));
    std::printf(", \"candidates\": %ld, \"tried\": %ld, \"sound\": %ld, \"seconds\": ", result.candidates,
                result.tried, result.sound);
    printJsonNumber(std::round(result.seconds * 1e6) / 1e6);  // to the microsecond
    std::fputs(", \"rank\": ", stdout);
    printJsonString(t.rankColumn.name);
    std::fputs(", \"order\": ", stdout);
    printJsonString(t.descending ? "descending" : "ascending");
    std::fputs(", \"boundBy\": {", stdout);
    for (int limit = 0; limit < SIZE_LIMITS; ++limit) {
        std::fputs(limit ? ", " : "", stdout);
        printJsonString(sizeLimitName(limit, life));
        std::printf(": %ld", result.boundBy[limit]);
    }
    std::fputs("}},\n  \"designs\": [", stdout);
    static Verdict verdict;  // large; one is enough
    for (long k = 0; k < result.count; ++k) {
        GearSet g;
        judgeKept(t, result.designs[k].design, g, verdict);
        std::fputs(k ? ",\n" : "\n", stdout);
        printJsonDesign(t, g, verdict);
    }
    std::fputs(result.count ? "\n  ]\n}\n" : "]\n}\n", stdout);
}

void printSizeTable(const SweepTable& t, const SizeResult& result)
{
    printTableHeader(stdout, t);
    AxisTexts axes;
    static Verdict verdict;  // large; one is enough
    for (long k = 0; k < result.count && !standardOutputFailed(); ++k) {
        GearSet g;
        judgeKept(t, result.designs[k].design, g, verdict);
        printTableRow(stdout, t, g, verdict, true, axes);
    }
}
