// Saving as a careful editor saves: what the user could not write in place
// is refused, owner and group stay, hard links are not broken, and no
// temporary file outlives an ending signal. CI runs as root, so the cases
// of an ordinary user drop to the user nobody with setpriv.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run_program.hpp"

namespace fs = std::filesystem;

namespace {

constexpr uid_t NOBODY = 65534;
constexpr gid_t NOGROUP = 65534;
const char* const SETPRIV = "/usr/bin/setpriv";

const std::string OLD_DESIGN = "z1 = 23 # the old design\n";

// The program as the user nobody, or an empty reason why it cannot run so.
std::string whyNotAsNobody()
{
    if (geteuid() != 0)
        return "not root: cannot drop to the user nobody";
    if (access(SETPRIV, X_OK) != 0)
        return "setpriv is missing";
    return "";
}

RunResult runAsNobody(const std::string& input, const std::vector<std::string>& args)
{
    std::vector<std::string> all = {"--reuid=" + std::to_string(NOBODY), "--regid=" + std::to_string(NOGROUP),
                                    "--clear-groups", TORVIK_BIN};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(input, all, 10.0, SETPRIV);
}

// A folder the user nobody may write in.
void openToEveryone(const ScratchFolder& dir)
{
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
}

struct stat statOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
}

// ---- what is refused, and what is kept ----

struct RefusedCase {
    const char* name;
    uid_t owner;        // of the target
    gid_t group;
    mode_t mode;
    const char* input;  // nullptr: --report, else the dialogue with this input
    const char* message;  // after "torvik: cannot write FILE: "
};

class RefusedAsNobody : public testing::TestWithParam<RefusedCase> {};

