// A material named by text: decoded, applied to the record, and named again
// for the outputs while the fields it filled still hold its values.
#include "materials.hpp"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "record/number_text.hpp"

namespace {

// HBW = 0.95 HV for steels: the Brinell column of ISO 18265:2013, Table A.1
// (DIN 50150) in the range of the lines that convert with it.
constexpr double HBW_PER_HV = 0.95;

bool sameText(const char* text, std::size_t length, const char* word)
{
    return std::strlen(word) == length && std::memcmp(text, word, length) == 0;
}

bool endsWith(const char* text, std::size_t length, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    return length > n && std::memcmp(text + length - n, suffix, n) == 0;
}

__attribute__((format(printf, 3, 4)))
bool refuse(char* why, std::size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(why, size, format, args);
    va_end(args);
    return false;
}

struct Part {
    const char* text;
    std::size_t length;
};

bool gradeOf(const Part& p, int& grade)
{
    for (int g = 0; g < GRADE_COUNT; ++g) {
        if (sameText(p.text, p.length, gradeName(g))) {
            grade = g;
            return true;
        }
    }
    return false;
}

// "300HBW", "600HV", "60HRC": a number and its unit; one beyond the range
// of a double is infinite. Whether it can be a hardness is the caller's.
bool hardnessOf(const Part& p, double& value, HardnessUnit& unit)
{
    const HardnessUnit units[] = {HardnessUnit::HBW, HardnessUnit::HRC, HardnessUnit::HV};
    for (HardnessUnit u : units) {
        const char* name = hardnessUnitName(u);
        if (!endsWith(p.text, p.length, name))
            continue;
        const std::size_t digits = p.length - std::strlen(name);
        unit = u;
        switch (parseNumberText(p.text, digits, value, false)) {
        case NumberText::Ok: return true;
        case NumberText::OutOfRange: value = HUGE_VAL; return true;
        case NumberText::NotANumber: return false;
        }
    }
    return false;
}

// A hardness as "%g" writes it, unless that would read as a bound it is
// not (68.0000001 HRC is no "68 HRC"): then every digit it has.
const char* hardnessText(double value, double lower, double upper, char (&text)[32])
{
    std::snprintf(text, sizeof text, "%g", value);
    const double shown = std::strtod(text, nullptr);
    if ((shown == lower && value != lower) || (shown == upper && value != upper))
        formatShortest(value, text, sizeof text);
    return text;
}

// Which units a type takes, for the message when another is given.
const char* unitsTaken(const MaterialTypeRow& row)
{
    if (row.hrcAccepted)
        return "HV or HRC";
    if (row.steelHardness)
        return row.unit == HardnessUnit::HV ? "HV or HBW" : "HBW or HV";
    return "HBW";
}

// The hardness in the unit of the type's line; false when the unit does
// not go with the type or the value lies outside the conversion table.
bool inLineUnit(const MaterialTypeRow& row, double value, HardnessUnit unit, double& x, char* why, std::size_t size)
{
    if (unit == row.unit) {
        x = value;
        return true;
    }
    if (unit == HardnessUnit::HRC && row.hrcAccepted) {
        x = hrcToHv(value);
        char text[32];
        if (std::isnan(x))
            return refuse(why, size, "%s HRC lies outside the conversion table to HV (%g to %g HRC)",
                          hardnessText(value, HRC_TABLE_LOWEST, HRC_TABLE_HIGHEST, text), HRC_TABLE_LOWEST,
                          HRC_TABLE_HIGHEST);
        return true;
    }
    if (row.steelHardness && unit == HardnessUnit::HBW && row.unit == HardnessUnit::HV) {
        x = value / HBW_PER_HV;
        return true;
    }
    if (row.steelHardness && unit == HardnessUnit::HV && row.unit == HardnessUnit::HBW) {
        x = value * HBW_PER_HV;
        return true;
    }
    return refuse(why, size, "%s takes its hardness in %s", row.name, unitsTaken(row));
}

// TYPE or DESIGNATION, then an optional grade, then an optional hardness.
bool decode(const char* text, std::size_t length, MaterialChoice& c, char* why, std::size_t size)
{
    if (length == 0)
        return refuse(why, size, "no material given; expected TYPE[:GRADE][:HARDNESS] (see --materials)");
    if (length >= sizeof c.text)
        return refuse(why, size, "a material text has at most %d characters", static_cast<int>(sizeof c.text) - 1);
    Part parts[3];
    int count = 0;
    for (std::size_t start = 0;;) {
        const void* colon = std::memchr(text + start, ':', length - start);
        const std::size_t end = colon ? static_cast<std::size_t>(static_cast<const char*>(colon) - text) : length;
        if (count == 3)
            return refuse(why, size, "expected TYPE[:GRADE][:HARDNESS], not more than three parts");
        parts[count++] = Part{text + start, end - start};
        if (!colon)
            break;
        start = end + 1;
    }

    const MaterialTypeRow* row = nullptr;
    double x = NAN;
    for (int i = 0; i < MATERIAL_TYPE_ROWS && !row; ++i)
        if (sameText(parts[0].text, parts[0].length, MATERIAL_TYPES[i].name))
            row = &MATERIAL_TYPES[i];
    for (int i = 0; i < MATERIAL_DESIGNATION_COUNT && !row; ++i) {
        if (sameText(parts[0].text, parts[0].length, MATERIAL_DESIGNATIONS[i].name)) {
            row = materialTypeRow(MATERIAL_DESIGNATIONS[i].type);
            x = MATERIAL_DESIGNATIONS[i].hardness;
        }
    }
    if (!row)
        return refuse(why, size, "unknown material type or designation '%.*s' (see --materials)",
                      static_cast<int>(parts[0].length), parts[0].text);
    if (std::isnan(x))
        x = row->defaultHardness;

    int grade = GRADE_MQ;
    bool gradeGiven = false, hardnessGiven = false;
    double value = 0;
    HardnessUnit unit = row->unit;
    for (int i = 1; i < count; ++i) {
        const Part& p = parts[i];
        if (!gradeGiven && !hardnessGiven && gradeOf(p, grade)) {
            gradeGiven = true;
        } else if (!hardnessGiven && hardnessOf(p, value, unit)) {
            hardnessGiven = true;
            if (!(std::isfinite(value) && value > 0))
                return refuse(why, size, "'%.*s' is no hardness: its value must be a finite number above 0",
                              static_cast<int>(p.length), p.text);
        } else {
            return refuse(why, size,
                          "'%.*s' is not a quality grade (ML, MQ, ME) before a hardness such as 300HBW, 600HV "
                          "or 60HRC",
                          static_cast<int>(p.length), p.text);
        }
    }
    if (hardnessGiven && !inLineUnit(*row, value, unit, x, why, size))
        return false;
    const HardnessRange& range = row->range[grade];
    if (!(x >= range.lower && x <= range.upper)) {
        const char* lineUnit = hardnessUnitName(row->unit);
        char inLine[32];
        hardnessText(x, range.lower, range.upper, inLine);
        if (unit != row->unit)
            return refuse(why, size, "%s:%s takes a hardness from %g to %g %s; %g %s is %s %s", row->name,
                          gradeName(grade), range.lower, range.upper, lineUnit, value, hardnessUnitName(unit),
                          inLine, lineUnit);
        return refuse(why, size, "%s:%s takes a hardness from %g to %g %s, not %s %s", row->name, gradeName(grade),
                      range.lower, range.upper, lineUnit, inLine, lineUnit);
    }
    std::memcpy(c.text, text, length);
    c.text[length] = '\0';
    c.type = row->type;
    c.grade = grade;
    c.hardness = x;
    return true;
}

// The fields a material fills for one gear.
struct MaterialFields {
    MaterialChoice GearSet::*choice;
    double GearSet::*sigHlim;
    double GearSet::*sigFlim;
    double GearSet::*E;
    int GearSet::*yxCode;
    int GearSet::*yrCode;
    int GearSet::*zxCode;
};

const MaterialFields GEAR_FIELDS[2] = {
    {&GearSet::material1, &GearSet::sigHlim1, &GearSet::sigFlim1, &GearSet::E1, &GearSet::yxCode1,
     &GearSet::yrCode1, &GearSet::zxCode1},
    {&GearSet::material2, &GearSet::sigHlim2, &GearSet::sigFlim2, &GearSet::E2, &GearSet::yxCode2,
     &GearSet::yrCode2, &GearSet::zxCode2},
};

// What a decoded material fills.
struct MaterialFill {
    double sigHlim, sigFlim, E;
    int yxCode, yrCode, zxCode;
};

MaterialFill fillOf(const MaterialChoice& c)
{
    const MaterialTypeRow& row = *materialTypeRow(c.type);
    const StrengthLine& h = row.sigHlim[c.grade];
    const StrengthLine& f = row.sigFlim[c.grade];
    return MaterialFill{h.a * c.hardness + h.b, f.a * c.hardness + f.b, row.E, row.yxCode, row.yrCode, row.zxCode};
}

void fill(GearSet& g, const MaterialFields& m, const MaterialChoice& c)
{
    const MaterialFill v = fillOf(c);
    g.*m.choice = c;
    g.*m.sigHlim = v.sigHlim;
    g.*m.sigFlim = v.sigFlim;
    g.*m.E = v.E;
    g.*m.yxCode = v.yxCode;
    g.*m.yrCode = v.yrCode;
    g.*m.zxCode = v.zxCode;
}

bool stillFilled(const GearSet& g, const MaterialFields& m)
{
    const MaterialFill v = fillOf(g.*m.choice);
    return g.*m.sigHlim == v.sigHlim && g.*m.sigFlim == v.sigFlim && g.*m.E == v.E && g.*m.yxCode == v.yxCode &&
           g.*m.yrCode == v.yrCode && g.*m.zxCode == v.zxCode;
}

}  // namespace

