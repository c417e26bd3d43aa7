// The form circle against the outline of --profile and the basic rack, the
// active root circle against the line of action drawn in coordinates.
#include "chain/compute_chain.hpp"
#include "geometry/tooth_profile.hpp"
#include "geometry/active_flank.hpp"
#include "geometry/generating_rack.hpp"
#include "verdict/verdict.hpp"
#include "mesh_by_hand.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double ALPHA_N = 20.0 * PI / 180.0;

struct Design {
    const char* name;
    double z1, z2, beta, x1, x2;
};

GearSet judged(const Design& d)
{
    GearSet g;
    g.z1 = d.z1;
    g.z2 = d.z2;
    g.beta = d.beta;
    g.x1 = d.x1;
    g.x2 = d.x2;
    computeQuiet(g);
    computeTeethAsCut(g);
    return g;
}

double inv(double a)
{
    return std::tan(a) - a;
}

// ---- the form circle ----

struct FormCase {
    Design design;
    bool undercut;
};

const FormCase FORM_CASES[] = {
    {{"Plain", 30, 60, 0, 0, 0}, false},
    {{"Undercut", 10, 60, 0, 0, 0}, true},
    {{"Helical", 17, 81, 23.5782, 0.6, 0.3}, false},
    {{"HelicalUndercut", 9, 81, 23.5782, 0, 0.3}, true},
};

class FormCircle : public testing::TestWithParam<FormCase> {};

// The outline's right half runs from the root up the flank. Its first
// point on the involute (the tooth thickness of the reference circle
// carried along it) is where the fillet ends: there lies dFf1 / 2. The
// fillet's last point before it lies off the involute.
TEST_P(FormCircle, IsWhereTheOutlineOfProfileTakesUpTheInvolute)
{
    const FormCase& c = GetParam();
    const GearSet g = judged(c.design);
    auto t = std::make_unique<ToothOutline>();
    ASSERT_TRUE(toothOutline(g, 1, *t));
    EXPECT_EQ(t->undercut, c.undercut);

    const double beta = g.beta * PI / 180.0;
    const double alphaT = std::atan(std::tan(ALPHA_N) / std::cos(beta));
    const double mt = g.mn / std::cos(beta);
    const double r = g.z1 * mt / 2.0, rb = r * std::cos(alphaT);
    const double st = mt * (PI / 2.0 + 2.0 * g.x1 * std::tan(ALPHA_N));
    auto offInvolute = [&](OutlinePoint p) -> double {
        const double rp = std::hypot(p.x, p.y);
        if (rp < rb)
            return INFINITY;
        const double half = st / (2.0 * r) + inv(alphaT) - inv(std::acos(rb / rp));
        return rp * std::fabs(std::atan2(p.x, p.y) - half);
    };
    const double tolerance = 1e-9 * g.mn;
    int i = 0;
    while (i < t->count / 2 && !(offInvolute(t->points[i]) <= tolerance))
        ++i;
    ASSERT_GT(i, 0);
    ASSERT_LT(i, t->count / 2);
    EXPECT_NEAR(std::hypot(t->points[i].x, t->points[i].y), g.dFf1 / 2.0, tolerance);
    EXPECT_GT(offInvolute(t->points[i - 1]), 1e-6 * g.mn) << "the fillet's last point";
    EXPECT_GT(g.dFf1, g.db1);
    EXPECT_LT(g.dFf1, g.d1);
}

INSTANTIATE_TEST_SUITE_P(Pinion, FormCircle, testing::ValuesIn(FORM_CASES),
                         [](const testing::TestParamInfo<FormCase>& i) { return std::string(i.param.design.name); });

// Without undercut the involute begins where the rack's straight flank
// begins, at the end of its tip rounding (hFfP = hfP - rhofP (1 - sin alpha_n)):
// sqrt(db^2 + (d sin alpha_t - 2 (hFfP - x mn) / sin alpha_t)^2).
TEST(FormCircle, WithoutUndercutWhereTheRacksStraightFlankBegins)
{
    for (const FormCase& c : FORM_CASES) {
        if (c.undercut)
            continue;
        const GearSet g = judged(c.design);
        const double beta = g.beta * PI / 180.0;
        const double alphaT = std::atan(std::tan(ALPHA_N) / std::cos(beta));
        const double d = g.z1 * g.mn / std::cos(beta), db = d * std::cos(alphaT);
        const double hFfP = (g.hfP1_mn - g.rhofP1_mn * (1.0 - std::sin(ALPHA_N))) * g.mn;
        const double along = d * std::sin(alphaT) - 2.0 * (hFfP - g.x1 * g.mn) / std::sin(alphaT);
        EXPECT_NEAR(g.dFf1, std::sqrt(db * db + along * along), 1e-9 * g.mn) << c.design.name;
    }
}

