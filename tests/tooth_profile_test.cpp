// The outline of one tooth against the reference formulas of the involute
// and against a rack that cuts the gear step by step; the profile listing.
#include "chain/compute_chain.hpp"
#include "drawing/profile_csv.hpp"
#include "geometry/tooth_profile.hpp"
#include "mesh_by_hand.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double ALPHA_N = 20.0 * PI / 180.0;
constexpr double CHORD_ALLOWANCE = 0.001;  // of mn

struct Design {
    const char* name;
    double z1, z2, beta, x1, x2;
};
const Design DEFAULT_PAIR = {"default helical", 17, 81, 23.5782, 0.6, 0.3};
const Design SPUR_30 = {"spur z 30", 30, 60, 0, 0, 0};
const Design SPUR_10 = {"spur z 10", 10, 60, 0, 0, 0};
const Design SPUR_SHIFTED = {"spur shifted", 17, 40, 0, 0.5, -0.3};
const Design INTERNAL = {"internal", 17, -81, 23.5782, 0.6, 0.3};
const Design INTERNAL_NO_SHIFT = {"internal, x2 = 0", 17, -81, 23.5782, 0.6, 0};
const Design POINTED = {"pointed", 10, 60, 0, 1.2, 0};

GearSet computed(const Design& d)
{
    GearSet g;
    g.z1 = d.z1;
    g.z2 = d.z2;
    g.beta = d.beta;
    g.x1 = d.x1;
    g.x2 = d.x2;
    computeQuiet(g);
    return g;
}

// The gear from its data and the basic rack alone.
struct Reference {
    double mn, x, beta, alphaT, mt, r, rb, st, hfP, rho;
    double rf, ra;  // root and tip radius, as the tool and the lathe cut them
    bool internal;
};

double inv(double a)
{
    return std::tan(a) - a;
}

Reference referenceOf(const GearSet& g, int gear)
{
    Reference f;
    const double z = gear == 1 ? g.z1 : g.z2;
    f.internal = z < 0;
    f.mn = g.mn;
    f.x = gear == 1 ? g.x1 : g.x2;
    f.beta = g.beta * PI / 180.0;
    f.alphaT = std::atan(std::tan(ALPHA_N) / std::cos(f.beta));
    f.mt = f.mn / std::cos(f.beta);
    f.r = std::fabs(z) * f.mt / 2.0;
    f.rb = f.r * std::cos(f.alphaT);
    f.st = f.mt * (PI / 2.0 + 2.0 * f.x * std::tan(ALPHA_N));
    f.hfP = (gear == 1 ? g.hfP1_mn : g.hfP2_mn) * f.mn;
    f.rho = (gear == 1 ? g.rhofP1_mn : g.rhofP2_mn) * f.mn;
    // The profile moves by x mn towards the tips: outwards on an external
    // gear, inwards on the internal wheel.
    f.rf = f.internal ? f.r - f.x * f.mn + f.hfP : f.r + f.x * f.mn - f.hfP;
    // The tip as cut, shortened by the exact mesh.
    const MeshByHand m = meshByHand(g);
    const double da = gear == 1 ? m.da1 : m.da2;
    f.ra = std::fabs(da) / 2.0;
    return f;
}

// Half angle of the tooth at radius r on the involute, from the tooth's
// centre line: it shrinks outwards on an external tooth, grows outwards on
// the internal wheel's.
double involuteHalfAngle(const Reference& f, double r)
{
    const double roll = inv(std::acos(f.rb / r));
    return f.internal ? f.st / (2.0 * f.r) - inv(f.alphaT) + roll : f.st / (2.0 * f.r) + inv(f.alphaT) - roll;
}

double radiusOf(OutlinePoint p)
{
    return std::hypot(p.x, p.y);
}

double angleOf(OutlinePoint p)  // from +y towards +x
{
    return std::atan2(p.x, p.y);
}

std::unique_ptr<ToothOutline> outline(const GearSet& g, int gear)
{
    auto t = std::make_unique<ToothOutline>();
    EXPECT_TRUE(toothOutline(g, gear, *t)) << "gear " << gear;
    return t;
}

