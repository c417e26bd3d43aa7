#include "dialogs.hpp"

#include <cstdio>

#include "console.hpp"
#include "pages/pages.hpp"

namespace {

void print(const char* text)
{
    std::printf("%s", text);
}

}  // namespace

void geometryDialog(GearSet& g)
{
    print("Geometriewerte:");
    askDouble("\nZaehnez.Ritzel z1= ", g.z1);
    askDouble("\nZaehnez.Rad    z2= ", g.z2);
    askDouble("\nNormalmodul mn   = ", g.mn);
    askDouble("\nZahnbreite b     = ", g.b);
    askDouble("\nSchraegungswinkel= ", g.beta);
}

void centreDistanceDialog(GearSet& g)
{
    print("Achsabstand/Profilvers.:");
    askCode("\ngeg. a oder x? a=0 x=1: ", g.xGiven, 0, 1);
    if (g.xGiven == 0) {
        askDouble("\nAchsabstand aw= ", g.aw);
    } else {
        askDouble("\nProfilv.Ritzel x1= ", g.x1);
        askDouble("\nProfilv.Rad    x2= ", g.x2);
    }
}

void powerDialog(GearSet& g)
{
    print("Leistungswerte:");
    askDouble("\nLeistung [kW]  = ", g.P);
    askDouble("\nDrehz.n1[1/min]= ", g.n1);
    askDouble("\nAnwendungsf. KA= ", g.KA);
    askCode("\nVer-Qual.[5~12]= ", g.Q, 5, 12);
}

void materialDialog(GearSet& g)
{
    print("Werkstoffpaarung:"
          "\nSt/St  =1"
          "\nGGG/GGG=2"
          "\nGG/GG  =3"
          "\nSt/GG  =4"
          "\nSt/GGG =5");
    askCode("\nKennziffer: ", g.pairCode, 1, 5);
    print("Werkstoffk.f. YX u.ybeta:"
          "\nSt,V,GGG(perl.),GTS=1"
          "\nEh,IF,NTV          =2"
          "\nGG,GGG(ferr.)      =3");
    askCode("\nKennziffer Ritzel: ", g.yxCode1, 1, 3);
    askCode("\nKennziffer Rad   : ", g.yxCode2, 1, 3);
    askDouble("\nE-Modul Ritzel= ", g.E1);
    askDouble("\nE-Modul Rad   = ", g.E2);
    print("Werkstoffkennung f. YR:"
          "\nStahl             =1"
          "\nV,GGG(perl.)Eh,IF =2"
          "\nGG,GGG(ferr.),NTV =3");
    askCode("\nKennziffer Ritzel: ", g.yrCode1, 1, 3);
    askCode("\nKennziffer Rad   : ", g.yrCode2, 1, 3);
    askDouble("\nSigFlim1[N/mm2]= ", g.sigFlim1);
    askDouble("\nSigHlim1[N/mm2]= ", g.sigHlim1);
    askDouble("\nSigFlim2[N/mm2]= ", g.sigFlim2);
    askDouble("\nSigHlim2[N/mm2]= ", g.sigHlim2);
    print("Werkstoffkennung f. ZX:"
          "\nSt,V,GG,GGG,GTS=1"
          "\nEh,IF          =2"
          "\nNTV            =3");
    askCode("\nKennziffer Ritzel: ", g.zxCode1, 1, 3);
    askCode("\nKennziffer Rad   : ", g.zxCode2, 1, 3);
    askDouble("\nOel v40[mm2/s]= ", g.v40);
}

void auxiliaryDialog(GearSet& g)
{
    print("Hilfswerte:");
    askDouble("\nhfP1/mn     = ", g.hfP1_mn);
    askDouble("\nrhofP1/mn   = ", g.rhofP1_mn);
    askDouble("\nRz1 Fuss[ym]= ", g.Rz1Fuss);
    askDouble("\nRz1 Flan[ym]= ", g.Rz1Flan);
    askDouble("\nhfP2/mn     = ", g.hfP2_mn);
    askDouble("\nrhofP2/mn   = ", g.rhofP2_mn);
    askDouble("\nRz2 Fuss[ym]= ", g.Rz2Fuss);
    askDouble("\nRz2 Flan[ym]= ", g.Rz2Flan);
    if (g.method == 0) {
        askDouble("\nfsh= ", g.fsh);
        askCode("\nAnpassung ja=1 nein=0\noptimales Tragbild=2 : ", g.adaptation, 0, 2);
    }
}

void showCurrentValues(GearSet& g)
{
    // The display's prompts start on a line of their own.
    const char* prompt = "\nweiter mit bel.Taste..";
    for (int page = 1; page < CURRENT_VALUES_PAGES; ++page) {
        printCurrentValuesPage(g, page);
        if (!pageEnd(prompt))
            return;
    }
    printCurrentValuesPage(g, CURRENT_VALUES_PAGES);
    lastPageEnd(prompt);
    std::printf("\n");
}
