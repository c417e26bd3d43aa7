#include "profile_csv.hpp"

#include <cstdio>

#include "record/number_text.hpp"
#include "geometry/tooth_profile.hpp"

bool printProfileCsv(const GearSet& g)
{
    // 128 KiB of points each: kept off the stack.
    static ToothOutline outlines[2];
    // Both teeth first, so that a design that makes none prints nothing.
    for (int gear = 1; gear <= 2; ++gear)
        if (!toothOutline(g, gear, outlines[gear - 1]))
            return false;
    std::printf("gear,x,y\n");
    for (int gear = 1; gear <= 2; ++gear) {
        const ToothOutline& outline = outlines[gear - 1];
        for (int i = 0; i < outline.count; ++i) {
            char x[32], y[32];
            formatShortest(outline.points[i].x, x, sizeof x);
            formatShortest(outline.points[i].y, y, sizeof y);
            std::printf("%d,%s,%s\n", gear, x, y);
        }
    }
    return true;
}
