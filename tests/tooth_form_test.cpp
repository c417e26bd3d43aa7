// Tooth form and stress correction factor YFS of pinion and wheel, external
// and internal, and the two lines that end strength page 3.
#include "geometry/geometry.hpp"
#include "pages/pages.hpp"
#include "strength/strength.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Geometry pages 1 to 4 in profile-shift mode: they leave zn, da, df and d
// of both gears in the data set.
void runGeometry(GearSet& g)
{
    computeCentreDistance(g);
    computeDiameters(g);
    computeTipShortening(g);
    computeContactRatios(g);
}

// The lines of the reference transcripts for several data sets; every line
// ends in (17) because the halvings depend only on the bracket. YFS is
// sensitive enough to show the result rule of the bisection: theta as the
// final midpoint would print 4.27618 and 4.39342 for the defaults, the exact
// root of the tangent equation 4.2756 and 4.39105.
struct YfsCase {
    const char* name;
    void (*setup)(GearSet&);
    const char* lines;
};
const YfsCase YFS_CASES[] = {
    {"defaults", [](GearSet&) {}, "YFS1  = 4.27553(17)\nYFS2  = 4.39032(17)\n"},
    // The wheel takes the internal formulas; the pinion line is unchanged.
    {"internal wheel", [](GearSet& g) { g.z2 = -81; }, "YFS1  = 4.27553(17)\nYFS2  = 5.92767(17)\n"},
    {"spur, zero shifts",
     [](GearSet& g) {
         g.beta = 0;
         g.x1 = 0;
         g.x2 = 0;
     },
     "YFS1  = 4.83669(17)\nYFS2  = 4.268(17)\n"},
    {"own tool profiles",
     [](GearSet& g) {
         g.hfP1_mn = 1.2;
         g.rhofP1_mn = 0.3;
         g.hfP2_mn = 1.3;
         g.rhofP2_mn = 0.2;
     },
     "YFS1  = 4.10441(17)\nYFS2  = 4.55254(17)\n"},
    // NaN from the geometry flows through and is printed as printf does.
    {"zero module", [](GearSet& g) { g.mn = 0; }, "YFS1  = -nan(17)\nYFS2  = -nan(17)\n"},
};

TEST(ToothFormFactors, PageLinesMatchTranscripts)
{
    for (const YfsCase& c : YFS_CASES) {
        GearSet g;
        c.setup(g);
        runGeometry(g);
        computeToothFormFactors(g);
        testing::internal::CaptureStdout();
        printTransverseLoadPage(g);
        std::fflush(stdout);
        const std::string page = testing::internal::GetCapturedStdout();
        EXPECT_EQ(page.substr(page.find("YFS1")), c.lines) << c.name;
        char stored[96];
        std::snprintf(stored, sizeof stored, "YFS1  = %g(17)\nYFS2  = %g(17)\n", g.YFS1, g.YFS2);
        EXPECT_EQ(std::string(stored), c.lines) << c.name << ": stored values";
    }
}

// The argument fields are filled just before each call, so after the page
// they hold the wheel's data, with the untrimmed tip diameter.
TEST(ToothFormFactors, ArgumentFieldsHoldTheWheelAfterThePage)
{
    GearSet g;
    runGeometry(g);
    ASSERT_EQ(g.tipShortening, 1);  // da2 and dk2 differ for the defaults
    computeToothFormFactors(g);
    EXPECT_EQ(g.yfs_zn, g.zn2);
    EXPECT_EQ(g.yfs_x, g.x2);
    EXPECT_EQ(g.yfs_da, g.da2);
    EXPECT_EQ(g.yfs_df, g.df2);
    EXPECT_EQ(g.yfs_d, g.d2);
    EXPECT_EQ(g.yfs_hfP_mn, g.hfP2_mn);
    EXPECT_EQ(g.yfs_rhofP_mn, g.rhofP2_mn);
    EXPECT_EQ(g.yfs_spr, g.spr2);
    // Calling the routine again on the wheel's fields gives the stored value.
    g.iterCount = 0;
    EXPECT_EQ(calcYFS(g), g.YFS2);
    EXPECT_EQ(g.iterCount, 17);
}

// A zn that is no number fails every test of zn > 0; the halving count
// still comes from the bracket alone.
TEST(CalcYFS, NotANumberFlowsThrough)
{
    GearSet g;
    runGeometry(g);
    computeToothFormFactors(g);  // leaves the wheel in the argument fields
    g.yfs_zn = std::nan("");
    g.iterCount = 0;
    EXPECT_TRUE(std::isnan(calcYFS(g)));
    EXPECT_EQ(g.iterCount, 17);
}

}  // namespace