// The half at x > 0, in the outline's order: root first.
std::vector<OutlinePoint> rightHalf(const ToothOutline& t)
{
    std::vector<OutlinePoint> half;
    for (int i = 0; i < t.count && t.points[i].x > 0; ++i)
        half.push_back(t.points[i]);
    return half;
}

// Angle of the half's first crossing of the circle of radius r, from root
// to tip, or NaN.
double angleAtRadius(const std::vector<OutlinePoint>& half, double r)
{
    for (std::size_t i = 0; i + 1 < half.size(); ++i) {
        const double ra = radiusOf(half[i]), rb = radiusOf(half[i + 1]);
        if ((ra - r) * (rb - r) <= 0 && ra != rb) {
            const double f = (r - ra) / (rb - ra);
            return angleOf({half[i].x + f * (half[i + 1].x - half[i].x), half[i].y + f * (half[i + 1].y - half[i].y)});
        }
    }
    return std::nan("");
}

std::vector<OutlinePoint> mirrored(const ToothOutline& t)
{
    std::vector<OutlinePoint> left;
    for (int i = t.count - 1; i >= 0 && t.points[i].x < 0; --i)
        left.push_back({-t.points[i].x, t.points[i].y});
    return left;
}

struct GearCase {
    Design design;
    int gear;
};

std::string nameOf(const GearCase& c)
{
    return std::string(c.design.name) + (c.gear == 1 ? ", pinion" : ", wheel");
}

// Between the reference circle and the tip of an external gear, and all
// along the internal wheel's flank, both flanks follow the involute of the
// base circle with the tooth thickness s_t at the reference circle.
TEST(ToothOutline, FlanksLieOnTheInvolute)
{
    const GearCase cases[] = {{DEFAULT_PAIR, 1}, {DEFAULT_PAIR, 2}, {SPUR_30, 1}, {SPUR_30, 2},
                              {SPUR_SHIFTED, 1}, {SPUR_SHIFTED, 2}, {INTERNAL, 2}};
    for (const GearCase& c : cases) {
        const GearSet g = computed(c.design);
        const Reference f = referenceOf(g, c.gear);
        const auto t = outline(g, c.gear);
        const double low = f.internal ? t->tipRadius : f.r;
        const double high = f.internal ? t->rootRadius : t->tipRadius;
        int checked = 0;
        for (int i = 0; i < t->count; ++i) {
            const OutlinePoint p = t->points[i];
            const double r = radiusOf(p);
            if (r < low + 1e-9 * f.mn || r > high - 1e-9 * f.mn)
                continue;  // the arcs at tip and root
            const double off = r * std::fabs(std::fabs(angleOf(p)) - involuteHalfAngle(f, r));
            EXPECT_LE(off, 1e-6 * f.mn) << nameOf(c) << " at r = " << r;
            ++checked;
        }
        EXPECT_GE(checked, 8) << nameOf(c);
    }
}

// The arc thickness where the outline crosses the reference circle, and
// the outline's extent from the root circle to the tip circle as cut.
TEST(ToothOutline, ThicknessAndRadii)
{
    const GearCase cases[] = {{DEFAULT_PAIR, 1}, {DEFAULT_PAIR, 2}, {SPUR_10, 1}, {SPUR_SHIFTED, 1},
                              {SPUR_SHIFTED, 2}, {INTERNAL, 2}, {INTERNAL_NO_SHIFT, 2}};
    for (const GearCase& c : cases) {
        const GearSet g = computed(c.design);
        const Reference f = referenceOf(g, c.gear);
        const auto t = outline(g, c.gear);
        const double thickness = f.r * (angleAtRadius(rightHalf(*t), f.r) + angleAtRadius(mirrored(*t), f.r));
        EXPECT_NEAR(thickness, f.st, 2 * CHORD_ALLOWANCE * f.mn) << nameOf(c);

        double smallest = INFINITY, largest = 0;
        for (int i = 0; i < t->count; ++i) {
            smallest = std::fmin(smallest, radiusOf(t->points[i]));
            largest = std::fmax(largest, radiusOf(t->points[i]));
        }
        EXPECT_FALSE(t->pointed) << nameOf(c);
        EXPECT_EQ(t->internal, f.internal) << nameOf(c);
        EXPECT_NEAR(f.internal ? largest : smallest, f.rf, 1e-6 * f.mn) << nameOf(c);
        EXPECT_NEAR(f.internal ? smallest : largest, f.ra, 1e-6 * f.mn) << nameOf(c);
        EXPECT_NEAR(t->rootRadius, f.rf, 1e-6 * f.mn) << nameOf(c);
        EXPECT_NEAR(t->tipRadius, f.ra, 1e-6 * f.mn) << nameOf(c);
    }
}

