// The sweep chart as a reader sees it: the x axis spans the swept values
// and no more, invalid designs stand apart and their ranges are shaded,
// warned ones hatched, a grid tells curves by colour and columns by line
// style, limits lie inside the frame with their labels off the curves, and
// a column without a finite value is named. The SVG is read back and
// measured; nothing here calls the chart's own helpers.
#include "drawing/sweep_chart.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The look the tests rely on: the frame, the shading of invalid ranges, the
// hatch of warned ones, the limits' dashes and the font size in mm.
const char* const INVALID_FILL = "#f5d3cd";
const char* const WARNED_FILL = "url(#warned)";
const char* const LIMIT_DASHES = "5 1.5";
constexpr double FONT = 3.2;
// Coordinates are written to 0.001 mm.
constexpr double WRITTEN = 0.0011;

std::string chartText(const SweepChart& c)
{
    std::FILE* f = std::tmpfile();
    if (!f)
        return "";
    const bool ok = writeSweepChart(f, c);
    std::string text;
    std::rewind(f);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    EXPECT_TRUE(ok);
    return text;
}

// One element of the SVG: its name, its attributes and, for a text, the
// text. Read by hand: path data grows too long for std::regex's recursion.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    std::string operator[](const std::string& key) const
    {
        const auto i = attributes.find(key);
        return i == attributes.end() ? "" : i->second;
    }
    double number(const std::string& key) const { return std::stod((*this)[key]); }
};

std::vector<Element> elementsOf(const std::string& svg)
{
    std::vector<Element> all;
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        if (svg[at + 1] == '/' || svg[at + 1] == '?')
            continue;
        Element e;
        std::size_t i = at + 1;
        while (i < svg.size() && !std::isspace(static_cast<unsigned char>(svg[i])) && svg[i] != '>' && svg[i] != '/')
            e.name += svg[i++];
        for (;;) {
            while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i])))
                ++i;
            if (i >= svg.size() || svg[i] == '>' || svg[i] == '/')
                break;
            const std::size_t equals = svg.find('=', i), close = svg.find('"', equals + 2);
            e.attributes[svg.substr(i, equals - i)] = svg.substr(equals + 2, close - equals - 2);
            i = close + 1;
        }
        if (e.name == "text") {
            const std::size_t begin = svg.find('>', i) + 1;
            e.text = svg.substr(begin, svg.find("</text>", begin) - begin);
        }
        all.push_back(e);
    }
    return all;
}

struct Frame {
    double x0, y0, x1, y1;
    bool found;
};

Frame frameOf(const std::string& svg)
{
    for (const Element& e : elementsOf(svg))
        if (e.name == "rect" && e["fill"] == "none" && e["stroke"] == "#000000" && e["stroke-width"] == "0.3")
            return Frame{e.number("x"), e.number("y"), e.number("x") + e.number("width"),
                         e.number("y") + e.number("height"), true};
    return Frame{0, 0, 0, 0, false};
}

struct Point {
    double x, y;
};

// The points "x,y" of path data.
std::vector<Point> pointsOf(const std::string& d)
{
    std::vector<Point> points;
    std::istringstream words(d);
    for (std::string w; words >> w;) {
        const std::size_t comma = w.find(',');
        if (comma != std::string::npos)
            points.push_back(Point{std::stod(w.substr(0, comma)), std::stod(w.substr(comma + 1))});
    }
    return points;
}

long pieces(const std::string& d)
{
    return std::count(d.begin(), d.end(), 'M');
}

// The curves (paths without fill, 0.45 mm wide) in the order written.
struct Curve {
    std::string colour, dashes, d;
};

std::vector<Curve> curvesOf(const std::string& svg)
{
    std::vector<Curve> curves;
    for (const Element& e : elementsOf(svg))
        if (e.name == "path" && e["fill"] == "none" && e["stroke-width"] == "0.45")
            curves.push_back(Curve{e["stroke"], e["stroke-dasharray"], e["d"]});
    return curves;
}

