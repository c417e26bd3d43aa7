// The verdict on a design: the teeth as cut, the checks that fire on worked
// designs (and those that must not), the input domain, non-finite results
// and the outcome with its exit status.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chain/compute_chain.hpp"
#include "record/fields.hpp"
#include "verdict/verdict.hpp"

namespace {

struct Setting {
    const char* field;
    double value;
};

struct Assessed {
    GearSet g;
    Verdict v;
};

// A data set on top of the defaults, through the quiet chain and the checks.
void assess(const std::vector<Setting>& settings, Assessed& a)
{
    for (const Setting& s : settings) {
        const Field* f = findField(s.field);
        ASSERT_NE(f, nullptr) << s.field;
        setFieldValue(a.g, *f, s.value);
    }
    computeQuiet(a.g);
    computeTeethAsCut(a.g);
    assessDesign(a.g, a.v);
}

// "code" or "code/field".
bool raised(const Verdict& v, const std::string& what)
{
    const std::size_t slash = what.find('/');
    const std::string code = what.substr(0, slash);
    for (int i = 0; i < v.count; ++i) {
        const Check& c = v.checks[i];
        if (code == c.code && (slash == std::string::npos || what.substr(slash + 1) == c.field))
            return true;
    }
    return false;
}

std::string message(const Check& c)
{
    char text[CHECK_MESSAGE_SIZE];
    return checkMessage(c, text, sizeof text);
}

std::string listing(const Verdict& v)
{
    std::string s;
    for (int i = 0; i < v.count; ++i)
        s += std::string("\n  ") + severityName(v.checks[i].severity) + " " + v.checks[i].code + ": " +
             message(v.checks[i]);
    return s;
}

// What holds for every verdict, whatever the design.
void expectWellFormed(const Verdict& v)
{
    int errors = 0, warnings = 0;
    for (int i = 0; i < v.count; ++i) {
        const Check& c = v.checks[i];
        const std::string text = message(c);
        SCOPED_TRACE(text);
        EXPECT_NE(findField(c.field), nullptr) << c.field;
        EXPECT_NE(text.find(c.field), std::string::npos) << "message does not name " << c.field;
        EXPECT_EQ(text.find('%'), std::string::npos) << "a value of the message was not kept";
        EXPECT_LT(text.size(), CHECK_MESSAGE_SIZE - 1) << "cut short";
        for (char ch : text)
            EXPECT_LT(static_cast<unsigned char>(ch), 128u);
        EXPECT_TRUE(c.gear >= 0 && c.gear <= 2);
        if (c.severity == Severity::Error) {
            EXPECT_EQ(warnings, 0) << "error after a warning";
            ++errors;
        } else {
            ++warnings;
        }
    }
    EXPECT_EQ(v.errors, errors);
    EXPECT_EQ(v.warnings, warnings);
    EXPECT_EQ(v.outcome == Outcome::Invalid, errors > 0);
    for (int i = 0; i < v.count; ++i)
        EXPECT_STREQ(severityName(v.checks[i].severity), i < errors ? "error" : "warning");
}

// ---- reference designs ----

struct Expected {
    const char* field;
    double value;  // NaN: the field must be NaN
    bool perModule;  // value given as a multiple of mn
};

struct DesignCase {
    const char* name;
    std::vector<Setting> settings;
    std::vector<std::string> raises;
    std::vector<std::string> absent;
    std::vector<Expected> values;
};

const std::vector<Setting> SPUR_17_40 = {{"beta", 0}, {"z2", 40}, {"x1", 0}, {"x2", 0}};

std::vector<Setting> with(std::vector<Setting> base, const std::vector<Setting>& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const std::vector<Setting> CASE_HARDENED = {
    {"yxCode1", 2},    {"yxCode2", 2},    {"yrCode1", 2},     {"yrCode2", 2},
    {"zxCode1", 2},    {"zxCode2", 2},    {"sigFlim1", 500},  {"sigFlim2", 500},
    {"sigHlim1", 1500}, {"sigHlim2", 1500},
};

std::vector<Setting> tipShift(double x1)
{
    return {{"beta", 0}, {"z1", 10}, {"z2", 40}, {"x1", x1}, {"x2", -x1}};
}

// The designs in which an independent mesh test found the teeth colliding.
const std::vector<Setting> RING_55_79 = {
    {"z1", 55},        {"z2", -79},         {"mn", 7.5471},     {"beta", 34.834},   {"x1", -0.582},
    {"x2", 0.6},       {"hfP1_mn", 1.18},   {"rhofP1_mn", 0.37}, {"hfP2_mn", 1.141}, {"rhofP2_mn", 0.167},
};
const std::vector<Setting> SPUR_30_35 = {{"z1", 30}, {"z2", 35}, {"x1", -0.5}, {"x2", -0.6}, {"beta", 0}};

std::vector<Setting> shortenedSpur(double x)
{
    return {{"beta", 0}, {"z1", 14}, {"z2", 28}, {"x1", x}, {"x2", x}};
}

const DesignCase DESIGNS[] = {
    {"defaults",
     {},
     {},
     {"undercut", "thin-tip", "pointed-tip", "no-mesh", "low-contact-ratio", "factor-below-one", "form-circle",
      "interference", "narrow-face"},
     {{"xmin1", -0.1779, false},
      {"san1", 0.5137, true},
      {"san2", 0.8159, true},
      {"epsa", 1.33076, false},
      {"epsaCut", 1.2782, false}}},
    // The rounded rack tip undercuts up to about 18.6 teeth.
    {"undercut z1=17", with(SPUR_17_40, {{"z1", 17}}), {"undercut/x1"}, {}, {{"xmin1", 0.0912, false}}},
    {"undercut z1=18", with(SPUR_17_40, {{"z1", 18}}), {"undercut/x1"}, {}, {{"xmin1", 0.0327, false}}},
    {"undercut z1=19", with(SPUR_17_40, {{"z1", 19}}), {}, {"undercut"}, {{"xmin1", -0.0258, false}}},
    // Tip thickness: group 1 needs 0.2 mn, surface-hardened groups 0.4 mn.
    {"tip x1=0.45, group 1", tipShift(0.45), {}, {"thin-tip", "pointed-tip"}, {}},
    {"tip x1=0.45, group 2", with(tipShift(0.45), {{"zxCode1", 2}}), {"thin-tip/san1"}, {"pointed-tip"}, {}},
    {"tip x1=0.5",
     tipShift(0.5),
     {"thin-tip/san1", "undercut/x1"},
     {"pointed-tip"},
     {{"san1", 0.1989, true}, {"xmin1", 0.5006, false}}},
    {"tip x1=0.55", tipShift(0.55), {"thin-tip/san1"}, {"pointed-tip", "undercut"}, {{"san1", 0.1514, true}}},
    {"tip x1=0.8", tipShift(0.8), {"pointed-tip/san1"}, {"thin-tip"}, {{"san1", -0.1092, true}}},
    // Shortened tips: the page's ratio stays, the cut one drops.
    {"shortened x=1", shortenedSpur(1), {"no-mesh/epsgCut"}, {"low-contact-ratio"},
     {{"epsa", 1.42056, false}, {"epsaCut", 0.9940, false}}},
    {"shortened x=0.8", shortenedSpur(0.8), {"low-contact-ratio/epsaCut"}, {"no-mesh"}, {}},
    {"shortened x=0.7", shortenedSpur(0.7), {}, {"low-contact-ratio", "no-mesh"}, {}},
    // The overlap carries a helical pair past a transverse ratio below 1.
    {"helical shortened", with(shortenedSpur(1), {{"beta", 10}}), {"low-contact-ratio"}, {"no-mesh"}, {}},
    // Shifts this far leave the pinion no involute: below x1 = -2.6 its tip
    // lies inside the base circle, above x1 = 5 the rack's rounding reaches
    // past its tip.
    {"no angle x1=20", {{"x1", 20}}, {"no-angle/sumX", "interference/dFf1"}, {}, {}},
    {"no angle x1=-10", {{"x1", -10}}, {"no-angle/sumX", "interference/dFf1"}, {}, {}},
    // The solver's bracket ends near sumX = 16.404 and -2.330 for the defaults.
    {"angle x1=16.1", {{"x1", 16.1}}, {"interference/dFf1"}, {"no-angle"}, {}},
    {"no angle x1=16.11", {{"x1", 16.11}}, {"no-angle/sumX", "interference/dFf1"}, {}, {}},
    {"angle x1=-2.62", {{"x1", -2.62}}, {"interference/dFf1", "form-circle/dNf1"}, {"no-angle"}, {}},
    {"no angle x1=-2.64", {{"x1", -2.64}}, {"no-angle/sumX", "interference/dFf1"}, {}, {}},
    {"case-hardened", CASE_HARDENED, {}, {"thin-tip", "factor-below-one", "no-result"}, {}},
    // A low contact endurance limit drives Fbetay, hence KHbeta, below 1.
    {"sigHlim1=160", {{"sigHlim1", 160}}, {"factor-below-one/KHbeta", "factor-below-one/KFbeta"},
     {"factor-below-one/KV"}, {}},
    {"x1=5", {{"x1", 5}}, {"no-result", "interference/dFf1", "form-circle/dNf1"}, {}, {}},
    // Errors head the list, whatever order the checks run in.
    {"error and warning", {{"sigHlim1", 160}, {"KA", 0.95}}, {"factor-below-one", "unusual-input/KA"}, {}, {}},
    {"unusual", {{"KA", 0.9}, {"beta", 50}, {"z1", 6}},
     {"unusual-input/KA", "unusual-input/beta", "unusual-input/z1"}, {"input"}, {}},
    // A face below 5 mn is a disc; at 5 mn a gear.
    {"b=19.9", {{"b", 19.9}}, {"narrow-face/b"}, {}, {}},
    {"b=20", {{"b", 20}}, {}, {"narrow-face"}, {}},
    // The input domain.
    {"negative beta", {{"beta", -10}}, {"input/beta"}, {"unusual-input"}, {}},
    {"beta=90", {{"beta", 90}}, {"input/beta", "interference/dFf1"}, {}, {}},
    {"z1=0", {{"z1", 0}}, {"input/z1"}, {"unusual-input"}, {}},
    {"z1 not whole", {{"z1", 17.5}}, {"input/z1"}, {}, {}},
    {"z2=0", {{"z2", 0}}, {"input/z2"}, {}, {}},
    {"internal, |z2| = z1", {{"z2", -17}}, {"input/z2", "form-circle/dNf2"}, {}, {}},
    // One tooth more in the ring: the tips cut into both roots.
    {"internal, |z2| > z1", {{"z2", -18}}, {"interference/dNf1", "interference/dNf2"}, {"input"}, {}},
    {"NaN module", {{"mn", NAN}}, {"input/mn", "no-result"}, {}, {}},
    {"zero minimum safety", {{"SHmin", 0}}, {"input/SHmin"}, {}, {}},
    {"infinite power", {{"P", INFINITY}}, {"input/P"}, {}, {}},
    // An internal pair's centre distance is negative.
    {"internal, aw < 0", {{"z2", -81}, {"xGiven", 0}, {"aw", -140}}, {}, {"input", "no-result"},
     {{"xmin2", NAN, false}, {"san2", NAN, false}}},
    {"internal, aw > 0", {{"z2", -81}, {"xGiven", 0}, {"aw", 140}}, {"input/aw", "form-circle/dNf2"}, {}, {}},
    {"aw = 0", {{"xGiven", 0}, {"aw", 0}}, {"input/aw"}, {}, {}},
    // The mate's tip below the form circle: where the outlines collide, an
    // error; where the undercut has made room, a warning only.
    {"internal default", {{"z2", -81}}, {}, {"form-circle", "interference"}, {}},
    {"ring tip in the pinion's fillet", RING_55_79, {"interference/dNf1", "form-circle/dNf1"},
     {"interference/dNf2", "form-circle/dNf2"}, {}},
    {"wheel tip past T1", SPUR_30_35, {"interference/dNf1", "form-circle/dNf1"}, {}, {}},
    {"all fillet", {{"z1", 7}, {"x1", -1}, {"beta", 0}, {"x2", 0}}, {"interference/dFf1", "undercut/x1"}, {}, {}},
    {"undercut makes room z1=9", {{"z1", 9}, {"x1", 0}}, {"form-circle/dNf1"}, {"interference"}, {}},
    {"undercut makes room z1=12", {{"z1", 12}, {"z2", 90}, {"x1", -0.3}, {"x2", 0.2}, {"beta", 0}},
     {"form-circle/dNf1"}, {"interference"}, {}},
};

TEST(Verdict, ReferenceDesigns)
{
    for (const DesignCase& c : DESIGNS) {
        SCOPED_TRACE(c.name);
        Assessed a;
        assess(c.settings, a);
        expectWellFormed(a.v);
        for (const std::string& what : c.raises)
            EXPECT_TRUE(raised(a.v, what)) << "missing " << what << listing(a.v);
        for (const std::string& what : c.absent)
            EXPECT_FALSE(raised(a.v, what)) << "unexpected " << what << listing(a.v);
        for (const Expected& e : c.values) {
            const Field* f = findField(e.field);
            ASSERT_NE(f, nullptr) << e.field;
            const double value = fieldValue(a.g, *f) / (e.perModule ? a.g.mn : 1.0);
            if (std::isnan(e.value)) {
                EXPECT_TRUE(std::isnan(value)) << e.field << " = " << value;
            } else {
                EXPECT_NEAR(value, e.value, 1e-4) << e.field;
            }
        }
    }
}

// A check carries the value that triggered it and the limit it was held against.
TEST(Verdict, ChecksCarryValueAndLimit)
{
    Assessed a;
    assess(with(SPUR_17_40, {{"z1", 17}}), a);
    ASSERT_EQ(a.v.count, 1) << listing(a.v);
    const Check& c = a.v.checks[0];
    EXPECT_STREQ(c.code, "undercut");
    EXPECT_EQ(c.severity, Severity::Warning);
    EXPECT_EQ(c.gear, 1);
    EXPECT_EQ(c.value, 0.0);
    EXPECT_NEAR(c.limit, 0.0912, 1e-4);
    EXPECT_EQ(message(c), "Unterschnitt am Ritzel: x1 = 0 liegt unter x_min = 0.0911939 (xmin1)");
}

// A check keeps its message's values; the text is written when shown, and
// must come out as snprintf writes the format with them, cut the same way.
TEST(Verdict, MessageIsWrittenAsSnprintfWritesIt)
{
    using Kind = CheckArgument::Kind;
    auto number = [](double x) { CheckArgument a{}; a.kind = Kind::Number; a.number = x; return a; };
    auto whole = [](int x) { CheckArgument a{}; a.kind = Kind::Whole; a.whole = x; return a; };
    auto text = [](const char* x) { CheckArgument a{}; a.kind = Kind::Text; a.text = x; return a; };
    Check c{};
    c.format = "Unterschnitt am %s: %s = %g liegt unter x_min = %.4f (%-6s|%5d|%+.2e) 100%% %c";
    const CheckArgument arguments[] = {text("Ritzel"), text("x1"), number(-0.0125), number(0.0911939),
                                       text("xmin1"),  whole(-17),  number(1234.5),  whole('!')};
    c.argumentCount = 8;
    for (int i = 0; i < c.argumentCount; ++i)
        c.arguments[i] = arguments[i];
    for (std::size_t size : {CHECK_MESSAGE_SIZE, std::size_t{30}, std::size_t{33}, std::size_t{2}, std::size_t{1}}) {
        char expected[CHECK_MESSAGE_SIZE], written[CHECK_MESSAGE_SIZE];
        std::snprintf(expected, size, c.format, "Ritzel", "x1", -0.0125, 0.0911939, "xmin1", -17, 1234.5, '!');
        EXPECT_STREQ(checkMessage(c, written, size), expected) << "size " << size;
    }
    char untouched[] = "?";
    checkMessage(c, untouched, 0);
    EXPECT_STREQ(untouched, "?");

    // A value that was not kept (a length modifier, or more conversions than
    // values): the format from there as written, never a stray argument.
    c.format = "zxCode = %d, %ld und %g";
    c.argumentCount = 1;
    c.arguments[0] = whole(3);
    EXPECT_EQ(message(c), "zxCode = 3, %ld und %g");
    c.format = "%s = %g mm, Formkreis %s = %g mm";
    c.argumentCount = 2;
    c.arguments[0] = text("dNf1");
    c.arguments[1] = number(63.9);
    EXPECT_EQ(message(c), "dNf1 = 63.9 mm, Formkreis %s = %g mm");
}

// ---- results that are not numbers ----

// Only what the pages of this run print counts: a field of the procedure not
// chosen may hold a stale value from an earlier run.
TEST(Verdict, OnlyResultsPrintedThisRunMustBeFinite)
{
    const std::vector<Setting> decker = {{"method", 1}};
    const std::vector<Setting> internal = {{"z2", -81}};               // no tip shortening
    const std::vector<Setting> internalShortened = {{"z2", -81}, {"x1", 1}, {"x2", 1}};
    const std::vector<Setting> centreDistance = {{"xGiven", 0}};
    struct Case {
        const std::vector<Setting>* settings;
        const char* staleField;
        bool counts;
    };
    const std::vector<Setting> din = {};
    const Case cases[] = {
        {&din, "Kbeta", false},          {&decker, "Kbeta", true},
        {&din, "NF", true},              {&decker, "NF", false},
        {&din, "yalfam", true},          {&decker, "yalfam", false},
        {&din, "SH2", true},             {&din, "dk1", true},
        {&internal, "k", false},         {&internal, "dk2", false},
        {&internalShortened, "dk2", true}, {&internalShortened, "dk1", false},
        {&din, "x2", false},             {&centreDistance, "x2", true},
    };
    for (const Case& c : cases) {
        Assessed a;
        assess(*c.settings, a);
        SCOPED_TRACE(std::string(c.staleField) + " method " + std::to_string(a.g.method) + " z2 " +
                     std::to_string(a.g.z2) + " xGiven " + std::to_string(a.g.xGiven));
        ASSERT_FALSE(raised(a.v, "no-result")) << listing(a.v);
        setFieldValue(a.g, *findField(c.staleField), NAN);
        assessDesign(a.g, a.v);
        ASSERT_EQ(raised(a.v, "no-result"), c.counts) << listing(a.v);
        if (c.counts) {
            EXPECT_STREQ(a.v.checks[0].field, c.staleField);
        }
    }
}

// One check: the first non-finite result in page order, with the count of all.
TEST(Verdict, OneNoResultCheckNamesTheFirstAndCountsAll)
{
    Assessed a;
    assess({}, a);
    a.g.SH2 = NAN;
    a.g.KV = INFINITY;
    assessDesign(a.g, a.v);
    ASSERT_EQ(a.v.errors, 1) << listing(a.v);
    const Check& c = a.v.checks[0];
    EXPECT_STREQ(c.code, "no-result");
    EXPECT_STREQ(c.field, "KV");
    EXPECT_EQ(c.value, INFINITY);
    EXPECT_TRUE(std::isnan(c.limit));
    EXPECT_NE(message(c).find(": 2)"), std::string::npos) << message(c);
}

// ---- the outcome ----

TEST(Verdict, OutcomeAndExitStatus)
{
    struct Case {
        const char* name;
        std::vector<Setting> settings;
        Outcome outcome;
        bool below[SAFETY_COUNT];
        const char* outcomeName;
        int status;
    };
    const Case cases[] = {
        {"defaults", {}, Outcome::Insufficient, {false, false, true, true}, "insufficient", 1},
        {"case-hardened", CASE_HARDENED, Outcome::Sound, {false, false, false, false}, "sound", 0},
        // Only SF2 of the hardened design misses a raised minimum.
        {"SFmin 3.2", with(CASE_HARDENED, {{"SFmin", 3.2}}), Outcome::Insufficient, {false, true, false, false}, "insufficient", 1},
        {"pointed tip", tipShift(0.8), Outcome::Invalid, {true, true, true, true}, "invalid", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Assessed a;
        assess(c.settings, a);
        expectWellFormed(a.v);
        EXPECT_EQ(a.v.outcome, c.outcome) << listing(a.v);
        EXPECT_STREQ(outcomeName(a.v.outcome), c.outcomeName);
        EXPECT_EQ(exitStatusOf(a.v.outcome), c.status);
        for (int i = 0; i < SAFETY_COUNT; ++i)
            EXPECT_EQ(a.v.belowMinimum[i], c.below[i]) << i;
        if (c.outcome != Outcome::Invalid) {
            EXPECT_EQ(a.v.count, 0) << listing(a.v);
        }
    }
}

TEST(Verdict, WarningsLeaveTheOutcome)
{
    Assessed plain, warned;
    assess(CASE_HARDENED, plain);
    assess(with(CASE_HARDENED, {{"KA", 0.95}}), warned);
    ASSERT_EQ(plain.v.outcome, Outcome::Sound);
    EXPECT_TRUE(raised(warned.v, "unusual-input/KA"));
    EXPECT_EQ(warned.v.errors, 0);
    EXPECT_EQ(warned.v.outcome, Outcome::Sound);
}

}  // namespace
