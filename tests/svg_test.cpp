// The drawing of the pair in mesh and the sweep chart as SVG files: to
// scale, well-formed, rendered by an SVG renderer, and what they show.
#include "chain/compute_chain.hpp"
#include "drawing/mesh_position.hpp"
#include "drawing/mesh_svg.hpp"
#include "drawing/sweep_chart.hpp"
#include "record/fields.hpp"
#include "verdict/verdict.hpp"
#include "workshop/workshop.hpp"

#include "mesh_by_hand.hpp"
#include "run_program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const VERDICT[] = {"SF2 < SFmin & \"check\"", "z \xCE\xB2 ok"};

struct MeshCase {
    const char* name;
    double z1, z2;
    bool drawAll;
    double mn = 4;
    double x1 = 0.6;
    // Asne1 = Asne2 = Aai (mm), Asni twice as much, Aae as much the other
    // way: the external pair's axes nearer, the internal pair's farther
    // apart at their tightest.
    double allowance = 0;
};
// 81/17 is a ratio above 3: near the mesh only, unless drawAll.
const MeshCase MESH_CASES[] = {
    {"default", 17, 81, false},
    {"default-all", 17, 81, true},
    {"internal", 17, -81, false},
    {"internal-all", 17, -81, true},
    {"ratio-2", 20, 40, false},
};

// The record as --draw gets it: judged, the geometry for the workshop
// worked out.
GearSet pair(const MeshCase& c)
{
    GearSet g;
    g.z1 = c.z1;
    g.z2 = c.z2;
    g.mn = c.mn;
    g.x1 = c.x1;
    g.Asne1 = g.Asne2 = g.Aai = c.allowance;
    g.Asni1 = g.Asni2 = 2 * c.allowance;
    g.Aae = -c.allowance;
    static Verdict v;
    computeJudged(g, v);
    computeWorkshopGeometry(g);
    return g;
}

// The drawings are written once and read by several tests; the folder goes
// when the tests end.
std::string tempPath(const std::string& name)
{
    static ScratchFolder dir;
    return dir / name;
}

bool writeMesh(const MeshCase& c, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    MeshSvgOptions o;
    o.drawAll = c.drawAll;
    o.legend = VERDICT;
    o.legendCount = 2;
    const bool ok = writeMeshSvg(f, pair(c), o) == MeshDrawing::Drawn;
    std::fclose(f);
    return ok;
}

// A chart of three lines over 41 x values from -0.5 to 1.5; the second has
// a gap of non-finite values in the middle, the third none finite at all;
// the designs of a few points are warned.
SweepChart chartWithGap(std::vector<double>& x, std::vector<double>& a, std::vector<double>& b,
                        std::vector<double>& none, std::vector<PointState>& state)
{
    for (int i = 0; i <= 40; ++i) {
        x.push_back(-0.5 + 0.05 * i);
        a.push_back(1.0 + 0.5 * std::sin(x.back()));
        b.push_back(i >= 15 && i < 20 ? (i % 2 ? NAN : INFINITY) : 2.0 - x.back());
        none.push_back(NAN);
        state.push_back(i >= 30 && i < 34 ? PointState::Warned : PointState::Valid);
    }
    SweepChart c;
    c.title = "Safeties & <limits>";
    c.subtitle = "z1/z2 = 17/81";
    c.xName = "x1";
    c.x = x.data();
    c.count = static_cast<int>(x.size());
    c.yName = "S";
    c.styleLabels[0] = "SF1";
    c.styleLabels[1] = "SH1 \"gap\"";
    c.styleLabels[2] = "SFN1";
    c.styleCount = 3;
    c.lines[0] = {a.data(), state.data(), 0, 0};
    c.lines[1] = {b.data(), state.data(), 1, 0};
    c.lines[2] = {none.data(), state.data(), 2, 0};
    c.lineCount = 3;
    c.limits[0] = {1.4, "SFmin"};
    c.limitCount = 1;
    return c;
}

struct Drawing {
    std::string name, path;
};

