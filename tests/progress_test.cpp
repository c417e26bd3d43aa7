// The progress line of a long sweep: on standard error when that is a
// terminal and standard output is not the same terminal, erased at the end;
// never anywhere else.
#include <gtest/gtest.h>

#include <pty.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "run_program.hpp"

namespace {

const char* const SWEEP = "b=10:60:0.005";  // 10001 rows

struct PtyRun {
    std::string terminal;  // what the pty showed
    int status = -1;
};

// The sweep with standard error on a fresh pty and standard output either
// on /dev/null or on the same pty; the progress delay is 0.
PtyRun sweepOnPty(bool stdoutOnTerminal)
{
    PtyRun r;
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed";
        return r;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(master);
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(stdoutOnTerminal ? slave : null, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        setenv("TORVIK_PROGRESS_DELAY_MS", "0", 1);
        execl(TORVIK_BIN, TORVIK_BIN, "--sweep", SWEEP, "--columns", "SF1", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(slave);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char buf[4096];
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            ADD_FAILURE() << "the sweep did not end";
            break;
        }
        if (poll(&p, 1, 100) <= 0)
            continue;
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0)
            break;  // EIO once the program has closed the slave side
        r.terminal.append(buf, static_cast<size_t>(n));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    close(master);
    return r;
}

TEST(Progress, ShownOnATerminalAndErasedLast)
{
    PtyRun r = sweepOnPty(false);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.terminal.find("\rtorvik: row "), std::string::npos) << r.terminal;
    EXPECT_NE(r.terminal.find(" of 10001 ("), std::string::npos) << r.terminal;
    const std::string erase = "\r\033[K";
    ASSERT_GE(r.terminal.size(), erase.size());
    EXPECT_EQ(r.terminal.substr(r.terminal.size() - erase.size()), erase);
}

TEST(Progress, NotShownWhenTheTableIsOnTheSameTerminal)
{
    PtyRun r = sweepOnPty(true);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.terminal.find("torvik: row"), std::string::npos);
    EXPECT_NE(r.terminal.find("SF1"), std::string::npos) << "the table is there";
}

TEST(Progress, NothingOnStandardErrorWhenItIsAPipe)
{
    setenv("TORVIK_PROGRESS_DELAY_MS", "0", 1);
    RunResult r = runProgram("", {"--sweep", SWEEP, "--columns", "SF1", "--csv"}, 30);
    unsetenv("TORVIK_PROGRESS_DELAY_MS");
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 10002);
}

}  // namespace
