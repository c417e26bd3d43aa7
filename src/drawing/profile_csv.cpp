#include "profile_csv.hpp"

#include <cstdio>

#include "record/number_text.hpp"
#include "tooth_profile.hpp"

bool printProfileCsv(const GearSet& g)
{
    // 128 KiB of points: kept off the stack.
    static ToothOutline outline;
    std::printf("gear,x,y\n");
    bool all = true;
    for (int gear = 1; gear <= 2; ++gear) {
        if (!toothOutline(g, gear, outline)) {
            all = false;
            continue;
        }
        for (int i = 0; i < outline.count; ++i) {
            char x[32], y[32];
            formatShortest(outline.points[i].x, x, sizeof x);
            formatShortest(outline.points[i].y, y, sizeof y);
            std::printf("%d,%s,%s\n", gear, x, y);
        }
    }
    return all;
}
