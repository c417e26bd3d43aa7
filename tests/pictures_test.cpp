// The pictures through the program: --profile as CSV, --draw and --plot as
// SVG files, their refusals, and the pictures of the README.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.hpp"

namespace fs = std::filesystem;

namespace {

bool canRender()
{
    return haveRequiredTool("rsvg-convert", "TORVIK_REQUIRE_RSVG");
}

// ---- --profile ----

TEST(Profile, PinionThenWheelAsCsvWithSetAndLoad)
{
    RunResult r = runProgram("", {"--profile"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<std::string> rows = linesOf(r.out);
    ASSERT_GT(rows.size(), 50u);
    EXPECT_EQ(rows[0], "gear,x,y");
    // gear 1 rows, then gear 2 rows, never back
    size_t firstWheel = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_TRUE(rows[i].rfind("1,", 0) == 0 || rows[i].rfind("2,", 0) == 0) << rows[i];
        if (rows[i][0] == '2' && !firstWheel)
            firstWheel = i;
        if (firstWheel) {
            EXPECT_EQ(rows[i][0], '2') << "row " << i;
        }
    }
    EXPECT_GT(firstWheel, 1u);

    // the same design by --set and by a file
    ScratchFolder dir;
    std::ofstream(dir / "spur.toml") << "beta = 0\nz1 = 30\n";
    RunResult set = runProgram("", {"--set", "beta=0", "--set", "z1=30", "--profile"});
    RunResult loaded = runProgram("", {"--load", dir / "spur.toml", "--profile"});
    EXPECT_EQ(set.exitStatus, 0);
    EXPECT_EQ(loaded.out, set.out);
    EXPECT_NE(set.out, r.out);
}

TEST(Profile, NoToothNoOutput)
{
    RunResult r = runProgram("", {"--set", "mn=0", "--profile"});
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "torvik: --profile: the design makes no tooth outline (see --check)\n");
}

// A flank that is all fillet has no outline, and --check calls it an error.
TEST(Profile, AllFilletAsCheckSaysIt)
{
    const std::vector<std::string> design = {"--set", "z1=7", "--set", "x1=-1", "--set", "beta=0", "--set", "x2=0"};
    std::vector<std::string> args = design;
    args.push_back("--profile");
    RunResult profile = runProgram("", args);
    EXPECT_EQ(profile.exitStatus, 3);
    EXPECT_EQ(profile.out, "");
    args.back() = "--check";
    RunResult check = runProgram("", args);
    EXPECT_EQ(check.exitStatus, 3);
    EXPECT_NE(check.out.find(" 1. Fehler [interference]: Eingriffsstoerung am Ritzel: keine Evolvente"),
              std::string::npos)
        << check.out;
}

// One tooth per gear: no limit on the number of teeth. The check agrees
// that such a design makes teeth.
TEST(Profile, AnyNumberOfTeeth)
{
    for (const char* z2 : {"z2=10001", "z2=250000", "z2=-30000"}) {
        RunResult r = runProgram("", {"--set", z2, "--profile"});
        EXPECT_EQ(r.exitStatus, 0) << z2 << r.err;
        EXPECT_NE(r.out.find("\n2,"), std::string::npos) << z2;
        RunResult check = runProgram("", {"--set", z2, "--check"});
        EXPECT_EQ(check.out.find("Fehler"), std::string::npos) << z2 << check.out;
    }
}

// ---- --draw ----

TEST(Draw, AloneOrBesideAReportOrACheck)
{
    ScratchFolder dir;
    struct Case {
        std::vector<std::string> args;
        int status;
        bool printsPages;
    };
    const Case cases[] = {
        {{"--draw", dir / "alone.svg"}, 0, false},
        {{"--report", "--draw", dir / "report.svg"}, 0, true},
        {{"--check", "--draw", dir / "check.svg", "--draw-all"}, 1, true},
        {{"--set", "z2=-81", "--draw", dir / "internal.svg"}, 0, false},
    };
    for (const Case& c : cases) {
        RunResult r = runProgram("", c.args);
        const std::string& file = c.args[c.args.size() - (c.args.back() == "--draw-all" ? 2 : 1)];
        EXPECT_EQ(r.exitStatus, c.status) << file << r.err;
        EXPECT_EQ(r.out.empty(), !c.printsPages) << file;
        const std::string svg = readFile(file);
        EXPECT_EQ(svg.rfind("<?xml", 0), 0u) << file;
        EXPECT_NE(svg.find(">Urteil: NICHT ausreichend ("), std::string::npos) << file;
    }
    // the whole wheel is larger than the part near the mesh
    EXPECT_GT(readFile(dir / "check.svg").size(), readFile(dir / "report.svg").size());
}

// Teeth that collide are drawn, the checks that say so in the legend.
TEST(Draw, LegendNamesTheCollision)
{
    ScratchFolder dir;
    RunResult r = runProgram("", {"--set", "z1=30", "--set", "z2=35", "--set", "x1=-0.5", "--set", "x2=-0.6",
                                  "--set", "beta=0", "--draw", dir / "collision.svg"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::string svg = readFile(dir / "collision.svg");
    for (const char* line : {">Urteil: ung\xC3\xBCltig (2 Fehler)<", ">Fehler [interference]: dNf1 = 112.763, Grenze 112.833<",
                             ">Warnung [form-circle]: dNf2 = 131.578, Grenze 131.829<"})
        EXPECT_NE(svg.find(line), std::string::npos) << line;
}

// Outlines that still overlap where the pair is drawn are circled in red
// and named in the legend: the colliding pairs of the checks (drawn where
// they collide deepest) and teeth too thick for the centre distance. A
// design with another error is drawn, the error in the legend.
TEST(Draw, OverlapsCircledInRed)
{
    ScratchFolder dir;
    const struct {
        std::vector<std::string> design;
        bool red;
        std::string line;  // a line the legend shows
    } cases[] = {
        {{"--set", "z1=30", "--set", "z2=35", "--set", "x1=-0.5", "--set", "x2=-0.6", "--set", "beta=0"},
         true, ">gedreht in die Stellung der tiefsten Eingriffsst\xC3\xB6rung<"},
        {{"--set", "z1=55", "--set", "z2=-79", "--set", "mn=7.5471", "--set", "beta=34.834", "--set", "x1=-0.582",
          "--set", "x2=0.6", "--set", "hfP1_mn=1.18", "--set", "rhofP1_mn=0.37", "--set", "hfP2_mn=1.141", "--set",
          "rhofP2_mn=0.167"},
         true, ">Fehler [interference]: dNf1 = 482.94, Grenze 485.546<"},
        {{"--set", "Asne1=0.05", "--set", "Asni1=0.02"}, true, ">Fehler [no-backlash]: jtMin = -0.0554303, Grenze 0<"},
        {{}, false, ">Urteil: NICHT ausreichend (SH1, SH2 unter der Mindestsicherheit)<"},
        {{"--set", "z2=-81"}, false, ">Hohlrad: z2 = -81, x2 = 0.3<"},
        {{"--set", "z1=9", "--set", "x1=0"}, false, ">Warnung [form-circle]: dNf1 = 36.5059, Grenze 36.7049<"},
        {{"--set", "z1=8", "--set", "z2=8", "--set", "beta=0", "--set", "x1=1", "--set", "x2=1"}, false,
         ">Fehler [no-mesh]: epsgCut = 0.710995, Grenze 1<"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> args = with(c.design, {"--draw", dir / "pair.svg"});
        RunResult r = runProgram("", args);
        ASSERT_EQ(r.exitStatus, 0) << c.line << r.err;
        const std::string svg = readFile(dir / "pair.svg");
        EXPECT_NE(svg.find(c.line), std::string::npos) << c.line;
        // The red circles among the gears, before the labels of the points.
        const std::size_t gears = svg.find("<g clip-path="), labels = svg.find("<g id=\"labels\"");
        ASSERT_LT(gears, labels);
        const std::size_t circled = svg.find("stroke=\"#e00000\"", gears);
        EXPECT_EQ(circled < labels, c.red) << c.line;
        EXPECT_EQ(svg.find(">rot: die Umrisse \xC3\xBC" "berdecken sich an ") != std::string::npos, c.red) << c.line;
        EXPECT_EQ(svg.find(">\xC3\x9C" "berdeckung<") != std::string::npos, c.red) << c.line;
    }
}

// The depth of the deepest collision as --check names it ("" when none)
// and as the drawing's legend names its red circles.
std::string checkedDepth(const std::string& check)
{
    std::smatch m;
    return std::regex_search(check, m, std::regex("\\[interference\\]: [^\n]* dringen ([0-9.e+-]+) mm")) ? m[1].str()
                                                                                                      : "";
}

std::string circledDepth(const std::string& svg)
{
    std::smatch m;
    return std::regex_search(svg, m, std::regex(">rot: die Umrisse [^<]* bis ([0-9.e+-]+) mm")) ? m[1].str() : "";
}

// The check and the drawing share one notion of overlap: the pair is drawn
// where the check found it deepest, and the circles name the depth the
// check does. Two designs at the threshold of 0.001 mn (at the exact
// centre distance both stay just under it: the pages' aw, 1.5 µm and
// 0.9 µm closer, pushed them over), an internal pair whose tips collide,
// and a sound pair.
TEST(Draw, CirclesWhereTheCheckFindsTheTeethCollide)
{
    ScratchFolder dir;
    const std::vector<std::string> designs[] = {
        {"--set", "z1=40", "--set", "z2=113", "--set", "mn=2", "--set", "beta=10.23", "--set", "x1=0.4252", "--set",
         "x2=-0.2718", "--set", "hfP1_mn=1.179", "--set", "rhofP1_mn=0.3404", "--set", "hfP2_mn=1.341", "--set",
         "rhofP2_mn=0.2718"},
        {"--set", "z1=8", "--set", "z2=129", "--set", "mn=2", "--set", "beta=0", "--set", "x1=-0.4845", "--set",
         "x2=-0.2367", "--set", "hfP1_mn=1.18", "--set", "rhofP1_mn=0.304"},
        {"--set", "z1=20", "--set", "z2=-23", "--set", "mn=2", "--set", "beta=0", "--set", "x1=0.3", "--set",
         "x2=-0.5"},
        {"--set", "z2=-81"},
    };
    const bool collide[] = {false, false, true, false};
    for (std::size_t i = 0; i < std::size(designs); ++i) {
        RunResult check = runProgram("", with(designs[i], {"--check"}));
        RunResult draw = runProgram("", with(designs[i], {"--draw", dir / "pair.svg"}));
        ASSERT_EQ(draw.exitStatus, 0) << draw.err;
        const std::string checked = checkedDepth(check.out);
        EXPECT_EQ(checked.empty(), !collide[i]) << designs[i][1] << check.out;
        EXPECT_EQ(circledDepth(readFile(dir / "pair.svg")), checked) << designs[i][1];
    }
}

// The drawing of an internal wheel of the most teeth a number holds looks
// only at the teeth near the mate: it is drawn, as well-formed XML.
TEST(Draw, HugeInternalWheelNearTheMesh)
{
    ScratchFolder dir;
    RunResult r = runProgram("", {"--set", "z2=-2147483647", "--draw", dir / "huge.svg"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::string svg = readFile(dir / "huge.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find(">Hohlrad: z2 = -2.14748e+09, x2 = 0.3<"), std::string::npos);
    if (!haveRequiredTool("python3", "TORVIK_REQUIRE_PYTHON"))
        GTEST_SKIP() << "python3 is missing: XML not checked";
    const std::string parse = "python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' " +
                              shellQuoted(dir / "huge.svg");
    EXPECT_EQ(std::system(parse.c_str()), 0);
}

// Without a working pressure angle the gears have no place to mesh: no
// drawing, status 3. So for profile shifts past the solver's reach and a
// centre distance too short for the teeth.
TEST(Draw, NoWorkingAngleNoDrawing)
{
    ScratchFolder dir;
    const std::string file = dir / "pair.svg";
    for (const std::vector<std::string>& design :
         {std::vector<std::string>{"--set", "z2=-40", "--set", "x2=0", "--set", "beta=0"},
          std::vector<std::string>{"--set", "xGiven=0", "--set", "aw=100"}}) {
        const std::vector<std::string> args = with(design, {"--check", "--draw", file});
        RunResult r = runProgram("", args);
        EXPECT_EQ(r.exitStatus, 3) << design[1];
        EXPECT_EQ(r.err, "torvik: --draw '" + file +
                             "': the design has no working pressure angle, so the gears have no place to mesh "
                             "(see --check)\n");
        EXPECT_TRUE(dir.names().empty()) << "no file, no temporary file";
    }
}

TEST(Draw, FailuresGiveAMessageAndNoFile)
{
    ScratchFolder dir;
    RunResult r = runProgram("", {"--set", "mn=0", "--draw", dir / "none.svg"});
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_EQ(r.err, "torvik: --draw '" + (dir / "none.svg") + "': the design makes no teeth to draw (see --check: input, mn)\n");
    EXPECT_FALSE(fs::exists(dir / "none.svg"));
    EXPECT_TRUE(dir.names().empty()) << "no temporary file left";
}

// Both pictures are SVG, and their names say so in any case; another name
// or a folder is a bad argument, refused before anything is computed.
TEST(PictureNames, EndInSvgAndNameNoFolder)
{
    ScratchFolder dir;
    fs::create_directory(dir / "folder.svg");
    const std::string svgOnly = ": the output is SVG; give a name ending in .svg (rsvg-convert makes PNG or PDF of it)";
    const std::string folder = ": a folder; give the name of the SVG file to write";
    const std::vector<std::string> sweep = {"--sweep", "b=20:30:5"};
    const struct {
        std::string option, name, err;  // err "" when the picture is written
    } cases[] = {
        {"--draw", dir / "pair.png", svgOnly},
        {"--draw", dir / "pair.pdf", svgOnly},
        {"--draw", dir / "pair", svgOnly},
        {"--draw", dir / ".svg", svgOnly},
        {"--draw", dir / "pair.svg.png", svgOnly},
        {"--draw", dir / "folder.svg", folder},
        {"--draw", dir.path(), folder},
        {"--plot", dir / "chart.png", svgOnly},
        {"--plot", dir / "folder.svg", folder},
        {"--draw", dir / "PAIR.SVG", ""},
        {"--draw", dir / "pair.Svg", ""},
        {"--plot", dir / "chart.sVg", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {c.option, c.name};
        if (c.option == "--plot")
            args.insert(args.begin(), sweep.begin(), sweep.end());
        RunResult r = runProgram("", args);
        if (c.err.empty()) {
            EXPECT_EQ(r.exitStatus, 0) << c.name << r.err;
            EXPECT_EQ(readFile(c.name).rfind("<?xml", 0), 0u) << c.name;
            continue;
        }
        EXPECT_EQ(r.exitStatus, 2) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(r.err, "torvik: " + c.option + " '" + c.name + "'" + c.err + "\n");
        EXPECT_FALSE(fs::exists(c.name) && !fs::is_directory(c.name)) << c.name;
    }
}

// A gear drawn whole has at most 10000 teeth: refused with its own
// message before anything is computed. A large wheel near the mesh is drawn.
TEST(Draw, TooManyTeethToDrawWhole)
{
    ScratchFolder dir;
    const std::string file = dir / "pair.svg";
    RunResult r = runProgram("", {"--set", "z2=10001", "--draw", file});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_TRUE(fs::exists(file)) << "the wheel near the mesh";
    fs::remove(file);
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--set", "z2=10001", "--draw-all"},
         "z2 = 10001, and a gear drawn whole has at most 10000 (without --draw-all a large wheel shows near the mesh only)"},
        {{"--set", "z1=10001", "--set", "z2=20000", "--check"}, "z1 = 10001, and a gear drawn whole has at most 10000"},
        {{"--set", "z1=4000", "--set", "z2=-12000", "--report"}, "z2 = -12000, and a gear drawn whole has at most 10000"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> args = with(c.args, {"--draw", file});
        r = runProgram("", args);
        EXPECT_EQ(r.exitStatus, 2) << c.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "torvik: --draw '" + file + "': too many teeth to draw: " + c.err + "\n");
        EXPECT_FALSE(fs::exists(file));
    }
}

// ---- --plot ----

TEST(Plot, TableStillOnStandardOutput)
{
    ScratchFolder dir;
    RunResult r = runProgram("", {"--sweep", "b=20:30:5", "--sweep", "Q=6:7:1", "--columns", "SF1,SH1", "--csv",
                                  "--plot", dir / "grid.svg"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, runProgram("", {"--sweep", "b=20:30:5", "--sweep", "Q=6:7:1", "--columns", "SF1,SH1", "--csv"}).out);
    const std::string svg = readFile(dir / "grid.svg");
    // each value of the second sweep draws its own curve, in its own colour;
    // each column has its line style; the minimums dashed
    for (const char* text : {">SF1<", ">SH1<", ">Q = 6<", ">Q = 7<", ">SFmin = 1.4<", ">SHmin = 1<",
                             ">Zahnbreite b [mm]<", ">SF1, SH1 ueber b fuer Q = 6 bis 7<"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
}

// The first point of a curve at the left edge of the frame, the last at the
// right one: the x axis is the swept range, with no empty ends.
void expectCurveSpansTheFrame(const std::string& svg, const std::string& what)
{
    static const std::regex frame("<rect x=\"([-0-9.]+)\" y=\"[-0-9.]+\" width=\"([0-9.]+)\" height=\"[0-9.]+\" "
                                  "fill=\"none\" stroke=\"#000000\" stroke-width=\"0.3\"/>");
    std::smatch f;
    ASSERT_TRUE(std::regex_search(svg, f, frame)) << what;
    // The path data by hand: too long for std::regex's recursion.
    const std::size_t curve = svg.find("stroke-width=\"0.45\"");
    ASSERT_NE(curve, std::string::npos) << what;
    const std::size_t begin = svg.find(" d=\"", curve) + 4;
    const std::string d = svg.substr(begin, svg.find('"', begin) - begin);
    const std::string first = d.substr(d.find(' ') + 1), last = d.substr(d.rfind(' ') + 1);
    EXPECT_NEAR(std::stod(first), std::stod(f[1]), 0.0011) << what;
    EXPECT_NEAR(std::stod(last), std::stod(f[1]) + std::stod(f[2]), 0.0011) << what;
}

// The title names the design and what was swept; the x axis spans the
// sweep and no more; dimensionless axes say [-].
TEST(Plot, TitleAndAxesOfTheSweep)
{
    ScratchFolder dir;
    const std::string file = dir / "chart.svg";
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> texts;
    } cases[] = {
        // valid from z1 = 6 on; whole steps of 10 would start the axis at 0
        {{"--sweep", "z1=6:40:1", "--columns", "SF1,SF2"},
         {">SF1, SF2 ueber z1<", ">z1 = 6 bis 40, z2 = 81, mn = 4 mm, b = 30 mm, beta = 23.5782 Grad, DIN 3990 Methode C/B<",
          ">Zaehnezahl Ritzel z1 [-]<", ">SF1, SF2 [-]<"}},
        {{"--set", "method=1", "--set", "z2=-81", "--sweep", "n1=500:3000:500", "--columns", "v"},
         {">v ueber n1<", ">z1/z2 = 17/-81, mn = 4 mm, b = 30 mm, beta = 23.5782 Grad, Decker<",
          ">Drehzahl Ritzel n1 [1/min]<", ">Umfangsgeschwindigkeit am Teilkreis v [m/s]<"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> args = with(c.args, {"--plot", file});
        RunResult r = runProgram("", args);
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        const std::string svg = readFile(file);
        for (const std::string& text : c.texts)
            EXPECT_NE(svg.find(text), std::string::npos) << text;
        expectCurveSpansTheFrame(svg, c.args[c.args.size() - 3]);
    }
}

// A pinion of 9 teeth becomes pointed as its profile shift grows: from
// x1 = 0.8 on the designs are invalid. Their range is shaded and named with
// the checks that fired; the curve ends at the last valid design.
TEST(Plot, InvalidDesignsAreShadedAndNamed)
{
    ScratchFolder dir;
    const std::string file = dir / "pointed.svg";
    RunResult r = runProgram("", {"--set", "z1=9", "--set", "beta=0", "--sweep", "x1=-0.6:2:0.1", "--columns",
                                  "SF1", "--plot", file});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::string svg = readFile(file);
    static const std::regex frame("<rect x=\"([-0-9.]+)\" y=\"[-0-9.]+\" width=\"([0-9.]+)\"[^>]* fill=\"none\" "
                                  "stroke=\"#000000\"");
    static const std::regex shade("<rect x=\"([-0-9.]+)\" y=\"[-0-9.]+\" width=\"([0-9.]+)\" height=\"[0-9.]+\" "
                                  "fill=\"#f5d3cd\"/>");
    std::smatch f, s;
    ASSERT_TRUE(std::regex_search(svg, f, frame));
    ASSERT_TRUE(std::regex_search(svg, s, shade)) << "the invalid range is shaded";
    const double left = std::stod(f[1]), width = std::stod(f[2]);
    auto at = [&](double x1) { return left + (x1 + 0.6) / 2.6 * width; };
    EXPECT_NEAR(std::stod(s[1]), at(0.75), 0.0011) << "half way between the last valid and the first invalid";
    EXPECT_NEAR(std::stod(s[1]) + std::stod(s[2]), at(2.0), 0.0011);
    for (const char* text : {">ungueltig<", "pointed-tip", "no-mesh", ">Warnung<", "undercut"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
}

// SFN1 needs a required life: without one the column has no finite value,
// and a note inside the frame says so. Where the ratio or a filter left out
// every row, the note says that instead.
TEST(Plot, ColumnWithoutFiniteValueIsNoted)
{
    ScratchFolder dir;
    const std::string file = dir / "life.svg";
    const struct {
        std::vector<std::string> args;
        const char* note;
    } cases[] = {
        {{"--sweep", "b=20:40:5", "--columns", "SF1,SFN1"}, ">kein endlicher Wert: SFN1<"},
        {{"--sweep", "z1=17:20:1", "--ratio", "1e308:1e308", "--columns", "SF1"},
         ">keine Zeilen: alle ausgelassen von --ratio<"},
        {{"--set", "SFmin=9", "--sweep", "b=20:30:5", "--sound", "--columns", "SF1,SH1"},
         ">keine Zeilen: alle ausgelassen von --sound<"},
    };
    for (const auto& c : cases) {
        RunResult r = runProgram("", with(c.args, {"--plot", file}));
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        const std::string svg = readFile(file);
        EXPECT_NE(svg.find(c.note), std::string::npos) << c.note;
        EXPECT_EQ(svg.find(">kein"), svg.find(c.note)) << "one note";
        EXPECT_EQ(svg.rfind(">kein"), svg.find(c.note)) << "one note";
    }
}

// The rows of a swept minimum were judged against each of its values: two
// dashed lines bound the range, at its smallest and its largest value.
TEST(Plot, SweptMinimumDrawsItsRange)
{
    ScratchFolder dir;
    const std::string file = dir / "minimum.svg";
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> labels;  // one dashed line each
        const char* absent;               // the minimum of the data set
    } cases[] = {
        {{"--sweep", "SFmin=1.5:1.7:0.1", "--columns", "SF1"},
         {">SFmin = 1.5 (kleinster Wert)<", ">SFmin = 1.7 (groesster Wert)<"}, ">SFmin = 1.4<"},
        {{"--sweep", "b=20:30:5", "--sweep", "SHmin=1.2,0.9", "--columns", "SF1,SH1"},
         {">SFmin = 1.4<", ">SHmin = 0.9 (kleinster Wert)<", ">SHmin = 1.2 (groesster Wert)<"}, ">SHmin = 1<"},
        {{"--sweep", "SFmin=1.6", "--columns", "SF2"}, {">SFmin = 1.6<"}, ">SFmin = 1.4<"},
    };
    for (const auto& c : cases) {
        RunResult r = runProgram("", with(c.args, {"--plot", file}));
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        const std::string svg = readFile(file);
        for (const std::string& label : c.labels)
            EXPECT_NE(svg.find(label), std::string::npos) << label;
        EXPECT_EQ(svg.find(c.absent), std::string::npos) << c.absent;
        size_t dashed = 0;
        for (size_t at = svg.find("stroke-dasharray=\"5 1.5\""); at != std::string::npos;
             at = svg.find("stroke-dasharray=\"5 1.5\"", at + 1))
            ++dashed;
        EXPECT_EQ(dashed, c.labels.size()) << c.args[1];
    }
}

// Rows that a filter or the ratio leaves out leave gaps in the lines, so
// the chart shows the table.
TEST(Plot, RowsLeftOutLeaveGaps)
{
    ScratchFolder dir;
    // the pieces (M) and the lines between points (L) of the curve; none
    // where no two points are joined
    auto pieces = [&](std::vector<std::string> args, const std::string& name) {
        args.insert(args.end(), {"--columns", "SF1", "--csv", "--plot", dir / name});
        RunResult r = runProgram("", args);
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        const std::string svg = readFile(dir / name);
        const size_t path = svg.find("stroke-width=\"0.45\" stroke-linejoin=\"round\" d=\"");
        if (path == std::string::npos)
            return std::make_pair(0L, 0L);
        const std::string d = svg.substr(path, svg.find("/>", path) - path);
        return std::make_pair(std::count(d.begin(), d.end(), 'M'), std::count(d.begin(), d.end(), 'L'));
    };
    const std::vector<std::string> widths = {"--set", "SHmin=0.5", "--sweep", "b=20:60:10"};
    EXPECT_EQ(pieces(widths, "all.svg"), std::make_pair(1L, 4L));
    std::vector<std::string> sound = widths;
    sound.push_back("--sound");
    EXPECT_EQ(pieces(sound, "sound.svg"), std::make_pair(1L, 2L)) << "b = 20 and 30 are insufficient";
    // at 3.3 within 0.4 %, z1 = 17 and 20 only: two markers, no line
    EXPECT_EQ(pieces({"--sweep", "z1=17:21:1", "--ratio", "3.3:0.004"}, "ratio.svg"), std::make_pair(0L, 0L));
}

TEST(Plot, RefusedChartsWriteNothing)
{
    ScratchFolder dir;
    const std::string file = dir / "chart.svg";
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {{"--sweep", "b=20:30:5", "--sweep", "Q=5:11:1", "--columns", "SF1,SF2"},
         "torvik: --plot: 14 lines (2 columns times 7 curves), more than 12\n"},
        {{"--sweep", "b=20:30:5", "--columns", "SF1,aw"},
         "torvik: --plot: the columns SF1 [] and aw [mm] have different units\n"},
        {{"--sweep", "b=20:30:5", "--sweep", "Q=6:7:1", "--sweep", "z1=17:18:1"},
         "torvik: --plot: a chart takes one or two sweeps, not 3\n"},
        {{"--sweep", "b=1:2001:1"}, "torvik: --plot: 2001 values on the x axis, more than 2000\n"},
        {{"--report"}, "torvik: --plot cannot be used with --report\n"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> args = with(c.args, {"--plot", file});
        RunResult r = runProgram("", args);
        EXPECT_EQ(r.exitStatus, 2) << c.err;
        EXPECT_EQ(r.out, "") << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(fs::exists(file)) << c.err;
    }
}

// Every number of an attribute in a chart is finite.
bool allCoordinatesFinite(const std::string& svg)
{
    for (const char* bad : {"=\"nan", "=\"-nan", "=\"inf", "=\"-inf", ",nan", ",inf", ",-nan", ",-inf", " nan", " inf"})
        if (svg.find(bad) != std::string::npos)
            return false;
    return true;
}

// Values at the ends of the doubles: an axis where one makes sense, with
// finite coordinates; a refusal with status 2 and no file where none does.
TEST(Plot, ExtremeValues)
{
    ScratchFolder dir;
    const std::string file = dir / "chart.svg";
    const struct {
        std::vector<std::string> args;
        const char* err;  // "" when a chart is written
    } cases[] = {
        {{"--sweep", "b=5e-324:5e-324:1"}, ""},  // a single point, however small
        {{"--sweep", "b=20:30:5", "--set", "KA=1.7e308"}, ""},
        {{"--sweep", "KA=1.7e308:1.7e308:1", "--columns", "KA"}, ""},
        {{"--sweep", "KA=-1.7e308:1.7e308:1e307", "--columns", "KA"}, ""},
        {{"--sweep", "b=1e10:1.00000000000001e10:1e-5", "--columns", "b"}, ""},  // ticks 16 digits long
        {{"--sweep", "b=4.9e-324:1e-323:4.9e-324"},
         "torvik: --plot 'FILE': the values of b lie too close together for an axis (5e-324 to 1e-323)\n"},
        {{"--sweep", "b=1e10:1.000000000000001e10:2e-6", "--columns", "b"},
         "torvik: --plot 'FILE': the values of b lie too close together for an axis (1e+10 to 10000000000.00001)\n"},
        // a step below the spacing of doubles there: values that are one double
        {{"--sweep", "b=1e10:1.000000000000001e10:1e-6", "--columns", "b"},
         "torvik: --sweep 'b=1e10:1.000000000000001e10:1e-6': values 10 and 11 of the range are one double, "
         "10000000000.00001: their rows would repeat; take a step a double can tell apart\n"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> args = with(c.args, {"--plot", file});
        RunResult r = runProgram("", args);
        if (*c.err) {
            std::string err = c.err;
            if (err.find("FILE") != std::string::npos)
                err.replace(err.find("FILE"), 4, file);
            EXPECT_EQ(r.exitStatus, 2) << c.args[1];
            EXPECT_EQ(r.out, "") << "refused before the sweep";
            EXPECT_EQ(r.err, err);
            EXPECT_FALSE(fs::exists(file)) << c.args[1];
            continue;
        }
        ASSERT_EQ(r.exitStatus, 0) << c.args[1] << r.err;
        const std::string svg = readFile(file);
        EXPECT_TRUE(allCoordinatesFinite(svg)) << c.args[1] << "\n" << svg;
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
        fs::remove(file);
    }
}

// ---- the pictures of the README ----

TEST(ReadmePictures, AreWhatTheProgramDrawsAndRender)
{
    ScratchFolder dir;
    const std::string script = std::string(TORVIK_SOURCE_DIR) + "/docs/regenerate.sh";
    ASSERT_EQ(std::system(("'" + script + "' '" + TORVIK_BUILD_DIR + "' '" + dir.path() + "'").c_str()), 0);
    for (const char* name : {"default-pair.svg", "sweep-face-width.svg", "sweep-profile-shift.svg"}) {
        const std::string committed = std::string(TORVIK_SOURCE_DIR) + "/docs/" + name;
        EXPECT_EQ(readFile(dir / name), readFile(committed))
            << name << " differs from the program's drawing: run docs/regenerate.sh and look at it";
        if (canRender()) {
            const std::string png = dir / (std::string(name) + ".png");
            EXPECT_EQ(std::system(("rsvg-convert -o '" + png + "' '" + committed + "'").c_str()), 0) << name;
            EXPECT_EQ(readFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
        }
    }
    if (!canRender())
        GTEST_SKIP() << "rsvg-convert is missing: the pictures were compared, not rendered";
}

}  // namespace