// The internal wheel's form circle is the root circle of its outline,
// negative as its diameters are.
TEST(FormCircle, InternalWheelIsItsRootCircle)
{
    const GearSet g = judged({"internal", 17, -81, 23.5782, 0.6, 0.3});
    auto t = std::make_unique<ToothOutline>();
    ASSERT_TRUE(toothOutline(g, 2, *t));
    const double d2 = g.z2 * g.mn / std::cos(g.beta * PI / 180.0);
    EXPECT_NEAR(g.dFf2, -2.0 * t->rootRadius, 1e-9 * g.mn);
    EXPECT_NEAR(g.dFf2, d2 + 2.0 * g.x2 * g.mn - 2.0 * g.hfP2_mn * g.mn, 1e-9 * g.mn);
}

// ---- the crossing of fillet and involute ----

struct Cutting {
    const char* name;
    double z1, beta, x1, hfP1_mn, rhofP1_mn, mn;
    bool atUndercutLimit;  // x1 a hair below x_min instead
};

// Undercut pinions: the usual one, a helical one, one that is all fillet,
// one cut by a large tip rounding and one a hair below the undercut limit,
// whose crossing lies next to the rack's flank end and the base circle.
const Cutting CROSSING_CASES[] = {
    {"Spur17", 17, 0, 0, 1.25, 0.25, 4, false},
    {"Helical9", 9, 23.5782, 0, 1.25, 0.25, 4, false},
    {"AllFillet", 7, 0, -1, 1.25, 0.25, 4, false},
    {"LargeRounding", 8, 0, 0.144, 1.468, 0.395, 2.058, false},
    {"AtTheUndercutLimit", 17, 0, 0, 1.25, 0.25, 4, true},
};

GearSet cutFrom(const Cutting& c, double x1)
{
    GearSet g;
    g.z1 = c.z1;
    g.beta = c.beta;
    g.x1 = x1;
    g.hfP1_mn = c.hfP1_mn;
    g.rhofP1_mn = c.rhofP1_mn;
    g.mn = c.mn;
    computeQuiet(g);
    computeTeethAsCut(g);
    return g;
}

GearSet cutFrom(const Cutting& c)
{
    if (!c.atUndercutLimit)
        return cutFrom(c, c.x1);
    return cutFrom(c, cutFrom(c, c.x1).xmin1 - 1e-7);
}

// How far the fillet point of the rounding's parameter t lies outside the
// involute, as an angle at its radius; below the base circle -1.
double outsideTheInvolute(const GearAsCut& c, const RackRounding& k, double t)
{
    const RackPoint p = filletPoint(k, t);
    const double r = std::hypot(p.x, p.y), rb = c.db / 2.0;
    if (r < rb)
        return -1;
    return std::atan2(p.x, p.y) - (baseHalfAngle(c) - involuteOfRoll(rollAtRadius(rb, r)));
}

class Crossing : public testing::TestWithParam<Cutting> {};

// The fillet ends on the involute's first point; from there to the rack's
// flank end it runs outside the involute, just before it inside: the
// crossing found is the one nearest the flank end.
TEST_P(Crossing, IsWhereTheFilletMeetsTheInvoluteNearestTheFlankEnd)
{
    const GearSet g = cutFrom(GetParam());
    const GearAsCut c = gearAsCut(g, 1);
    const InvoluteStart s = involuteStart(c);
    ASSERT_TRUE(s.undercut);
    const RackRounding k = rackRounding(c);
    const RackPoint end = filletPoint(k, s.fillet);
    const double rb = c.db / 2.0, r = radiusAtRoll(rb, s.roll), angle = baseHalfAngle(c) - involuteOfRoll(s.roll);
    EXPECT_NEAR(end.x, r * std::sin(angle), 1e-9 * g.mn);
    EXPECT_NEAR(end.y, r * std::cos(angle), 1e-9 * g.mn);
    EXPECT_DOUBLE_EQ(g.dFf1, 2.0 * r);

    constexpr int SAMPLES = 200;
    for (int i = 1; i < SAMPLES; ++i) {
        const double t = s.fillet + (k.tFlank - s.fillet) * i / SAMPLES;
        EXPECT_GE(outsideTheInvolute(c, k, t), -1e-12) << "t " << t;
    }
    EXPECT_LT(outsideTheInvolute(c, k, s.fillet + 1e-4 * (k.tBottom - k.tFlank)), 0);
}