// The markers filled with `fill` inside the frame, one subpath each.
long markersInside(const std::string& svg, const Frame& f, const std::string& fill)
{
    long count = 0;
    for (const Element& e : elementsOf(svg)) {
        if (e.name != "path" || e["stroke-width"] != "0.2" || e["fill"] != fill)
            continue;
        const std::vector<Point> p = pointsOf(e["d"]);
        if (!p.empty() && p[0].x <= f.x1 + 1)
            count += pieces(e["d"]);
    }
    return count;
}

struct Rect {
    double x0, y0, x1, y1;
};

// The rectangles of one fill whose left edge lies inside the frame.
std::vector<Rect> rectsInside(const std::string& svg, const Frame& f, const std::string& fill)
{
    std::vector<Rect> rects;
    for (const Element& e : elementsOf(svg)) {
        if (e.name != "rect" || e["fill"] != fill)
            continue;
        const double x = e.number("x"), y = e.number("y");
        if (x >= f.x0 - WRITTEN && x <= f.x1)
            rects.push_back(Rect{x, y, x + e.number("width"), y + e.number("height")});
    }
    return rects;
}

std::vector<Element> textsOf(const std::string& svg)
{
    std::vector<Element> texts;
    for (const Element& e : elementsOf(svg))
        if (e.name == "text")
            texts.push_back(e);
    return texts;
}

bool hasText(const std::string& svg, const std::string& text)
{
    return svg.find(">" + text + "<") != std::string::npos;
}

// One line over `x`, of style and colour 0.
struct OneLine {
    std::vector<double> x, y;
    std::vector<PointState> state;
    SweepChart chart;
};

void makeChart(OneLine& o)
{
    o.chart.x = o.x.data();
    o.chart.count = static_cast<int>(o.x.size());
    o.chart.styleLabels[0] = "SF1";
    o.chart.styleCount = 1;
    o.chart.lines[0] = {o.y.data(), o.state.empty() ? nullptr : o.state.data(), 0, 0};
    o.chart.lineCount = 1;
}

// ---- the x axis ----

struct XCase {
    double from, to;
    int count;
};

class XAxis : public testing::TestWithParam<XCase> {};

// The curve begins at one side of the frame and ends at the other; every
// tick lies within the swept values; there are two at least.
TEST_P(XAxis, SpansExactlyTheSweptValues)
{
    const XCase& c = GetParam();
    OneLine o;
    for (int i = 0; i < c.count; ++i) {
        o.x.push_back(c.from + (c.to - c.from) * i / (c.count - 1));
        o.y.push_back(1.0 + 0.1 * std::sin(i));
    }
    makeChart(o);
    const std::string svg = chartText(o.chart);
    const Frame f = frameOf(svg);
    ASSERT_TRUE(f.found);
    const std::vector<Curve> curves = curvesOf(svg);
    ASSERT_EQ(curves.size(), 1u);
    const std::vector<Point> p = pointsOf(curves[0].d);
    ASSERT_EQ(p.size(), static_cast<std::size_t>(c.count));
    EXPECT_NEAR(p.front().x, c.from < c.to ? f.x0 : f.x1, WRITTEN);
    EXPECT_NEAR(p.back().x, c.from < c.to ? f.x1 : f.x0, WRITTEN);
    const double low = std::fmin(c.from, c.to), high = std::fmax(c.from, c.to);
    int ticks = 0;
    for (const Element& t : textsOf(svg)) {
        // The tick labels stand under the frame, centred.
        if (t.number("y") <= f.y1 || t.number("y") > f.y1 + 2 * FONT || t["text-anchor"] != "middle")
            continue;
        const double v = std::stod(t.text);
        EXPECT_GE(v, low - 1e-9 * (high - low)) << t.text;
        EXPECT_LE(v, high + 1e-9 * (high - low)) << t.text;
        ++ticks;
    }
    EXPECT_GE(ticks, 2);
}

