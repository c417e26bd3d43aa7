// The collision test of the generated teeth: against the figures of an
// independent mesh test, and against a plain scan that turns the outlines
// of --profile through one pitch and tests every point in every position.
#include "chain/compute_chain.hpp"
#include "geometry/tooth_profile.hpp"
#include "verdict/interference.hpp"
#include "verdict/verdict.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;

struct Design {
    const char* name;
    double z1, z2, mn, beta, x1, x2, hfP1_mn, rhofP1_mn, hfP2_mn, rhofP2_mn;
};

// Tool data as the defaults where not given.
const Design RING = {"ring 55/-79", 55, -79, 7.5471, 34.834, -0.582, 0.6, 1.18, 0.37, 1.141, 0.167};
const Design SPUR = {"spur 30/35", 30, 35, 4, 0, -0.5, -0.6, 1.25, 0.25, 1.25, 0.25};
const Design UNDERCUT = {"undercut z1=9", 9, 81, 4, 23.5782, 0, 0.3, 1.25, 0.25, 1.25, 0.25};
const Design SHALLOW = {"spur 13/60", 13, 60, 5.2949, 0, -0.532, -0.230, 1.398, 0.150, 1.185, 0.291};
const Design INTERNAL = {"internal 22/-75", 22, -75, 7.1998, 9.852, -0.168, 0.644, 1.097, 0.107, 1.386, 0.229};

// The test of one gear, the other not asked for.
Interference belowFormCircle(const GearSet& g, int gear)
{
    const bool wanted[2] = {gear == 1, gear == 2};
    Interference found[2];
    interferenceBelowFormCircles(g, wanted, found);
    EXPECT_FALSE(found[2 - gear].tested) << "gear " << 3 - gear << " was not asked for";
    return found[gear - 1];
}

GearSet judged(const Design& d)
{
    GearSet g;
    g.z1 = d.z1;
    g.z2 = d.z2;
    g.mn = d.mn;
    g.beta = d.beta;
    g.x1 = d.x1;
    g.x2 = d.x2;
    g.hfP1_mn = d.hfP1_mn;
    g.rhofP1_mn = d.rhofP1_mn;
    g.hfP2_mn = d.hfP2_mn;
    g.rhofP2_mn = d.rhofP2_mn;
    computeQuiet(g);
    computeTeethAsCut(g);
    return g;
}

// The mesh test that found the fault (both gears cut from the outlines of
// this program's --profile and turned through one pitch at the working
// centre distance, by its own code) reported: the ring's tip meets the pinion at
// r = 241.47 mm, below its form radius of 242.77 mm, and enters it by
// 0.23 mm (0.031 mn); in the spur pair the wheel's tip passes T1 and the
// outlines enter each other by 0.062 mm; the undercut pinion of nine teeth
// shows 0.7 um of overlap, the coarse working angle's, far below 0.001 mn.
TEST(Interference, AgreesWithAnIndependentMeshTest)
{
    const GearSet ring = judged(RING);
    EXPECT_NEAR(ring.dNf1 / 2.0, 241.47, 0.005);
    EXPECT_NEAR(ring.dFf1 / 2.0, 242.77, 0.005);
    const Interference inRing = belowFormCircle(ring, 1);
    ASSERT_TRUE(inRing.tested);
    EXPECT_NEAR(inRing.depth / ring.mn, 0.031, 0.0005);

    const GearSet spur = judged(SPUR);
    const Interference inSpur = belowFormCircle(spur, 1);
    ASSERT_TRUE(inSpur.tested);
    EXPECT_NEAR(inSpur.depth, 0.062, 0.0005);
    // both gears at once, from one pair of outlines: each as alone
    Interference both[2];
    interferenceBelowFormCircles(spur, {true, true}, both);
    EXPECT_EQ(both[0].depth, inSpur.depth);
    EXPECT_EQ(both[1].depth, belowFormCircle(spur, 2).depth);

    const GearSet undercut = judged(UNDERCUT);
    const Interference inUndercut = belowFormCircle(undercut, 1);
    ASSERT_TRUE(inUndercut.tested);
    EXPECT_LT(inUndercut.depth, 0.0007);
}

// ---- a plain scan ----

struct Point {
    double x, y;
};

// Teeth k0..k1 of an outline turned by `turn` about `centre`, closed into
// the gear's material: through the centre of an external gear, far out
// along the radii of its end points for the internal wheel.
std::vector<Point> material(const ToothOutline& t, int k0, int k1, double turn, Point centre)
{
    std::vector<Point> v;
    const double pitch = 2.0 * PI / t.teeth;
    for (int k = k0; k <= k1; ++k) {
        const double a = turn + k * pitch, c = std::cos(a), s = std::sin(a);
        for (int i = k == k0 ? 0 : 1; i < t.count; ++i)
            v.push_back({centre.x + t.points[i].x * c - t.points[i].y * s, centre.y + t.points[i].x * s + t.points[i].y * c});
    }
    if (!t.internal) {
        v.push_back(centre);
        return v;
    }
    for (Point end : {v.back(), v.front()}) {
        const double dx = end.x - centre.x, dy = end.y - centre.y, f = 3.0 * t.rootRadius / std::hypot(dx, dy);
        v.push_back({centre.x + dx * f, centre.y + dy * f});
    }
    return v;
}