INSTANTIATE_TEST_SUITE_P(Pinion, Crossing, testing::ValuesIn(CROSSING_CASES),
                         [](const testing::TestParamInfo<Cutting>& i) { return std::string(i.param.name); });

// At the undercut limit the crossing closes in on the base tangent point
// from one side as the straight flank's start does from the other.
TEST(Crossing, MeetsTheFormCircleWithoutUndercutAtTheLimit)
{
    const Cutting& at = CROSSING_CASES[4];
    const double xmin = cutFrom(at, at.x1).xmin1;
    const GearSet below = cutFrom(at, xmin - 1e-7), above = cutFrom(at, xmin + 1e-7);
    EXPECT_TRUE(involuteStart(gearAsCut(below, 1)).undercut);
    EXPECT_FALSE(involuteStart(gearAsCut(above, 1)).undercut);
    EXPECT_GE(below.dFf1, gearAsCut(below, 1).db);  // full precision, as dFf1; db1 is the page's
    EXPECT_NEAR(below.dFf1, above.dFf1, 1e-9 * at.mn);
}

// A sweep row finds the start of its undercut gear remembered from the row
// before. A gear that differs in any one input of its teeth gets its own,
// the very one a search of it alone gives.
TEST(Crossing, RememberedStartsTellGearsApartByEveryInput)
{
    const Cutting base = CROSSING_CASES[0];
    struct Change {
        const char* input;
        Cutting cutting;
    };
    const Change changes[] = {
        {"z1", {"", 16, 0, 0, 1.25, 0.25, 4, false}},        {"beta", {"", 17, 4, 0, 1.25, 0.25, 4, false}},
        {"x1", {"", 17, 0, -0.01, 1.25, 0.25, 4, false}},    {"hfP1_mn", {"", 17, 0, 0, 1.3, 0.25, 4, false}},
        {"rhofP1_mn", {"", 17, 0, 0, 1.25, 0.2, 4, false}}, {"mn", {"", 17, 0, 0, 1.25, 0.25, 5, false}},
    };
    // Two other undercut pinions push out whatever was remembered.
    auto forget = [] {
        cutFrom(CROSSING_CASES[1]);
        cutFrom(CROSSING_CASES[2]);
    };
    const double first = cutFrom(base).dFf1;
    for (const Change& change : changes) {
        forget();
        const double alone = cutFrom(change.cutting).dFf1;
        forget();
        EXPECT_EQ(cutFrom(base).dFf1, first) << change.input;
        EXPECT_EQ(cutFrom(change.cutting).dFf1, alone) << change.input;
        EXPECT_NE(alone, first) << change.input;
    }
}

// ---- the active root circle ----

struct Vec {
    double x, y;
};

Vec minus(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}

double dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y;
}

double length(Vec a)
{
    return std::sqrt(dot(a, a));
}

