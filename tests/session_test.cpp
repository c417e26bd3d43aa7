// Whole piped sessions of the real program, compared byte for byte.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run_program.hpp"

namespace {

const std::string BANNER =
    "TORVIK ist die PC-Version des gleichnamigen Rechenprogramms\n"
    "fuer Pelkor Taschenrechner.\n"
    "Es hat daher keine Windows-Funktionalitaet, sondern ist\n"
    "auf das Wesentliche reduziert: Eingabe-Rechnen-Ausgabe.\n\n"
    "Der Lehrstuhl Brevantik+CAD,Prof.Dr.-Ing.Quorvel,\n"
    "der UniversitaetOstkarn stellt Studenten eine Taschenrechner-\n"
    "Programm-Sammlung fuer Maschinenelemente bereit, die man \n"
    "-weil superkompakt- sozusagen immer dabei haben kann.\n"
    "https://torvik.example.org/\n";

std::string menu(bool decker = false)
{
    return std::string("\nStirnradberechnung,i Info\n") +
           (decker ? "   t Vorgehen n. Decker\n" : "   t Vorgehen n. DIN3990\n") +
           "F1 a Geometriewerte\nF2 b Achsabst./Profilvers.\nF3 c Leistungswerte\n"
           "F4 d Werkstoffe\nF5 e Eingabe Hilfswerte\nF6 w momentan def. Werte\n"
           "F7 g Compute\nF8 q Exit\n";
}

std::string menus(int n, bool decker = false)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += menu(decker);
    return s;
}

// NAME.in holds the keys and numbers, NAME.out the exact output.
std::vector<std::string> fixtureNames(const char* dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir)) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 3 && n.substr(n.size() - 3) == ".in")
                names.push_back(std::string(dir) + "/" + n.substr(0, n.size() - 3));
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string testName(const testing::TestParamInfo<std::string>& i)
{
    std::string n = i.param.substr(i.param.rfind('/') + 1);
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

// ---- transcripts: the reference ones, made independently of this program,
// and the golden ones of whole sessions, made by it and reviewed ----

class Transcript : public testing::TestWithParam<std::string> {};

TEST_P(Transcript, MatchesByteForByte)
{
    const std::string& base = GetParam();
    RunResult r = runProgram(readFile(base + ".in"));
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, readFile(base + ".out"));
}

INSTANTIATE_TEST_SUITE_P(Reference, Transcript, testing::ValuesIn(fixtureNames(TORVIK_FIXTURES)), testName);
INSTANTIATE_TEST_SUITE_P(Golden, Transcript, testing::ValuesIn(fixtureNames(TORVIK_GOLDEN)), testName);

TEST(Transcript, FixturesArePresent)
{
    EXPECT_FALSE(fixtureNames(TORVIK_FIXTURES).empty()) << "no transcripts in " << TORVIK_FIXTURES;
    EXPECT_FALSE(fixtureNames(TORVIK_GOLDEN).empty()) << "no transcripts in " << TORVIK_GOLDEN;
}

// ---- menu behaviour composed from its known texts ----

struct MenuCase {
    const char* name;
    std::string input;
    std::string output;
};

class Menu : public testing::TestWithParam<MenuCase> {};

TEST_P(Menu, PrintsExactly)
{
    const MenuCase& c = GetParam();
    RunResult r = runProgram(c.input);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.output);
}

const std::string METHOD_HEADING =
    "Berechnung nach DIN3990 Methode C/B oder vereinfacht nach Decker:Maschinenelemente 15./16.Aufl.:\n\n";

