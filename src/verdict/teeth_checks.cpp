// The checks of the teeth and their mesh: the working pressure angle, the
// contact, the tips, the collisions, the undercut and the form circles.
#include "teeth_checks.hpp"

#include <cmath>

#include "check_list.hpp"
#include "geometry/active_flank.hpp"
#include "geometry/as_cut.hpp"
#include "geometry/numerics.hpp"
#include "interference.hpp"

namespace {

// The form and active root circles of one gear, and its base circle.
struct FlankFields {
    int gear;
    const char* dFfName;
    double GearSet::*dFf;
    const char* dNfName;
    double GearSet::*dNf;
    double GearSet::*db;
};

const FlankFields FLANKS[] = {
    {1, "dFf1", &GearSet::dFf1, "dNf1", &GearSet::dNf1, &GearSet::dbExact1},
    {2, "dFf2", &GearSet::dFf2, "dNf2", &GearSet::dNf2, &GearSet::dbExact2},
};

// A gear without a base circle of some size (z or mn 0, say) has no flank
// to judge; the input checks have spoken.
bool hasFlank(const GearSet& g, const FlankFields& f)
{
    const double db = std::fabs(g.*f.db);
    return std::isfinite(db) && db > 0;
}

// Whether the mate's tip works below the form circle of the gear (beyond
// it on the internal wheel, in signed diameters the same comparison), or
// passes the base tangent point, where dNf is db; only then is the line of
// action looked at again.
bool tipBelowFormCircle(const GearSet& g, const FlankFields& f, bool& pastTangentPoint)
{
    pastTangentPoint = g.*f.dNf == g.*f.db && activeRootCircle(g, f.gear).pastTangentPoint;
    return hasFlank(g, f) && (pastTangentPoint || g.*f.dNf < g.*f.dFf);
}

// The working pressure angle's solver searches 0.1745 to 0.6981 rad (about
// 10 to 40 degrees); a profile shift sum beyond that cannot be reached.
// The program's own angles and involute, since this is about its solver;
// the involutes of the ends once, at start-up.
const double SOLVER_LOWER = 0.1745, SOLVER_UPPER = 0.6981;
const double INV_SOLVER_LOWER = inv(SOLVER_LOWER), INV_SOLVER_UPPER = inv(SOLVER_UPPER);

// The end of the solver's bracket that the profile shift sum went past,
// or 0 where it found the angle (or aw was given).
double solverBoundPassed(const GearSet& g)
{
    if (g.xGiven != 1)
        return 0;
    const double slope = (std::tan(g.alphaN) * 2.0) / g.zSum;
    const double target = slope * g.sumX + inv(g.alphaT);
    if (target < INV_SOLVER_LOWER)
        return SOLVER_LOWER;
    if (target > INV_SOLVER_UPPER)
        return SOLVER_UPPER;
    return 0;
}

}  // namespace

void checkWorkingAngleReachable(const GearSet& g, Verdict& v)
{
    const double bound = solverBoundPassed(g);
    if (bound == 0)
        return;
    const double slope = (std::tan(g.alphaN) * 2.0) / g.zSum;
    // The profile shift sum at the end of the bracket it went past.
    const double limit = (inv(bound) - inv(g.alphaT)) / slope;
    addCheck(v, "no-angle", Severity::Error, 0, "sumX", g.sumX, limit,
             "Kein Betriebseingriffswinkel: x1 + x2 = sumX = %g liegt jenseits der Grenze %g des "
             "Loesers (alWt = %g Grad)",
             g.sumX, limit, bound * RAD2DEG);
}

void checkMesh(const GearSet& g, Verdict& v)
{
    if (g.epsgCut < 1)
        addCheck(v, "no-mesh", Severity::Error, 0, "epsgCut", g.epsgCut, 1,
                 "Kein durchgehender Eingriff: epsgCut = %g liegt unter 1 (Gesamtueberdeckung mit den "
                 "gekuerzten Kopfkreisen)",
                 g.epsgCut);
    // With the page's ratio a number, only a tip cut inside the base circle
    // leaves no tangent to the base circle.
    else if (std::isnan(g.epsgCut) && std::isfinite(g.epsg))
        addCheck(v, "no-mesh", Severity::Error, 0, "epsgCut", g.epsgCut, 1,
                 "Kein Eingriff: epsgCut = %g, ein gekuerzter Kopfkreis liegt im Grundkreis (Grenze 1)",
                 g.epsgCut);
}

void checkPointedTips(const GearSet& g, Verdict& v)
{
    for (const GearFields& f : GEARS) {
        const double san = g.*f.san;
        if (externalGear(g, f.gear) && san <= 0)
            addCheck(v, "pointed-tip", Severity::Error, f.gear, f.sanName, san, 0,
                     "Spitzer Zahnkopf am %s: %s = %g mm liegt nicht ueber 0", gearName(f.gear),
                     f.sanName, san);
    }
}

