// Characteristic-value tables of the load capacity: grade rows for spur and
// helical gears, face-width bands of fHbeta, material pairing and the Decker
// line-load bands.
#include "record/gear_set.hpp"
#include "strength/strength.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// Marks every table field with a value no table holds.
void poison(GearSet& g)
{
    g.K1 = g.K2 = g.fpe = g.yp = g.fHbeta = -7;
    g.deckerC0 = g.deckerC1 = g.deckerC2 = -7;
    g.fp = g.cgamma = g.fw = -7;
}

// ---------------------------------------------------------------------------
// gradeTableSpur

TEST(GradeTableSpur, FaceWidthBoundsStayInTheLowerBand)
{
    struct Case {
        int Q;
        double b;
        double fHbeta;
    };
    const Case cases[] = {
        {7, 0, 11},     {7, 20, 11},     {7, 20.5, 13},  {7, 40, 13},    {7, 40.01, 14},
        {7, 100, 14},   {7, 100.5, 16},  {7, 1e6, 16},   {7, -30, 11},   {7, NaN, 11},
        // grade 9 does not rise between the second and third band
        {9, 30, 28},    {9, 60, 28},     {9, 101, 32},   {9, 20, 25},
        {5, 20, 6},     {5, 21, 6.5},    {5, 41, 7},     {5, 101, 8},
        {12, 20, 90},   {12, 40, 100},   {12, 100, 110}, {12, 125, 125},
    };
    for (const Case& c : cases) {
        GearSet g;
        g.Q = c.Q;
        g.b = c.b;
        gradeTableSpur(g);
        EXPECT_EQ(g.fHbeta, c.fHbeta) << "Q " << c.Q << " b " << c.b;
    }
}

TEST(GradeTableSpur, RowsByGrade)
{
    struct Case {
        int Q;
        double K1, fpe, yp, c0, c1, c2;
    };
    const Case cases[] = {
        {5, 5.7, 9, 1.5, 0.0548184, -0.0438745, 0.0191082},
        {7, 15.3, 25, 4, 0.0627066, -0.0390788, 0.0183001},
        {10, 53.6, 100, 30, 0.0743827, 0.00822464, 0.00594232},
        {12, 122.5, 220, 60, 0.117988, 0.0537319, -0.00376057},
    };
    for (const Case& c : cases) {
        GearSet g;
        poison(g);
        g.Q = c.Q;
        gradeTableSpur(g);
        EXPECT_EQ(g.K1, c.K1) << "Q " << c.Q;
        EXPECT_EQ(g.K2, 0.0193) << "Q " << c.Q;
        EXPECT_EQ(g.fpe, c.fpe) << "Q " << c.Q;
        EXPECT_EQ(g.yp, c.yp) << "Q " << c.Q;
        EXPECT_EQ(g.deckerC0, c.c0) << "Q " << c.Q;
        EXPECT_EQ(g.deckerC1, c.c1) << "Q " << c.Q;
        EXPECT_EQ(g.deckerC2, c.c2) << "Q " << c.Q;
        // the spur table knows nothing of pairing or line load
        EXPECT_EQ(g.fp, -7);
        EXPECT_EQ(g.cgamma, -7);
        EXPECT_EQ(g.fw, -7);
    }
}

// Outside grades 5..12 only K2 is set; the rest keeps its earlier values.
TEST(GradeTableSpur, GradeOutsideTableSetsOnlyK2)
{
    for (int Q : {0, 4, 13, -7}) {
        GearSet g;
        poison(g);
        g.Q = Q;
        gradeTableSpur(g);
        EXPECT_EQ(g.K2, 0.0193) << "Q " << Q;
        EXPECT_EQ(g.K1, -7) << "Q " << Q;
        EXPECT_EQ(g.fpe, -7) << "Q " << Q;
        EXPECT_EQ(g.yp, -7) << "Q " << Q;
        EXPECT_EQ(g.fHbeta, -7) << "Q " << Q;
        EXPECT_EQ(g.deckerC0, -7) << "Q " << Q;
        EXPECT_EQ(g.deckerC1, -7) << "Q " << Q;
        EXPECT_EQ(g.deckerC2, -7) << "Q " << Q;
    }
}

// ---------------------------------------------------------------------------
// gradeTableHelical