// A positive x2 thickens the internal wheel's teeth; its tooth points from
// the root circle towards the centre.
TEST(ToothOutline, InternalWheelTeeth)
{
    const GearSet shifted = computed(INTERNAL), plain = computed(INTERNAL_NO_SHIFT);
    const auto a = outline(shifted, 2), b = outline(plain, 2);
    const Reference f = referenceOf(shifted, 2);
    EXPECT_GT(angleAtRadius(rightHalf(*a), f.r), angleAtRadius(rightHalf(*b), f.r));
    for (const ToothOutline* t : {a.get(), b.get()}) {
        const OutlinePoint start = t->points[0], middle = t->points[t->count / 2];
        EXPECT_NEAR(radiusOf(start), t->rootRadius, 1e-9 * f.mn);
        EXPECT_NEAR(middle.x, 0.0, 1e-9);
        EXPECT_NEAR(middle.y, t->tipRadius, 1e-9 * f.mn);
        EXPECT_LT(t->tipRadius, t->rootRadius);
    }
}

// Followed from just below the tip down to the root circle, the half angle
// of a tooth without undercut grows all the way; z = 10 without shift lies
// below x_min = 0.50 and its flank turns inwards above the root circle.
TEST(ToothOutline, UndercutShows)
{
    struct Case {
        Design design;
        bool undercut;
    };
    for (const Case& c : {Case{SPUR_30, false}, Case{SPUR_10, true}}) {
        const GearSet g = computed(c.design);
        const auto t = outline(g, 1);
        EXPECT_EQ(t->undercut, c.undercut) << c.design.name;
        const std::vector<OutlinePoint> half = rightHalf(*t);
        double deepestShrink = 0;
        for (std::size_t i = half.size() - 1; i > 0; --i) {
            const OutlinePoint upper = half[i], lower = half[i - 1];
            if (radiusOf(upper) >= t->tipRadius - 1e-9 || radiusOf(lower) <= t->rootRadius + 1e-9)
                continue;
            deepestShrink = std::fmax(deepestShrink, angleOf(upper) - angleOf(lower));
        }
        if (c.undercut)
            EXPECT_GT(deepestShrink, 1e-3) << c.design.name;
        else
            EXPECT_LT(deepestShrink, 1e-12) << c.design.name;
    }
}

