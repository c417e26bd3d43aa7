// The manual page: it renders without warnings, it quotes what the program
// really prints, and the install step puts it beside the program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "run_program.hpp"

namespace {

struct Shell {
    std::string out;
    int status = -1;
};

// Runs a command line with sh and collects its standard output.
Shell shell(const std::string& command)
{
    Shell r;
    std::FILE* p = popen(command.c_str(), "r");
    if (p == nullptr)
        return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

const std::string PAGE = TORVIK_MANPAGE;

// The page as a reader sees it, 80 columns, plain ASCII, overstrikes removed.
std::string renderedPage()
{
    Shell r = shell("LC_ALL=C MANWIDTH=80 MAN_KEEP_FORMATTING= man -l " + shellQuoted(PAGE) +
                    " 2>/dev/null");
    std::string plain;
    for (char c : r.out) {
        if (c == '\b') {
            if (!plain.empty())
                plain.pop_back();
        } else {
            plain += c;
        }
    }
    return plain;
}

// Line breaks and the padding of justified lines are the formatter's
// business: compare with every run of blanks folded into one.
std::string folded(const std::string& s)
{
    std::string f;
    for (char c : s) {
        bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank)
            f += c;
        else if (!f.empty() && f.back() != ' ')
            f += ' ';
    }
    return f;
}

// Piped input is not echoed, so a heading printed after a prompt goes on
// the prompt's line: "Kennziffer: Werkstoffk.f. YX u.ybeta:". Cut after
// every "= " and ": " that has more text behind it.
std::vector<std::string> splitAfterPrompts(const std::string& line)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        if (line[i] == ' ' && (line[i - 1] == '=' || line[i - 1] == ':')) {
            parts.push_back(line.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    parts.push_back(line.substr(start));
    return parts;
}

std::vector<std::string> lines(const std::string& s)
{
    std::vector<std::string> v;
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find('\n', start);
        if (end == std::string::npos)
            end = s.size();
        v.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return v;
}

// A program text is documented when the page shows it exactly (the menu and
// the lists of key d stand in example blocks) or quotes it in running text.
bool documented(const std::string& page, const std::string& text)
{
    return page.find(text) != std::string::npos ||
           folded(page).find("\"" + folded(text) + "\"") != std::string::npos;
}

TEST(ManPage, RendersWithoutWarnings)
{
    if (!haveCommand("man"))
        GTEST_SKIP() << "man is not installed";
    // man-db keeps the formatter's warnings to itself unless asked.
    const std::string man = "LC_ALL=C MANWIDTH=80 man ";
    const std::string asked = man + "--warnings=w -l " + shellQuoted(PAGE);
    bool canAsk = shell(asked + " >/dev/null 2>&1").status == 0;
    std::vector<std::string> commands = {
        (canAsk ? asked : man + "-l " + shellQuoted(PAGE)) + " 2>&1 >/dev/null",
    };
    if (haveCommand("groff")) {
        commands.push_back("groff -man -ww -z -Tascii " + shellQuoted(PAGE) + " 2>&1");
        commands.push_back("groff -man -ww -z -Tutf8 " + shellQuoted(PAGE) + " 2>&1");
    }
    for (const std::string& c : commands) {
        Shell r = shell(c);
        EXPECT_EQ(r.status, 0) << c;
        EXPECT_EQ(r.out, "") << c;
    }
}

TEST(ManPage, HasItsSectionsAndQuotesExactly)
{
    if (!haveCommand("man"))
        GTEST_SKIP() << "man is not installed";
    const std::string page = renderedPage();
    ASSERT_NE(page, "");

    std::set<std::string> headings;
    for (const std::string& l : lines(page))
        if (!l.empty() && l[0] != ' ')
            headings.insert(l);
    for (const char* s : {"NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "INPUT", "BATCH MODE",
                          "RESULT PAGES", "OPTIONS", "EXIT STATUS", "EXAMPLES"}) {
        EXPECT_TRUE(headings.count(s)) << "section " << s;
    }

    // Blanks inside these texts are part of them and must survive formatting.
    for (const char* s : {"\"weiter mit bel.Taste..\"", "\"Geometrie-Erg. 1 v. 4:\"",
                          "\"Festigk.-Erg. 6 v. 6:\"", "\"Aufteilung von x1+x2:\"",
                          "\"DIN3990=0  Decker=1: \"", "\"Zaehnez.Rad    z2= \"",
                          "\"     x1= \"", "\"Ver-Qual.[5~12]= \"",
                          "\"   t Vorgehen n. Decker\"",
                          "printf 'g\\n\\n\\n\\n\\n\\n\\n\\n\\n\\nq' | torvik",
                          "torvik --report",
                          "torvik --sweep b=20:40:2 --columns SF1,SF2,SH1,SH2"})
        EXPECT_NE(page.find(s), std::string::npos) << s;
}

// Every menu line, dialogue text and page heading that the program prints
// is in the page, so the page cannot drift away from the program.
TEST(ManPage, QuotesWhatTheProgramPrints)
{
    if (!haveCommand("man"))
        GTEST_SKIP() << "man is not installed";
    const std::string page = renderedPage();
    ASSERT_NE(page, "");

    struct Run {
        const char* input;  // piped; the end of input ends each dialogue
        bool wholeLines;    // every line, else page headings only
    };
    const Run runs[] = {
        {"t", true},  {"t1\n", true}, {"a", true}, {"b0", true}, {"b1", true},
        {"c", true},  {"d", true},    {"e", true},
        {"w   ", false},                  // the four display pages
        {"b0\n217.28\ng\n0.6\n\n\n\n\n\n\n\n\n\n", false},  // split dialogue
        {"g\n\n\n\n\n\n\n\n\n\n", false},
    };
    const std::string menuTop = "Stirnradberechnung,i Info";
    std::set<std::string> pageHeadings;
    for (const Run& run : runs) {
        RunResult r = runProgram(run.input);
        ASSERT_EQ(r.exitStatus, 0) << run.input;
        std::vector<std::string> out = lines(r.out);
        size_t i = 0;
        while (i < out.size() && out[i] != menuTop)
            ++i;  // the banner is not documented word for word
        while (i < out.size()) {
            const std::string& l = out[i];
            if (l == menuTop) {
                for (size_t k = i; k < i + 10 && k < out.size(); ++k)
                    EXPECT_TRUE(documented(page, out[k])) << "menu line \"" << out[k] << "\"";
                i += 10;
                continue;
            }
            bool heading = l.find("-Erg. ") != std::string::npos ||
                           l.rfind("Aufteilung", 0) == 0 || l.rfind("momentan def. Werte", 0) == 0;
            if (heading)
                pageHeadings.insert(l);
            if (!l.empty() && run.wholeLines) {
                for (const std::string& part : splitAfterPrompts(l))
                    EXPECT_TRUE(documented(page, part)) << "after \"" << run.input << "\": \"" << part << "\"";
            } else if (heading) {
                EXPECT_TRUE(documented(page, l)) << "heading \"" << l << "\"";
            }
            ++i;
        }
    }
    // 4 geometry, 6 strength, the split dialogue and 4 display pages
    EXPECT_EQ(pageHeadings.size(), 15u);
}

// The program needs the C library and its mathematics only: no symbol of
// the C++ runtime, and none of the compiler's helpers (a 128-bit division
// would want __divti3). Every symbol it takes from a shared library is one
// of the C library's, versioned GLIBC; weak ones are optional.
TEST(Install, ProgramNeedsOnlyTheCLibraries)
{
    if (!haveCommand("nm"))
        GTEST_SKIP() << "nm is not installed";
    // This test is built with the program's flags: a sanitizer build links
    // the sanitizers' runtimes, which need the C++ runtime themselves.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer build takes its runtime";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
    GTEST_SKIP() << "a sanitizer build takes its runtime";
#endif
#endif
    Shell r = shell("nm -D --undefined-only " + shellQuoted(TORVIK_BIN) + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    if (r.out.find("__asan") != std::string::npos || r.out.find("__ubsan") != std::string::npos)
        GTEST_SKIP() << "a sanitizer build takes its runtime";
    int symbols = 0;
    for (const std::string& line : lines(r.out)) {
        if (line.find(" U ") == std::string::npos)
            continue;
        ++symbols;
        EXPECT_NE(line.find("@GLIBC_"), std::string::npos) << line;
    }
    EXPECT_GT(symbols, 10) << "printf and its kin at least";
}

TEST(Install, PutsProgramAndPageInPlace)
{
    char dir[] = "/tmp/torvik-install-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string prefix = dir;
    Shell r = shell(shellQuoted(TORVIK_CMAKE) + " --install " + shellQuoted(TORVIK_BUILD_DIR) +
                    " --prefix " + shellQuoted(prefix) + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;

    const std::string bin = prefix + "/bin/torvik";
    const std::string man = prefix + "/share/man/man1/torvik.1";
    struct stat st {};
    ASSERT_EQ(stat(bin.c_str(), &st), 0) << bin;
    EXPECT_TRUE(st.st_mode & S_IXUSR) << bin;
    ASSERT_EQ(stat(man.c_str(), &st), 0) << man;
    EXPECT_EQ(readFile(man), readFile(PAGE));

    // The installed program is the whole program.
    RunResult run = runProgram("q", {}, 10.0, bin);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("F8 q Exit\n"), std::string::npos);

    std::filesystem::remove_all(prefix);
}

}  // namespace
