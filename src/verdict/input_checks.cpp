// The checks of the inputs, and of the results the pages print.
#include "input_checks.hpp"

#include <cmath>

#include "check_list.hpp"
#include "strength/strength.hpp"
#include "workshop_checks.hpp"

namespace {

bool wholeNumber(double z)
{
    return std::isfinite(z) && z == std::floor(z);
}

void checkTeeth(const GearSet& g, Verdict& v)
{
    if (!(wholeNumber(g.z1) && g.z1 >= 1))
        addCheck(v, "input", Severity::Error, 1, "z1", g.z1, 1,
                 "Eingabe ausserhalb des Bereichs: z1 = %g muss eine ganze Zahl >= 1 sein", g.z1);
    if (!wholeNumber(g.z2) || g.z2 == 0)
        addCheck(v, "input", Severity::Error, 2, "z2", g.z2, NAN,
                 "Eingabe ausserhalb des Bereichs: z2 = %g muss eine ganze Zahl ungleich 0 sein", g.z2);
    else if (g.z2 < 0 && !(-g.z2 > g.z1))
        addCheck(v, "input", Severity::Error, 2, "z2", g.z2, -g.z1,
                 "Eingabe ausserhalb des Bereichs: das Hohlrad braucht mehr Zaehne als das Ritzel, "
                 "z2 = %g muss unter -z1 = %g liegen",
                 g.z2, -g.z1);
}

struct PositiveInput {
    const char* name;
    double GearSet::*field;
    int gear;
};

#define POSITIVE(f, gear) PositiveInput{#f, &GearSet::f, gear}
// Inputs whose domain is the positive numbers.
const PositiveInput POSITIVE_INPUTS[] = {
    POSITIVE(mn, 0),        POSITIVE(b, 0),         POSITIVE(P, 0),         POSITIVE(n1, 0),
    POSITIVE(E1, 1),        POSITIVE(E2, 2),        POSITIVE(sigFlim1, 1),  POSITIVE(sigHlim1, 1),
    POSITIVE(sigFlim2, 2),  POSITIVE(sigHlim2, 2),  POSITIVE(v40, 0),       POSITIVE(hfP1_mn, 1),
    POSITIVE(rhofP1_mn, 1), POSITIVE(Rz1Fuss, 1),   POSITIVE(Rz1Flan, 1),   POSITIVE(hfP2_mn, 2),
    POSITIVE(rhofP2_mn, 2), POSITIVE(Rz2Fuss, 2),   POSITIVE(Rz2Flan, 2),   POSITIVE(SFmin, 0),
    POSITIVE(SHmin, 0),
};
#undef POSITIVE

void checkPositiveInputs(const GearSet& g, Verdict& v)
{
    // NaN and infinity are outside the domain too.
    for (const PositiveInput& in : POSITIVE_INPUTS) {
        const double value = g.*in.field;
        if (!(std::isfinite(value) && value > 0))
            addCheck(v, "input", Severity::Error, in.gear, in.name, value, 0,
                     "Eingabe ausserhalb des Bereichs: %s = %g muss eine endliche Zahl groesser als 0 sein",
                     in.name, value);
    }
}

void checkRequiredLife(const GearSet& g, Verdict& v)
{
    // inf means not given; every other value must be a positive number.
    if (!requiredLifeGiven(g) || g.Lh > 0)
        return;
    addCheck(v, "input", Severity::Error, 0, "Lh", g.Lh, 0,
             "Eingabe ausserhalb des Bereichs: Lh = %g h muss groesser als 0 sein (inf: nicht gegeben)", g.Lh);
}

void checkHelixAngle(const GearSet& g, Verdict& v)
{
    if (g.beta >= 0 && g.beta < 90)
        return;
    // The hand of the helix is not part of the calculation: only its size is entered.
    addCheck(v, "input", Severity::Error, 0, "beta", g.beta, g.beta < 0 ? 0.0 : 90.0,
             "Eingabe ausserhalb des Bereichs: beta = %g Grad muss mindestens 0 und unter 90 Grad "
             "liegen (ohne Vorzeichen fuer die Flankenrichtung)",
             g.beta);
}

void checkCentreDistance(const GearSet& g, Verdict& v)
{
    // An internal pair has a negative centre distance (DIN 3960 signs).
    if (g.xGiven != 0 || g.aw * (g.z1 + g.z2) > 0)
        return;
    addCheck(v, "input", Severity::Error, 0, "aw", g.aw, 0,
             "Eingabe ausserhalb des Bereichs: aw = %g mm muss ungleich 0 sein und das Vorzeichen "
             "von z1 + z2 = %g haben",
             g.aw, g.z1 + g.z2);
}

}  // namespace

void checkInputs(const GearSet& g, Verdict& v)
{
    checkTeeth(g, v);
    checkPositiveInputs(g, v);
    checkHelixAngle(g, v);
    checkCentreDistance(g, v);
    checkRequiredLife(g, v);
    checkAllowances(g, v);
    checkBallDiameters(g, v);
}

