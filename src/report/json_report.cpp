#include "json_report.hpp"

#include <cmath>
#include <cstdio>

#include "material/materials.hpp"
#include "record/fields.hpp"
#include "record/number_text.hpp"
#include "search/solve_design.hpp"
#include "verdict/verdict.hpp"

#ifndef TORVIK_VERSION
#define TORVIK_VERSION "0"
#endif

void printJsonString(const char* s)
{
    std::putchar('"');
    for (const char* c = s; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u == '"' || u == '\\')
            std::printf("\\%c", u);
        else if (u < 0x20)
            std::printf("\\u%04x", u);
        else
            std::putchar(u);
    }
    std::putchar('"');
}

void printJsonNumber(double value)
{
    char text[32];
    if (std::isfinite(value))
        std::fputs(formatShortest(value, text, sizeof text), stdout);
    else
        std::fputs("null", stdout);
}

namespace {

// The input solved, its range and the value found.
void printSolved(const SolvedValue& s)
{
    std::fputs(",\n  \"solved\": {\"field\": ", stdout);
    printJsonString(s.field->name);
    std::fputs(", \"goal\": ", stdout);
    printJsonString(s.goal == SearchGoal::Smallest ? "smallest" : "largest");
    std::fputs(", \"from\": ", stdout);
    printJsonNumber(s.from);
    std::fputs(", \"to\": ", stdout);
    printJsonNumber(s.to);
    std::fputs(", \"round\": ", stdout);
    printJsonNumber(s.rounded ? s.roundStep : NAN);
    std::fputs(", \"value\": ", stdout);
    printJsonNumber(s.outcome.found ? s.outcome.value : NAN);
    std::fputs(", \"resolution\": ", stdout);
    printJsonNumber(s.outcome.resolution);
    std::printf(", \"chains\": %ld}", s.chains);
}

// "material1": its text, "custom" or null, for both gears.
void printMaterials(const GearSet& g)
{
    for (int gear = 1; gear <= 2; ++gear) {
        std::printf("\n    \"material%d\": ", gear);
        const char* name = materialNameOf(g, gear);
        if (name)
            printJsonString(name);
        else
            std::fputs("null", stdout);
        std::fputs(",", stdout);
    }
}

// "name": value, for every field of one kind.
void printFields(const GearSet& g, FieldKind kind)
{
    const char* separator = "\n";
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const Field& f = FIELDS[i];
        if (f.kind != kind)
            continue;
        std::printf("%s    ", separator);
        printJsonString(f.name);
        std::fputs(": ", stdout);
        if (f.code)
            std::printf("%d", g.*f.code);
        else
            printJsonNumber(g.*f.real);
        separator = ",\n";
    }
    std::fputs("\n  }", stdout);
}

void printCheck(const Check& c)
{
    std::fputs("    {\"code\": ", stdout);
    printJsonString(c.code);
    std::fputs(", \"severity\": ", stdout);
    printJsonString(severityName(c.severity));
    std::printf(", \"gear\": %d, \"field\": ", c.gear);
    printJsonString(c.field);
    std::fputs(", \"value\": ", stdout);
    printJsonNumber(c.value);
    std::fputs(", \"limit\": ", stdout);
    printJsonNumber(c.limit);
    std::fputs(", \"message\": ", stdout);
    char message[CHECK_MESSAGE_SIZE];
    printJsonString(checkMessage(c, message, sizeof message));
    std::fputs("}", stdout);
}

}  // namespace

void printJsonReport(const GearSet& g, const Verdict& v, const SolvedValue* solved)
{
    std::fputs("{\n  \"program\": \"torvik\",\n  \"version\": ", stdout);
    printJsonString(TORVIK_VERSION);
    std::fputs(",\n  \"method\": ", stdout);
    printJsonString(g.method == 1 ? "Decker" : "DIN3990");
    if (solved)
        printSolved(*solved);
    std::fputs(",\n  \"inputs\": {", stdout);
    printMaterials(g);
    printFields(g, FieldKind::Input);
    std::fputs(",\n  \"results\": {", stdout);
    printFields(g, FieldKind::Result);
    std::fputs(",\n  \"checks\": [", stdout);
    for (int i = 0; i < v.count; ++i) {
        std::fputs(i ? ",\n" : "\n", stdout);
        printCheck(v.checks[i]);
    }
    std::fputs(v.count ? "\n  ],\n  \"verdict\": " : "],\n  \"verdict\": ", stdout);
    printJsonString(outcomeName(v.outcome));
    std::fputs("\n}\n", stdout);
}