// The tooth is all fillet when the involute would begin above its tip;
// --profile draws no outline then. Otherwise, where the teeth may collide
// (teethMayCollide: a mate's tip works below a form circle, or the pair is
// internal), the outlines are turned through one pitch.
void checkInterference(const GearSet& g, Verdict& v)
{
    bool allFillet[2] = {false, false}, belowForm[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
        const FlankFields& f = FLANKS[k];
        allFillet[k] = externalGear(g, f.gear) && hasFlank(g, f) && g.*f.dFf > tipAsCut(g, f.gear);
        bool pastTangentPoint = false;
        belowForm[k] = tipBelowFormCircle(g, f, pastTangentPoint);
    }
    Interference tested[2];
    const bool rolled = !allFillet[0] && !allFillet[1] && teethMayCollide(g, belowForm);
    if (rolled)
        interferenceOfTeeth(g, tested);
    for (int k = 0; k < 2; ++k) {
        const FlankFields& f = FLANKS[k];
        const double dFf = g.*f.dFf, dNf = g.*f.dNf;
        if (allFillet[k]) {
            const double da = tipAsCut(g, f.gear);
            addCheck(v, "interference", Severity::Error, f.gear, f.dFfName, dFf, da,
                     "Eingriffsstoerung am %s: keine Evolvente, die Flanke ist ganz Ausrundung, %s = %g mm "
                     "liegt ueber dem Kopfkreis %g mm",
                     gearName(f.gear), f.dFfName, dFf, da);
            continue;
        }
        const Interference& found = tested[k];
        const double limit = INTERFERENCE_DEPTH_MN * g.mn;
        if (rolled && found.tested && found.depth > limit)
            addCheck(v, "interference", Severity::Error, f.gear, f.dNfName, dNf, dFf,
                     "Eingriffsstoerung am %s: die Zaehne dringen %g mm = %g mn ein (Grenze %g mn) bei d = %g mm; "
                     "%s = %g mm, Formkreis %s = %g mm",
                     gearName(f.gear), found.depth, found.depth / g.mn, INTERFERENCE_DEPTH_MN,
                     std::copysign(2.0 * found.radius, dFf), f.dNfName, dNf, f.dFfName, dFf);
    }
}

void checkUndercut(const GearSet& g, Verdict& v)
{
    for (const GearFields& f : GEARS) {
        const double x = g.*f.x, xmin = g.*f.xmin;
        if (externalGear(g, f.gear) && x < xmin)
            addCheck(v, "undercut", Severity::Warning, f.gear, f.xName, x, xmin,
                     "Unterschnitt am %s: %s = %g liegt unter x_min = %g (%s)", gearName(f.gear),
                     f.xName, x, xmin, f.xminName);
    }
}

namespace {

struct TipThicknessRow {
    int group;             // material group for ZX (zxCode)
    double minimum_mn;     // least normal tooth thickness at the tip / mn
};

// Surface-hardened tips become brittle, so they need more thickness.
const TipThicknessRow TIP_THICKNESS[] = {
    {1, 0.2},  // St, V, GG, GGG, GTS
    {2, 0.4},  // Eh, IF
    {3, 0.4},  // NTV
};

// The stricter value for a group outside the table.
double leastTipThickness_mn(int group)
{
    for (const TipThicknessRow& row : TIP_THICKNESS)
        if (row.group == group)
            return row.minimum_mn;
    return 0.4;
}

}  // namespace

void checkThinTips(const GearSet& g, Verdict& v)
{
    for (const GearFields& f : GEARS) {
        const double san = g.*f.san;
        const double factor = leastTipThickness_mn(g.*f.zxCode);
        const double limit = factor * g.mn;
        if (externalGear(g, f.gear) && san > 0 && san < limit)
            addCheck(v, "thin-tip", Severity::Warning, f.gear, f.sanName, san, limit,
                     "Duenner Zahnkopf am %s: %s = %g mm liegt unter %g mn = %g mm", gearName(f.gear),
                     f.sanName, san, factor, limit);
    }
}

void checkFormCircles(const GearSet& g, Verdict& v)
{
    for (const FlankFields& f : FLANKS) {
        bool pastTangentPoint = false;
        if (!tipBelowFormCircle(g, f, pastTangentPoint))
            continue;
        const char* mate = f.gear == 1 ? "Rades" : "Ritzels";
        const double dNf = g.*f.dNf, dFf = g.*f.dFf;
        if (pastTangentPoint)
            addCheck(v, "form-circle", Severity::Warning, f.gear, f.dNfName, dNf, dFf,
                     "Formkreis am %s: der Kopf des %s laeuft ueber den Tangentenpunkt am Grundkreis hinaus, "
                     "%s = db = %g mm, Formkreis %s = %g mm",
                     gearName(f.gear), mate, f.dNfName, dNf, f.dFfName, dFf);
        else
            addCheck(v, "form-circle", Severity::Warning, f.gear, f.dNfName, dNf, dFf,
                     "Formkreis am %s: der Kopf des %s arbeitet %s des Formkreises, %s = %g mm, %s = %g mm",
                     gearName(f.gear), mate, externalGear(g, f.gear) ? "unterhalb" : "ausserhalb", f.dNfName, dNf,
                     f.dFfName, dFf);
    }
}

void checkContactRatio(const GearSet& g, Verdict& v)
{
    const double least = 1.1;
    if (g.epsaCut < least && g.epsgCut >= 1)
        addCheck(v, "low-contact-ratio", Severity::Warning, 0, "epsaCut", g.epsaCut, least,
                 "Kleine Profilueberdeckung: epsaCut = %g liegt unter %g", g.epsaCut, least);
}

bool hasWorkingPressureAngle(const GearSet& g)
{
    return g.alphaWt > 0 && g.alphaWt < PI_FULL / 2.0 && solverBoundPassed(g) == 0;
}