INSTANTIATE_TEST_SUITE_P(
    Keys, Menu,
    testing::Values(
        MenuCase{"StartAndQuit", "q", BANNER + menu()},
        MenuCase{"EndOfInputAtTheMenu", "", BANNER + menu()},
        MenuCase{"QuitIgnoresTheRest", "qg", BANNER + menu()},
        // upper case, digits, Enter, blanks, control and high bytes select nothing;
        // a three-code escape sequence redraws three times
        MenuCase{"UnlistedKeysRedraw", std::string("GQAXW1 \n\t\x04\xff\x1b[Aq", 15), BANNER + menus(15)},
        MenuCase{"MethodAskedUntilInRange", "t-1\n2\n1\nq",
                 BANNER + menu() + METHOD_HEADING +
                     "DIN3990=0  Decker=1: DIN3990=0  Decker=1: DIN3990=0  Decker=1: " + menu(true) +
                     menu(true)},
        MenuCase{"MethodBackToDin", "t1\nt0\nq",
                 BANNER + menu() + METHOD_HEADING + "DIN3990=0  Decker=1: " + menu(true) + menu(true) +
                     METHOD_HEADING + "DIN3990=0  Decker=1: " + menu() + menu()},
        MenuCase{"ShiftDialogAskingAw", "b0\n200\nq",
                 BANNER + menu() + "Achsabstand/Profilvers.:\ngeg. a oder x? a=0 x=1: \nAchsabstand aw= " +
                     menu() + menu()},
        MenuCase{"ShiftDialogAskingShifts", "b7\n1 0.5 0.25\nq",
                 BANNER + menu() + "Achsabstand/Profilvers.:\ngeg. a oder x? a=0 x=1: " +
                     "\ngeg. a oder x? a=0 x=1: \nProfilv.Ritzel x1= \nProfilv.Rad    x2= " + menu() + menu()},
        MenuCase{"AuxiliaryUnderDin", "e1 2 3 4 5 6 7 8 9 3\n1\nq",
                 BANNER + menu() +
                     "Hilfswerte:\nhfP1/mn     = \nrhofP1/mn   = \nRz1 Fuss[ym]= \nRz1 Flan[ym]= "
                     "\nhfP2/mn     = \nrhofP2/mn   = \nRz2 Fuss[ym]= \nRz2 Flan[ym]= \nfsh= "
                     "\nAnpassung ja=1 nein=0\noptimales Tragbild=2 : "
                     "\nAnpassung ja=1 nein=0\noptimales Tragbild=2 : " +
                     menu() + menu()},
        MenuCase{"AuxiliaryUnderDecker", "t1\ne1 2 3 4 5 6 7 8\nq",
                 BANNER + menu() + METHOD_HEADING + "DIN3990=0  Decker=1: " + menu(true) + menu(true) +
                     "Hilfswerte:\nhfP1/mn     = \nrhofP1/mn   = \nRz1 Fuss[ym]= \nRz1 Flan[ym]= "
                     "\nhfP2/mn     = \nrhofP2/mn   = \nRz2 Fuss[ym]= \nRz2 Flan[ym]= " +
                     menu(true) + menu(true)}),
    [](const testing::TestParamInfo<MenuCase>& i) { return std::string(i.param.name); });

// Degenerate inputs flow through as printf prints them, without a crash or a
// hang: an internal wheel with as many teeth as the pinion (z1 + z2 = 0), a
// given centre distance of 0, a pinion speed of 0 and a face width of 0.
TEST(Degenerate, RunsThroughAllPages)
{
    const std::string tenKeys = "\n\n\n\n\n\n\n\n\n\n";
    RunResult r = runProgram("a17 -17 4 30 23.5782\ng" + tenKeys +      // zSum = 0
                             "a17 81 4 30 23.5782\nb0\n0\ng\n0.6" + tenKeys +  // aw = 0
                             "c25 0 1.3 7\nb1\n0.6 0.3\ng" + tenKeys +          // n1 = 0
                             "c25 1429.4 1.3 7\na17 81 4 0 23.5782\ng" + tenKeys + "q");
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
    int runs = 0;
    for (size_t p = r.out.find("SH2  = "); p != std::string::npos; p = r.out.find("SH2  = ", p + 1))
        ++runs;
    EXPECT_EQ(runs, 4) << "every run reaches the last page";
    for (const char* line : {"al.wt= 39.9964[Grad]\naw   = 0\n",  // zSum = 0: solver at its bracket end
                             "u  = -1[mm]\n", "dw1= -nan[mm]\n",
                             "aw=0 vorgeg:\nal.wt= nan[Grad]\nx1+x2= nan\n",  // aw = 0
                             "also x2= nan\n", "keine Kopfk. noetig!\n",
                             "v  = 0[m/s]\nFNt= inf[N]\n",                     // n1 = 0
                             "w     = inf[N/mm]\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

TEST(Info, ShortGermanTextThenOneKeyBackToTheMenu)
{
    RunResult r = runProgram("ixq");
    EXPECT_EQ(r.exitStatus, 0);
    const std::string head = BANNER + menu();
    const std::string tail = "weiter mit bel.Taste.." + menu();
    ASSERT_EQ(r.out.substr(0, head.size()), head);
    ASSERT_GE(r.out.size(), head.size() + tail.size());
    ASSERT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    std::string info = r.out.substr(head.size(), r.out.size() - head.size() - tail.size());
    int lines = static_cast<int>(std::count(info.begin(), info.end(), '\n'));
    EXPECT_GE(lines, 8);
    EXPECT_LE(lines, 15);
    for (const char* word : {"DIN 3960", "DIN 3990", "Decker", "z2", "mm", "x "})
        EXPECT_NE(info.find(word), std::string::npos) << word;
    for (unsigned char c : info)
        EXPECT_LT(c, 128) << "no umlauts in the texts";
}

}  // namespace
