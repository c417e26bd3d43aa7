// The four geometry pages and the lines of the split of the profile shift
// sum. Printers only: they write what the geometry steps left in the record.
#include "pages.hpp"

#include <cstdio>

void printCentreDistancePage(const GearSet& g)
{
    std::printf("Geometrie-Erg. 1 v. 4:\n");
    std::printf("mt   = %g[mm]\n", g.mt);
    std::printf("al.t = %g[Grad]\n", g.alT);
    std::printf("d1   = %g[mm]\n", g.d1);
    std::printf("d2   = %g[mm]\n", g.d2);
    std::printf("db1  = %g[mm]\n", g.db1);
    std::printf("db2  = %g[mm]\n", g.db2);
    if (g.xGiven == 0) {
        std::printf("aw=%g vorgeg:\n", g.aw);
        std::printf("al.wt= %g[Grad]\n", g.alWt);
        std::printf("x1+x2= %g\n", g.sumX);
        return;
    }
    std::printf("x1+x2= %g vorg.(%d)\n", g.sumX, g.iterAlWt);
    std::printf("al.wt= %g[Grad]\n", g.alWt);
    std::printf("aw   = %g\n", g.aw);
}

void printSplitHead(const GearSet& g)
{
    std::printf("Aufteilung von x1+x2:\n");
    std::printf("x1+x2  = %g\n", g.sumX);
}

void printSplitAnswer(const GearSet& g)
{
    std::printf("%s%g\n", SPLIT_PROMPT, g.x1);
}

void printSplitResult(const GearSet& g)
{
    std::printf("\nalso x2= %g\n", g.x2);
}

void printDiametersPage(const GearSet& g)
{
    std::printf("Geometrie-Erg. 2 v. 4:\n");
    std::printf("u  = %g[mm]\n", g.u);
    std::printf("dv1= %g[mm]\n", g.dv1);
    std::printf("dv2= %g[mm]\n", g.dv2);
    std::printf("da1= %g[mm]\n", g.da1);
    std::printf("da2= %g[mm]\n", g.da2);
    std::printf("df1= %g[mm]\n", g.df1);
    std::printf("df2= %g[mm]\n", g.df2);
    std::printf("dw1= %g[mm]\n", g.dw1);
    std::printf("dw2= %g[mm]\n", g.dw2);
}

void printTipShorteningPage(const GearSet& g)
{
    std::printf("Geometrie-Erg. 3 v. 4:\n");
    std::printf("zn1  = %g\n", g.zn1);
    std::printf("zn2  = %g\n", g.zn2);
    std::printf("betab= %g\n", g.betab);
    std::printf("pet  = %g[mm]\n", g.pet);
    std::printf("ad   = %g[mm]\n", g.ad);
    std::printf("av   = %g[mm]\n", g.av);
    if (g.tipShortening == 1) {
        std::printf("k    = %g\n", g.k);
        // Only the internal wheel's tip is shortened; the pinion value stays unshown.
        if (g.internalGear == 0)
            std::printf("dk1  = %g[mm]\n", g.dk1);
        std::printf("dk2  = %g[mm]\n", g.dk2);
    } else {
        std::printf("keine Kopfk. noetig!\n");
    }
}

void printContactRatiosPage(const GearSet& g)
{
    std::printf("Geometrie-Erg. 4 v. 4:\n");
    std::printf("epsa= %g\n", g.epsa);
    std::printf("epsb= %g\n", g.epsb);
    std::printf("epsg= %g\n", g.epsg);
}
