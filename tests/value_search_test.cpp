// The search for the smallest or largest sound value, on made-up soundness
// functions: sound intervals, whole values, --round, and the ranges it
// refuses.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "search/value_search.hpp"

namespace {

// Sound inside any of the intervals; everything outside them is
// insufficient, with a ratio that peaks at `peak`, or invalid everywhere.
struct MadeUp {
    std::vector<std::pair<double, double>> sound;
    double peak = 0;
    bool invalid = false;
    std::vector<double> tried;
};

ProbeResult madeUp(double value, void* context)
{
    MadeUp& m = *static_cast<MadeUp*>(context);
    m.tried.push_back(value);
    ProbeResult r;
    r.invalid = m.invalid;
    r.margin = m.invalid ? NAN : 0.9 - std::fabs(value - m.peak) / 1000;
    for (const auto& [low, high] : m.sound)
        r.sound = r.sound || (!m.invalid && value >= low && value <= high);
    return r;
}

Decimal dec(const char* text)
{
    Decimal d;
    EXPECT_EQ(parseDecimal(text, std::strlen(text), d), DecimalText::Ok) << text;
    return d;
}

// A range as the options give it, not yet checked.
SearchRange rangeOf(SearchGoal goal, const char* from, const char* to, const char* unit, const char* round)
{
    SearchRange r;
    r.goal = goal;
    r.from = dec(from);
    r.to = dec(to);
    r.whole = unit != nullptr;
    if (unit)
        r.unit = dec(unit);
    r.rounded = round != nullptr;
    if (round)
        r.roundStep = dec(round);
    return r;
}

// The same, checked and accepted.
SearchRange range(SearchGoal goal, const char* from, const char* to, const char* unit = nullptr,
                  const char* round = nullptr)
{
    SearchRange r = rangeOf(goal, from, to, unit, round);
    char why[200] = "";
    EXPECT_TRUE(checkSearchRange(r, why, sizeof why)) << why;
    return r;
}

bool soundAt(const MadeUp& m, double value)
{
    MadeUp copy = m;
    return madeUp(value, &copy).sound;
}

struct Case {
    const char* name;
    SearchGoal goal;
    const char* from;
    const char* to;
    std::vector<std::pair<double, double>> sound;
    bool found;
    double value;       // the answer
    long maxProbes;     // the values it may try
};

class RealSearch : public testing::TestWithParam<Case> {};

// The answer, and that one resolution further out is not sound: the
// change is bisected to a millionth of the range.
TEST_P(RealSearch, FindsTheFirstChangeToTheResolution)
{
    const Case& c = GetParam();
    MadeUp m{c.sound, 5.0, false, {}};
    SearchOutcome out;
    searchValue(range(c.goal, c.from, c.to), madeUp, &m, out);
    EXPECT_EQ(out.found, c.found);
    EXPECT_LE(out.probes, c.maxProbes);
    EXPECT_LE(out.probes, 99) << "with the design shown, at most 100 chains";
    EXPECT_EQ(out.probes, static_cast<long>(m.tried.size()));
    if (!c.found) {
        EXPECT_TRUE(std::isnan(out.value));
        return;
    }
    EXPECT_EQ(out.value, c.value);
    EXPECT_TRUE(soundAt(m, out.value));
    const double step = c.goal == SearchGoal::Smallest ? -out.resolution : out.resolution;
    const double beyond = out.value + step;
    const double from = std::stod(c.from), to = std::stod(c.to);
    if (out.resolution > 0 && beyond >= from && beyond <= to) {
        EXPECT_FALSE(soundAt(m, beyond)) << "one resolution further out";
    }
    for (double tried : m.tried) {
        EXPECT_TRUE(tried >= from && tried <= to) << tried;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Search, RealSearch,
    testing::Values(
        // Two sound intervals: the first change from the goal's end.
        Case{"smallest of two", SearchGoal::Smallest, "0", "10", {{2.3456789, 3.1}, {6.2, 7.777775}}, true,
             2.34568, 99},
        Case{"largest of two", SearchGoal::Largest, "0", "10", {{2.3456789, 3.1}, {6.2, 7.777775}}, true,
             7.77777, 99},
        // An interval narrower than the scan's spacing (0.125) between two
        // of its points is missed, as the manual says.
        Case{"narrow interval missed", SearchGoal::Smallest, "0", "10", {{2.01, 2.05}, {6.2, 7.77}}, true, 6.2,
             99},
        // A falling soundness: wider is worse.
        Case{"largest below a limit", SearchGoal::Largest, "5", "300", {{0, 23.41}}, true, 23.41, 99},
        Case{"negative values", SearchGoal::Smallest, "-1", "1", {{-0.3, 5}}, true, -0.3, 99},
        // Sound at the end it starts from: one value.
        Case{"all sound, smallest", SearchGoal::Smallest, "-1.5", "2.5", {{-10, 10}}, true, -1.5, 1},
        Case{"all sound, largest", SearchGoal::Largest, "-1.5", "2.5", {{-10, 10}}, true, 2.5, 1},
        // Sound only at the far end: the whole scan, then nothing to bisect
        // beyond the grid point next to it.
        Case{"only the far end", SearchGoal::Smallest, "0", "1", {{1, 1}}, true, 1, 99},
        Case{"a single value", SearchGoal::Smallest, "7", "7", {{6, 8}}, true, 7, 1},
        Case{"nothing sound", SearchGoal::Smallest, "0", "10", {{20, 30}}, false, 0, 81}),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(Search, ResolutionIsAPowerOfTenAtOrBelowAMillionthOfTheRange)
{
    EXPECT_EQ(searchResolution(range(SearchGoal::Smallest, "5", "300")), 1e-4);
    EXPECT_EQ(searchResolution(range(SearchGoal::Smallest, "0.1", "1000")), 1e-4);
    EXPECT_EQ(searchResolution(range(SearchGoal::Smallest, "0", "10")), 1e-5);
    EXPECT_EQ(searchResolution(range(SearchGoal::Smallest, "1", "2")), 1e-6);
    EXPECT_EQ(searchResolution(range(SearchGoal::Smallest, "3", "3")), 0);
}

// Where nothing is sound: the best smallest safety ratio, where it was
// reached, and whether every value was invalid.
TEST(Search, NothingSoundNamesTheBestRatio)
{
    MadeUp m{{}, 4.0, false, {}};
    SearchOutcome out;
    searchValue(range(SearchGoal::Smallest, "0", "10"), madeUp, &m, out);
    EXPECT_FALSE(out.found);
    EXPECT_FALSE(out.allInvalid);
    EXPECT_EQ(out.probes, SEARCH_SCAN_POINTS);
    EXPECT_EQ(out.bestAt, 4.0);  // a point of the scan: 0 + 32 * 0.125
    EXPECT_DOUBLE_EQ(out.bestMargin, 0.9);

    MadeUp bad{{{0, 10}}, 0, true, {}};
    searchValue(range(SearchGoal::Largest, "0", "10"), madeUp, &bad, out);
    EXPECT_FALSE(out.found);
    EXPECT_TRUE(out.allInvalid);
    EXPECT_TRUE(std::isnan(out.bestMargin));
    EXPECT_TRUE(std::isnan(out.bestAt));
}

// Whole values are all tried in order, so the answer is exact wherever
// soundness changes.
TEST(Search, WholeValuesAreTriedInOrder)
{
    struct WholeCase {
        SearchGoal goal;
        const char* from;
        const char* to;
        const char* unit;
        double value;
        long probes;
    };
    const std::vector<std::pair<double, double>> sound = {{23, 24}, {30, 40}};
    const WholeCase cases[] = {
        {SearchGoal::Smallest, "12", "50", "1", 23, 12},
        {SearchGoal::Largest, "12", "50", "1", 40, 11},
        {SearchGoal::Smallest, "25", "50", "1", 30, 6},
        {SearchGoal::Smallest, "1", "50", "0.5", 23, 45},   // 1, 1.5, ... 23
        {SearchGoal::Largest, "0.3", "40.9", "0.5", 40, 2},  // 40.5, 40
    };
    for (const WholeCase& c : cases) {
        MadeUp m{sound, 0, false, {}};
        SearchOutcome out;
        searchValue(range(c.goal, c.from, c.to, c.unit), madeUp, &m, out);
        EXPECT_TRUE(out.found) << c.from << ":" << c.to;
        EXPECT_EQ(out.value, c.value) << c.from << ":" << c.to << " by " << c.unit;
        EXPECT_EQ(out.probes, c.probes) << c.from << ":" << c.to << " by " << c.unit;
    }
    MadeUp none{{{100, 200}}, 0, false, {}};
    SearchOutcome out;
    searchValue(range(SearchGoal::Smallest, "-200", "-50", "1"), madeUp, &none, out);
    EXPECT_FALSE(out.found);
    EXPECT_EQ(out.probes, 151);
}

// Many whole values, scanned (--size): up to 81 all in order; beyond, 81
// evenly spaced and the three around each break, then the change before
// the first sound one bisected. A sound stretch that ends at a break is
// found however narrow; the answer is sound next to an unsound value, in
// at most 100 probes.
TEST(Search, ManyWholeValuesAreScannedAndBisected)
{
    struct ScanCase {
        const char* name;
        SearchGoal goal;
        const char* to;
        std::vector<std::pair<double, double>> sound;
        std::vector<double> breaks;
        double value;
    };
    const ScanCase cases[] = {
        {"few: in order", SearchGoal::Smallest, "50", {{23, 24}, {30, 40}}, {}, 23},
        // Without the break the bisection between 3750 and 5000 lands on 4030.
        {"an island below a break", SearchGoal::Smallest, "100000", {{3990, 4000}, {4030, 100000}}, {4000}, 3990},
        {"a break between multiples", SearchGoal::Smallest, "100000", {{3990, 4000}, {4030, 100000}}, {4000.4}, 3990},
        {"no break", SearchGoal::Smallest, "100000", {{3990, 4000}, {4030, 100000}}, {}, 4030},
        {"largest", SearchGoal::Largest, "100000", {{10, 500}}, {20, 40, 100}, 500},
        {"from the first value", SearchGoal::Smallest, "100000", {{1, 5}, {7, 100000}}, {}, 1},
    };
    for (const ScanCase& c : cases) {
        SearchRange r = range(c.goal, "1", c.to, "1");
        r.scanned = true;
        r.breaks = c.breaks.data();
        r.breakCount = static_cast<int>(c.breaks.size());
        MadeUp m{c.sound, 0, false, {}};
        SearchOutcome out;
        searchValue(r, madeUp, &m, out);
        ASSERT_TRUE(out.found) << c.name;
        EXPECT_EQ(out.value, c.value) << c.name;
        EXPECT_LE(out.probes, 100) << c.name;
        EXPECT_EQ(out.resolution, 1.0) << c.name;
    }
    // Few values: the probes of the exact search.
    MadeUp few{{{23, 24}, {30, 40}}, 0, false, {}};
    SearchRange r = range(SearchGoal::Smallest, "12", "50", "1");
    r.scanned = true;
    SearchOutcome out;
    searchValue(r, madeUp, &few, out);
    EXPECT_EQ(out.probes, 12);
}

// A probe that finds the design invalid at every value ends the search:
// nothing sound, every value tried invalid.
TEST(Search, AHopelessProbeEndsTheSearch)
{
    auto hopeless = [](double, void* context) {
        ++*static_cast<long*>(context);
        ProbeResult r;
        r.invalid = true;
        r.hopeless = true;
        r.margin = NAN;
        return r;
    };
    for (bool scanned : {false, true}) {
        for (const char* unit : {"1", static_cast<const char*>(nullptr)}) {
            SearchRange r = range(SearchGoal::Smallest, "1", "50000", unit);
            r.scanned = scanned;
            long calls = 0;
            SearchOutcome out;
            searchValue(r, hopeless, &calls, out);
            EXPECT_FALSE(out.found);
            EXPECT_TRUE(out.allInvalid);
            EXPECT_EQ(out.probes, 1);
            EXPECT_EQ(calls, 1);
        }
    }
}

// --round: the next multiple on the sound side, tried, then on while it is
// not sound; none within the range is no answer.
TEST(Search, RoundMovesToTheSoundSide)
{
    struct RoundCase {
        SearchGoal goal;
        const char* step;
        std::vector<std::pair<double, double>> sound;
        bool found;
        double value;
        double unrounded;
    };
    const RoundCase cases[] = {
        {SearchGoal::Smallest, "0.5", {{2.3456789, 2.4}, {2.6, 3.2}}, true, 3, 2.34568},  // 2.5 is not sound
        {SearchGoal::Smallest, "0.1", {{2.3456789, 2.4}, {2.6, 3.2}}, true, 2.4, 2.34568},
        {SearchGoal::Largest, "0.25", {{6.2, 7.777775}}, true, 7.75, 7.77777},
        {SearchGoal::Smallest, "1", {{4, 4}}, true, 4, 4},  // on a multiple already
        {SearchGoal::Smallest, "0.5", {{9.7, 9.9}}, false, NAN, 9.7},  // 10 is not sound
    };
    for (const RoundCase& c : cases) {
        MadeUp m{c.sound, 0, false, {}};
        SearchOutcome out;
        searchValue(range(c.goal, "0", "10", nullptr, c.step), madeUp, &m, out);
        EXPECT_EQ(out.found, c.found) << c.step;
        EXPECT_DOUBLE_EQ(out.unrounded, c.unrounded) << c.step;
        if (c.found) {
            EXPECT_EQ(out.value, c.value) << c.step;
        } else {
            EXPECT_TRUE(std::isnan(out.value));
        }
    }
}

TEST(Search, RefusesRangesItCannotSearch)
{
    struct Refused {
        const char* from;
        const char* to;
        const char* unit;
        const char* round;
        const char* reason;
    };
    const Refused cases[] = {
        {"10", "5", nullptr, nullptr, "the range runs downwards"},
        {"1", "1000000", "1", nullptr, "more than 100000 whole values"},
        {"1.2", "1.8", "1", nullptr, "the range holds no whole value"},
        {"1e10", "10000000000.001", nullptr, nullptr, "too narrow"},
        {"0", "10", nullptr, "0", "the step of --round must be above 0"},
        {"0", "1e300", nullptr, "1e-300", "too small"},
    };
    for (const Refused& c : cases) {
        SearchRange r = rangeOf(SearchGoal::Smallest, c.from, c.to, c.unit, c.round);
        char why[200] = "";
        EXPECT_FALSE(checkSearchRange(r, why, sizeof why)) << c.from << ":" << c.to;
        EXPECT_NE(std::string(why).find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
