// A progress line on standard error for long work, shown only where a
// person watches it: standard error is a terminal and standard output is
// not that terminal, so the two never overwrite each other.
#pragma once

#include <ctime>

struct Progress {
    bool possible = false;  // the terminals allow it
    bool shown = false;     // something is on the line now
    long total = 0;
    timespec start{};
    timespec lastShown{};
};

void progressStart(Progress& p, long total);
// After each row; cheap. Shows the line once the work has run longer than
// the delay, and then at most a few times a second.
void progressUpdate(Progress& p, long done);
// Erases the line if it was shown.
void progressEnd(Progress& p);