INSTANTIATE_TEST_SUITE_P(SweepChart, XAxis,
                         testing::Values(XCase{5, 40, 36}, XCase{-0.6, 2.0, 27}, XCase{40, 5, 8},
                                         XCase{0.001, 0.0013, 4}, XCase{1e10, 1e10 + 1e-4, 11}));

// ---- invalid and warned designs ----

// Eleven points over 0 to 10: warned at 1 and 2, invalid at 4, 5, 9 and 10.
TEST(SweepChart, InvalidPointsStandApartAndTheirRangesAreShaded)
{
    OneLine o;
    for (int i = 0; i <= 10; ++i) {
        o.x.push_back(i);
        o.y.push_back(1.0 + 0.1 * (i % 7));  // the invalid within the valid ones' range
        o.state.push_back(i == 1 || i == 2 ? PointState::Warned
                          : i == 4 || i == 5 || i >= 9 ? PointState::Invalid
                                                       : PointState::Valid);
    }
    makeChart(o);
    const std::string svg = chartText(o.chart);
    const Frame f = frameOf(svg);
    ASSERT_TRUE(f.found);
    auto at = [&](double v) { return f.x0 + v / 10 * (f.x1 - f.x0); };

    // Valid and warned points joined: 0 to 3 and 6 to 8; the invalid ones
    // hollow and alone.
    const std::vector<Curve> curves = curvesOf(svg);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(pieces(curves[0].d), 2);
    EXPECT_EQ(pointsOf(curves[0].d).size(), 7u);
    EXPECT_EQ(markersInside(svg, f, "#ffffff"), 4);

    const std::vector<Rect> shaded = rectsInside(svg, f, INVALID_FILL);
    ASSERT_EQ(shaded.size(), 2u);
    EXPECT_NEAR(shaded[0].x0, at(3.5), WRITTEN);
    EXPECT_NEAR(shaded[0].x1, at(5.5), WRITTEN);
    EXPECT_NEAR(shaded[1].x0, at(8.5), WRITTEN);
    EXPECT_NEAR(shaded[1].x1, at(10), WRITTEN);
    for (const Rect& r : shaded) {
        EXPECT_NEAR(r.y0, f.y0, WRITTEN);
        EXPECT_NEAR(r.y1, f.y1, WRITTEN);
    }
    const std::vector<Rect> hatched = rectsInside(svg, f, WARNED_FILL);
    ASSERT_EQ(hatched.size(), 1u);
    EXPECT_NEAR(hatched[0].x0, at(0.5), WRITTEN);
    EXPECT_NEAR(hatched[0].x1, at(2.5), WRITTEN);
    EXPECT_NE(svg.find("<pattern id=\"warned\""), std::string::npos);
    EXPECT_TRUE(hasText(svg, "ungueltig"));
    EXPECT_TRUE(hasText(svg, "Warnung"));

    // A detail longer than the legend holds: rows broken between words (or
    // characters, never inside one), the words in order, the rest shown
    // cut by an ellipsis.
    std::string detail;
    for (int i = 0; i < 80; ++i)
        detail += "Zahnfu\xC3\x9F" + std::to_string(i) + (i % 9 == 8 ? "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC " : " ");
    o.chart.invalidDetail = detail.c_str();
    const std::string cut = chartText(o.chart);
    std::string shown;
    for (const Element& t : textsOf(cut))
        if (t.text.rfind("Zahnfu", 0) == 0 || (!shown.empty() && t.text.find("Zahnfu") != std::string::npos) ||
            t.text.rfind("\xC3\xBC", 0) == 0)
            shown += (shown.empty() ? "" : " ") + t.text;
    const std::string ellipsis = "\xE2\x80\xA6";
    ASSERT_GE(shown.size(), ellipsis.size()) << cut;
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << shown;
    EXPECT_EQ(shown.find('?'), std::string::npos) << shown;
    // Without the blanks (a row break stands for one, or splits a word),
    // what is shown begins the detail.
    auto unspaced = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
        return t;
    };
    const std::string kept = unspaced(shown.substr(0, shown.size() - ellipsis.size()));
    EXPECT_GT(kept.size(), 200u);
    EXPECT_LT(kept.size(), unspaced(detail).size());
    EXPECT_EQ(unspaced(detail).rfind(kept, 0), 0u) << "the words in order: " << shown;
    o.chart.invalidDetail = nullptr;

    // All valid: nothing shaded, nothing in the legend.
    o.state.assign(o.x.size(), PointState::Valid);
    const std::string plain = chartText(o.chart);
    EXPECT_TRUE(rectsInside(plain, frameOf(plain), INVALID_FILL).empty());
    EXPECT_FALSE(hasText(plain, "ungueltig"));
    EXPECT_FALSE(hasText(plain, "Warnung"));
    EXPECT_EQ(plain.find("<pattern"), std::string::npos);
}

