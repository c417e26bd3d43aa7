// No failure reported as success: output that cannot be written ends the
// program with a message and status 4, whatever the mode; a reader that goes
// away stops the work at once.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run_program.hpp"

namespace {

struct Ended {
    int status = -1;  // exit status, or -1
    int signal = 0;
    std::string err;
    bool timedOut = false;
};

// Waits for the child within `seconds`, collecting its standard error.
Ended waitFor(pid_t pid, int errFd, double seconds)
{
    Ended e;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    char buf[4096];
    for (bool open = true; open;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            e.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{errFd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        ssize_t n = read(errFd, buf, sizeof buf);
        if (n <= 0)
            open = false;
        else
            e.err.append(buf, static_cast<size_t>(n));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(errFd);
    if (WIFEXITED(status))
        e.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        e.signal = WTERMSIG(status);
    return e;
}

// Starts the program with standard output on `outFd` (-1: closed) and
// standard input on `inFd` (-1: /dev/null); the broken-pipe signal ignored
// when asked.
pid_t start(const std::vector<std::string>& args, int outFd, int inFd, bool ignorePipe, int& errFd,
            const char* cwd = nullptr)
{
    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        if (cwd && chdir(cwd) != 0)
            _exit(126);
        int in = inFd >= 0 ? inFd : open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(err[1], 2);
        if (outFd >= 0)
            dup2(outFd, 1);
        else
            close(1);
        signal(SIGPIPE, ignorePipe ? SIG_IGN : SIG_DFL);
        std::vector<char*> argv{const_cast<char*>(TORVIK_BIN)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(TORVIK_BIN, argv.data());
        _exit(127);
    }
    close(err[1]);
    errFd = err[0];
    return pid;
}

TEST(WriteError, FullDeviceIsReportedInEveryMode)
{
    struct Case {
        std::vector<std::string> args;
        const char* input;  // piped to a dialogue
    };
    // A file written after the output does not hide the reason.
    ScratchFolder dir;
    const Case cases[] = {
        {{"--report"}, ""},
        {{"--report", "--html", dir / "r.html"}, ""},
        {{"--check", "--draw", dir / "c.svg"}, ""},
        {{"--sweep", "b=1:2000:1"}, ""},
        {{"--sweep", "b=1:2000:1", "--plot", dir / "s.svg"}, ""},
        {{"--help"}, ""},
        {{"--version"}, ""},
        {{}, "g\n\n\n\n\n\n\n\n\n\nq"},
    };
    for (const Case& c : cases) {
        int full = open("/dev/full", O_WRONLY);
        ASSERT_GE(full, 0) << "no /dev/full";
        int in[2];
        ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
        int errFd = -1;
        pid_t pid = start(c.args, full, in[0], false, errFd);
        close(full);
        close(in[0]);
        ssize_t sent = write(in[1], c.input, std::char_traits<char>::length(c.input));
        (void)sent;
        close(in[1]);
        Ended e = waitFor(pid, errFd, 10);
        const std::string what = c.args.empty() ? "dialogue" : c.args[0] + " " + c.args.back();
        EXPECT_EQ(e.status, 4) << what;
        EXPECT_EQ(e.err, "torvik: write error: No space left on device\n") << what;
    }
}

// A closed standard output is found before anything is opened, so no file
// can take its number and receive the output.
TEST(WriteError, ClosedStandardOutput)
{
    char name[] = "/tmp/torvik-closed-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--report", "--save", "design.toml"}, std::vector<std::string>{"--sweep", "b=1:9:1"},
          std::vector<std::string>{"--save", "design.toml"}}) {
        int errFd = -1;
        pid_t pid = start(args, -1, -1, false, errFd, name);
        Ended e = waitFor(pid, errFd, 10);
        EXPECT_EQ(e.status, 4) << args[0];
        EXPECT_EQ(e.err, "torvik: write error: Bad file descriptor\n") << args[0];
        EXPECT_TRUE(std::filesystem::is_empty(name)) << args[0];
    }
    std::filesystem::remove_all(name);
}

