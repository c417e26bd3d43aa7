// Root stress and bending safety (page 4), contact stress and pitting safety
// (pages 5 and 6), and the per-gear factor routines at their band limits.
#include "geometry/geometry.hpp"
#include "pages/pages.hpp"
#include "strength/strength.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string fmt(const char* format, double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string g6(double value) { return fmt("%g", value); }

const double NaN = std::nan("");

// ---------------------------------------------------------------------------
// Factor routines

TEST(CalcYX, BandsPerMaterialGroup)
{
    struct Case {
        double mn;
        const char* yx[3];  // codes 1, 2, 3
    };
    const Case cases[] = {
        {4, {"1", "1", "1"}},
        {5, {"1", "1", "1"}},
        {10, {"0.97", "0.95", "0.925"}},
        {25, {"0.88", "0.8", "0.7"}},
        {29.9, {"0.8506", "0.8", "0.7"}},
        {30, {"0.85", "0.8", "0.7"}},
        {60, {"0.85", "0.8", "0.7"}},
    };
    for (const Case& c : cases) {
        for (int code = 1; code <= 3; ++code) {
            GearSet g;
            g.mn = c.mn;
            g.yxCodeCur = code;
            EXPECT_EQ(g6(calcYX(g)), c.yx[code - 1]) << "mn " << c.mn << " code " << code;
            EXPECT_EQ(g6(g.YXCur), c.yx[code - 1]) << "mn " << c.mn << " code " << code;
        }
    }
}

TEST(CalcYR, RootRoughnessPerMaterialGroup)
{
    struct Case {
        double rz;
        const char* yr[3];  // codes 1, 2, 3
    };
    const Case cases[] = {
        {0, {"1.103", "1.145", "1.04"}},
        {20, {"0.973071", "0.956738", "0.99001"}},
    };
    for (const Case& c : cases) {
        for (int code = 1; code <= 3; ++code) {
            GearSet g;
            g.yrCodeCur = code;
            g.RzFussCur = c.rz;
            EXPECT_EQ(g6(calcYR(g)), c.yr[code - 1]) << "Rz " << c.rz << " code " << code;
            EXPECT_EQ(g6(g.YRCur), c.yr[code - 1]) << "Rz " << c.rz << " code " << code;
        }
    }
}

TEST(CalcZX, BandsPerMaterialGroup)
{
    struct Case {
        double mn;
        const char* zx[3];  // groups 1, 2, 3
    };
    const Case cases[] = {
        {7.5, {"1", "1", "1"}},
        {7.5000001, {"1", "1", "0.9975"}},  // group 3 jumps just above its limit
        {8, {"1", "1", "0.992"}},
        {10, {"1", "1", "0.97"}},
        {20, {"1", "0.95", "0.86"}},
        {30, {"1", "0.9", "0.75"}},
        {45, {"1", "0.9", "0.75"}},
    };
    for (const Case& c : cases) {
        for (int code = 1; code <= 3; ++code) {
            GearSet g;
            g.mn = c.mn;
            g.zxCodeCur = code;
            EXPECT_EQ(g6(calcZX(g)), c.zx[code - 1]) << "mn " << c.mn << " group " << code;
            EXPECT_EQ(g6(g.ZXCur), c.zx[code - 1]) << "mn " << c.mn << " group " << code;
        }
    }
}

// CZL and CZR by the endurance limit; the middle line of CZL does not meet
// the outer constants exactly.
TEST(EnduranceLimitCoefficients, BandLimits)
{
    struct Case {
        double sigHlim;
        const char* czl;
        const char* czr;
    };
    const Case cases[] = {
        {849.9, "0.83", "0.15"},
        {850, "0.8299857", "0.15"},
        {1000, "0.8642714", "0.12"},
        {1200, "0.9099857", "0.08"},
        {1200.1, "0.91", "0.08"},
    };
    for (const Case& c : cases) {
        GearSet g;
        g.sigHlimCur = c.sigHlim;
        calcZL(g);
        EXPECT_EQ(fmt("%.7g", g.CZL), c.czl) << "ZL, sigHlim " << c.sigHlim;
        g.CZL = 0;
        calcZV(g);
        EXPECT_EQ(fmt("%.7g", g.CZL), c.czl) << "ZV, sigHlim " << c.sigHlim;
        EXPECT_EQ(fmt("%.7g", g.CZV - 0.02), c.czl) << "CZV, sigHlim " << c.sigHlim;
        calcZR(g);
        EXPECT_EQ(fmt("%.7g", g.CZR), c.czr) << "ZR, sigHlim " << c.sigHlim;
    }
}