// Every drawing of the tests, written once.
const std::vector<Drawing>& drawings()
{
    static std::vector<Drawing> all = [] {
        std::vector<Drawing> d;
        for (const MeshCase& c : MESH_CASES) {
            const std::string path = tempPath(std::string("mesh-") + c.name + ".svg");
            EXPECT_TRUE(writeMesh(c, path)) << c.name;
            d.push_back({c.name, path});
        }
        std::vector<double> x, a, b, none;
        std::vector<PointState> state;
        const SweepChart chart = chartWithGap(x, a, b, none, state);
        const std::string path = tempPath("chart.svg");
        FILE* f = std::fopen(path.c_str(), "w");
        EXPECT_TRUE(f && writeSweepChart(f, chart));
        if (f)
            std::fclose(f);
        d.push_back({"chart", path});
        return d;
    }();
    return all;
}

struct ViewBox {
    double width, height;      // of the root element, in mm
    double x, y, boxWidth, boxHeight;
};

bool rootSize(const std::string& svg, ViewBox& v)
{
    static const std::regex root(
        "<svg [^>]*width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\" viewBox=\"([-0-9.]+) ([-0-9.]+) ([0-9.]+) ([0-9.]+)\"");
    std::smatch m;
    if (!std::regex_search(svg, m, root))
        return false;
    v = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])};
    return true;
}

// ---- reading a drawing of the pair ----

struct Pt {
    double x, y;
};

// What the tests read back from a drawing of the pair; y as in SVG (down).
struct MeshFile {
    std::string svg;
    ViewBox root;
    double clipX = NAN, clipY = NAN, clipWidth = NAN, clipHeight = NAN;
    double scale = NAN;        // from the legend's "Maßstab a:b"
    std::string scaleText;
    double sheetUnit = NAN;    // k of the sheet group's matrix(k 0 0 k x y)
    double outlineWidth = NAN; // the pinion's stroke width, model mm
    std::vector<Pt> pinion;    // the first subpath of the pinion's path
    std::vector<Pt> wheel;     // the same of the wheel's filled path
};

double numberAfter(const std::string& svg, std::size_t from, const std::string& key)
{
    const std::size_t at = svg.find(key, from);
    return at == std::string::npos ? NAN : std::strtod(svg.c_str() + at + key.size(), nullptr);
}

// The points of the first subpath of a path's d attribute (M, L and the
// pairs after them), up to its Z or the next M.
std::vector<Pt> firstSubpath(const std::string& d)
{
    std::vector<Pt> points;
    std::istringstream in(d);
    std::string token;
    bool started = false;
    while (in >> token) {
        if (token == "Z" || (token == "M" && started) || token == "A")
            break;
        if (token == "M" || token == "L") {
            started = true;
            continue;
        }
        const std::size_t comma = token.find(',');
        if (comma != std::string::npos)
            points.push_back({std::stod(token.substr(0, comma)), std::stod(token.substr(comma + 1))});
    }
    return points;
}

// The d attribute of the path element that holds `attribute`.
std::string pathHolding(const std::string& svg, const std::string& attribute, std::size_t* element = nullptr)
{
    const std::size_t at = svg.find(attribute);
    if (at == std::string::npos)
        return "";
    const std::size_t start = svg.rfind("<path ", at);
    const std::size_t begin = svg.find(" d=\"", start) + 4;
    if (element)
        *element = start;
    return svg.substr(begin, svg.find('"', begin) - begin);
}