bool isMaterialName(const char* name, std::size_t length, MaterialTarget& target)
{
    if (sameText(name, length, "material"))
        target = MaterialTarget::Both;
    else if (sameText(name, length, "material1"))
        target = MaterialTarget::Pinion;
    else if (sameText(name, length, "material2"))
        target = MaterialTarget::Wheel;
    else
        return false;
    return true;
}

bool applyMaterialText(GearSet& g, MaterialTarget target, const char* text, std::size_t length, char* why,
                       std::size_t whySize)
{
    MaterialChoice c;
    if (!decode(text, length, c, why, whySize))
        return false;
    const bool pinion = target != MaterialTarget::Wheel;
    const bool wheel = target != MaterialTarget::Pinion;
    const int type1 = pinion ? c.type : g.material1.type;
    const int type2 = wheel ? c.type : g.material2.type;
    int pairCode = 0;
    if (type1 != MATERIAL_NONE && type2 != MATERIAL_NONE) {
        pairCode = pairCodeOf(type1, type2);
        if (pairCode == 0)
            return refuse(why, whySize,
                          "the pairing %s/%s (pinion/wheel) is not in the table of pairings; pairCode knows "
                          "St/St, GGG/GGG, GG/GG, St/GG and St/GGG",
                          materialTypeRow(type1)->name, materialTypeRow(type2)->name);
    }
    if (pinion)
        fill(g, GEAR_FIELDS[0], c);
    if (wheel)
        fill(g, GEAR_FIELDS[1], c);
    if (pairCode != 0)
        g.pairCode = pairCode;
    return true;
}

const MaterialChoice& materialOf(const GearSet& g, int gear)
{
    return gear == 1 ? g.material1 : g.material2;
}

bool materialIsCustom(const GearSet& g, int gear)
{
    const MaterialFields& m = GEAR_FIELDS[gear == 1 ? 0 : 1];
    if ((g.*m.choice).type == MATERIAL_NONE)
        return false;
    bool named = stillFilled(g, m);
    // The pairing belongs to both gears once both are named.
    if (g.material1.type != MATERIAL_NONE && g.material2.type != MATERIAL_NONE)
        named = named && g.pairCode == pairCodeOf(g.material1.type, g.material2.type);
    return !named;
}

const char* materialNameOf(const GearSet& g, int gear)
{
    const MaterialChoice& c = materialOf(g, gear);
    if (c.type == MATERIAL_NONE)
        return nullptr;
    return materialIsCustom(g, gear) ? "custom" : c.text;
}