// With the pitch line speed and working diameters of the default pair.
TEST(ContactFactors, LubricantSpeedRoughness)
{
    struct Case {
        double v40, sigHlim;
        const char *zl, *zv, *zr;
    };
    const Case cases[] = {
        {320, 430, "1.08951", "0.967106", "1.03956"},
        {320, 1000, "1.07146", "0.974621", "1.03153"},
        {100, 430, "0.9354", "0.967106", "1.03956"},
    };
    for (const Case& c : cases) {
        GearSet g;
        g.v40 = c.v40;
        g.v = 5.552922;  // pitch line speed of the default pair
        g.dw1 = 75.38417;
        g.dw2 = 359.1836;
        g.sigHlimCur = c.sigHlim;
        EXPECT_EQ(g6(calcZL(g)), c.zl) << c.v40 << " " << c.sigHlim;
        EXPECT_EQ(g6(g.ZLCur), c.zl);
        EXPECT_EQ(g6(calcZV(g)), c.zv) << c.v40 << " " << c.sigHlim;
        EXPECT_EQ(g6(g.ZVCur), c.zv);
        EXPECT_EQ(g6(calcZR(g)), c.zr) << c.v40 << " " << c.sigHlim;
        EXPECT_EQ(g6(g.ZRCur), c.zr);
    }
}

// The mean of the working diameters takes dw2 by its magnitude, so an
// internal pair gets the same value as an external one with these diameters.
TEST(ContactFactors, RoughnessReferenceLengthUsesMagnitudeOfWheel)
{
    GearSet ext;
    ext.dw1 = 72.0678;
    ext.dw2 = 343.382;
    ext.sigHlimCur = 430;
    GearSet in = ext;
    in.dw2 = -343.382;
    EXPECT_EQ(calcZR(in), calcZR(ext));
    EXPECT_EQ(g6(in.aMean), "207.725");
    EXPECT_EQ(g6(in.RzFlanMean), "3");
}

// A key outside the table, or a value that is no number, leaves the result
// (or the coefficient) of the previous call in place.
TEST(FactorRoutines, NoMatchingRowKeepsThePreviousResult)
{
    GearSet g;
    g.YXCur = 0.123;
    g.yxCodeCur = 4;
    EXPECT_EQ(calcYX(g), 0.123);
    g.yxCodeCur = 0;
    EXPECT_EQ(calcYX(g), 0.123);
    g.yxCodeCur = 2;
    g.mn = NaN;
    EXPECT_EQ(calcYX(g), 0.123);

    g.YRCur = 0.456;
    g.yrCodeCur = 4;
    g.RzFussCur = 20;
    EXPECT_EQ(calcYR(g), 0.456);

    g.ZXCur = 0.789;
    g.zxCodeCur = 0;
    g.mn = 8;
    EXPECT_EQ(calcZX(g), 0.789);
    for (int code : {2, 3}) {
        g.zxCodeCur = code;
        g.mn = NaN;
        g.ZXCur = 0.789;
        EXPECT_EQ(calcZX(g), 0.789) << "group " << code;
    }
    // group 1 has no size influence at all, whatever mn is
    g.zxCodeCur = 1;
    EXPECT_EQ(calcZX(g), 1.0);

    // NaN endurance limit: CZL and CZR keep the coefficient of the last call
    GearSet c;
    c.v40 = 320;
    c.v = 5.552922;
    c.dw1 = 75.38417;
    c.dw2 = 359.1836;
    c.sigHlimCur = 1000;
    const double zl1000 = calcZL(c);
    const double zr1000 = calcZR(c);
    c.sigHlimCur = NaN;
    EXPECT_EQ(calcZL(c), zl1000);
    EXPECT_EQ(calcZR(c), zr1000);
    EXPECT_EQ(fmt("%.7g", c.CZL), "0.8642714");
    EXPECT_EQ(fmt("%.7g", c.CZR), "0.12");
}

