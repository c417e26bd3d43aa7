#include "material_list.hpp"

#include <cstdio>
#include <cstring>

#include "field_list.hpp"
#include "material/materials.hpp"

namespace {

// The units a type's hardness may be given in, its line's first.
void unitsOf(const MaterialTypeRow& row, char* out, std::size_t size)
{
    const char* line = hardnessUnitName(row.unit);
    if (row.hrcAccepted)
        std::snprintf(out, size, "%s;HRC", line);
    else if (row.steelHardness)
        std::snprintf(out, size, "%s;%s", line, row.unit == HardnessUnit::HV ? "HBW" : "HV");
    else
        std::snprintf(out, size, "%s", line);
}

// One CSV line.
void printCsvRow(std::FILE* out, const char* const* cells, int count)
{
    for (int i = 0; i < count; ++i)
        printCsvCell(out, cells[i], i + 1 == count);
}

void printCsv(std::FILE* out)
{
    std::fprintf(out, "name,type,grade,units,from,to,default,sigHlimA,sigHlimB,sigFlimA,sigFlimB,E,yxCode,yrCode,"
                 "zxCode,pairing,description\n");
    char text[12][32];
    for (int i = 0; i < MATERIAL_TYPE_ROWS; ++i) {
        const MaterialTypeRow& row = MATERIAL_TYPES[i];
        for (int grade = 0; grade < GRADE_COUNT; ++grade) {
            unitsOf(row, text[0], sizeof text[0]);
            const double numbers[] = {row.range[grade].lower, row.range[grade].upper, row.defaultHardness,
                                      row.sigHlim[grade].a, row.sigHlim[grade].b, row.sigFlim[grade].a,
                                      row.sigFlim[grade].b, row.E};
            for (int k = 0; k < static_cast<int>(sizeof numbers / sizeof numbers[0]); ++k)
                std::snprintf(text[k + 1], sizeof text[k + 1], "%g", numbers[k]);
            std::snprintf(text[9], sizeof text[9], "%d", row.yxCode);
            std::snprintf(text[10], sizeof text[10], "%d", row.yrCode);
            std::snprintf(text[11], sizeof text[11], "%d", row.zxCode);
            const char* cells[] = {row.name, row.name, gradeName(grade), text[0], text[1], text[2], text[3],
                                   text[4], text[5], text[6], text[7], text[8], text[9], text[10], text[11],
                                   pairingName(row.pairing), row.description};
            printCsvRow(out, cells, sizeof cells / sizeof cells[0]);
        }
    }
    for (int i = 0; i < MATERIAL_DESIGNATION_COUNT; ++i) {
        const MaterialDesignation& d = MATERIAL_DESIGNATIONS[i];
        const MaterialTypeRow& row = *materialTypeRow(d.type);
        unitsOf(row, text[0], sizeof text[0]);
        std::snprintf(text[1], sizeof text[1], "%g", d.hardness);
        const char* cells[] = {d.name, row.name, "", text[0], "", "", text[1], "", "", "", "", "", "", "", "",
                               "", d.description};
        printCsvRow(out, cells, sizeof cells / sizeof cells[0]);
    }
}

void printTable(std::FILE* out)
{
    std::fprintf(out, "Werkstoffe: --set material1=TEXT, material2=TEXT oder material=TEXT (beide Raeder),\n"
                 "TEXT = TYP[:GUETE][:HAERTE] oder BEZEICHNUNG[:GUETE][:HAERTE], z.B. Eh:MQ:60HRC.\n"
                 "Guete ML, MQ oder ME (Vorgabe MQ); Haerte mit Einheit, z.B. 300HBW, 600HV, 60HRC.\n"
                 "SigHlim und SigFlim = A * Haerte + B [N/mm2], Haerte in der ersten Einheit.\n\n");
    std::fprintf(out, "%-5s %-5s %-8s %-12s %-7s %7s %6s %7s %5s %7s %2s %2s %2s %-4s %s\n", "Typ", "Guete", "Einheit",
                 "Bereich", "Vorgabe", "A(H)", "B(H)", "A(F)", "B(F)", "E", "YX", "YR", "ZX", "Paar",
                 "Beschreibung");
    char units[16], range[32];
    for (int i = 0; i < MATERIAL_TYPE_ROWS; ++i) {
        const MaterialTypeRow& row = MATERIAL_TYPES[i];
        unitsOf(row, units, sizeof units);
        for (int grade = 0; grade < GRADE_COUNT; ++grade) {
            std::snprintf(range, sizeof range, "%g..%g", row.range[grade].lower, row.range[grade].upper);
            std::fprintf(out, "%-5s %-5s %-8s %-12s %-7g %7g %6g %7g %5g %7g %2d %2d %2d %-4s %s\n", row.name,
                         gradeName(grade), units, range, row.defaultHardness, row.sigHlim[grade].a,
                         row.sigHlim[grade].b, row.sigFlim[grade].a, row.sigFlim[grade].b, row.E, row.yxCode,
                         row.yrCode, row.zxCode, pairingName(row.pairing), row.description);
        }
    }
    std::fprintf(out, "\nBezeichnungen (Typ und Haerte, Guete nach Wahl):\n");
    for (int i = 0; i < MATERIAL_DESIGNATION_COUNT; ++i) {
        const MaterialDesignation& d = MATERIAL_DESIGNATIONS[i];
        const MaterialTypeRow& row = *materialTypeRow(d.type);
        std::fprintf(out, "%-14s %-5s %g %-4s %s\n", d.name, row.name, d.hardness, hardnessUnitName(row.unit),
                     d.description);
    }
}

}  // namespace

void printMaterialList(std::FILE* out, bool csv)
{
    if (csv)
        printCsv(out);
    else
        printTable(out);
}
