// The verdict through the program: --check and its exit statuses, --json
// for programs, the page "Bewertung:" of the dialogue, and the verdict in
// sweeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "run_program.hpp"

namespace {


TEST(Check, DefaultDesignIsInsufficientOnPitting)
{
    RunResult r = runProgram("", {"--check"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err, "");
    for (const char* line : {"Berechnung nach DIN3990/C\n", "SF1 = 1.58965    SFmin = 1.4    ausreichend\n",
                             "SH1 = 0.561799   SHmin = 1      NICHT ausreichend\n",
                             "SH2 = 0.483409   SHmin = 1      NICHT ausreichend\n", "Hinweise:\nkeine\n",
                             "epsaCut       [-]           1.27817\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
    const std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    EXPECT_EQ(last, "Urteil: NICHT ausreichend (SH1, SH2 unter der Mindestsicherheit)\n");
}

TEST(Check, ExitStatusFollowsTheVerdict)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* verdictLine;
    };
    const Case cases[] = {
        {"case-hardened", CASE_HARDENED, 0, "Urteil: ausreichend\n"},
        {"own minimums", {"--set", "SHmin=0.4", "--set", "SFmin=1.2"}, 0, "Urteil: ausreichend\n"},
        {"pointed tip",
         {"--set", "beta=0", "--set", "z1=10", "--set", "z2=40", "--set", "x1=0.8", "--set", "x2=-0.8"},
         3,
         "Urteil: ungueltig (1 Fehler)\n"},
        {"warning only", with(CASE_HARDENED, {"--set", "KA=0.9"}), 0, "Urteil: ausreichend\n"},
    };
    for (const Case& c : cases) {
        RunResult r = runProgram("", with(c.args, {"--check"}));
        EXPECT_EQ(r.exitStatus, c.status) << c.name;
        EXPECT_NE(r.out.find(c.verdictLine), std::string::npos) << c.name << "\n" << r.out;
    }
    // checks are numbered, errors first
    RunResult r = runProgram("", {"--set", "beta=0", "--set", "z1=10", "--set", "z2=40", "--set", "x1=0.5",
                                  "--set", "x2=-0.5", "--set", "b=-30", "--check"});
    EXPECT_EQ(r.exitStatus, 3);
    const size_t error = r.out.find(" 1. Fehler [input]: "), warning = r.out.find(". Warnung [undercut]: ");
    EXPECT_NE(error, std::string::npos) << r.out;
    EXPECT_NE(warning, std::string::npos) << r.out;
    EXPECT_LT(error, warning);
}

// A strict parser: NaN and Infinity are not JSON.
const char* const STRICT_JSON =
    "import sys, json\n"
    "def refuse(name): raise ValueError(name)\n"
    "d = json.loads(sys.stdin.read(), parse_constant=refuse)\n"
    "print(d['verdict'], d['method'], ' '.join(c['code'] for c in d['checks']))\n"
    "sf1 = d['results']['SF1']\n"
    "print(d['inputs']['z1'], d['inputs']['SFmin'], sf1 if sf1 is None else '%g' % sf1,\n"
    "      d['results']['epsaCut'] is not None)\n";

struct JsonCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* summary;  // what the parser prints
};

class Json : public testing::TestWithParam<JsonCase> {};

TEST_P(Json, IsValidForAStrictParser)
{
    if (!haveRequiredTool("python3", "TORVIK_REQUIRE_PYTHON"))
        GTEST_SKIP() << "python3 is not installed: JSON not parsed";
    const JsonCase& c = GetParam();
    RunResult r = runProgram("", c.args);
    EXPECT_EQ(r.exitStatus, c.status);
    EXPECT_EQ(r.err, "");
    char script[] = "/tmp/torvik-json-XXXXXX";
    int fd = mkstemp(script);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, STRICT_JSON, std::strlen(STRICT_JSON)), static_cast<ssize_t>(std::strlen(STRICT_JSON)));
    close(fd);
    RunResult parsed = runProgram(r.out, {"-c", std::string("python3 ") + script}, 10.0, "/bin/sh");
    unlink(script);
    EXPECT_EQ(parsed.exitStatus, 0) << parsed.err << r.out;
    EXPECT_EQ(parsed.out, c.summary) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Check, Json,
    testing::Values(
        JsonCase{"Report", {"--report", "--json"}, 0, "insufficient DIN3990 \n17 1.4 1.58965 True\n"},
        JsonCase{"CheckDecker", {"--set", "method=1", "--check", "--json"}, 1,
                 "insufficient Decker \n17 1.4 1.61767 True\n"},
        // NaN results become null, and the output stays JSON; the pinion's
        // involute would begin above its tip
        JsonCase{"NotANumber", {"--set", "x1=5", "--check", "--json"}, 3,
                 "invalid DIN3990 no-result no-mesh pointed-tip interference form-circle\n17 1.4 None True\n"},
        JsonCase{"ZeroModule", {"--set", "mn=0", "--report", "--json"}, 0,
                 "invalid DIN3990 input no-result\n17 1.4 None False\n"},
        JsonCase{"InfiniteInput", {"--set", "SFmin=inf", "--check", "--json"}, 3,
                 "invalid DIN3990 input\n17 None 1.58965 True\n"},
        // the wheel's tip passes T1 and digs into both roots
        JsonCase{"Interference",
                 {"--set", "z1=30", "--set", "z2=35", "--set", "x1=-0.5", "--set", "x2=-0.6", "--set", "beta=0",
                  "--check", "--json"},
                 3, "invalid DIN3990 interference interference form-circle form-circle\n30 1.4 1.75196 True\n"}),
    [](const testing::TestParamInfo<JsonCase>& i) { return std::string(i.param.name); });