MeshFile readMesh(const std::string& path)
{
    MeshFile f;
    f.svg = readFile(path);
    const std::string& svg = f.svg;
    EXPECT_TRUE(rootSize(svg, f.root)) << path;
    const std::size_t clip = svg.find("<clipPath id=\"gear-view\"><rect ");
    if (clip != std::string::npos) {
        f.clipX = numberAfter(svg, clip, " x=\"");
        f.clipY = numberAfter(svg, clip, " y=\"");
        f.clipWidth = numberAfter(svg, clip, " width=\"");
        f.clipHeight = numberAfter(svg, clip, " height=\"");
    }
    const std::string word = "Ma\xC3\x9Fstab ";
    const std::size_t named = svg.find(word);
    if (named != std::string::npos) {
        const char* p = svg.c_str() + named + word.size();
        char* end = nullptr;
        const double sheet = std::strtod(p, &end);
        const double model = *end == ':' ? std::strtod(end + 1, &end) : NAN;
        f.scale = sheet / model;
        f.scaleText = std::string(p, static_cast<const char*>(end));
    }
    const std::size_t group = svg.find("<g id=\"sheet\" transform=\"matrix(");
    if (group != std::string::npos)
        f.sheetUnit = std::strtod(svg.c_str() + svg.find('(', group) + 1, nullptr);
    std::size_t element = 0;
    f.pinion = firstSubpath(pathHolding(svg, "fill=\"#d4e3f5\"", &element));
    f.outlineWidth = numberAfter(svg, element, "stroke-width=\"");
    f.wheel = firstSubpath(pathHolding(svg, "fill=\"#f3e0c8\""));
    return f;
}

bool writeMeshOf(const GearSet& g, bool drawAll, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    MeshSvgOptions o;
    o.drawAll = drawAll;
    const bool ok = writeMeshSvg(f, g, o) == MeshDrawing::Drawn;
    std::fclose(f);
    return ok;
}

// The chart prints at 1:1: its size in mm is its viewBox.
TEST(Drawings, ChartSizeInMillimetresIsTheViewBox)
{
    ViewBox v;
    ASSERT_TRUE(rootSize(readFile(drawings().back().path), v));
    EXPECT_GT(v.width, 0);
    EXPECT_EQ(v.width, v.boxWidth);
    EXPECT_EQ(v.height, v.boxHeight);
}

// ---- the sheet and its scale ----

struct ScaleCase {
    MeshCase mesh;
    const char* scale;  // the scale the drawing names
};

const ScaleCase SCALE_CASES[] = {
    {{"mn-0.01", 17, 81, false, 0.01}, "500:1"},
    {{"mn-1", 17, 81, false, 1}, "5:1"},
    {{"mn-4", 17, 81, false, 4}, "1:1"},
    {{"mn-100", 17, 81, false, 100}, "1:20"},
    {{"mn-0.01-internal-all", 17, -81, true, 0.01}, "100:1"},
    {{"z-15-150-all", 15, 150, true, 4}, "1:5"},
    {{"ratio-1-mn-0.3", 40, 40, false, 0.3}, "5:1"},
};

class MeshScale : public testing::TestWithParam<ScaleCase> {};