TEST(GradeTableHelical, SetsOnlyK1AndK2)
{
    const double K1[] = {5.1, 8.5, 13.6, 21.8, 30.7, 47.7, 68.2, 109.1};
    for (int Q = 5; Q <= 12; ++Q) {
        GearSet g;
        poison(g);
        g.Q = Q;
        gradeTableHelical(g);
        EXPECT_EQ(g.K1, K1[Q - 5]) << "Q " << Q;
        EXPECT_EQ(g.K2, 0.0087) << "Q " << Q;
        EXPECT_EQ(g.fpe, -7) << "Q " << Q;
        EXPECT_EQ(g.yp, -7) << "Q " << Q;
        EXPECT_EQ(g.fHbeta, -7) << "Q " << Q;
        EXPECT_EQ(g.deckerC0, -7) << "Q " << Q;
    }
    for (int Q : {4, 13}) {
        GearSet g;
        poison(g);
        g.Q = Q;
        gradeTableHelical(g);
        EXPECT_EQ(g.K2, 0.0087) << "Q " << Q;
        EXPECT_EQ(g.K1, -7) << "Q " << Q;
    }
}

// Helical gears: spur row first, then the helical constants over it.
TEST(GradeTables, SpurThenHelicalKeepsSpurDeviations)
{
    GearSet g;
    g.Q = 7;
    g.b = 30;
    gradeTableSpur(g);
    EXPECT_EQ(g.K1, 15.3);
    EXPECT_EQ(g.K2, 0.0193);
    gradeTableHelical(g);
    EXPECT_EQ(g.K1, 13.6);
    EXPECT_EQ(g.K2, 0.0087);
    EXPECT_EQ(g.fpe, 25);
    EXPECT_EQ(g.yp, 4);
    EXPECT_EQ(g.fHbeta, 13);
    EXPECT_EQ(g.deckerC0, 0.0627066);
    EXPECT_EQ(g.deckerC1, -0.0390788);
    EXPECT_EQ(g.deckerC2, 0.0183001);
}

// ---------------------------------------------------------------------------
// pairTable

TEST(PairTable, FactorsByPairing)
{
    struct Case {
        int pairCode;
        double fp, cgamma;
    };
    const Case cases[] = {{1, 1.0, 20}, {2, 0.7, 18}, {3, 0.5, 14}, {4, 0.75, 17}, {5, 0.85, 19}};
    for (const Case& c : cases) {
        GearSet g;
        poison(g);
        g.pairCode = c.pairCode;
        pairTable(g);
        EXPECT_EQ(g.fp, c.fp) << "pairing " << c.pairCode;
        EXPECT_EQ(g.cgamma, c.cgamma) << "pairing " << c.pairCode;
        EXPECT_EQ(g.K1, -7);
    }
    for (int code : {0, 6, -1}) {
        GearSet g;
        poison(g);
        g.pairCode = code;
        pairTable(g);
        EXPECT_EQ(g.fp, -7) << "pairing " << code;
        EXPECT_EQ(g.cgamma, -7) << "pairing " << code;
    }
}

// ---------------------------------------------------------------------------
// fwTable

// Line-load bounds belong to the upper band, unlike the face-width bounds.
TEST(FwTable, LineLoadBoundsBelongToTheUpperBand)
{
    struct Case {
        double wt, fw;
    };
    const Case cases[] = {
        {-10, 1.6},  {0, 1.6},    {149.9, 1.6}, {150, 1.45},  {224.9, 1.45}, {225, 1.3},
        {274.9, 1.3}, {275, 1.15}, {349.9, 1.15}, {350, 1.0}, {5000, 1.0},
        {std::numeric_limits<double>::infinity(), 1.0}, {-std::numeric_limits<double>::infinity(), 1.6},
    };
    for (const Case& c : cases) {
        GearSet g;
        poison(g);
        g.wt = c.wt;
        fwTable(g);
        EXPECT_EQ(g.fw, c.fw) << "wt " << c.wt;
        EXPECT_EQ(g.fp, -7);
    }
}

TEST(FwTable, LineLoadNotANumberKeepsFw)
{
    GearSet g;
    g.fw = 1.3;
    g.wt = NaN;
    fwTable(g);
    EXPECT_EQ(g.fw, 1.3);
}

}  // namespace