// Where the points lie too close for a marker each, those of invalid
// designs keep the spacing of markers, 2 mm at least: points apart, not a
// curve.
TEST(SweepChart, DenseInvalidPointsStayApart)
{
    OneLine o;
    for (int i = 0; i <= 200; ++i) {
        o.x.push_back(0.05 * i);
        o.y.push_back(1.0 + 0.01 * (i % 101));  // the invalid within the valid ones' range
        o.state.push_back(i > 100 ? PointState::Invalid : PointState::Valid);
    }
    makeChart(o);
    const std::string svg = chartText(o.chart);
    const Frame f = frameOf(svg);
    const std::vector<Element> all = elementsOf(svg);
    const auto hollow = std::find_if(all.begin(), all.end(), [](const Element& e) {
        return e.name == "path" && e["fill"] == "#ffffff" && e["stroke-width"] == "0.2";
    });
    ASSERT_NE(hollow, all.end());
    // The first corner of each circle, which lies at its right.
    std::vector<double> corners;
    std::istringstream words((*hollow)["d"]);
    for (std::string w, previous; words >> w; previous = w)
        if (previous == "M")
            corners.push_back(std::stod(w.substr(0, w.find(','))));
    const double half = 0.5 * (f.x1 - f.x0);
    EXPECT_GE(corners.size(), static_cast<std::size_t>(half / 2.5)) << "the invalid half still shows its points";
    EXPECT_LE(corners.size(), static_cast<std::size_t>(half / 2) + 1);
    for (std::size_t i = 1; i < corners.size(); ++i)
        EXPECT_GE(corners[i] - corners[i - 1], 2.0 - WRITTEN);
}

// An invalid design far off the valid ones leaves the y axis to the valid.
TEST(SweepChart, YAxisFollowsTheValidDesigns)
{
    OneLine o;
    for (int i = 0; i <= 10; ++i) {
        o.x.push_back(i);
        o.y.push_back(i == 10 ? 1e6 : 1.0 + 0.1 * i);
        o.state.push_back(i == 10 ? PointState::Invalid : PointState::Valid);
    }
    makeChart(o);
    const std::string svg = chartText(o.chart);
    EXPECT_TRUE(hasText(svg, "2.0"));
    EXPECT_FALSE(hasText(svg, "1000000")) << "the y axis spans the valid points";
    EXPECT_EQ(markersInside(svg, frameOf(svg), "#ffffff"), 0) << "the point off the axis is not drawn";
}

// The verdict's own values (status, counts) hold for an invalid design
// too: joined into their curve and on the y axis, the range still shaded.
TEST(SweepChart, VerdictValuesStandForInvalidDesigns)
{
    OneLine o;
    for (int i = 0; i <= 10; ++i) {
        o.x.push_back(i);
        o.y.push_back(i < 7 ? 1 : 3);
        o.state.push_back(i < 7 ? PointState::Valid : PointState::Invalid);
    }
    makeChart(o);
    o.chart.lines[0].verdict = true;
    const std::string svg = chartText(o.chart);
    const std::vector<Curve> curves = curvesOf(svg);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(pieces(curves[0].d), 1);
    EXPECT_EQ(pointsOf(curves[0].d).size(), 11u);
    EXPECT_TRUE(hasText(svg, "3.0"));
    EXPECT_EQ(markersInside(svg, frameOf(svg), "#ffffff"), 0);
    EXPECT_EQ(rectsInside(svg, frameOf(svg), INVALID_FILL).size(), 1u);
}