// An A4 sheet whose mm over the viewBox's model mm are the scale it names,
// one of 1, 2 or 5 times a power of ten; the gears fit the box for them
// and fill at least 40 % of its width or height; lines and text sized for
// the page; coordinates to six digits of the module.
TEST_P(MeshScale, NamedFitsAndFills)
{
    const MeshCase& c = GetParam().mesh;
    const GearSet g = pair(c);
    const std::string path = tempPath(std::string("scale-") + c.name + ".svg");
    ASSERT_TRUE(writeMeshOf(g, c.drawAll, path));
    const MeshFile f = readMesh(path);
    EXPECT_EQ(f.scaleText, GetParam().scale);
    const bool landscape = f.root.width == 297 && f.root.height == 210;
    const bool portrait = f.root.width == 210 && f.root.height == 297;
    EXPECT_TRUE(landscape || portrait) << f.root.width << " x " << f.root.height;
    EXPECT_NEAR(f.root.width / f.root.boxWidth, f.scale, 1e-9 * f.scale);
    EXPECT_NEAR(f.root.height / f.root.boxHeight, f.scale, 1e-9 * f.scale);
    EXPECT_NEAR(f.sheetUnit, 1 / f.scale, 1e-12 / f.scale) << "the sheet's group in sheet mm";

    // What of the gears shows in their box.
    ASSERT_FALSE(f.pinion.empty());
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const std::vector<Pt>* outline : {&f.pinion, &f.wheel})
        for (Pt p : *outline) {
            x0 = std::fmin(x0, std::fmax(p.x, f.clipX));
            x1 = std::fmax(x1, std::fmin(p.x, f.clipX + f.clipWidth));
            y0 = std::fmin(y0, std::fmax(p.y, f.clipY));
            y1 = std::fmax(y1, std::fmin(p.y, f.clipY + f.clipHeight));
        }
    EXPECT_GE(std::fmax((x1 - x0) / f.clipWidth, (y1 - y0) / f.clipHeight), 0.4);
    for (Pt p : f.pinion) {
        ASSERT_GE(p.x, f.clipX);
        ASSERT_LE(p.x, f.clipX + f.clipWidth);
        ASSERT_GE(p.y, f.clipY);
        ASSERT_LE(p.y, f.clipY + f.clipHeight);
    }
    // The outline's width on the sheet: visible, never wider than a wide line.
    const double onSheet = f.outlineWidth * f.scale;
    EXPECT_GE(onSheet, 0.18 - 1e-9);
    EXPECT_LE(onSheet, 0.35 + 1e-9);
    EXPECT_NE(f.svg.find("font-size=\"2.5\""), std::string::npos) << "text of 2.5 mm on the sheet";
    // The pinion's tip as cut (shortened by the exact mesh, not by the
    // pages' k), from its points to two hundred thousandths of mn.
    double tip = 0;
    for (Pt p : f.pinion)
        tip = std::fmax(tip, std::hypot(p.x, p.y));
    EXPECT_NEAR(tip, meshByHand(g).da1 / 2, 2e-5 * g.mn);
}