bool inside(const std::vector<Point>& polygon, Point p)
{
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        if ((polygon[i].y > p.y) != (polygon[j].y > p.y) &&
            p.x < (polygon[j].x - polygon[i].x) * (p.y - polygon[i].y) / (polygon[j].y - polygon[i].y) + polygon[i].x)
            in = !in;
    return in;
}

// Distance to the outline part (the first `n` points) of a polygon.
double distance(const std::vector<Point>& polygon, std::size_t n, Point p)
{
    double nearest = INFINITY;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Point a = polygon[i], b = polygon[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::fmin(1.0, std::fmax(0.0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2)) : 0.0;
        nearest = std::fmin(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return nearest;
}

// The deepest point of either outline inside the other, among the points
// within the gear's form circle (outside it on the internal wheel) and the
// mate's tip circle, both widened by 0.01 mn, in `positions` equal steps of
// one pinion pitch; five teeth of each gear about the mesh.
double plainScan(const GearSet& g, int gear, int positions)
{
    auto pinion = std::make_unique<ToothOutline>(), wheel = std::make_unique<ToothOutline>();
    EXPECT_TRUE(toothOutline(g, 1, *pinion) && toothOutline(g, 2, *wheel));
    const bool internal = wheel->internal;
    const Point centres[2] = {{0, 0}, {0, g.aw}};
    const ToothOutline& mate = gear == 1 ? *wheel : *pinion;
    const double margin = 0.01 * g.mn, formRadius = std::fabs(gear == 1 ? g.dFf1 : g.dFf2) / 2.0;
    auto inZone = [&](Point q) {
        const Point own = centres[gear - 1], other = centres[2 - gear];
        const double fromOwn = std::hypot(q.x - own.x, q.y - own.y);
        const double fromOther = std::hypot(q.x - other.x, q.y - other.y);
        const bool form = gear == 2 && internal ? fromOwn >= formRadius - margin : fromOwn <= formRadius + margin;
        const bool reach = mate.internal ? fromOther >= mate.tipRadius - margin : fromOther <= mate.tipRadius + margin;
        return form && reach;
    };
    constexpr int K = 5;
    double deepest = 0;
    for (int n = 0; n < positions; ++n) {
        const double turn1 = 2.0 * PI / g.z1 * n / positions;
        const double turn2 = (internal ? PI / wheel->teeth : PI + PI / wheel->teeth) - g.z1 / g.z2 * turn1;
        const auto one = material(*pinion, -K, K, turn1, centres[0]);
        const std::size_t n1 = one.size() - 1;
        const int facing = static_cast<int>(std::lround(((internal ? 0.0 : PI) - turn2) / (2.0 * PI / wheel->teeth)));
        const auto two = material(*wheel, facing - K, facing + K, turn2, centres[1]);
        const std::size_t n2 = two.size() - (internal ? 2 : 1);
        for (std::size_t i = 0; i < n1; ++i)
            if (inZone(one[i]) && inside(two, one[i]))
                deepest = std::fmax(deepest, distance(two, n2, one[i]));
        for (std::size_t i = 0; i < n2; ++i)
            if (inZone(two[i]) && inside(one, two[i]))
                deepest = std::fmax(deepest, distance(one, n1, two[i]));
    }
    return deepest;
}

struct ScanCase {
    Design design;
    int gear;
};

class AgainstAPlainScan : public testing::TestWithParam<ScanCase> {};

// The search promises the deepest penetration to 1 % where it exceeds
// 0.001 mn: a plain scan over 150 positions never finds more, and finds
// not much less (it only sees the positions it steps on).
TEST_P(AgainstAPlainScan, FindsAsDeepAPenetration)
{
    const ScanCase& c = GetParam();
    const GearSet g = judged(c.design);
    const Interference found = belowFormCircle(g, c.gear);
    ASSERT_TRUE(found.tested);
    const double scanned = plainScan(g, c.gear, 150);
    const double threshold = INTERFERENCE_DEPTH_MN * g.mn;
    EXPECT_LE(scanned, std::fmax(found.depth, threshold) * 1.01) << "found " << found.depth;
    EXPECT_LE(found.depth, scanned * 1.05 + 0.05 * threshold) << "scan " << scanned;
    EXPECT_EQ(found.depth > threshold, scanned > threshold) << found.depth << " against " << scanned;
}

INSTANTIATE_TEST_SUITE_P(
    Interference, AgainstAPlainScan,
    testing::Values(ScanCase{RING, 1}, ScanCase{SPUR, 1}, ScanCase{SPUR, 2}, ScanCase{UNDERCUT, 1},
                    ScanCase{SHALLOW, 2}, ScanCase{INTERNAL, 1}),
    [](const testing::TestParamInfo<ScanCase>& i) {
        std::string name = std::string(i.param.design.name) + "_gear" + std::to_string(i.param.gear);
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// A design that makes no outline is not tested.
TEST(Interference, NotTestedWithoutOutlines)
{
    GearSet g;
    g.mn = 0;
    computeQuiet(g);
    computeTeethAsCut(g);
    EXPECT_FALSE(belowFormCircle(g, 1).tested);
    const GearSet allFillet = judged({"all fillet", 7, 81, 4, 0, -1, 0, 1.25, 0.25, 1.25, 0.25});
    EXPECT_FALSE(belowFormCircle(allFillet, 1).tested);
}

}  // namespace