bool segmentsCross(OutlinePoint a, OutlinePoint b, OutlinePoint c, OutlinePoint d)
{
    auto side = [](OutlinePoint p, OutlinePoint q, OutlinePoint r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

TEST(ToothOutline, NeverCrossesItself)
{
    const GearCase cases[] = {{SPUR_30, 1}, {SPUR_10, 1}, {DEFAULT_PAIR, 1}, {DEFAULT_PAIR, 2},
                              {INTERNAL, 2}, {POINTED, 1}};
    for (const GearCase& c : cases) {
        const GearSet g = computed(c.design);
        const auto t = outline(g, c.gear);
        const OutlinePoint* p = t->points;
        for (int i = 0; i + 1 < t->count; ++i) {
            EXPECT_GT(std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y), 0.0) << nameOf(c) << " point " << i;
            for (int j = i + 2; j + 1 < t->count; ++j)
                ASSERT_FALSE(segmentsCross(p[i], p[i + 1], p[j], p[j + 1]))
                    << nameOf(c) << ": segments " << i << " and " << j;
        }
    }
}

// Midpoints of consecutive points on the involute and on the arcs of tip
// and root stay within 0.001 mn of the exact curve.
TEST(ToothOutline, ChordsStayCloseToTheCurve)
{
    const GearCase cases[] = {{DEFAULT_PAIR, 1}, {DEFAULT_PAIR, 2}, {SPUR_10, 1}, {INTERNAL, 2}};
    for (const GearCase& c : cases) {
        const GearSet g = computed(c.design);
        const Reference f = referenceOf(g, c.gear);
        const auto t = outline(g, c.gear);
        const double eps = 1e-9 * f.mn;
        const double flankLow = f.internal ? t->tipRadius : f.r, flankHigh = f.internal ? t->rootRadius : t->tipRadius;
        int involuteChords = 0, arcChords = 0;
        for (int i = 0; i + 1 < t->count; ++i) {
            const OutlinePoint a = t->points[i], b = t->points[i + 1];
            const OutlinePoint m{(a.x + b.x) / 2, (a.y + b.y) / 2};
            const double ra = radiusOf(a), rb = radiusOf(b), rm = radiusOf(m);
            for (double arc : {t->tipRadius, t->rootRadius}) {
                if (std::fabs(ra - arc) < eps && std::fabs(rb - arc) < eps) {
                    EXPECT_LE(arc - rm, CHORD_ALLOWANCE * f.mn) << nameOf(c) << " arc at " << arc;
                    ++arcChords;
                }
            }
            auto onFlank = [&](double r) { return r > flankLow + eps && r < flankHigh - eps; };
            if (onFlank(ra) && onFlank(rb) && (a.x > 0) == (b.x > 0)) {
                // Along the circle through the midpoint to the involute: no
                // shorter than the way to the curve.
                EXPECT_LE(rm * std::fabs(std::fabs(angleOf(m)) - involuteHalfAngle(f, rm)), CHORD_ALLOWANCE * f.mn)
                    << nameOf(c) << " at r = " << rm;
                ++involuteChords;
            }
        }
        EXPECT_GE(involuteChords, 8) << nameOf(c);
        EXPECT_GT(arcChords, 4) << nameOf(c);
    }
}

// Whether a point of the rack's transverse section lies in its material:
// xi along the datum line (a space of the rack centred at 0), eta the
// height above it, away from the gear. The tip rounding sits rho from the
// tip line and from the 20 degree flank in the normal section; the
// transverse section stretches the widths by 1/cos(beta).
bool inRack(const Reference& f, double xi, double eta)
{
    if (eta < -f.hfP)
        return false;
    const double pn = PI * f.mn;
    const double fromToothMiddle = std::fabs(std::remainder(xi - PI * f.mt / 2.0, PI * f.mt)) * std::cos(f.beta);
    const double etaCentre = -f.hfP + f.rho;
    const double etaFlank = etaCentre - f.rho * std::sin(ALPHA_N);
    double halfWidth;
    if (eta >= etaFlank) {
        halfWidth = pn / 4.0 + eta * std::tan(ALPHA_N);
    } else {
        const double centre = pn / 4.0 + etaCentre * std::tan(ALPHA_N) - f.rho / std::cos(ALPHA_N);
        halfWidth = centre + std::sqrt(f.rho * f.rho - (eta - etaCentre) * (eta - etaCentre));
    }
    return fromToothMiddle <= halfWidth;
}

// Whether the rack, rolling on the reference circle, ever reaches the gear
// point p: the gear turns by -phi while the rack moves by r phi.
bool rackReaches(const Reference& f, OutlinePoint p)
{
    constexpr int STEPS = 50000;
    for (int i = 0; i <= STEPS; ++i) {
        const double phi = -PI / 2 + PI * i / STEPS;
        const double c = std::cos(phi), s = std::sin(phi);
        const double wx = p.x * c + p.y * s, wy = -p.x * s + p.y * c;
        if (inRack(f, wx - f.r * phi, wy - (f.r + f.x * f.mn)))
            return true;
    }
    return false;
}

// The fillet and the flank of an external gear are where the rack stops
// cutting: a little inside the outline it never reaches, a little outside
// it always does.
TEST(ToothOutline, RackCutsExactlyTheSpace)
{
    const GearCase cases[] = {{DEFAULT_PAIR, 1}, {SPUR_10, 1}, {SPUR_SHIFTED, 2}};
    for (const GearCase& c : cases) {
        const GearSet g = computed(c.design);
        const Reference f = referenceOf(g, c.gear);
        const auto t = outline(g, c.gear);
        const std::vector<OutlinePoint> half = rightHalf(*t);
        const double step = 0.003 * f.mn;
        constexpr int RADII = 24;
        for (int i = 0; i <= RADII; ++i) {
            const double r = t->rootRadius + 0.05 * f.mn + (t->tipRadius - t->rootRadius - 0.1 * f.mn) * i / RADII;
            const double psi = angleAtRadius(half, r);
            ASSERT_FALSE(std::isnan(psi)) << nameOf(c) << " r = " << r;
            const OutlinePoint inside{r * std::sin(psi - step / r), r * std::cos(psi - step / r)};
            const OutlinePoint outside{r * std::sin(psi + step / r), r * std::cos(psi + step / r)};
            EXPECT_FALSE(rackReaches(f, inside)) << nameOf(c) << " r = " << r;
            EXPECT_TRUE(rackReaches(f, outside)) << nameOf(c) << " r = " << r;
        }
    }
}

// Flanks that meet below the tip circle end in their crossing on the centre
// line, where the involute's half angle falls to zero; no tip arc.
TEST(ToothOutline, PointedToothEndsWhereTheFlanksMeet)
{
    const GearSet g = computed(POINTED);
    const Reference f = referenceOf(g, 1);
    const auto t = outline(g, 1);
    EXPECT_TRUE(t->pointed);
    double low = f.rb, high = f.ra;
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (involuteHalfAngle(f, mid) > 0 ? low : high) = mid;
    }
    EXPECT_LT(low, f.ra);
    EXPECT_NEAR(t->tipRadius, low, 1e-6 * f.mn);
    const OutlinePoint top = t->points[t->count / 2];
    EXPECT_EQ(top.x, 0.0);
    EXPECT_NEAR(top.y, low, 1e-6 * f.mn);
    // Only the top point lies on the centre line.
    EXPECT_GT(t->points[t->count / 2 - 1].x, 0.0);
    EXPECT_LT(t->points[t->count / 2 + 1].x, 0.0);
}