INSTANTIATE_TEST_SUITE_P(Sheet, MeshScale, testing::ValuesIn(SCALE_CASES),
                         [](const testing::TestParamInfo<ScaleCase>& i) {
                             std::string name = i.param.mesh.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(Drawings, AreWellFormedXml)
{
    if (!haveRequiredTool("python3", "TORVIK_REQUIRE_PYTHON"))
        GTEST_SKIP() << "python3 is missing: XML not checked";
    // One interpreter for all files; it names the first that does not parse.
    std::string command = "python3 -c 'import sys, xml.dom.minidom\n"
                          "for f in sys.argv[1:]:\n"
                          "    try:\n"
                          "        xml.dom.minidom.parse(f)\n"
                          "    except Exception as e:\n"
                          "        sys.exit(f + \": \" + str(e))'";
    for (const Drawing& d : drawings())
        command += " '" + d.path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(Drawings, RenderToPng)
{
    if (!haveRequiredTool("rsvg-convert", "TORVIK_REQUIRE_RSVG"))
        GTEST_SKIP() << "rsvg-convert is missing: drawings not rendered (TORVIK_REQUIRE_RSVG=1 makes this a failure)";
    for (const Drawing& d : drawings()) {
        const std::string png = d.path + ".png";
        const std::string command = "rsvg-convert -o '" + png + "' '" + d.path + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << d.name;
        EXPECT_EQ(readFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n") << d.name;
    }
}

// ---- the outlines as drawn ----

// A closed polygon, its edges filed by height for the crossings of a
// horizontal ray (even-odd).
class Polygon {
public:
    explicit Polygon(std::vector<Pt> points) : v_(std::move(points))
    {
        y0_ = INFINITY;
        double y1 = -INFINITY;
        for (Pt p : v_) {
            y0_ = std::fmin(y0_, p.y);
            y1 = std::fmax(y1, p.y);
        }
        height_ = (y1 - y0_) / BUCKETS + 1e-12;
        buckets_.resize(BUCKETS);
        for (std::size_t i = 0; i < v_.size(); ++i) {
            const Pt a = v_[i], b = v_[(i + 1) % v_.size()];
            for (int k = bucket(std::fmin(a.y, b.y)); k <= bucket(std::fmax(a.y, b.y)); ++k)
                buckets_[k].push_back(i);
        }
    }
    bool contains(Pt p) const
    {
        if (p.y < y0_ || p.y > y0_ + height_ * BUCKETS)
            return false;
        bool inside = false;
        for (std::size_t i : buckets_[bucket(p.y)]) {
            const Pt a = v_[i], b = v_[(i + 1) % v_.size()];
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
                inside = !inside;
        }
        return inside;
    }
    double distance(Pt p) const
    {
        double best = INFINITY;
        for (std::size_t i = 0; i < v_.size(); ++i) {
            const Pt a = v_[i], b = v_[(i + 1) % v_.size()];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            best = std::fmin(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
        return best;
    }
    const std::vector<Pt>& points() const { return v_; }

private:
    static constexpr int BUCKETS = 2000;
    int bucket(double y) const { return std::clamp(static_cast<int>((y - y0_) / height_), 0, BUCKETS - 1); }
    std::vector<Pt> v_;
    double y0_, height_;
    std::vector<std::vector<std::size_t>> buckets_;
};

double radiusFrom(Pt p, Pt centre)
{
    return std::hypot(p.x - centre.x, p.y - centre.y);
}

// The deepest corner point of one outline in the other's material (the
// internal wheel's lies outside its polygon), with the wheel turned by
// `turn` about its centre from where it was drawn.
struct DrawnPair {
    std::vector<Pt> pinion, wheel;
    Pt wheelCentre;
    bool internal;
};

double overlapDepth(const DrawnPair& d, double turn)
{
    std::vector<Pt> wheel;
    const double c = std::cos(turn), s = std::sin(turn);
    for (Pt p : d.wheel) {
        const double x = p.x - d.wheelCentre.x, y = p.y - d.wheelCentre.y;
        wheel.push_back({d.wheelCentre.x + x * c - y * s, d.wheelCentre.y + x * s + y * c});
    }
    const Polygon pinionShape(d.pinion), wheelShape(wheel);
    double pinionOuter = 0, wheelInner = INFINITY, wheelOuter = 0;
    for (Pt p : d.pinion)
        pinionOuter = std::fmax(pinionOuter, radiusFrom(p, {0, 0}));
    for (Pt p : wheel) {
        wheelInner = std::fmin(wheelInner, radiusFrom(p, d.wheelCentre));
        wheelOuter = std::fmax(wheelOuter, radiusFrom(p, d.wheelCentre));
    }
    double deepest = 0;
    for (Pt p : d.pinion) {
        const double r = radiusFrom(p, d.wheelCentre);
        if (d.internal ? r < wheelInner : r > wheelOuter)
            continue;
        if (wheelShape.contains(p) != d.internal)
            deepest = std::fmax(deepest, wheelShape.distance(p));
    }
    for (Pt p : wheel)
        if (radiusFrom(p, {0, 0}) <= pinionOuter && pinionShape.contains(p))
            deepest = std::fmax(deepest, pinionShape.distance(p));
    return deepest;
}

// Designs drawn whole (drawAll), with and without allowances.
const MeshCase CONTACT_CASES[] = {
    {"default", 17, 81, true},
    {"internal", 17, -81, true},
    {"undercut-z1-9", 9, 81, true, 4, 0.0},
    {"allowances", 17, 81, true, 4, 0.6, -0.05},
    {"internal-allowances", 17, -81, true, 4, 0.6, -0.05},
};

class DrawnOutlines : public testing::TestWithParam<MeshCase> {};

// No overlap deeper than 0.001 mn where the gears are drawn. The wheel
// rests on one flank: turned on by a little more it enters the pinion;
// turned back by the backlash jtMin of the allowances (none without) it
// comes to rest on the other flank, which enters the pinion a little
// further on.
TEST_P(DrawnOutlines, TouchOnOneFlankAndShowTheBacklash)
{
    const MeshCase& c = GetParam();
    const GearSet g = pair(c);
    const std::string path = tempPath(std::string("contact-") + c.name + ".svg");
    ASSERT_TRUE(writeMeshOf(g, true, path));
    const MeshFile f = readMesh(path);
    DrawnPair d{f.pinion, f.wheel, {0, 0}, c.z2 < 0};
    ASSERT_GT(d.pinion.size(), 100u);
    ASSERT_GT(d.wheel.size(), 100u);
    // The centre of a whole gear's points (SVG's y down).
    for (Pt p : d.wheel) {
        d.wheelCentre.x += p.x / d.wheel.size();
        d.wheelCentre.y += p.y / d.wheel.size();
    }
    ASSERT_NEAR(d.wheelCentre.x, 0, 1e-4 * g.mn);
    const double limit = 0.001 * g.mn;
    EXPECT_LE(overlapDepth(d, 0), limit) << "as drawn";

    // The wheel's working pitch radius at the centre distance drawn.
    const double rw2 = std::fabs(d.wheelCentre.y * g.z2 / (g.z1 + g.z2));
    const double step = 3 * limit / rw2;
    const double plus = overlapDepth(d, step), minus = overlapDepth(d, -step);
    EXPECT_GT(std::fmax(plus, minus), limit) << "in contact";
    if (g.jtMin == 0) {
        EXPECT_GT(std::fmin(plus, minus), limit) << "in contact on both flanks";
        return;
    }
    EXPECT_GT(g.jtMin, 0);
    EXPECT_LE(std::fmin(plus, minus), limit) << "free on one flank";
    // The pinion touches the wheel on the path of contact drawn, A to E.
    const std::size_t at = f.svg.find("stroke-linecap=\"round\"");
    const std::size_t line = f.svg.rfind("<line ", at);
    const Pt a{numberAfter(f.svg, line, " x1=\""), numberAfter(f.svg, line, " y1=\"")};
    const Pt e{numberAfter(f.svg, line, " x2=\""), numberAfter(f.svg, line, " y2=\"")};
    const Polygon wheelShape(d.wheel);
    int touching = 0;
    for (Pt p : d.pinion) {
        if (radiusFrom(p, {0, 0}) < 0.5 * std::fabs(g.d1) - 2 * g.mn || wheelShape.distance(p) > limit)
            continue;
        ++touching;
        const double along = ((p.x - a.x) * (e.x - a.x) + (p.y - a.y) * (e.y - a.y)) / std::pow(radiusFrom(e, a), 2);
        const double off = std::fabs((p.x - a.x) * (e.y - a.y) - (p.y - a.y) * (e.x - a.x)) / radiusFrom(e, a);
        EXPECT_GT(along, -0.05) << p.x << "," << p.y;
        EXPECT_LT(along, 1.05) << p.x << "," << p.y;
        EXPECT_LT(off, 0.25 * g.mn) << p.x << "," << p.y;
    }
    EXPECT_GT(touching, 0);
    const double away = plus > minus ? -1 : 1;
    EXPECT_LE(overlapDepth(d, away * (g.jtMin - 2 * limit) / rw2), limit) << "the backlash open";
    EXPECT_GT(overlapDepth(d, away * (g.jtMin + 3 * limit) / rw2), limit) << "the other flank reached";
}

// The gap the drawing leaves between the flanks not in contact is the
// backlash jtMin of the gear data, to 0.1 um: both are the involutes' at
// the tightest allowances about the exact centre distance (the pages'
// rounded aw put them 9 % apart in the first design).
TEST(MeshSvg, DrawnBacklashIsJtMin)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, double>> settings;
    } cases[] = {
        {"large module",
         {{"z1", 11}, {"z2", 175}, {"mn", 12}, {"beta", 6.041}, {"x1", 0.8564}, {"x2", 0.2477}, {"hfP1_mn", 1.169},
          {"rhofP1_mn", 0.1826}, {"Asne1", -0.03058}, {"Asni1", -0.1944}, {"Asne2", -0.1562}, {"Asni2", -0.2941},
          {"Aae", 0.02241}, {"Aai", -0.1732}}},
        {"default", {{"Asne1", -0.05}, {"Asni1", -0.1}, {"Asne2", -0.06}, {"Asni2", -0.12}, {"Aae", 0.03}, {"Aai", -0.02}}},
        {"internal",
         {{"z2", -81}, {"Asne1", -0.05}, {"Asni1", -0.1}, {"Asne2", -0.06}, {"Asni2", -0.12}, {"Aae", 0.03}, {"Aai", -0.02}}},
        {"centre distance given", {{"xGiven", 0}, {"aw", 220}, {"x1", 0.4}, {"Asne1", -0.1}, {"Asni1", -0.2}, {"Aai", -0.05}}},
    };
    for (const auto& c : cases) {
        GearSet g;
        for (const auto& [name, value] : c.settings)
            setFieldValue(g, *findField(name), value);
        static Verdict v;
        computeJudged(g, v);
        computeWorkshopGeometry(g);
        MeshPosition m;
        ASSERT_EQ(placeMesh(g, m), MeshRefusal::None) << c.name;
        EXPECT_GT(g.jtMin, 0) << c.name;
        EXPECT_NEAR(m.jt, g.jtMin, 1e-4) << c.name;
        EXPECT_NEAR(std::fabs(m.a), std::fabs(g.awExact) + (g.internalGear ? g.Aae : g.Aai), 1e-12) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Mesh, DrawnOutlines, testing::ValuesIn(CONTACT_CASES),
                         [](const testing::TestParamInfo<MeshCase>& i) {
                             std::string name = i.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The wheel is more than three times the pinion: the first view holds the
// pinion and the wheel near the mesh, drawAll the whole wheel. The internal
// wheel lies around the pinion. A pair of ratio 2 is shown whole.
TEST(MeshSvg, ViewFollowsTheSizeOfTheWheel)
{
    struct Case {
        MeshCase mesh;
        bool wholeWheel;
    };
    const Case cases[] = {{MESH_CASES[0], false}, {MESH_CASES[1], true}, {MESH_CASES[2], false},
                          {MESH_CASES[3], true}, {MESH_CASES[4], true}};
    for (const Case& c : cases) {
        const GearSet g = pair(c.mesh);
        const std::string path = tempPath("view.svg");
        ASSERT_TRUE(writeMesh(c.mesh, path));
        const MeshFile f = readMesh(path);
        const double r1 = std::fabs(g.da1) / 2, r2 = std::fabs(g.d2) / 2;
        // The pinion's tip circle about (0, 0) is always inside (SVG's y runs down).
        EXPECT_LE(f.clipX, -r1) << c.mesh.name;
        EXPECT_GE(f.clipX + f.clipWidth, r1) << c.mesh.name;
        EXPECT_LE(f.clipY, -r1) << c.mesh.name;
        EXPECT_GE(f.clipY + f.clipHeight, r1) << c.mesh.name;
        // The wheel's reference circle about (0, aw), whole or not.
        const bool wheelInside = f.clipX <= -r2 && f.clipX + f.clipWidth >= r2 && f.clipY <= -g.aw - r2 &&
                                 f.clipY + f.clipHeight >= -g.aw + r2;
        EXPECT_EQ(wheelInside, c.wholeWheel) << c.mesh.name;
    }
}

// The legend in German: the pair, the scale, the position drawn, the
// caller's lines escaped; the key names every circle and line.
TEST(MeshSvg, LegendAndKeyInGerman)
{
    const std::string path = tempPath("legend.svg");
    ASSERT_TRUE(writeMesh(MESH_CASES[2], path));
    const std::string svg = readFile(path);
    for (const char* text :
         {">Ritzel: z1 = 17, x1 = 0.6<", ">Hohlrad: z2 = -81, x2 = 0.3<",
          ">mn = 4 mm, \xCE\xB2 = 23.5782\xC2\xB0, aw = -135.658 mm<", ">Stirnschnitt, Ma\xC3\x9Fstab 1:1<",
          ">Rad an einer Flanke anliegend, Flankenspiel jtMin = 0 mm<", ">SF2 &lt; SFmin &amp; &quot;check&quot;<",
          ">z \xCE\xB2 ok<", ">Teilkreis d<", ">Grundkreis db<", ">Kopf-/Fu\xC3\x9Fkreis gefertigt<", ">Formkreis dFf<",
          ">Nutzfu\xC3\x9Fkreis dNf<", ">Eingriffslinie T1 T2<", ">Eingriffsstrecke A E<", ">W\xC3\xA4lzpunkt C<",
          ">A<", ">E<", ">C<", ">T1<", ">T2<", ">0<", ">20 mm<"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    // Only a design with its tips shortened has a nominal tip circle apart:
    // the external pair's are, the internal pair's are not.
    EXPECT_EQ(svg.find("Kopfkreis da ungek"), std::string::npos);
    ASSERT_TRUE(writeMesh(MESH_CASES[0], path));
    EXPECT_NE(readFile(path).find(">Kopfkreis da ungek\xC3\xBCrzt<"), std::string::npos);
}

TEST(MeshSvg, NothingWithoutTeeth)
{
    GearSet g;
    g.mn = 0;
    computeQuiet(g);
    const std::string path = tempPath("none.svg");
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    EXPECT_EQ(writeMeshSvg(f, g, MeshSvgOptions{}), MeshDrawing::NoTeeth);
    std::fclose(f);
    EXPECT_EQ(readFile(path), "");
}

// The d attribute of the path drawn in the given colour.
std::string pathData(const std::string& svg, const std::string& colour)
{
    const std::size_t at = svg.find("<path fill=\"none\" stroke=\"" + colour + "\"");
    if (at == std::string::npos)
        return "";
    const std::size_t begin = svg.find(" d=\"", at) + 4;
    return svg.substr(begin, svg.find('"', begin) - begin);
}

// A gap splits a line into two pieces; ticks lie at round numbers.
TEST(SweepChart, GapsAndTicks)
{
    const std::string svg = readFile(drawings().back().path);
    const std::string second = pathData(svg, "#c0392b");
    const std::string first = pathData(svg, "#1f5fa8");
    auto pieces = [](const std::string& d) { return std::count(d.begin(), d.end(), 'M'); };
    EXPECT_EQ(pieces(first), 1);
    EXPECT_EQ(pieces(second), 2);
    for (const char* tick : {">-0.5<", ">0.0<", ">0.5<", ">1.0<", ">1.5<"})
        EXPECT_NE(svg.find(tick), std::string::npos) << tick;
    EXPECT_NE(svg.find(">x1 [-]<"), std::string::npos) << "a dimensionless axis says so";
    EXPECT_NE(svg.find(">SH1 &quot;gap&quot;<"), std::string::npos);
}

TEST(SweepChart, RefusesMoreThanItHoldsAndWritesNothing)
{
    std::vector<double> x(CHART_MAX_POINTS + 1, 1.0);
    SweepChart tooLong;
    tooLong.x = x.data();
    tooLong.count = CHART_MAX_POINTS + 1;
    SweepChart negative;
    negative.lineCount = -1;
    SweepChart tooManyLimits;
    tooManyLimits.limitCount = CHART_MAX_LIMITS + 1;
    // a line whose style has no label
    SweepChart unlabelled;
    unlabelled.x = x.data();
    unlabelled.count = 2;
    unlabelled.lines[0] = {x.data(), nullptr, 1, 0};
    unlabelled.lineCount = 1;
    unlabelled.styleCount = 1;
    for (const SweepChart* c : {&tooLong, &negative, &tooManyLimits, &unlabelled}) {
        const std::string path = tempPath("refused.svg");
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_TRUE(f);
        EXPECT_FALSE(writeSweepChart(f, *c));
        std::fclose(f);
        EXPECT_EQ(readFile(path), "");
    }
}

}  // namespace
