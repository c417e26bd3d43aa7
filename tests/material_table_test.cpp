// Materials by name inside the program: the codes and the pairing each type
// fills, the limit lines at both ends of their hardness ranges, the texts
// that are refused, the conversion of HRC, and the life curves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "chain/compute_chain.hpp"
#include "material/materials.hpp"
#include "strength/strength.hpp"
#include "verdict/verdict.hpp"

namespace {

// Applies a text; the reason when refused, "" when applied.
std::string apply(GearSet& g, MaterialTarget target, const std::string& text)
{
    char why[256] = "";
    return applyMaterialText(g, target, text.data(), text.size(), why, sizeof why) ? "" : why;
}

// ---- what each type fills ----

struct TypeCodes {
    const char* type;
    int yx, yr, zx;
    double E;
};

// The groups as the lists of key d assign them; Vc goes as V, GGGf as
// GGG (ferr.), NT, NV and NVc as NTV, GTS as pearlitic cast iron.
const TypeCodes TYPE_CODES[] = {
    {"St", 1, 1, 1, 206000},  {"V", 1, 2, 1, 206000},   {"Vc", 1, 2, 1, 206000},  {"GG", 3, 3, 1, 126000},
    {"GGG", 1, 2, 1, 173000}, {"GGGf", 3, 3, 1, 173000}, {"GTS", 1, 2, 1, 170000}, {"Eh", 2, 2, 2, 206000},
    {"IF", 2, 2, 2, 206000},  {"NT", 2, 3, 3, 206000},   {"NV", 2, 3, 3, 206000},  {"NVc", 2, 3, 3, 206000},
};

TEST(MaterialTypes, FillTheGroupCodesAndTheModulusOfTheirGearOnly)
{
    for (const TypeCodes& t : TYPE_CODES) {
        for (int gear : {1, 2}) {
            GearSet g;
            const GearSet before;
            ASSERT_EQ(apply(g, gear == 1 ? MaterialTarget::Pinion : MaterialTarget::Wheel, t.type), "") << t.type;
            const int yx = gear == 1 ? g.yxCode1 : g.yxCode2, yr = gear == 1 ? g.yrCode1 : g.yrCode2;
            const int zx = gear == 1 ? g.zxCode1 : g.zxCode2;
            EXPECT_EQ(yx, t.yx) << t.type;
            EXPECT_EQ(yr, t.yr) << t.type;
            EXPECT_EQ(zx, t.zx) << t.type;
            EXPECT_EQ(gear == 1 ? g.E1 : g.E2, t.E) << t.type;
            // the other gear keeps its values, and one material makes no pairing
            EXPECT_EQ(gear == 1 ? g.sigHlim2 : g.sigHlim1, gear == 1 ? before.sigHlim2 : before.sigHlim1);
            EXPECT_EQ(gear == 1 ? g.yxCode2 : g.yxCode1, 1);
            EXPECT_EQ(g.pairCode, before.pairCode) << t.type;
            EXPECT_STREQ(materialNameOf(g, gear), t.type);
            EXPECT_EQ(materialNameOf(g, 3 - gear), nullptr);
        }
    }
}

struct Pairing {
    const char* pinion;
    const char* wheel;
    int pairCode;  // 0: refused
};

// Steels count as St, GTS and GGGf as GGG; either order.
const Pairing PAIRINGS[] = {
    {"St", "Eh", 1},   {"NVc", "IF", 1},   {"V", "Vc", 1},      {"GGG", "GGG", 2},  {"GTS", "GGGf", 2},
    {"GG", "GG", 3},   {"St", "GG", 4},    {"GG", "NT", 4},     {"Eh", "GGG", 5},   {"GTS", "V", 5},
    {"GGGf", "St", 5}, {"GG", "GGG", 0},   {"GGGf", "GG", 0},   {"GTS", "GG", 0},
};

TEST(MaterialTypes, PairingTableInBothOrdersAndTheRefusedPairing)
{
    for (const Pairing& p : PAIRINGS) {
        for (bool swapped : {false, true}) {
            const char* first = swapped ? p.wheel : p.pinion;
            const char* second = swapped ? p.pinion : p.wheel;
            GearSet g;
            g.pairCode = 3;
            ASSERT_EQ(apply(g, MaterialTarget::Pinion, first), "");
            const GearSet before = g;
            const std::string why = apply(g, MaterialTarget::Wheel, second);
            if (p.pairCode == 0) {
                EXPECT_NE(why.find(std::string("the pairing ") + first + "/" + second), std::string::npos) << why;
                EXPECT_EQ(g.material2.type, MATERIAL_NONE) << "refused: nothing applied";
                EXPECT_EQ(g.sigHlim2, before.sigHlim2);
                EXPECT_EQ(g.pairCode, 3);
            } else {
                EXPECT_EQ(why, "");
                EXPECT_EQ(g.pairCode, p.pairCode) << first << "/" << second;
            }
        }
    }
    // both gears at once pair with themselves
    GearSet g;
    ASSERT_EQ(apply(g, MaterialTarget::Both, "GG"), "");
    EXPECT_EQ(g.pairCode, 3);
    EXPECT_STREQ(materialNameOf(g, 2), "GG");
}

// ---- the limit lines ----

struct LineEnds {
    const char* material;  // TYPE:GRADE
    double lower, upper;   // the hardness range
    double sigHlimLower, sigFlimLower, sigHlimUpper, sigFlimUpper;
    const char* unit;
};

// sigma = A * hardness + B at both ends of each range, worked by hand from
// the constants A and B of the strength lines of ISO 6336-5.
const LineEnds LINE_ENDS[] = {
    {"St:ML", 110, 210, 300.0, 119.05, 400.0, 164.55, "HBW"},
    {"St:MQ", 110, 210, 300.0, 119.05, 400.0, 164.55, "HBW"},
    {"St:ME", 110, 210, 417.2, 189.46, 569.2, 228.06, "HBW"},
    {"V:ML", 200, 360, 450.6, 188.6, 660.68, 256.28, "HV"},
    {"V:MQ", 200, 360, 635.6, 272.0, 845.68, 340.0, "HV"},
    {"V:ME", 200, 390, 702.6, 302.6, 1123.07, 370.62, "HV"},
    {"Vc:ML", 135, 210, 413.005, 141.75, 485.23, 160.5, "HV"},
    {"Vc:MQ", 135, 210, 484.875, 195.4, 554.25, 213.4, "HV"},
    {"Vc:ME", 135, 210, 545.13, 240.205, 607.98, 261.43, "HV"},
    {"GG:ML", 150, 240, 286.95, 46.4, 379.92, 69.44, "HBW"},
    {"GG:MQ", 150, 240, 286.95, 46.4, 379.92, 69.44, "HBW"},
    {"GG:ME", 150, 240, 341.75, 83.0, 473.6, 101.0, "HBW"},
    {"GGG:ML", 175, 300, 461.95, 180.25, 641.2, 224.0, "HBW"},
    {"GGG:MQ", 175, 300, 461.95, 180.25, 641.2, 224.0, "HBW"},
    {"GGG:ME", 175, 300, 512.5, 200.5, 700.0, 248.0, "HBW"},
    {"GGGf:ML", 175, 300, 461.95, 180.25, 641.2, 224.0, "HBW"},
    {"GGGf:MQ", 175, 300, 461.95, 180.25, 641.2, 224.0, "HBW"},
    {"GGGf:ME", 175, 300, 512.5, 200.5, 700.0, 248.0, "HBW"},
    {"GTS:ML", 135, 250, 328.085, 123.575, 485.75, 163.25, "HBW"},
    {"GTS:MQ", 135, 250, 328.085, 123.575, 485.75, 163.25, "HBW"},
    {"GTS:ME", 135, 250, 446.955, 182.405, 600.25, 228.75, "HBW"},
    {"Eh:ML", 600, 800, 1300, 312, 1300, 312, "HV"},
    {"Eh:MQ", 600, 800, 1500, 425, 1500, 425, "HV"},
    {"Eh:ME", 600, 800, 1650, 525, 1650, 525, "HV"},
    {"IF:ML", 485, 615, 960.9, 223.925, 1057.1, 263.575, "HV"},
    {"IF:MQ", 500, 570, 1152.5, 359.0, 1190.37, 368.66, "HV"},
    {"IF:ME", 500, 615, 1265.5, 372.5, 1323.575, 403.665, "HV"},
    {"NT:ML", 650, 900, 1125, 270, 1125, 270, "HV"},
    {"NT:MQ", 650, 900, 1250, 420, 1250, 420, "HV"},
    {"NT:ME", 650, 900, 1450, 468, 1450, 468, "HV"},
    {"NV:ML", 450, 650, 788, 258, 788, 258, "HV"},
    {"NV:MQ", 450, 650, 998, 363, 998, 363, "HV"},
    {"NV:ME", 450, 650, 1217, 432, 1217, 432, "HV"},
    {"NVc:ML", 300, 650, 650, 224, 650, 224, "HV"},
    {"NVc:MQ", 300, 650, 775.1, 289.9, 1183.55, 518.45, "HV"},
    {"NVc:ME", 300, 650, 775.1, 289.9, 1183.55, 518.45, "HV"},
};

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

class LimitLine : public testing::TestWithParam<LineEnds> {};

TEST_P(LimitLine, BothEndsOfTheRangeAndRefusalsJustOutside)
{
    const LineEnds& c = GetParam();
    const std::string prefix = std::string(c.material) + ":";
    const double ends[][3] = {{c.lower, c.sigHlimLower, c.sigFlimLower}, {c.upper, c.sigHlimUpper, c.sigFlimUpper}};
    for (const auto& end : ends) {
        GearSet g;
        ASSERT_EQ(apply(g, MaterialTarget::Both, prefix + number(end[0]) + c.unit), "");
        EXPECT_NEAR(g.sigHlim1, end[1], 1e-9 * end[1]) << c.material << " at " << end[0];
        EXPECT_NEAR(g.sigFlim1, end[2], 1e-9 * end[2]) << c.material << " at " << end[0];
        EXPECT_EQ(g.sigHlim2, g.sigHlim1);
        EXPECT_EQ(g.sigFlim2, g.sigFlim1);
    }
    for (double outside : {c.lower - 1, c.upper + 1}) {
        GearSet g;
        const std::string why = apply(g, MaterialTarget::Pinion, prefix + number(outside) + c.unit);
        EXPECT_NE(why.find("takes a hardness from " + number(c.lower) + " to " + number(c.upper) + " " + c.unit),
                  std::string::npos)
            << why;
        EXPECT_EQ(g.material1.type, MATERIAL_NONE);
    }
}

INSTANTIATE_TEST_SUITE_P(MaterialTypes, LimitLine, testing::ValuesIn(LINE_ENDS),
                         [](const testing::TestParamInfo<LineEnds>& i) {
                             std::string name = i.param.material;
                             name.replace(name.find(':'), 1, "_");
                             return name;
                         });

TEST(MaterialTypes, CaseHardenedGradesAndTheDefaultGrade)
{
    const struct {
        const char* text;
        double sigHlim;
    } cases[] = {{"Eh:ML", 1300}, {"Eh:MQ", 1500}, {"Eh:ME", 1650}, {"Eh", 1500}, {"Eh:700HV", 1500}};
    for (const auto& c : cases) {
        GearSet g;
        ASSERT_EQ(apply(g, MaterialTarget::Both, c.text), "");
        EXPECT_EQ(g.sigHlim1, c.sigHlim) << c.text;
    }
}

// ---- hardness scales ----

TEST(MaterialTypes, HardnessIsConvertedToTheUnitOfTheLine)
{
    // ISO 18265 rows: 55.2 HRC = 600 HV, 64.0 HRC = 800 HV; between rows linear
    EXPECT_DOUBLE_EQ(hrcToHv(55.2), 600);
    EXPECT_DOUBLE_EQ(hrcToHv(64.0), 800);
    EXPECT_NEAR(hrcToHv(60), 650 + 2.2 / 2.3 * 50, 1e-9);
    EXPECT_TRUE(std::isnan(hrcToHv(20.2)));
    EXPECT_TRUE(std::isnan(hrcToHv(68.1)));
    const struct {
        const char* text;
        double hardness;  // in the line's unit
    } cases[] = {
        {"Eh:MQ:60HRC", 650 + 2.2 / 2.3 * 50}, {"IF:ME:600HV", 600}, {"V:MQ:300HBW", 300 / 0.95},
        {"St:ME:200HV", 190},                  {"GGG:250HBW", 250},  {"16MnCr5", 700},
        {"42CrMo4:ME:350HV", 350},             {"NT:ML:60HRC", 650 + 2.2 / 2.3 * 50},
    };
    for (const auto& c : cases) {
        GearSet g;
        ASSERT_EQ(apply(g, MaterialTarget::Wheel, c.text), "") << c.text;
        EXPECT_NEAR(g.material2.hardness, c.hardness, 1e-9) << c.text;
        EXPECT_STREQ(g.material2.text, c.text);
    }
}

TEST(MaterialTypes, TextsThatAreRefused)
{
    const struct {
        const char* text;
        const char* why;  // the start of the reason
    } cases[] = {
        {"", "no material given"},
        {"Steel", "unknown material type or designation 'Steel'"},
        {"eh", "unknown material type or designation 'eh'"},
        {"Eh:MX", "'MX' is not a quality grade"},
        {"Eh:60HRC:MQ", "'MQ' is not a quality grade"},
        {"Eh:MQ:60", "'60' is not a quality grade"},
        // a number and a unit is a hardness, however wrong its value
        {"Eh:MQ:-60HRC", "'-60HRC' is no hardness: its value must be a finite number above 0"},
        {"Eh:MQ:-5HV", "'-5HV' is no hardness: its value must be a finite number above 0"},
        {"V:0HBW", "'0HBW' is no hardness"},
        {"Eh:1e999HV", "'1e999HV' is no hardness"},
        {"Eh:MQ:60HRC:x", "expected TYPE[:GRADE][:HARDNESS], not more than three parts"},
        {"GG:200HV", "GG takes its hardness in HBW"},
        {"Eh:650HBW", "Eh takes its hardness in HV or HRC"},
        {"V:50HRC", "V takes its hardness in HV or HBW"},
        {"Eh:70HRC", "70 HRC lies outside the conversion table to HV (20.3 to 68 HRC)"},
        // a value just beyond a bound is not printed as the bound
        {"Eh:MQ:68.0000001HRC", "68.0000001 HRC lies outside the conversion table to HV (20.3 to 68 HRC)"},
        {"Eh:20.29999999HRC", "20.29999999 HRC lies outside"},
        {"Eh:MQ:800.000000001HV", "Eh:MQ takes a hardness from 600 to 800 HV, not 800.000000001 HV"},
        {"IF:MQ:499.9999999HV", "IF:MQ takes a hardness from 500 to 570 HV, not 499.9999999 HV"},
        {"Eh:MQ:54HRC", "Eh:MQ takes a hardness from 600 to 800 HV; 54 HRC is"},
        {"IF:MQ:600HV", "IF:MQ takes a hardness from 500 to 570 HV, not 600 HV"},
        {"EN-GJS-400-15:ML:170HBW", "GGGf:ML takes a hardness from 175 to 300 HBW"},
        {"Eh:MQ:700.000000000000000000000000HV", "a material text has at most 31 characters"},
    };
    for (const auto& c : cases) {
        GearSet g;
        const std::string why = apply(g, MaterialTarget::Pinion, c.text);
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.text << ": " << why;
        EXPECT_EQ(g.material1.type, MATERIAL_NONE) << c.text;
    }
}

// ---- named or custom ----

TEST(MaterialTypes, CustomOnceAFilledFieldDiffers)
{
    GearSet g;
    ASSERT_EQ(apply(g, MaterialTarget::Both, "Eh"), "");
    EXPECT_STREQ(materialNameOf(g, 1), "Eh");
    g.sigFlim1 = 500;
    EXPECT_STREQ(materialNameOf(g, 1), "custom");
    EXPECT_STREQ(materialNameOf(g, 2), "Eh");
    g.sigFlim1 = 425;  // the value it filled: named again
    EXPECT_STREQ(materialNameOf(g, 1), "Eh");
    g.zxCode2 = 1;
    EXPECT_STREQ(materialNameOf(g, 2), "custom");
    g.zxCode2 = 2;
    // the pairing belongs to both gears
    g.pairCode = 4;
    EXPECT_STREQ(materialNameOf(g, 1), "custom");
    EXPECT_STREQ(materialNameOf(g, 2), "custom");
    // fields no material fills leave it named
    GearSet h;
    ASSERT_EQ(apply(h, MaterialTarget::Pinion, "V"), "");
    h.b = 40;
    h.sigHlim2 = 900;
    h.pairCode = 5;  // only one material: the pairing is not its own
    EXPECT_STREQ(materialNameOf(h, 1), "V");
}

// ---- the check of the endurance limit against its group ----

int mismatches(const GearSet& g)
{
    static Verdict v;
    assessDesign(g, v);
    int n = 0;
    for (int i = 0; i < v.count; ++i)
        n += std::strcmp(v.checks[i].code, "material-mismatch") == 0;
    return n;
}

TEST(MaterialTypes, NoListedMaterialRaisesAMismatchAtEitherEndOfItsRange)
{
    for (int i = 0; i < MATERIAL_TYPE_ROWS; ++i) {
        const MaterialTypeRow& row = MATERIAL_TYPES[i];
        for (int grade = 0; grade < GRADE_COUNT; ++grade) {
            for (double x : {row.range[grade].lower, row.range[grade].upper}) {
                GearSet g;
                const std::string text = std::string(row.name) + ":" + gradeName(grade) + ":" + number(x) +
                                         hardnessUnitName(row.unit);
                ASSERT_EQ(apply(g, MaterialTarget::Both, text), "") << text;
                computeQuiet(g);
                EXPECT_EQ(mismatches(g), 0) << text;
            }
        }
    }
    for (int i = 0; i < MATERIAL_DESIGNATION_COUNT; ++i) {
        GearSet g;
        ASSERT_EQ(apply(g, MaterialTarget::Both, MATERIAL_DESIGNATIONS[i].name), "");
        computeQuiet(g);
        EXPECT_EQ(mismatches(g), 0) << MATERIAL_DESIGNATIONS[i].name;
    }
}

TEST(MaterialTypes, MismatchFiresOutsideTheSpanOfTheGroup)
{
    GearSet g;
    computeQuiet(g);
    EXPECT_EQ(mismatches(g), 0) << "the default design: St with 430 and 370";
    g.zxCode1 = 2;  // case-hardened group with the limit of a soft steel
    EXPECT_EQ(mismatches(g), 1);
    static Verdict v;
    assessDesign(g, v);
    const Check& c = v.checks[v.count - 1];
    EXPECT_STREQ(c.code, "material-mismatch");
    EXPECT_EQ(c.severity, Severity::Warning);
    EXPECT_EQ(c.gear, 1);
    EXPECT_STREQ(c.field, "sigHlim1");
    EXPECT_DOUBLE_EQ(c.limit, 0.740 * 485 + 602) << "the lowest line of Eh and IF";
    g.zxCode1 = 1;
    g.sigHlim2 = 1200;  // above every line of group 1 (V:ME at 390 HV: 1123.07)
    EXPECT_EQ(mismatches(g), 1);
    g.sigHlim2 = 1123.07;
    EXPECT_EQ(mismatches(g), 0);
}

// ---- the life curves ----

struct LifeCase {
    const char* what;
    int type;
    bool flank, pitting, optimum;
    double cycles, factor;
};

// At the points of each curve, between them (log-log midpoints), before the
// first point, at 1e10 and beyond.
const LifeCase LIFE_CASES[] = {
    {"ZNT St static", MATERIAL_St, true, false, false, 1e3, 1.6},
    {"ZNT St 1e5", MATERIAL_St, true, false, false, 1e5, 1.6},
    {"ZNT St midpoint", MATERIAL_St, true, false, false, std::sqrt(1e5 * 5e7), std::sqrt(1.6)},
    {"ZNT St 5e7", MATERIAL_St, true, false, false, 5e7, 1.0},
    {"ZNT Eh TR 6336-30", MATERIAL_Eh, true, false, false, 1.08e9, 0.910},
    {"ZNT Eh TR 6336-30 pinion", MATERIAL_Eh, true, false, false, 1.783e8, 0.962},
    {"ZNT IF 1e10", MATERIAL_IF, true, false, false, 1e10, 0.85},
    {"ZNT GTS beyond", MATERIAL_GTS, true, false, false, 1e13, 0.85},
    {"ZNT GGG optimum", MATERIAL_GGG, true, false, true, 1e10, 1.0},
    {"ZNT V optimum beyond", MATERIAL_V, true, false, true, 1e14, 1.0},
    {"ZNT pitting 6e5", MATERIAL_Vc, true, true, false, 6e5, 1.6},
    {"ZNT pitting 1e7", MATERIAL_Vc, true, true, false, 1e7, 1.3},
    {"ZNT pitting midpoint", MATERIAL_Eh, true, true, false, 1e8, std::sqrt(1.3)},
    {"ZNT pitting 1e9", MATERIAL_Eh, true, true, false, 1e9, 1.0},
    {"ZNT pitting 1e10", MATERIAL_Eh, true, true, false, 1e10, 0.85},
    {"ZNT GG 1e5", MATERIAL_GG, true, false, false, 1e5, 1.3},
    {"ZNT GGGf midpoint", MATERIAL_GGGf, true, false, false, std::sqrt(1e5 * 2e6), std::sqrt(1.3)},
    {"ZNT NT 2e6", MATERIAL_NT, true, false, false, 2e6, 1.0},
    {"ZNT NV 1e10", MATERIAL_NV, true, true, false, 1e10, 0.85},
    {"ZNT NVc static", MATERIAL_NVc, true, false, false, 1e2, 1.1},
    {"ZNT NVc midpoint", MATERIAL_NVc, true, false, false, std::sqrt(1e5 * 2e6), std::sqrt(1.1)},
    {"ZNT NVc 2e6 to 1e10", MATERIAL_NVc, true, false, false, std::sqrt(2e6 * 1e10), std::sqrt(0.85)},
    {"YNT St static", MATERIAL_St, false, false, false, 1e3, 2.5},
    {"YNT St 1e4", MATERIAL_St, false, false, false, 1e4, 2.5},
    {"YNT V midpoint", MATERIAL_V, false, false, false, std::sqrt(1e4 * 3e6), std::sqrt(2.5)},
    {"YNT GTS 3e6", MATERIAL_GTS, false, false, false, 3e6, 1.0},
    {"YNT Eh 1e3", MATERIAL_Eh, false, false, false, 1e3, 2.5},
    {"YNT IF midpoint", MATERIAL_IF, false, false, false, std::sqrt(1e3 * 3e6), std::sqrt(2.5)},
    {"YNT NT midpoint", MATERIAL_NT, false, false, false, std::sqrt(1e3 * 3e6), std::sqrt(1.6)},
    {"YNT NV static", MATERIAL_NV, false, false, false, 10, 1.6},
    {"YNT GG midpoint", MATERIAL_GG, false, false, false, std::sqrt(1e3 * 3e6), std::sqrt(1.1)},
    {"YNT NVc 3e6", MATERIAL_NVc, false, false, false, 3e6, 1.0},
    {"YNT GGGf 3e6 to 1e10", MATERIAL_GGGf, false, false, false, std::sqrt(3e6 * 1e10), std::sqrt(0.85)},
    {"YNT Eh 1e10", MATERIAL_Eh, false, false, false, 1e10, 0.85},
    {"YNT Eh beyond", MATERIAL_Eh, false, false, false, 1e20, 0.85},
    {"YNT St optimum", MATERIAL_St, false, false, true, 1e12, 1.0},
    {"YNT optimum before the end", MATERIAL_St, false, false, true, 1e8, 1.0},
};

TEST(LifeFactors, AtThePointsBetweenThemAndBeyond)
{
    for (const LifeCase& c : LIFE_CASES) {
        const double f = c.flank ? flankLifeFactor(c.type, c.pitting, c.optimum, c.cycles)
                                 : rootLifeFactor(c.type, c.optimum, c.cycles);
        // the ISO/TR values are given to three digits
        const double tolerance = std::strstr(c.what, "TR") ? 5e-4 : 1e-12;
        EXPECT_NEAR(f, c.factor, tolerance) << c.what;
    }
    EXPECT_TRUE(std::isnan(flankLifeFactor(MATERIAL_NONE, false, false, 1e6)));
    EXPECT_TRUE(std::isnan(rootLifeFactor(MATERIAL_Eh, false, NAN)));
}

TEST(LifeFactors, CyclesAndSafetiesOfBothGears)
{
    GearSet g;
    ASSERT_EQ(apply(g, MaterialTarget::Pinion, "Eh"), "");
    ASSERT_EQ(apply(g, MaterialTarget::Wheel, "V"), "");
    computeQuiet(g);
    computeRequiredLife(g);
    EXPECT_TRUE(std::isnan(g.NL1) && std::isnan(g.ZNT2) && std::isnan(g.SHN2)) << "no Lh, no life factors";
    g.Lh = 20000;
    g.z2 = -81;  // an internal wheel counts its teeth by magnitude
    computeQuiet(g);
    computeRequiredLife(g);
    EXPECT_DOUBLE_EQ(g.NL1, 60 * 1429.4 * 20000);
    EXPECT_DOUBLE_EQ(g.NL2, g.NL1 * 17 / 81);
    // Worked by hand from the curves' points, log-log between them:
    // case-hardened flank 1.0 at 5e7 and 0.85 at 1e10 cycles (ISO 6336-2),
    // (1.7153e9 / 5e7)^(lg 0.85 / lg 200) = 0.89723; through-hardened root
    // 1.0 at 3e6 and 0.85 at 1e10 (ISO 6336-3), (3.6001e8 / 3e6)^(lg 0.85 /
    // lg 3333.3) = 0.90854. Each safety takes its own gear's factor.
    EXPECT_NEAR(g.ZNT1, 0.89723, 5e-5);
    EXPECT_NEAR(g.YNT2, 0.90854, 5e-5);
    EXPECT_NEAR(g.SHN1, g.SH1 * 0.89723, 5e-5 * g.SH1);
    EXPECT_NEAR(g.SFN2, g.SF2 * 0.90854, 5e-5 * g.SF2);
    EXPECT_DOUBLE_EQ(g.SFN1, g.SF1 * g.YNT1);
    EXPECT_DOUBLE_EQ(g.SHN2, g.SH2 * g.ZNT2);
    // a short life raises the safeties: the static factors
    g.Lh = 0.001;
    computeRequiredLife(g);
    EXPECT_DOUBLE_EQ(g.SHN1, g.SH1 * 1.6);
    EXPECT_DOUBLE_EQ(g.SFN2, g.SF2 * 2.5);
}

}  // namespace