// ---- markers ----

struct MarkerCase {
    int count;
    int gapAt;     // a point with gaps either side, or -1
    long filled;   // filled markers in the frame
};

class Markers : public testing::TestWithParam<MarkerCase> {};

// At every point where they lie apart; else only where a point stands alone.
TEST_P(Markers, SitAtThePoints)
{
    const MarkerCase& c = GetParam();
    OneLine o;
    for (int i = 0; i < c.count; ++i) {
        o.x.push_back(i);
        const bool gap = c.gapAt >= 0 && (i == c.gapAt - 1 || i == c.gapAt + 1);
        o.y.push_back(gap ? NAN : std::cos(0.1 * i));
    }
    makeChart(o);
    const std::string svg = chartText(o.chart);
    EXPECT_EQ(markersInside(svg, frameOf(svg), "#1f5fa8"), c.filled);
}

INSTANTIATE_TEST_SUITE_P(SweepChart, Markers,
                         testing::Values(MarkerCase{21, -1, 21}, MarkerCase{21, 10, 19}, MarkerCase{2, -1, 2},
                                         MarkerCase{1, -1, 1}, MarkerCase{200, -1, 0}, MarkerCase{200, 100, 1}));

// ---- a grid ----

// Two columns (styles) times two curves (colours): colour follows the
// curve, the dash pattern the column; the legend names both.
TEST(SweepChart, GridColourByCurveStyleByColumn)
{
    std::vector<double> x = {20, 25, 30};
    std::vector<std::vector<double>> y = {{1.4, 1.6, 1.9}, {1.2, 1.4, 1.6}, {0.5, 0.55, 0.6}, {0.5, 0.52, 0.55}};
    SweepChart c;
    c.x = x.data();
    c.count = 3;
    c.styleLabels[0] = "SF1";
    c.styleLabels[1] = "SH1";
    c.styleCount = 2;
    c.colourLabels[0] = "Q = 6";
    c.colourLabels[1] = "Q = 7";
    c.colourCount = 2;
    for (int l = 0; l < 4; ++l)
        c.lines[l] = {y[l].data(), nullptr, l / 2, l % 2};
    c.lineCount = 4;
    const std::string svg = chartText(c);
    const std::vector<Curve> curves = curvesOf(svg);
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_EQ(curves[0].colour, curves[2].colour);
    EXPECT_EQ(curves[1].colour, curves[3].colour);
    EXPECT_NE(curves[0].colour, curves[1].colour);
    EXPECT_EQ(curves[0].dashes, curves[1].dashes);
    EXPECT_EQ(curves[2].dashes, curves[3].dashes);
    EXPECT_NE(curves[0].dashes, curves[2].dashes);
    for (const char* label : {"SF1", "SH1", "Q = 6", "Q = 7"})
        EXPECT_TRUE(hasText(svg, label)) << label;
}

// ---- limits ----

struct LimitCase {
    const char* name;
    std::vector<double> y;
    double limit;
};

class Limits : public testing::TestWithParam<LimitCase> {};