// Refused with status 4 before anything is computed or the dialogue shows
// anything; the target keeps content, owner and mode.
TEST_P(RefusedAsNobody, TargetStaysAsItWas)
{
    const RefusedCase& c = GetParam();
    const std::string why = whyNotAsNobody();
    if (!why.empty())
        GTEST_SKIP() << why;
    ScratchFolder dir;
    openToEveryone(dir);
    const std::string file = dir / "pair.toml";
    writeText(file, OLD_DESIGN);
    ASSERT_EQ(chown(file.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    std::vector<std::string> args = {"--set", "b=40", "--save", file};
    if (!c.input)
        args.push_back("--report");
    RunResult r = runAsNobody(c.input ? c.input : "", args);
    EXPECT_EQ(r.exitStatus, 4);
    EXPECT_EQ(r.out, "") << "nothing computed, no dialogue started";
    EXPECT_EQ(r.err, "torvik: cannot write " + file + ": " + c.message + "\n");
    EXPECT_EQ(readFile(file), OLD_DESIGN);
    const struct stat st = statOf(file);
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pair.toml"});
}

INSTANTIATE_TEST_SUITE_P(
    Save, RefusedAsNobody,
    testing::Values(
        RefusedCase{"WriteProtected", NOBODY, NOGROUP, 0444, nullptr, "Permission denied"},
        RefusedCase{"WriteProtectedInTheDialogue", NOBODY, NOGROUP, 0444, "g\n\n\n\n\n\n\n\n\n\nq",
                    "Permission denied"},
        RefusedCase{"SomeoneElsesWritableFile", 0, 0, 0666, nullptr,
                    "replacing it would change its owner or group (0:0)"},
        RefusedCase{"SomeoneElsesInTheDialogue", 0, 0, 0666, "q", "replacing it would change its owner or group (0:0)"},
        RefusedCase{"OwnFileOfAGroupNotTheirs", NOBODY, 0, 0666, nullptr,
                    "replacing it would change its owner or group (65534:0)"}),
    [](const testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.name); });

// Root saving a user's file leaves it the user's, with its mode.
TEST(Save, KeepsOwnerGroupAndMode)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "not root: cannot save a file of another user";
    ScratchFolder dir;
    const std::string file = dir / "theirs.toml";
    writeText(file, OLD_DESIGN);
    ASSERT_EQ(chown(file.c_str(), NOBODY, NOGROUP), 0);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    RunResult r = runProgram("", {"--set", "b=40", "--save", file, "--report"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_NE(readFile(file).find("\nb = 40\n"), std::string::npos);
    const struct stat st = statOf(file);
    EXPECT_EQ(st.st_uid, NOBODY);
    EXPECT_EQ(st.st_gid, NOGROUP);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A rename would leave the other name with the old design: refused, both
// names keep the one file.
TEST(Save, TargetWithHardLinksIsRefused)
{
    ScratchFolder dir;
    const std::string file = dir / "pair.toml";
    const std::string other = dir / "other-name.toml";
    writeText(file, OLD_DESIGN);
    ASSERT_EQ(link(file.c_str(), other.c_str()), 0);
    RunResult r = runProgram("", {"--save", file, "--check"});
    EXPECT_EQ(r.exitStatus, 4);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "torvik: cannot write " + file + ": it has 2 hard links, and replacing it would break them\n");
    EXPECT_EQ(readFile(file), OLD_DESIGN);
    EXPECT_EQ(statOf(file).st_ino, statOf(other).st_ino);
    EXPECT_EQ(statOf(file).st_nlink, 2u);
}

// ---- ending signals during a save ----

// The program started with its standard input from a pipe (kept open, so a
// dialogue waits) and the pause before the rename; killed once its
// temporary file is there.
struct Killed {
    int signal = 0;
    std::vector<std::string> namesWhilePaused;
};

Killed killDuringSave(const ScratchFolder& dir, const std::vector<std::string>& args, const std::string& input,
                      int sig)
{
    Killed k;
    int in[2];
    if (pipe(in) != 0) {
        ADD_FAILURE() << "pipe failed";
        return k;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        close(in[0]);
        close(in[1]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        setenv("TORVIK_TEST_PAUSE_BEFORE_RENAME", "30", 1);
        std::vector<char*> argv{const_cast<char*>(TORVIK_BIN)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(TORVIK_BIN, argv.data());
        _exit(127);
    }
    close(in[0]);
    if (!input.empty() && write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        ADD_FAILURE() << "input not written";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        k.namesWhilePaused = dir.names();
        bool temporary = false;
        for (const std::string& n : k.namesWhilePaused)
            temporary = temporary || n.find(".torvik-tmp-") != std::string::npos;
        if (temporary)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, sig);
    int status = 0;
    waitpid(pid, &status, 0);
    close(in[1]);
    k.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return k;
}

struct SignalCase {
    int sig;
    bool dialogue;
};

class SignalDuringSave : public testing::TestWithParam<SignalCase> {};

// Every time in the window between the flushed temporary file and the
// rename: the program dies of the signal, its temporary file (named as
// ours) goes, the target keeps the old design whole.
TEST_P(SignalDuringSave, LeavesNoTemporaryFile)
{
    const SignalCase& c = GetParam();
    ScratchFolder dir;
    const std::string file = dir / "k.toml";
    writeText(file, OLD_DESIGN);
    const std::vector<std::string> args =
        c.dialogue ? std::vector<std::string>{"--save", file} : std::vector<std::string>{"--save", file, "--report"};
    // in the dialogue: the save at the return to the menu after dialogue a
    Killed k = killDuringSave(dir, args, c.dialogue ? "a19 81 4 30 20\n" : "", c.sig);
    ASSERT_EQ(k.namesWhilePaused.size(), 2u) << "no temporary file appeared";
    EXPECT_EQ(k.namesWhilePaused[0], "k.toml");
    EXPECT_EQ(k.namesWhilePaused[1].rfind("k.toml.torvik-tmp-", 0), 0u) << k.namesWhilePaused[1];
    EXPECT_EQ(k.signal, c.sig) << strsignal(c.sig);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"k.toml"});
    EXPECT_EQ(readFile(file), OLD_DESIGN);
}

INSTANTIATE_TEST_SUITE_P(
    Save, SignalDuringSave,
    testing::Values(SignalCase{SIGTERM, false}, SignalCase{SIGINT, false}, SignalCase{SIGHUP, false},
                    SignalCase{SIGTERM, true}, SignalCase{SIGINT, true}, SignalCase{SIGHUP, true}),
    [](const testing::TestParamInfo<SignalCase>& i) {
        return std::string(i.param.dialogue ? "Dialogue" : "Report") + sigabbrev_np(i.param.sig);
    });

// A file size limit with SIGXFSZ at its default: the write beyond it ends
// the program by that signal, the temporary file goes as well.
TEST(Save, FileSizeLimitSignalLeavesNoTemporaryFile)
{
    ScratchFolder dir;
    const std::string file = dir / "k.toml";
    writeText(file, OLD_DESIGN);
    RunResult r = runProgram("", {"-c", "ulimit -f 0; trap - XFSZ; exec " TORVIK_BIN " --save '" + file + "' --report"},
                             10.0, "/bin/sh");
    EXPECT_EQ(r.signal, SIGXFSZ);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"k.toml"});
    EXPECT_EQ(readFile(file), OLD_DESIGN);
}

}  // namespace
