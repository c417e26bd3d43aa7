// Strength pages 1 to 3 up to the tooth form factors: speeds and forces, the
// dynamic factor and its three cases, the face load factors and the
// transverse load factors, in the DIN procedure and after Decker.
#include "geometry/geometry.hpp"
#include "pages/pages.hpp"
#include "record/gear_set.hpp"
#include "run_program.hpp"
#include "strength/strength.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

std::string g6(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

// What f prints to standard output.
template <class F>
std::string printed(F f)
{
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    f();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Geometry pages 1 to 4 in profile-shift mode: the state the strength pages
// start from in a Compute run.
void runGeometry(GearSet& g)
{
    computeCentreDistance(g);
    computeDiameters(g);
    computeTipShortening(g);
    computeContactRatios(g);
}

// Runs the strength steps of this area after the geometry.
void runThroughTransverseLoad(GearSet& g)
{
    runGeometry(g);
    computeForces(g);
    computeDynamicFactor(g);
    computeFaceLoadFactors(g);
    computeTransverseLoadFactors(g);
}

// The occurrence-th page of a reference transcript that opens with
// `heading`, up to (not including) its page-end prompt.
std::string transcriptPage(const std::string& session, const std::string& heading, int occurrence)
{
    const std::string text = readFile(std::string(TORVIK_FIXTURES) + "/" + session + ".out");
    std::string::size_type at = std::string::npos;
    std::string::size_type from = 0;
    for (int i = 0; i < occurrence; ++i) {
        at = text.find(heading, from);
        if (at == std::string::npos)
            return "<no page " + heading + " in " + session + ">";
        from = at + 1;
    }
    std::string::size_type end = text.find("weiter mit bel.Taste..", at);
    return text.substr(at, end - at);
}

// ---------------------------------------------------------------------------
// Page texts against the reference transcripts

struct SessionCase {
    const char* session;
    int occurrence;  // which Compute run of the transcript
    void (*setInputs)(GearSet&);
};

const SessionCase SESSIONS[] = {
    {"defaults-din", 1, [](GearSet&) {}},
    {"defaults-decker", 1, [](GearSet& g) { g.method = 1; }},
    {"internal-gear", 1, [](GearSet& g) { g.z2 = -81; }},
    {"internal-gear", 2, [](GearSet& g) { g.z2 = -81; g.method = 1; }},
    {"spur-pair-zero-shift", 1, [](GearSet& g) { g.beta = 0; g.x1 = 0; g.x2 = 0; }},
    // every answer of key e: the tool profiles reach the tooth form factors
    {"din-auxiliary-and-adaptation", 1,
     [](GearSet& g) {
         g.hfP1_mn = 1.2;
         g.rhofP1_mn = 0.3;
         g.Rz1Fuss = 10;
         g.Rz1Flan = 2;
         g.hfP2_mn = 1.3;
         g.rhofP2_mn = 0.2;
         g.Rz2Fuss = 8;
         g.Rz2Flan = 1.5;
         g.fsh = 12;
         g.adaptation = 2;
     }},
    // module 0: infinities and NaN flow through
    {"degenerate-zero-module", 1, [](GearSet& g) { g.mn = 0; }},
};

class TranscriptPages : public testing::TestWithParam<SessionCase> {};

TEST_P(TranscriptPages, MatchPageForPage)
{
    const SessionCase& c = GetParam();
    GearSet g;
    c.setInputs(g);
    runGeometry(g);

    computeForces(g);
    EXPECT_EQ(printed([&] { printForcesPage(g); }),
              transcriptPage(c.session, "Festigk.-Erg. 1 v. 6:\n", c.occurrence));
    computeDynamicFactor(g);
    computeFaceLoadFactors(g);
    EXPECT_EQ(printed([&] { printLoadFactorsPage(g); }),
              transcriptPage(c.session, "Festigk.-Erg. 2 v. 6:\n", c.occurrence));
    // the tooth form factors close page 3
    computeTransverseLoadFactors(g);
    computeToothFormFactors(g);
    EXPECT_EQ(printed([&] { printTransverseLoadPage(g); }),
              transcriptPage(c.session, "Festigk.-Erg. 3 v. 6:\n", c.occurrence));
}

INSTANTIATE_TEST_SUITE_P(Sessions, TranscriptPages, testing::ValuesIn(SESSIONS),
                         [](const testing::TestParamInfo<SessionCase>& info) {
                             std::string name = std::string(info.param.session) + "_" +
                                                std::to_string(info.param.occurrence);
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

// ---------------------------------------------------------------------------
// Stored fields with the default data set

struct FieldValue {
    const char* name;
    double GearSet::*field;
    const char* expected;
};

void expectFields(const GearSet& g, std::initializer_list<FieldValue> values)
{
    for (const FieldValue& f : values)
        EXPECT_EQ(g6(g.*f.field), f.expected) << f.name;
}

TEST(DefaultDataSet, DinFieldsHoldThePrintedValues)
{
    GearSet g;
    runThroughTransverseLoad(g);
    EXPECT_EQ(g.kvCase, 3);
    expectFields(g, {
        {"v", &GearSet::v, "5.55292"},        {"FNt", &GearSet::FNt, "4502.13"},
        {"w", &GearSet::w, "195.092"},        {"wKV", &GearSet::wKV, "195.092"},
        {"KV", &GearSet::KV, "1.07325"},      {"wt", &GearSet::wt, "209.382"},
        {"K1", &GearSet::K1, "13.6"},         {"K2", &GearSet::K2, "0.0087"},
        {"Fbetax", &GearSet::Fbetax, "22.31"}, {"ybetam", &GearSet::ybetam, "17.949"},
        {"Fbetay", &GearSet::Fbetay, "4.36104"}, {"KHbeta", &GearSet::KHbeta, "1.20828"},
        {"NF", &GearSet::NF, "0.719424"},     {"KFbeta", &GearSet::KFbeta, "1.14581"},
        {"cgamma", &GearSet::cgamma, "20"},   {"fpe", &GearSet::fpe, "25"},
        {"yalfam", &GearSet::yalfam, "10.0566"}, {"Yeps", &GearSet::Yeps, "0.733963"},
        {"Zeps", &GearSet::Zeps, "0.870451"}, {"KHalfa", &GearSet::KHalfa, "1.4012"},
        {"KFalfa", &GearSet::KFalfa, "1.4012"}, {"epsbLim", &GearSet::epsbLim, "0.95493"},
    });
    // Decker-only fields are not touched by the DIN procedure
    EXPECT_EQ(g.Kbeta, 0);
    EXPECT_EQ(g.fw, 0);
}

TEST(DefaultDataSet, DeckerFieldsHoldThePrintedValues)
{
    GearSet g;
    g.method = 1;
    runThroughTransverseLoad(g);
    EXPECT_EQ(g.kvCase, 3);
    expectFields(g, {
        {"w", &GearSet::w, "195.092"},        {"KV", &GearSet::KV, "1.07325"},
        {"wt", &GearSet::wt, "209.382"},      {"Kbeta", &GearSet::Kbeta, "1.10895"},
        {"fw", &GearSet::fw, "1.45"},         {"fp", &GearSet::fp, "1"},
        {"KFbeta", &GearSet::KFbeta, "1.15797"}, {"KHbeta", &GearSet::KHbeta, "1.22614"},
        {"fpe", &GearSet::fpe, "25"},         {"yp", &GearSet::yp, "4"},
        {"Yeps", &GearSet::Yeps, "0.813589"}, {"Zeps", &GearSet::Zeps, "0.870451"},
        // both at their upper limits 1 / Yeps and 1 / Zeps^2
        {"KFalfa", &GearSet::KFalfa, "1.22912"}, {"KHalfa", &GearSet::KHalfa, "1.31981"},
    });
    // DIN-only fields are not touched by the Decker procedure
    EXPECT_EQ(g.Fbetax, 0);
    EXPECT_EQ(g.NF, 0);
    EXPECT_EQ(g.yalfam, 0);
}

// ---------------------------------------------------------------------------
// Dynamic factor

// Inputs of the dynamic factor set by hand: z1 20, v 10 m/s, u 3, grade 7,
// and a line load w = FNt / b * KA.
GearSet dynamicFactorState(double w)
{
    GearSet g;
    g.z1 = 20;
    g.v = 10;
    g.u = 3;
    g.Q = 7;
    g.b = 30;
    g.KA = 1;
    g.FNt = w * 30;
    return g;
}

struct KvCaseRow {
    double beta, epsb;
    int kvCase;
    double K1, K2;  // constants held afterwards
    const char* KV;
};

TEST(DynamicFactor, CaseByHelixAngleAndOverlap)
{
    const KvCaseRow rows[] = {
        {20, 1, 1, 13.6, 0.0087, "1.27455"},        // overlap exactly 1: helical
        {20, 1.5, 1, 13.6, 0.0087, "1.27455"},
        {0, 0, 2, 15.3, 0.0193, "1.32692"},
        {0, 2, 2, 15.3, 0.0193, "1.32692"},         // spur whatever the overlap
        {0.01, 0.5, 2, 15.3, 0.0193, "1.32692"},    // exactly 0.01 degrees counts as spur
        {-15, -0.5, 2, 15.3, 0.0193, "1.32692"},
        {0.0100001, 0.5, 3, 13.6, 0.0087, "1.30073"},
        {20, 0.5, 3, 13.6, 0.0087, "1.30073"},      // halfway between spur and helical
    };
    for (const KvCaseRow& r : rows) {
        GearSet g = dynamicFactorState(80);
        g.beta = r.beta;
        g.epsb = r.epsb;
        computeDynamicFactor(g);
        const std::string out = printed([&] { printLoadFactorsPage(g); });
        EXPECT_EQ(g.kvCase, r.kvCase) << "beta " << r.beta << " epsb " << r.epsb;
        EXPECT_EQ(g.K1, r.K1) << "beta " << r.beta;
        EXPECT_EQ(g.K2, r.K2) << "beta " << r.beta;
        EXPECT_EQ(g6(g.KV), r.KV) << "beta " << r.beta << " epsb " << r.epsb;
        // every case loads the spur row's deviations
        EXPECT_EQ(g.fpe, 25) << "beta " << r.beta;
        EXPECT_EQ(g.fHbeta, 13) << "beta " << r.beta;
        EXPECT_NE(out.find("KV(" + std::to_string(r.kvCase) + ") = " + r.KV + "\n"), std::string::npos) << out;
    }
}

// Case 3 interpolates linearly in epsb between the values with the spur and
// with the helical constants, and meets case 1 at epsb = 1.
TEST(DynamicFactor, Case3InterpolatesBetweenSpurAndHelical)
{
    GearSet spur = dynamicFactorState(150);
    spur.beta = 0;
    GearSet helical = dynamicFactorState(150);
    helical.beta = 20;
    helical.epsb = 1;
    computeDynamicFactor(spur);
    computeDynamicFactor(helical);
    for (double epsb : {0.0, 0.25, 0.5, 0.999999}) {
        GearSet g = dynamicFactorState(150);
        g.beta = 20;
        g.epsb = epsb;
        computeDynamicFactor(g);
        EXPECT_EQ(g.kvCase, 3);
        EXPECT_EQ(g.KValpha, spur.KV);
        EXPECT_EQ(g.KVbeta, helical.KV);
        EXPECT_NEAR(g.KV, spur.KV + (helical.KV - spur.KV) * epsb, 1e-12) << "epsb " << epsb;
    }
}

// Light line loads count as 100 N/mm inside KV only.
TEST(DynamicFactor, LineLoadRaisedTo100InsideKvOnly)
{
    GearSet at80 = dynamicFactorState(80);
    GearSet at100 = dynamicFactorState(100);
    GearSet at120 = dynamicFactorState(120);
    for (GearSet* g : {&at80, &at100, &at120}) {
        g->beta = 20;
        g->epsb = 1;
    }
    computeDynamicFactor(at80);
    computeDynamicFactor(at100);
    computeDynamicFactor(at120);
    const std::string out = printed([&] { printLoadFactorsPage(at80); });
    EXPECT_EQ(at80.wKV, 100);
    EXPECT_EQ(at80.w, 80);
    EXPECT_EQ(at100.wKV, 100);
    EXPECT_EQ(at120.wKV, 120);
    EXPECT_EQ(at80.KV, at100.KV);
    EXPECT_EQ(g6(at120.KV), "1.23154");
    EXPECT_EQ(out.substr(0, out.find("Fbetax")), "Festigk.-Erg. 2 v. 6:\n"
                                                  "w     = 80[N/mm]\n"
                                                  "KV(1) = 1.27455\n"
                                                  "wt    = 101.964[N/mm]\n");
}

// A helix angle or overlap ratio that is no number meets no case: no table
// is loaded, the case number stays, and KV uses the constants held.
TEST(DynamicFactor, NotANumberMeetsNoCase)
{
    struct Row {
        double beta, epsb;
    };
    for (const Row& r : {Row{NaN, 0.5}, Row{NaN, NaN}, Row{20, NaN}}) {
        GearSet g = dynamicFactorState(80);
        g.beta = 0;
        computeDynamicFactor(g);
        const double spurKV = g.KV;
        g.Q = 9;  // a new grade would change every table value
        g.beta = r.beta;
        g.epsb = r.epsb;
        computeDynamicFactor(g);
        const std::string out = printed([&] { printLoadFactorsPage(g); });
        EXPECT_EQ(g.kvCase, 2);
        EXPECT_EQ(g.K1, 15.3);
        EXPECT_EQ(g.K2, 0.0193);
        EXPECT_EQ(g.fpe, 25);
        EXPECT_EQ(g.KV, spurKV);
        EXPECT_NE(out.find("KV(2) = 1.32692\n"), std::string::npos) << out;
    }
    // before any table was loaded K1 = K2 = 0 gives KV = 1, case 0
    GearSet fresh = dynamicFactorState(80);
    fresh.beta = NaN;
    computeDynamicFactor(fresh);
    const std::string out = printed([&] { printLoadFactorsPage(fresh); });
    EXPECT_NE(out.find("KV(0) = 1\n"), std::string::npos) << out;
}

// ---------------------------------------------------------------------------
// Face load factors

// Running-in allowances by material group and speed band: no cap up to
// 5 m/s (group 2 always 6), the middle cap up to 10 m/s inclusive, the
// lower cap above.
TEST(FaceLoad, YbetaCapsBySpeedBand)
{
    struct Row {
        int group;
        double v;
        const char* ybeta;
    };
    // Fbetax 100, sigHlim 100: group 1 320 (caps 256, 128), group 2 15 (cap 6),
    // group 3 55 (caps 45, 22)
    const Row rows[] = {
        {1, 5, "320"},  {1, 5.0001, "256"}, {1, 10, "256"}, {1, 10.0001, "128"}, {1, 50, "128"},
        {2, 1, "6"},    {2, 5, "6"},        {2, 10, "6"},   {2, 11, "6"},
        {3, 5, "55"},   {3, 5.0001, "45"},  {3, 10, "45"},  {3, 10.0001, "22"},
    };
    for (const Row& r : rows) {
        GearSet g;
        g.Fbetax = 100;
        g.v = r.v;
        g.yxCodeCur = r.group;
        g.sigHlimCur = 100;
        double y = calcYbeta(g);
        EXPECT_EQ(g6(y), r.ybeta) << "group " << r.group << " v " << r.v;
        EXPECT_EQ(g.ybetaCur, y);
    }
    // below the caps the allowance is the plain value, group 1 scaled by sigHlim
    GearSet g;
    g.Fbetax = 22.31;
    g.v = 12;
    g.yxCodeCur = 1;
    g.sigHlimCur = 430;
    EXPECT_EQ(g6(calcYbeta(g)), "16.6028");
    g.yxCodeCur = 3;
    EXPECT_EQ(g6(calcYbeta(g)), "12.2705");
}

TEST(FaceLoad, YbetaGroupOutsideTableReturnsHeldValue)
{
    GearSet g;
    g.Fbetax = 100;
    g.v = 3;
    g.sigHlimCur = 100;
    g.yxCodeCur = 0;
    EXPECT_EQ(calcYbeta(g), 0);
    g.yxCodeCur = 2;
    EXPECT_EQ(calcYbeta(g), 6);
    g.yxCodeCur = 4;
    EXPECT_EQ(calcYbeta(g), 6);
    EXPECT_EQ(g.ybetaCur, 6);
}

// DIN face load state by hand: both gears in group 2, so ybetam = 6 once
// Fbetax >= 40.
GearSet dinFaceLoadState()
{
    GearSet g;
    g.method = 0;
    g.yxCode1 = g.yxCode2 = 2;
    g.v = 5.55292;
    g.fHbeta = 13;
    return g;
}

TEST(FaceLoad, AdaptationChangesFbetax)
{
    struct Row {
        int adaptation;
        double wt;
        const char* Fbetax;
    };
    // grade 7, b 30: fHbeta 13, fsh 7
    const Row rows[] = {
        {0, 209.382, "22.31"},
        {1, 209.382, "15.81"},
        {2, 209.382, "6.5"},  // 0.005 wt = 1.04691 is not above 6.5
        {2, 1300, "6.5"},     // equal is not above
        {2, 2000, "10"},      // fsh no longer counts
    };
    for (const Row& r : rows) {
        GearSet g = dinFaceLoadState();
        g.adaptation = r.adaptation;
        g.wt = r.wt;
        computeFaceLoadFactors(g);
        EXPECT_EQ(g6(g.Fbetax), r.Fbetax) << "adaptation " << r.adaptation << " wt " << r.wt;
    }
}

// Fbetay 34 and cgamma 20 (steel pairing) make KHbetaTerm = 340 / wt: the
// square-root branch from the term 1 upwards.
TEST(FaceLoad, KHbetaBranchesMeetAtTermOne)
{
    struct Row {
        double wt;
        double KHbetaTerm;
        const char* KHbeta;
    };
    const Row rows[] = {{340, 1, "2"}, {272, 1.25, "2.23607"}, {85, 4, "4"}, {680, 0.5, "1.5"}, {-340, -1, "0"}};
    for (const Row& r : rows) {
        GearSet g = dinFaceLoadState();
        g.fsh = 0;
        g.fHbeta = 40;
        g.wt = r.wt;
        computeFaceLoadFactors(g);
        EXPECT_EQ(g.Fbetay, 34);
        EXPECT_EQ(g.cgamma, 20);
        EXPECT_EQ(g.KHbetaTerm, r.KHbetaTerm) << "wt " << r.wt;
        EXPECT_EQ(g6(g.KHbeta), r.KHbeta) << "wt " << r.wt;
    }
}

// Narrow faces count with b / h = 3 in the exponent NF.
TEST(FaceLoad, NarrowFaceRaisesWidthRatioToThree)
{
    struct Row {
        double b;
        const char* NF;
    };
    const Row rows[] = {{20, "0.692308"}, {27, "0.692308"}, {30, "0.719424"}, {0, "0.692308"}};
    for (const Row& r : rows) {
        GearSet g = dinFaceLoadState();
        g.mn = 4;
        g.b = r.b;
        g.wt = 209.382;
        computeFaceLoadFactors(g);
        EXPECT_EQ(g.h, 9);
        EXPECT_EQ(g6(g.NF), r.NF) << "b " << r.b;
    }
}

// ---------------------------------------------------------------------------
// Transverse load factors

TEST(TransverseLoad, YalphaCapsBySpeedBand)
{
    struct Row {
        int group;
        double v;
        const char* yalpha;
    };
    // fpe 100, sigHlim 100: group 1 160 (caps 128, 64), group 2 7.5 (cap 3),
    // group 3 27.5 (caps 22, 11)
    const Row rows[] = {
        {1, 5, "160"},  {1, 5.0001, "128"}, {1, 10, "128"}, {1, 10.0001, "64"},
        {2, 1, "3"},    {2, 5, "3"},        {2, 10, "3"},   {2, 11, "3"},
        {3, 5, "27.5"}, {3, 5.0001, "22"},  {3, 10, "22"},  {3, 10.0001, "11"},
    };
    for (const Row& r : rows) {
        GearSet g;
        g.fpe = 100;
        g.v = r.v;
        g.yxCodeCur = r.group;
        g.sigHlimCur = 100;
        double y = calcYalpha(g);
        EXPECT_EQ(g6(y), r.yalpha) << "group " << r.group << " v " << r.v;
        EXPECT_EQ(g.yalphaCur, y);
    }
    // group 2 at grade 9 (fpe 60): 4.5 is capped to 3; a group outside the
    // table returns the held value
    GearSet g;
    g.fpe = 60;
    g.v = 2;
    g.yxCodeCur = 2;
    EXPECT_EQ(calcYalpha(g), 3);
    g.yxCodeCur = 0;
    g.fpe = 1;
    EXPECT_EQ(calcYalpha(g), 3);
}

// Hand-made state: epsa 1.5, spur (betab 0), steel stiffness, fpe 25, both
// gears in group 2 (yalfam 1.875), yp 4, face load factors 1.
GearSet transverseState(int method, double epsb, double epsg, double wt)
{
    GearSet g;
    g.method = method;
    g.epsa = 1.5;
    g.epsb = epsb;
    g.epsg = epsg;
    g.betabRad = 0;
    g.cgamma = 20;
    g.fpe = 25;
    g.yp = 4;
    g.yxCode1 = g.yxCode2 = 2;
    g.v = 5;
    g.KFbeta = g.KHbeta = 1;
    g.wt = wt;
    return g;
}

TEST(TransverseLoad, LimitsApplyToEachFactorSeparately)
{
    struct Row {
        int method;
        double epsb, epsg, wt;
        const char* KHalfa;
        const char* KFalfa;
    };
    const Row rows[] = {
        // Yeps 0.75, Zeps^2 5/6: limits KH 1.2 and KF 1.33333, unlimited value ~1.253
        {0, 0, 1.5, 240, "1.2", "1.25313"},
        {1, 0, 1.5, 218, "1.2", "1.25298"},
        // small line load: both at their limits
        {0, 0, 1.5, 10, "1.2", "1.33333"},
        {1, 0, 1.5, 10, "1.2", "1.33333"},
        // large line load: raised to 1
        {0, 0, 1.5, 1e9, "1", "1"},
        {1, 0, 1.5, 1e9, "1", "1"},
        // epsg above 2: square-root branch; overlap 1 gives Zeps^2 = 1 / epsa
        {0, 1, 2.5, 240, "1.74441", "1.74441"},
    };
    for (const Row& r : rows) {
        GearSet g = transverseState(r.method, r.epsb, r.epsg, r.wt);
        computeTransverseLoadFactors(g);
        EXPECT_EQ(g6(g.KHalfa), r.KHalfa) << "method " << r.method << " wt " << r.wt;
        EXPECT_EQ(g6(g.KFalfa), r.KFalfa) << "method " << r.method << " wt " << r.wt;
    }
}

TEST(TransverseLoad, ContactRatioFactorLimitsOverlapToOne)
{
    struct Row {
        double epsb;
        const char* Zeps;
        double epsbLim;
    };
    const Row rows[] = {{0, "0.912871", 0}, {0.5, "0.866025", 0.5}, {1, "0.816497", 1}, {1.7, "0.816497", 1}};
    for (int method : {0, 1}) {
        for (const Row& r : rows) {
            GearSet g = transverseState(method, r.epsb, 2.5, 240);
            computeTransverseLoadFactors(g);
            EXPECT_EQ(g6(g.Zeps), r.Zeps) << "method " << method << " epsb " << r.epsb;
            EXPECT_EQ(g.epsbLim, r.epsbLim);
            EXPECT_EQ(g6(g.Yeps), "0.75");  // spur: epsAn = epsa
        }
    }
}

TEST(TransverseLoad, PageLinesInProcedureOrder)
{
    GearSet din = transverseState(0, 0, 1.5, 240);
    computeTransverseLoadFactors(din);
    std::string page = printed([&] { printTransverseLoadPage(din); });
    EXPECT_EQ(page.substr(0, page.find("YFS1")),
              "Festigk.-Erg. 3 v. 6:\n"
              "fpe   = 25[ym]\n"
              "yalfam= 1.875[ym]\n"
              "Yeps  = 0.75\n"
              "Zeps  = 0.912871\n"
              "KHalfa= 1.2\n"
              "KFalfa= 1.25313\n");
    GearSet decker = transverseState(1, 0, 1.5, 218);
    computeTransverseLoadFactors(decker);
    page = printed([&] { printTransverseLoadPage(decker); });
    EXPECT_EQ(page.substr(0, page.find("YFS1")),
              "Festigk.-Erg. 3 v. 6:\n"
              "fpe   = 25[ym]\n"
              "yp    = 4[ym]\n"
              "Yeps  = 0.75\n"
              "Zeps  = 0.912871\n"
              "KFalfa= 1.25298\n"
              "KHalfa= 1.2\n");
}

// ---------------------------------------------------------------------------
// Infinity and NaN flow through without a guard

TEST(Degenerate, ZeroFaceWidthFlowsThrough)
{
    GearSet din;
    din.b = 0;
    runThroughTransverseLoad(din);
    EXPECT_EQ(g6(din.w), "inf");
    EXPECT_EQ(g6(din.wt), "inf");
    EXPECT_EQ(din.kvCase, 3);  // overlap 0 with a helix angle
    EXPECT_EQ(din.KHbetaTerm, 0);
    EXPECT_EQ(din.KHbeta, 1);
    EXPECT_EQ(g6(din.NF), "0.692308");
    EXPECT_EQ(din.KHalfa, 1);

    GearSet decker;
    decker.method = 1;
    decker.b = 0;
    runThroughTransverseLoad(decker);
    EXPECT_EQ(g6(decker.lgKbeta), "inf");
    EXPECT_EQ(g6(decker.Kbeta), "inf");
    EXPECT_EQ(decker.fw, 1.0);  // infinite line load: top band
    EXPECT_EQ(g6(decker.KHbeta), "inf");
}

TEST(Degenerate, ZeroSpeedGivesInfiniteForces)
{
    GearSet g;
    g.n1 = 0;
    runGeometry(g);
    computeForces(g);
    std::string out = printed([&] { printForcesPage(g); });
    EXPECT_NE(out.find("v  = 0[m/s]\nFNt= inf[N]\nPb = 32.5[kW]\nFt = inf[N]\n"), std::string::npos) << out;
    computeDynamicFactor(g);
    out = printed([&] { printLoadFactorsPage(g); });
    EXPECT_NE(out.find("w     = inf[N/mm]\n"), std::string::npos) << out;
}

}  // namespace