TEST(ToothOutline, DataThatMakeNoTooth)
{
    struct Case {
        const char* name;
        int gear;
        void (*setup)(GearSet&);
    };
    const Case cases[] = {
        {"gear 0", 0, [](GearSet&) {}},
        {"gear 3", 3, [](GearSet&) {}},
        {"zero module", 1, [](GearSet& g) { g.mn = 0; }},
        {"internal pinion", 1, [](GearSet& g) { g.z1 = -17; }},
        {"root circle below the centre", 1, [](GearSet& g) { g.hfP1_mn = 20; }},
    };
    auto t = std::make_unique<ToothOutline>();
    for (const Case& c : cases) {
        GearSet g;
        c.setup(g);
        computeQuiet(g);
        EXPECT_FALSE(toothOutline(g, c.gear, *t)) << c.name;
        EXPECT_EQ(t->count, 0) << c.name;
    }
}

// The listing holds the pinion's outline, then the wheel's, each number
// reading back to the same double.
TEST(ProfileCsv, BothOutlinesRoundTrip)
{
    const GearSet g = computed(DEFAULT_PAIR);
    testing::internal::CaptureStdout();
    const bool ok = printProfileCsv(g);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ok);
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "gear,x,y");
    const auto pinion = outline(g, 1), wheel = outline(g, 2);
    int row = 0;
    while (std::getline(in, line)) {
        const ToothOutline& t = row < pinion->count ? *pinion : *wheel;
        const int i = row < pinion->count ? row : row - pinion->count;
        ASSERT_LT(row, pinion->count + wheel->count) << line;
        char* end = nullptr;
        const long gear = std::strtol(line.c_str(), &end, 10);
        const double x = std::strtod(end + 1, &end);
        const double y = std::strtod(end + 1, &end);
        EXPECT_EQ(gear, row < pinion->count ? 1 : 2) << line;
        EXPECT_EQ(x, t.points[i].x) << line;
        EXPECT_EQ(y, t.points[i].y) << line;
        ++row;
    }
    EXPECT_EQ(row, pinion->count + wheel->count);
}

}  // namespace