// Overlap and helix angle count only up to 1 and 30 degrees, and only from above.
TEST(BendingSafety, HelixFactorLimits)
{
    struct Case {
        double epsb, beta;
        const char* ybeta;
    };
    const Case cases[] = {
        {1.2, 35, "0.75"},
        {1, 30, "0.75"},
        {0.95493, 23.5782, "0.812371"},
        {-0.5, 30, "1.125"},
        {0.5, -12, "1.05"},
    };
    for (const Case& c : cases) {
        GearSet g;
        g.epsb = c.epsb;
        g.beta = c.beta;
        computeBendingSafety(g);
        EXPECT_EQ(g6(g.Ybeta), c.ybeta) << c.epsb << " " << c.beta;
    }
}

// ---------------------------------------------------------------------------
// Pages 4 to 6 after the earlier pages of a whole Compute run

std::string readFixture(const char* name)
{
    std::ifstream in(std::string(TORVIK_FIXTURES) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text of the nth occurrence of a page in a transcript, from its heading
// up to the page-end prompt.
std::string pageText(const std::string& transcript, const std::string& heading, int occurrence)
{
    std::size_t at = std::string::npos;
    std::size_t from = 0;
    for (int i = 0; i <= occurrence; ++i) {
        at = transcript.find(heading, from);
        if (at == std::string::npos)
            return "(page not found)";
        from = at + 1;
    }
    const std::size_t end = transcript.find("weiter mit bel.Taste..", at);
    return transcript.substr(at, end - at);
}

// The calculation of the geometry pages and strength pages 1 to 3.
void runEarlierPages(GearSet& g)
{
    computeCentreDistance(g);
    computeDiameters(g);
    computeTipShortening(g);
    computeContactRatios(g);
    computeForces(g);
    computeDynamicFactor(g);
    computeFaceLoadFactors(g);
    computeTransverseLoadFactors(g);
    computeToothFormFactors(g);
}

// Calculates one page and returns what its printer writes.
std::string captured(void (*calculate)(GearSet&), void (*print)(const GearSet&), GearSet& g)
{
    calculate(g);
    testing::internal::CaptureStdout();
    print(g);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

struct RunCase {
    const char* name;
    const char* transcript;
    int occurrence;  // which Compute run of the transcript
    void (*setup)(GearSet&);
};
const RunCase RUN_CASES[] = {
    {"defaults DIN", "defaults-din.out", 0, [](GearSet&) {}},
    {"defaults Decker", "defaults-decker.out", 0, [](GearSet& g) { g.method = 1; }},
    {"internal DIN", "internal-gear.out", 0, [](GearSet& g) { g.z2 = -81; }},
    {"internal Decker", "internal-gear.out", 1,
     [](GearSet& g) {
         g.z2 = -81;
         g.method = 1;
     }},
    {"spur, zero shifts", "spur-pair-zero-shift.out", 0,
     [](GearSet& g) {
         g.beta = 0;
         g.x1 = 0;
         g.x2 = 0;
     }},
    {"zero module", "degenerate-zero-module.out", 0, [](GearSet& g) { g.mn = 0; }},
};

TEST(SafetyPages, MatchTranscripts)
{
    for (const RunCase& c : RUN_CASES) {
        const std::string transcript = readFixture(c.transcript);
        ASSERT_FALSE(transcript.empty()) << c.transcript;
        GearSet g;
        c.setup(g);
        runEarlierPages(g);
        EXPECT_EQ(captured(computeBendingSafety, printBendingPage, g),
                  pageText(transcript, "Festigk.-Erg. 4 v. 6:\n", c.occurrence))
            << c.name;
        EXPECT_EQ(captured(computeContactStress, printContactStressPage, g),
                  pageText(transcript, "Festigk.-Erg. 5 v. 6:\n", c.occurrence))
            << c.name;
        EXPECT_EQ(captured(computePittingSafety, printPittingPage, g),
                  pageText(transcript, "Festigk.-Erg. 6 v. 6:\n", c.occurrence))
            << c.name;
    }
}

// Internal pair: the gear ratio is negative and the roughness reference
// length is the half sum of the magnitudes of the working diameters.
TEST(SafetyPages, InternalPairFields)
{
    GearSet g;
    g.z2 = -81;
    runEarlierPages(g);
    computeBendingSafety(g);
    computeContactStress(g);
    computePittingSafety(g);
    EXPECT_EQ(g6(g.aMean), "207.725");
    EXPECT_EQ(g6(g.ZR1), "1.03723");
    EXPECT_EQ(g6(g.ZR2), "1.03723");
    EXPECT_EQ(g6((g.u + 1) / g.u), "0.790123");
}

}  // namespace
