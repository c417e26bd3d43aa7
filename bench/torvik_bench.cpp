// Timing of the Compute chain inside the process and of a whole piped
// session as its own process.
//
//   build/bench/torvik_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dialogue/gear_set.hpp"
#include "dialogue/menu.hpp"
#include "quiet_stdout.hpp"

namespace {

// The report of Google Benchmark goes through std::cout on the same fd 1, but
// the framework prints a benchmark's line only after the benchmark function
// has returned; silencing stdout inside the function, around the timed loop,
// keeps the pages out and the report in.

// All ten result pages of the default data set; the argument is the
// procedure (0 DIN 3990, 1 Decker). Compute overwrites aw and the results,
// so every run starts from a fresh default record.
void BM_ComputeChain(benchmark::State& state)
{
    const int method = static_cast<int>(state.range(0));
    QuietStdout quiet;
    for (auto _ : state) {
        GearSet g;
        g.method = method;
        computeAllPages(g);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_ComputeChain)->ArgName("method")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double childCpuSeconds()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

// One whole session of the real program: start, menu, Compute with Enter at
// every page end, q. Wall-clock time, since the work happens in the child;
// child_cpu_us is the CPU time the child itself used per session (start-up
// and loading included), which waiting for a busy CPU does not inflate.
void BM_PipedSession(benchmark::State& state)
{
    static const char keys[] = "g\n\n\n\n\n\n\n\n\n\nq";
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    const double cpuBefore = childCpuSeconds();
    for (auto _ : state) {
        int in[2];
        if (pipe(in) != 0) {
            state.SkipWithError("pipe failed");
            break;
        }
        // A dozen bytes fit into any pipe buffer: write them all and close,
        // so the program sees the end of input after q.
        bool sent = write(in[1], keys, sizeof keys - 1) == static_cast<ssize_t>(sizeof keys - 1);
        close(in[1]);
        pid_t pid = sent ? fork() : -1;
        if (pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            close(in[0]);
            execl(TORVIK_BIN, TORVIK_BIN, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        int status = -1;
        if (pid > 0) {
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the session did not end with exit status 0");
            break;
        }
    }
    close(null);
    state.counters["child_cpu_us"] = benchmark::Counter(
        (childCpuSeconds() - cpuBefore) * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PipedSession)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