// The pair as --draw places it: pinion about (0, 0), wheel about (0, aw).
// The line of action touches the base circles at T1 and T2 on the same
// side of the line of centres, at the exact working pressure angle. The
// mate's tip circle crosses it twice; the crossing nearer the pitch point
// ends the contact. Past the gear's own T (seen from the pitch point) no
// involute point meets it, and dNf is db.
double activeRootOnTheLine(const GearSet& g, int gear)
{
    const MeshByHand m = meshByHand(g);
    const double a = m.alphaWt;
    const double rb1 = m.db1 / 2.0, rb2 = std::fabs(m.db2) / 2.0;
    const bool internal = g.z2 < 0;
    const Vec o1{0, 0}, o2{0, m.aw};
    const Vec t1{rb1 * std::sin(a), rb1 * std::cos(a)};
    const Vec t2 = internal ? Vec{rb2 * std::sin(a), m.aw + rb2 * std::cos(a)}
                            : Vec{-rb2 * std::sin(a), m.aw - rb2 * std::cos(a)};
    const Vec pitch{0, m.aw * g.z1 / (g.z1 + g.z2)};
    const Vec along = minus(t2, t1);
    const Vec u{along.x / length(along), along.y / length(along)};
    // The mate's tip circle, as cut.
    const int mate = 3 - gear;
    const double daMate = mate == 1 ? m.da1 : m.da2;
    const Vec centre = mate == 1 ? o1 : o2;
    const double ra = std::fabs(daMate) / 2.0;
    // t1 + s u on the circle: s^2 + 2 s (u . w) + |w|^2 - ra^2 = 0, w = t1 - centre.
    const Vec w = minus(t1, centre);
    const double b = dot(u, w), c = dot(w, w) - ra * ra;
    const double root = std::sqrt(b * b - c);
    const Vec near1{t1.x + (-b - root) * u.x, t1.y + (-b - root) * u.y};
    const Vec near2{t1.x + (-b + root) * u.x, t1.y + (-b + root) * u.y};
    const Vec end = length(minus(near1, pitch)) < length(minus(near2, pitch)) ? near1 : near2;
    const Vec own = gear == 1 ? o1 : o2;
    const Vec tOwn = gear == 1 ? t1 : t2;
    const double rb = gear == 1 ? rb1 : rb2;
    const double radius = dot(minus(end, tOwn), minus(pitch, tOwn)) < 0 ? rb : length(minus(end, own));
    return std::copysign(2.0 * radius, gear == 1 ? m.db1 : m.db2);
}

struct RootCase {
    Design design;
    bool past1, past2;  // the mate's tip passes T1, T2
};

const RootCase ROOT_CASES[] = {
    {{"External", 17, 81, 23.5782, 0.6, 0.3}, false, false},
    {{"Internal", 17, -81, 23.5782, 0.6, 0.3}, false, false},
    {{"InternalSpur", 24, -60, 0, -0.2, 0.4}, false, false},
    {{"PastT1", 9, 81, 23.5782, 0, 0.3}, true, false},
    {{"PastT1Spur", 30, 35, 0, -0.5, -0.6}, true, false},
};

class ActiveRootCircle : public testing::TestWithParam<RootCase> {};

TEST_P(ActiveRootCircle, IsWhereTheMatesTipCrossesTheLineOfAction)
{
    const RootCase& c = GetParam();
    const GearSet g = judged(c.design);
    EXPECT_NEAR(g.dNf1, activeRootOnTheLine(g, 1), 1e-9 * g.mn);
    EXPECT_NEAR(g.dNf2, activeRootOnTheLine(g, 2), 1e-9 * g.mn);
    EXPECT_EQ(activeRootCircle(g, 1).pastTangentPoint, c.past1);
    EXPECT_EQ(activeRootCircle(g, 2).pastTangentPoint, c.past2);
    if (c.past1) {
        EXPECT_NEAR(g.dNf1, meshByHand(g).db1, 1e-12 * g.mn);
    }
}

INSTANTIATE_TEST_SUITE_P(Pair, ActiveRootCircle, testing::ValuesIn(ROOT_CASES),
                         [](const testing::TestParamInfo<RootCase>& i) { return std::string(i.param.design.name); });

// From the end of contact on the pinion's root to the pinion's tip the
// path of contact is epsaCut base pitches long, where the wheel's tip does
// not pass T1 (there the path is cut short).
TEST(ActiveRootCircle, AgreesWithTheContactRatioAsCut)
{
    for (const RootCase& c : ROOT_CASES) {
        if (c.past1)
            continue;
        const GearSet g = judged(c.design);
        const MeshByHand m = meshByHand(g);
        const double rb1 = m.db1 / 2.0;
        const double tip = std::sqrt(m.da1 * m.da1 / 4.0 - rb1 * rb1);
        const double root = std::sqrt(g.dNf1 * g.dNf1 / 4.0 - rb1 * rb1);
        EXPECT_NEAR((tip - root) / m.pet, g.epsaCut, 1e-9) << c.design.name;
    }
}

}  // namespace