namespace {

// When a page prints a result. A field of the procedure not chosen may hold
// a stale value from an earlier run in the dialogue, so only these count.
enum class Shown { Always, CentreDistanceGiven, ShiftsGiven, Shortened, ShortenedExternal, Decker, Din };

bool shownThisRun(Shown when, const GearSet& g)
{
    switch (when) {
    case Shown::Always: return true;
    case Shown::CentreDistanceGiven: return g.xGiven == 0;
    case Shown::ShiftsGiven: return g.xGiven != 0;
    case Shown::Shortened: return g.tipShortening == 1;
    case Shown::ShortenedExternal: return g.tipShortening == 1 && g.internalGear == 0;
    case Shown::Decker: return g.method == 1;
    case Shown::Din: return g.method != 1;
    }
    return false;
}

struct PrintedResult {
    const char* name;
    double GearSet::*field;
    Shown when;
};

#define PRINTED(f, when) PrintedResult{#f, &GearSet::f, Shown::when}
// Every result of the pages, in the order they print them.
const PrintedResult PRINTED_RESULTS[] = {
    // geometry page 1; aw, alWt and sumX come in the order of the mode
    PRINTED(mt, Always), PRINTED(alT, Always), PRINTED(d1, Always), PRINTED(d2, Always),
    PRINTED(db1, Always), PRINTED(db2, Always),
    PRINTED(aw, CentreDistanceGiven), PRINTED(sumX, ShiftsGiven), PRINTED(alWt, Always),
    PRINTED(sumX, CentreDistanceGiven), PRINTED(aw, ShiftsGiven),
    // the split of the profile shift sum
    PRINTED(x2, CentreDistanceGiven),
    // geometry page 2
    PRINTED(u, Always), PRINTED(dv1, Always), PRINTED(dv2, Always), PRINTED(da1, Always),
    PRINTED(da2, Always), PRINTED(df1, Always), PRINTED(df2, Always), PRINTED(dw1, Always),
    PRINTED(dw2, Always),
    // geometry page 3; an internal pair shortens only the wheel
    PRINTED(zn1, Always), PRINTED(zn2, Always), PRINTED(betab, Always), PRINTED(pet, Always),
    PRINTED(ad, Always), PRINTED(av, Always),
    PRINTED(k, Shortened), PRINTED(dk1, ShortenedExternal), PRINTED(dk2, Shortened),
    // geometry page 4
    PRINTED(epsa, Always), PRINTED(epsb, Always), PRINTED(epsg, Always),
    // strength page 1
    PRINTED(v, Always), PRINTED(FNt, Always), PRINTED(Pb, Always), PRINTED(Ft, Always),
    PRINTED(Fr, Always), PRINTED(Fa, Always), PRINTED(T1, Always), PRINTED(T2, Always),
    // strength page 2
    PRINTED(w, Always), PRINTED(KV, Always), PRINTED(wt, Always),
    PRINTED(Kbeta, Decker), PRINTED(fw, Decker), PRINTED(fp, Decker),
    PRINTED(KFbeta, Decker), PRINTED(KHbeta, Decker),
    PRINTED(Fbetax, Din), PRINTED(ybetam, Din), PRINTED(Fbetay, Din),
    PRINTED(KHbeta, Din), PRINTED(NF, Din), PRINTED(KFbeta, Din),
    // strength page 3
    PRINTED(fpe, Always),
    PRINTED(yp, Decker), PRINTED(Yeps, Decker), PRINTED(Zeps, Decker),
    PRINTED(KFalfa, Decker), PRINTED(KHalfa, Decker),
    PRINTED(yalfam, Din), PRINTED(Yeps, Din), PRINTED(Zeps, Din),
    PRINTED(KHalfa, Din), PRINTED(KFalfa, Din),
    PRINTED(YFS1, Always), PRINTED(YFS2, Always),
    // strength page 4
    PRINTED(Ybeta, Always), PRINTED(YX1, Always), PRINTED(YX2, Always), PRINTED(YR1, Always),
    PRINTED(YR2, Always), PRINTED(SigF01, Always), PRINTED(SigF02, Always),
    PRINTED(SigF1, Always), PRINTED(SigF2, Always),
    // strength page 5
    PRINTED(SF1, Always), PRINTED(SF2, Always), PRINTED(ZH, Always), PRINTED(ZE, Always),
    PRINTED(Zbeta, Always), PRINTED(SigH0, Always), PRINTED(SigH, Always),
    PRINTED(ZL1, Always), PRINTED(ZL2, Always),
    // strength page 6
    PRINTED(ZV1, Always), PRINTED(ZV2, Always), PRINTED(ZR1, Always), PRINTED(ZR2, Always),
    PRINTED(ZX1, Always), PRINTED(ZX2, Always), PRINTED(SH1, Always), PRINTED(SH2, Always),
};

}  // namespace

// One check for all: the first non-finite result names the place where the
// calculation broke down, the rest follow from it.
void checkResultsFinite(const GearSet& g, Verdict& v)
{
    const PrintedResult* first = nullptr;
    int nonFinite = 0;
    for (const PrintedResult& r : PRINTED_RESULTS) {
        if (std::isfinite(g.*r.field) || !shownThisRun(r.when, g))
            continue;
        if (!first)
            first = &r;
        ++nonFinite;
    }
    if (!first)
        return;
    addCheck(v, "no-result", Severity::Error, 0, first->name, g.*first->field, NAN,
             "Kein Ergebnis: %s = %g ist keine endliche Zahl (nicht endliche Ergebnisse der Seiten: %d)",
             first->name, g.*first->field, nonFinite);
}

void checkUnusualInputs(const GearSet& g, Verdict& v)
{
    if (g.KA < 1)
        addCheck(v, "unusual-input", Severity::Warning, 0, "KA", g.KA, 1,
                 "Ungewoehnliche Eingabe: KA = %g liegt unter 1", g.KA);
    // Past the domain the input check has already spoken.
    if (g.beta > 45 && g.beta < 90)
        addCheck(v, "unusual-input", Severity::Warning, 0, "beta", g.beta, 45,
                 "Ungewoehnliche Eingabe: beta = %g Grad liegt ueber 45 Grad", g.beta);
    if (g.z1 >= 1 && g.z1 < 7 && wholeNumber(g.z1))
        addCheck(v, "unusual-input", Severity::Warning, 1, "z1", g.z1, 7,
                 "Ungewoehnliche Eingabe: z1 = %g liegt unter 7", g.z1);
}