// With the broken-pipe signal ignored, a write to a reader that has gone
// fails with EPIPE: the program stops at once instead of computing rows or
// reading input for nobody. The bound is generous; a program that goes on
// would need minutes for the sweep and never end on the endless input.
TEST(WriteError, ReaderGoneStopsTheWork)
{
    struct Case {
        std::vector<std::string> args;
        bool endlessInput;
    };
    const Case cases[] = {
        {{"--sweep", "b=0:9999999:1"}, false},
        {{}, true},  // yes | torvik | head -1
    };
    for (const Case& c : cases) {
        int out[2], in[2];
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
        pid_t feeder = -1;
        if (c.endlessInput) {
            feeder = fork();
            if (feeder == 0) {
                close(in[0]);
                close(out[0]);
                close(out[1]);
                signal(SIGPIPE, SIG_DFL);
                for (;;)
                    if (write(in[1], "y\n", 2) < 0)
                        _exit(0);
            }
        }
        int errFd = -1;
        pid_t pid = start(c.args, out[1], c.endlessInput ? in[0] : -1, true, errFd);
        close(out[1]);
        close(in[0]);
        close(in[1]);
        char first[64];
        ASSERT_GT(read(out[0], first, sizeof first), 0);
        close(out[0]);  // head -1 has its line and goes
        Ended e = waitFor(pid, errFd, 20);
        if (feeder > 0) {
            kill(feeder, SIGKILL);
            waitpid(feeder, nullptr, 0);
        }
        const std::string what = c.endlessInput ? "endless input" : "sweep";
        EXPECT_FALSE(e.timedOut) << what;
        EXPECT_EQ(e.status, 4) << what;
        EXPECT_EQ(e.err, "torvik: write error: Broken pipe\n") << what;
    }
}

// With the signal at its default, a broken pipe ends the program as usual.
TEST(WriteError, BrokenPipeSignalAtItsDefaultKills)
{
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    int errFd = -1;
    pid_t pid = start({"--sweep", "b=0:9999999:1"}, out[1], -1, false, errFd);
    close(out[1]);
    char first[64];
    ASSERT_GT(read(out[0], first, sizeof first), 0);
    close(out[0]);
    Ended e = waitFor(pid, errFd, 20);
    EXPECT_EQ(e.signal, SIGPIPE);
    EXPECT_EQ(e.err, "");
}

// A signed number longer than the scanner keeps, piped into the dialogue:
// read whole, as the build with _FORTIFY_SOURCE=3 in CI checks too.
TEST(Numbers, SignedOverlongAnswerInTheDialogue)
{
    const std::string input = "a-" + std::string(1100, '9') + "\n81 4 30 20\nw\n\n\n\nq";
    RunResult r = runProgram(input);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("\nz1  = -inf\n"), std::string::npos) << r.out;
}

// Command-line numbers as design files read them.
TEST(Numbers, AnyLengthAndTheRangeOfADouble)
{
    const std::string longNumber = "30." + std::string(300, '0') + "1";
    RunResult r = runProgram("", {"--set", "b=" + longNumber, "--report"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, runProgram("", {"--report"}).out);
    r = runProgram("", {"--set", "z1=1e400", "--report"});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.err, "torvik: --set 'z1=1e400': the value is out of range\n");
    r = runProgram("", {"--set", "b=1e-400", "--sweep", "z1=17:17:1", "--columns", "b", "--csv"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "z1,b\n17,0\n") << "below the range: the nearest double";
    r = runProgram("", {"--set", "x1=-inf", "--set", "b=nan", "--sweep", "z1=17:17:1", "--columns", "x1,b", "--csv"});
    EXPECT_EQ(r.out, "z1,x1,b\n17,-inf,nan\n");
}

}  // namespace
