#include "progress.hpp"

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The line appears after this much work; the test of the line sets it to 0
// with TORVIK_PROGRESS_DELAY_MS.
constexpr long DEFAULT_DELAY_MS = 1000;
constexpr long UPDATE_EVERY_MS = 250;
// The clock is read once in this many rows.
constexpr long ROWS_PER_LOOK = 16;

long delayMs()
{
    const char* text = std::getenv("TORVIK_PROGRESS_DELAY_MS");
    if (!text || !*text)
        return DEFAULT_DELAY_MS;
    char* end = nullptr;
    long ms = std::strtol(text, &end, 10);
    return *end == '\0' && ms >= 0 ? ms : DEFAULT_DELAY_MS;
}

long msBetween(const timespec& a, const timespec& b)
{
    return (b.tv_sec - a.tv_sec) * 1000 + (b.tv_nsec - a.tv_nsec) / 1000000;
}

// Standard output on the same terminal as standard error.
bool sameTerminal()
{
    struct stat out {}, err {};
    if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0)
        return false;
    return S_ISCHR(out.st_mode) && S_ISCHR(err.st_mode) && out.st_rdev == err.st_rdev;
}

long delay = DEFAULT_DELAY_MS;

}  // namespace

void progressStart(Progress& p, long total)
{
    p = Progress{};
    p.total = total;
    p.possible = isatty(STDERR_FILENO) && !sameTerminal();
    delay = delayMs();
    if (p.possible)
        clock_gettime(CLOCK_MONOTONIC, &p.start);
}

void progressUpdate(Progress& p, long done)
{
    if (!p.possible || done % ROWS_PER_LOOK != 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (msBetween(p.start, now) < delay)
        return;
    if (p.shown && msBetween(p.lastShown, now) < UPDATE_EVERY_MS)
        return;
    p.lastShown = now;
    p.shown = true;
    const int percent = static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(p.total));
    std::fprintf(stderr, "\rtorvik: row %ld of %ld (%d%%)", done, p.total, percent);
}

void progressEnd(Progress& p)
{
    if (p.shown)
        std::fputs("\r\033[K", stderr);
    p.shown = false;
}