// The limit's line lies inside the frame, clear of its edges; its label
// covers no curve and no marker.
TEST_P(Limits, InsideTheFrameWithTheirLabelsOffTheCurves)
{
    const LimitCase& c = GetParam();
    OneLine o;
    for (std::size_t i = 0; i < c.y.size(); ++i)
        o.x.push_back(static_cast<double>(i));
    o.y = c.y;
    makeChart(o);
    o.chart.limits[0] = {c.limit, "SFmin = 1.4"};
    o.chart.limitCount = 1;
    const std::string svg = chartText(o.chart);
    const Frame f = frameOf(svg);
    ASSERT_TRUE(f.found);

    const std::vector<Element> all = elementsOf(svg);
    const auto line = std::find_if(all.begin(), all.end(),
                                   [](const Element& e) { return e.name == "line" && e["stroke-dasharray"] == LIMIT_DASHES; });
    ASSERT_NE(line, all.end()) << c.name;
    const double y = line->number("y1");
    EXPECT_GT(y, f.y0 + 2) << c.name;
    EXPECT_LT(y, f.y1 - 2) << c.name;

    const std::vector<Element> texts = textsOf(svg);
    const auto label = std::find_if(texts.begin(), texts.end(), [](const Element& t) { return t.text == "SFmin = 1.4"; });
    ASSERT_NE(label, texts.end()) << c.name;
    const double width = label->text.size() * 0.6 * FONT, x = label->number("x"), baseline = label->number("y");
    const std::string anchor = (*label)["text-anchor"];
    const double left = anchor == "end" ? x - width : anchor == "middle" ? x - width / 2 : x;
    const Rect box{left, baseline - 0.75 * FONT, left + width, baseline + 0.25 * FONT};
    EXPECT_GE(box.x0, f.x0) << c.name;
    EXPECT_LE(box.x1, f.x1) << c.name;
    // Along each piece of curve in steps of 0.05 mm.
    const std::vector<Point> p = pointsOf(curvesOf(svg).at(0).d);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const double length = std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y);
        for (double s = 0; s <= length; s += 0.05) {
            const double px = p[i].x + (p[i + 1].x - p[i].x) * s / length;
            const double py = p[i].y + (p[i + 1].y - p[i].y) * s / length;
            const bool inBox = px > box.x0 && px < box.x1 && py > box.y0 && py < box.y1;
            ASSERT_FALSE(inBox) << c.name << ": the label covers the curve at " << px << "," << py;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SweepChart, Limits,
    testing::Values(
        // the limit at the top or the bottom of the values: moved inside
        LimitCase{"AtTheTop", {0.5, 0.6, 0.7, 0.8, 0.9, 1.0}, 1.0},
        LimitCase{"AtTheBottom", {1.0, 1.2, 1.4, 1.6, 1.8, 2.0}, 1.0},
        LimitCase{"AboveTheValues", {0.2, 0.4, 0.5, 0.8}, 1.5},
        // a curve just above the limit on the right, just below on the left
        LimitCase{"CurveHugsTheLine", {1.30, 1.32, 1.34, 1.36, 1.38, 1.42, 1.44, 1.46, 1.48, 1.5}, 1.4},
        // a curve that lies on the limit at both ends
        LimitCase{"CurveAtBothEnds", {1.41, 1.6, 2.0, 2.4, 2.0, 1.6, 1.41}, 1.4}),
    [](const testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.name); });

// ---- a column without a finite value ----

TEST(SweepChart, ColumnWithoutFiniteValueIsNamedInTheFrame)
{
    std::vector<double> x = {1, 2, 3}, a = {1.0, 1.2, 1.1}, none = {NAN, INFINITY, -INFINITY};
    SweepChart c;
    c.x = x.data();
    c.count = 3;
    c.styleLabels[0] = "SF1";
    c.styleLabels[1] = "SFN1";
    c.styleCount = 2;
    c.lines[0] = {a.data(), nullptr, 0, 0};
    c.lines[1] = {none.data(), nullptr, 1, 0};
    c.lineCount = 2;
    const std::string svg = chartText(c);
    const Frame f = frameOf(svg);
    const std::vector<Element> texts = textsOf(svg);
    const auto note =
        std::find_if(texts.begin(), texts.end(), [](const Element& t) { return t.text == "kein endlicher Wert: SFN1"; });
    ASSERT_NE(note, texts.end()) << svg;
    EXPECT_GT(note->number("x"), f.x0);
    EXPECT_LT(note->number("x"), f.x1);
    EXPECT_GT(note->number("y"), f.y0);
    EXPECT_LT(note->number("y"), f.y1);

    // Every column with a value: no note.
    c.lineCount = 1;
    c.styleCount = 1;
    EXPECT_EQ(chartText(c).find("kein endlicher Wert"), std::string::npos);
}

}  // namespace
