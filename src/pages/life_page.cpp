// The page "Lebensdauer:" of a report with a required life: the load
// cycles, the life factors and the safeties for the required life. Only
// the command line prints it, so a NaN is "nan" (unsignedNan).
#include "pages.hpp"

#include <cstdio>

#include "record/number_text.hpp"

void printRequiredLifePage(const GearSet& g)
{
    std::printf("Lebensdauer:\n");
    std::printf("Lh   = %g[h]\n", unsignedNan(g.Lh));
    std::printf("NL1  = %g\n", unsignedNan(g.NL1));
    std::printf("NL2  = %g\n", unsignedNan(g.NL2));
    std::printf("ZNT1 = %g\n", unsignedNan(g.ZNT1));
    std::printf("ZNT2 = %g\n", unsignedNan(g.ZNT2));
    std::printf("YNT1 = %g\n", unsignedNan(g.YNT1));
    std::printf("YNT2 = %g\n", unsignedNan(g.YNT2));
    std::printf("SFN1 = %g\n", unsignedNan(g.SFN1));
    std::printf("SFN2 = %g\n", unsignedNan(g.SFN2));
    std::printf("SHN1 = %g\n", unsignedNan(g.SHN1));
    std::printf("SHN2 = %g\n", unsignedNan(g.SHN2));
}