// A JSON number reads back to the double the program holds: the text of
// --json is the shortest text of that double.
TEST(Check, JsonNumbersReadBackExactly)
{
    RunResult json = runProgram("", {"--set", "b=0.1", "--set", "x1=1e-300", "--report", "--json"});
    EXPECT_NE(json.out.find("\"b\": 0.1,"), std::string::npos);
    EXPECT_NE(json.out.find("\"x1\": 1e-300,"), std::string::npos);
    EXPECT_NE(json.out.find("\"E1\": 206000,"), std::string::npos);
}

TEST(Verdict, PageAfterACompleteRunOnlyAndTheDialogueUnchangedWithoutIt)
{
    const std::string run = "g\n\n\n\n\n\n\n\n\n\n";
    RunResult r = runProgram(run + "\nq", {"--verdict"});
    ASSERT_EQ(r.exitStatus, 0);
    const std::string page =
        "SH2  = 0.483409\nweiter mit bel.Taste..\nBewertung:\nSicherheiten:\n"
        "SF1 = 1.58965    SFmin = 1.4    ausreichend\n";
    EXPECT_NE(r.out.find(page), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Urteil: NICHT ausreichend (SH1, SH2 unter der Mindestsicherheit)\n"
                         "weiter mit bel.Taste..\nStirnradberechnung"),
              std::string::npos)
        << "the page ends with the page prompt";
    // x at the first page end: no verdict
    RunResult abandoned = runProgram("gxq", {"--verdict"});
    EXPECT_EQ(abandoned.out.find("Bewertung:"), std::string::npos);
    EXPECT_EQ(abandoned.out, runProgram("gxq").out);
    // without the option not a byte more
    EXPECT_EQ(runProgram(run + "q").out.find("Bewertung:"), std::string::npos);
}

TEST(Verdict, SweepColumnsFilterSoundDesigns)
{
    RunResult r = runProgram("", {"--set", "beta=0", "--set", "z2=40", "--set", "x1=0", "--set", "x2=0", "--sweep",
                                  "z1=17:19:1", "--columns", "verdict,errors,warnings,xmin1,epsgCut", "--csv"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "z1,verdict,errors,warnings,xmin1,epsgCut");
    std::vector<std::string> rows;
    for (size_t at = r.out.find('\n') + 1; at < r.out.size(); at = r.out.find('\n', at) + 1)
        rows.push_back(r.out.substr(at, r.out.find('\n', at) - at));
    ASSERT_EQ(rows.size(), 3u);
    // undercut for 17 and 18 teeth, none from 19 on; pitting insufficient
    EXPECT_EQ(rows[0].substr(0, 10), "17,1,0,1,0");
    EXPECT_EQ(rows[1].substr(0, 10), "18,1,0,1,0");
    EXPECT_EQ(rows[2].substr(0, 11), "19,1,0,0,-0");
    RunResult sound = runProgram("", with(CASE_HARDENED, {"--sweep", "b=20:30:10", "--columns", "verdict", "--csv"}));
    EXPECT_EQ(sound.out, "b,verdict\n20,0\n30,0\n");
}

// The columns of the form and active root circles run the teeth as cut:
// a row holds what --json gives for its design, and its warnings.
TEST(Verdict, SweepColumnsOfTheWorkingFlank)
{
    RunResult r = runProgram("", {"--set", "x1=0", "--sweep", "z1=9:10:1", "--columns", "dFf1,dNf1,db1,warnings",
                                  "--csv"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    std::vector<std::string> rows = linesOf(r.out);
    rows.erase(rows.begin());  // the header
    ASSERT_EQ(rows.size(), 2u) << r.out;
    RunResult json = runProgram("", {"--set", "x1=0", "--set", "z1=9", "--report", "--json"});
    std::string expected = "9";
    for (const char* field : {"dFf1", "dNf1", "db1"}) {
        char text[32];
        std::snprintf(text, sizeof text, ",%g", std::strtod(jsonValue(json.out, field).c_str(), nullptr));
        expected += text;
    }
    // undercut, and the wheel's tip past T1 (dNf1 = db1): a warning each
    EXPECT_EQ(rows[0], expected + ",2");
}

// Codes, verdicts and exit statuses are where a user looks them up.
TEST(Verdict, HelpAndManualListCodesVerdictsAndStatuses)
{
    const std::string help = runProgram("", {"--help"}).out;
    std::string manual = readFile(TORVIK_MANPAGE);
    for (size_t p; (p = manual.find("\\-")) != std::string::npos;)
        manual.erase(p, 1);  // the source writes its hyphens as \-
    for (const char* word : {"input", "no-result", "no-angle", "no-mesh", "pointed-tip", "no-tooth", "factor-below-one",
                             "interference", "no-backlash", "undercut", "form-circle", "thin-tip", "low-contact-ratio",
                             "unusual-input", "narrow-face", "material-mismatch", "sound", "insufficient", "invalid", "SFmin",
                             "SHmin"}) {
        EXPECT_NE(help.find(word), std::string::npos) << "help: " << word;
        EXPECT_NE(manual.find(word), std::string::npos) << "manual: " << word;
    }
    for (const char* status : {"  0 ", "  1 ", "  2 ", "  3 ", "  4 "})
        EXPECT_NE(help.find(status), std::string::npos) << "help: status" << status;
    for (const char* status : {".B 0\n", ".B 1\n", ".B 2\n", ".B 3\n", ".B 4\n"})
        EXPECT_NE(manual.find(status), std::string::npos) << "manual: status " << status;
}

}  // namespace
