// The checks of a design and its verdict: errors make the results invalid,
// warnings ask for a look; otherwise the safeties decide.
#include "verdict.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "geometry/active_flank.hpp"
#include "geometry/as_cut.hpp"
#include "geometry/numerics.hpp"
#include "interference.hpp"
#include "material/materials.hpp"
#include "record/number_text.hpp"
#include "strength/strength.hpp"

namespace {

// ---- the list of checks ----

// A conversion of a printf format: its text from the '%' up to and with
// its letter, and the kind of value it takes.
struct Conversion {
    const char* start;
    std::size_t length;
    CheckArgument::Kind kind;
    bool known;  // flags, width and precision as digits, one of the letters below
};

constexpr bool isFlag(char ch)
{
    return ch == '-' || ch == '+' || ch == ' ' || ch == '#' || ch == '0';
}

constexpr bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The conversion at `percent` (not "%%"). The messages use %d, %g and %s;
// the other letters of their kinds come along (%i, %c; %e, %f, %a and the
// capitals). A width or precision of '*', a length modifier or another
// letter are not known: addCheck does not take such a format.
constexpr Conversion conversionAt(const char* percent)
{
    const char* p = percent + 1;
    while (isFlag(*p))
        ++p;
    while (isDigit(*p))
        ++p;
    if (*p == '.') {
        ++p;
        while (isDigit(*p))
            ++p;
    }
    Conversion c{percent, static_cast<std::size_t>(p - percent) + 1, CheckArgument::Kind::Whole, true};
    switch (*p) {
    case 'd': case 'i': case 'c': c.kind = CheckArgument::Kind::Whole; break;
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        c.kind = CheckArgument::Kind::Number;
        break;
    case 's': c.kind = CheckArgument::Kind::Text; break;
    default: c.known = false; break;
    }
    return c;
}

// The kind of conversion a value of type T goes with.
template <class T>
constexpr CheckArgument::Kind kindOf()
{
    if constexpr (std::is_same_v<T, double>)
        return CheckArgument::Kind::Number;
    else if constexpr (std::is_same_v<T, int>)
        return CheckArgument::Kind::Whole;
    else if constexpr (std::is_same_v<T, const char*>)
        return CheckArgument::Kind::Text;
    else
        static_assert(sizeof(T) == 0, "a message takes double, int or const char* values");
}

// Whether the conversions of `format`, in order, take values of the types
// Values, one each, and all are known.
template <class... Values>
consteval bool formatTakes(const char* format)
{
    constexpr CheckArgument::Kind kinds[] = {kindOf<Values>()..., CheckArgument::Kind::Whole};
    std::size_t taken = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        const Conversion conversion = conversionAt(p);
        if (!conversion.known || taken == sizeof...(Values) || conversion.kind != kinds[taken])
            return false;
        ++taken;
        p += conversion.length - 1;
    }
    return taken == sizeof...(Values);
}

// Called only where a message's format and its values disagree: it is no
// constant expression, so the compiler rejects that call of addCheck.
inline void formatDisagreesWithItsValues() {}

// The format of a check's message, held against the types of its values
// by the compiler, as printf's format is.
template <class... Values>
struct MessageFormat {
    const char* text;
    // Implicit: the format is written as a string at each call.
    consteval MessageFormat(const char* format) : text(format)
    {
        if (!formatTakes<Values...>(format))
            formatDisagreesWithItsValues();
    }
};

Check* newCheck(Verdict& v, const char* code, Severity severity, int gear, const char* field, double value,
                double limit, const char* format)
{
    if (severity == Severity::Error)
        ++v.errors;
    else
        ++v.warnings;
    // MAX_CHECKS leaves room for every check at once; this only guards the array.
    if (v.count >= MAX_CHECKS)
        return nullptr;
    Check& c = v.checks[v.count++];
    c.code = code;
    c.severity = severity;
    c.gear = gear;
    c.field = field;
    c.value = value;
    c.limit = limit;
    c.format = format;
    c.argumentCount = 0;
    return &c;
}

void keep(Check& c, double number)
{
    CheckArgument& a = c.arguments[c.argumentCount++];
    a.kind = CheckArgument::Kind::Number;
    a.number = number;
}

void keep(Check& c, int whole)
{
    CheckArgument& a = c.arguments[c.argumentCount++];
    a.kind = CheckArgument::Kind::Whole;
    a.whole = whole;
}

void keep(Check& c, const char* text)
{
    CheckArgument& a = c.arguments[c.argumentCount++];
    a.kind = CheckArgument::Kind::Text;
    a.text = text;
}

// A check keeps the values of its message and writes no text: formatting
// the numbers would cost a sweep row more than all its checks.
template <class... Values>
void addCheck(Verdict& v, const char* code, Severity severity, int gear, const char* field, double value,
              double limit, MessageFormat<std::type_identity_t<Values>...> format, Values... values)
{
    static_assert(sizeof...(Values) <= MAX_CHECK_ARGUMENTS, "more values than a check keeps");
    if (Check* c = newCheck(v, code, severity, gear, field, value, limit, format.text))
        (keep(*c, values), ...);
}

// Appends to text what snprintf writes for one conversion with its value;
// `used` counts what would have been written, as snprintf counts.
void appendConversion(char* text, std::size_t size, std::size_t& used, const Conversion& conversion,
                      const CheckArgument& a)
{
    char format[16];
    if (conversion.length >= sizeof format)
        return;
    std::memcpy(format, conversion.start, conversion.length);
    format[conversion.length] = '\0';
    char* at = used < size ? text + used : nullptr;
    const std::size_t room = used < size ? size - used : 0;
    int n = 0;
    switch (a.kind) {
    case CheckArgument::Kind::Whole: n = std::snprintf(at, room, format, a.whole); break;
    case CheckArgument::Kind::Number: n = std::snprintf(at, room, format, unsignedNan(a.number)); break;
    case CheckArgument::Kind::Text: n = std::snprintf(at, room, format, a.text); break;
    }
    used += n > 0 ? static_cast<std::size_t>(n) : 0;
}

void appendCharacter(char* text, std::size_t size, std::size_t& used, char ch)
{
    if (used + 1 < size)
        text[used] = ch;
    ++used;
}

const char* gearName(int gear)
{
    return gear == 1 ? "Ritzel" : "Rad";
}

// The pinion is always an external gear, the wheel unless z2 < 0.
bool externalGear(const GearSet& g, int gear)
{
    return gear == 1 || g.internalGear == 0;
}

// The fields of one gear that the per-gear checks read.
struct GearFields {
    int gear;
    const char* xName;
    double GearSet::*x;
    const char* xminName;
    double GearSet::*xmin;
    const char* sanName;
    double GearSet::*san;
    int GearSet::*zxCode;
    const char* sigHlimName;
    double GearSet::*sigHlim;
};

const GearFields GEARS[] = {
    {1, "x1", &GearSet::x1, "xmin1", &GearSet::xmin1, "san1", &GearSet::san1, &GearSet::zxCode1, "sigHlim1",
     &GearSet::sigHlim1},
    {2, "x2", &GearSet::x2, "xmin2", &GearSet::xmin2, "san2", &GearSet::san2, &GearSet::zxCode2, "sigHlim2",
     &GearSet::sigHlim2},
};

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

// ---- inputs ----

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

struct AllowancePair {
    int gear;
    const char* upperName;
    double GearSet::*upper;
    const char* lowerName;
    double GearSet::*lower;
};

const AllowancePair ALLOWANCES[] = {
    {1, "Asne1", &GearSet::Asne1, "Asni1", &GearSet::Asni1},
    {2, "Asne2", &GearSet::Asne2, "Asni2", &GearSet::Asni2},
    {0, "Aae", &GearSet::Aae, "Aai", &GearSet::Aai},
};

// The allowances are finite, and the upper is not below the lower.
void checkAllowances(const GearSet& g, Verdict& v)
{
    for (const AllowancePair& a : ALLOWANCES) {
        const double upper = g.*a.upper, lower = g.*a.lower;
        const bool finite[2] = {std::isfinite(upper), std::isfinite(lower)};
        for (int k = 0; k < 2; ++k) {
            if (finite[k])
                continue;
            const char* name = k == 0 ? a.upperName : a.lowerName;
            const double value = k == 0 ? upper : lower;
            addCheck(v, "input", Severity::Error, a.gear, name, value, NAN,
                     "Eingabe ausserhalb des Bereichs: %s = %g mm muss eine endliche Zahl sein", name, value);
        }
        if (finite[0] && finite[1] && upper < lower)
            addCheck(v, "input", Severity::Error, a.gear, a.upperName, upper, lower,
                     "Eingabe ausserhalb des Bereichs: das obere Abmass %s = %g mm liegt unter dem unteren %s = %g mm",
                     a.upperName, upper, a.lowerName, lower);
    }
}

// 0 asks for the ball of the rule; any other diameter is a ball's. Once
// the rule has chosen one, DM holds it, and it is no input.
void checkBallDiameters(const GearSet& g, Verdict& v)
{
    const struct {
        int gear;
        const char* name;
        double value;
        bool byRule;
    } balls[] = {{1, "DM1", g.DM1, g.DMRule1 == 1}, {2, "DM2", g.DM2, g.DMRule2 == 1}};
    for (const auto& b : balls)
        if (!b.byRule && !(std::isfinite(b.value) && b.value >= 0))
            addCheck(v, "input", Severity::Error, b.gear, b.name, b.value, 0,
                     "Eingabe ausserhalb des Bereichs: %s = %g mm muss 0 (nach Regel) oder eine endliche Zahl "
                     "groesser als 0 sein",
                     b.name, b.value);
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

// ---- results the pages print ----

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
#undef PRINTED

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

// ---- geometry ----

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

// The thinnest tooth the allowances let through, the one with the lower
// allowance Asni, keeps some thickness all along its working flank, from
// dNf or the form circle up to the tip as cut. The involute's thickness
// falls towards the tip (geometry/as_cut.hpp), so the tip decides; the
// internal wheel's flank ends at its base circle where its tip lies inside
// it. An external tooth without allowances is pointed-tip's; one thinner
// by its allowance is cut deeper, and where the tool's rounding then
// undercuts the whole flank (its form circle above the tip) no working
// flank is left either, as the drawing finds.
void checkToothLeft(const GearSet& g, Verdict& v)
{
    for (const AllowancePair& a : ALLOWANCES) {
        if (a.gear == 0)
            continue;
        const double asni = g.*a.lower;
        const bool external = externalGear(g, a.gear);
        if (external && (asni == 0 || g.*GEARS[a.gear - 1].san <= 0))
            continue;
        const double thickness = thinnestTipThickness(g, a.gear);
        const GearAsCut c = gearAsCut(g, a.gear);
        const double tip = flankTip(c);
        if (thickness <= 0) {
            const double limit = allowanceToPoint(c, tip);
            addCheck(v, "no-tooth", Severity::Error, a.gear, a.lowerName, asni, limit,
                     "Kein Zahn am %s: mit dem unteren Abmass %s = %g mm ist der Zahn am Kopfkreis d = %g mm "
                     "%g mm dick, %s muss ueber %g mm liegen",
                     gearName(a.gear), a.lowerName, asni, tip, thickness, a.lowerName, limit);
            continue;
        }
        const double formCircle = external ? formCircleDiameter(thinnedBy(c, asni)) : NAN;
        if (formCircle > tip)
            addCheck(v, "no-tooth", Severity::Error, a.gear, a.lowerName, asni, NAN,
                     "Kein Zahn am %s: mit dem unteren Abmass %s = %g mm beginnt die Evolvente erst bei "
                     "dFf = %g mm, ueber dem Kopfkreis %g mm (ganz Ausrundung)",
                     gearName(a.gear), a.lowerName, asni, formCircle, tip);
    }
}

struct LoadFactor {
    const char* name;
    double GearSet::*field;
};

// Factors that only raise the load; below 1 they overstate the safeties.
const LoadFactor LOAD_FACTORS[] = {
    {"KV", &GearSet::KV},         {"KHbeta", &GearSet::KHbeta}, {"KFbeta", &GearSet::KFbeta},
    {"KHalfa", &GearSet::KHalfa}, {"KFalfa", &GearSet::KFalfa},
};

void checkLoadFactors(const GearSet& g, Verdict& v)
{
    for (const LoadFactor& f : LOAD_FACTORS) {
        const double value = g.*f.field;
        if (value < 1)
            addCheck(v, "factor-below-one", Severity::Error, 0, f.name, value, 1,
                     "Lastfaktor unter 1: %s = %g liegt unter 1, die Sicherheiten sind zu hoch ausgewiesen",
                     f.name, value);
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

// The teeth jam when the backlash at the tightest allowances is below 0.
void checkBacklash(const GearSet& g, Verdict& v)
{
    if (g.jtMin < 0)
        addCheck(v, "no-backlash", Severity::Error, 0, "jtMin", g.jtMin, 0,
                 "Kein Flankenspiel: jtMin = %g mm liegt unter 0, die Zaehne klemmen bei den engsten Abmassen "
                 "(jnMin = %g mm)",
                 g.jtMin, g.jnMin);
}

// ---- warnings ----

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

// The endurance limit against the lines of the material table for the
// group that zxCode names: outside their span the code and the limit do
// not belong together.
void checkMaterialMatch(const GearSet& g, Verdict& v)
{
    for (const GearFields& f : GEARS) {
        double lowest = 0, highest = 0;
        const double sigHlim = g.*f.sigHlim;
        if (!sigHlimSpan(g.*f.zxCode, lowest, highest) || !std::isfinite(sigHlim))
            continue;
        if (sigHlim >= lowest && sigHlim <= highest)
            continue;
        const double limit = sigHlim < lowest ? lowest : highest;
        addCheck(v, "material-mismatch", Severity::Warning, f.gear, f.sigHlimName, sigHlim, limit,
                 "Werkstoff passt nicht am %s: %s = %g N/mm2 liegt ausserhalb %g bis %g N/mm2 der "
                 "Werkstoffgruppe zxCode = %d",
                 gearName(f.gear), f.sigHlimName, sigHlim, lowest, highest, g.*f.zxCode);
    }
}

void checkContactRatio(const GearSet& g, Verdict& v)
{
    const double least = 1.1;
    if (g.epsaCut < least && g.epsgCut >= 1)
        addCheck(v, "low-contact-ratio", Severity::Warning, 0, "epsaCut", g.epsaCut, least,
                 "Kleine Profilueberdeckung: epsaCut = %g liegt unter %g", g.epsaCut, least);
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

// A face a few modules wide is a disc, not a gear: the load capacity
// assumes lines of contact across a face of several modules (usual: 8 to
// 16 mn). Below the limit the safeties hold for no real pair.
void checkFaceWidth(const GearSet& g, Verdict& v)
{
    const double limit = NARROW_FACE_MN * g.mn;
    if (g.b > 0 && g.mn > 0 && g.b < limit)
        addCheck(v, "narrow-face", Severity::Warning, 0, "b", g.b, limit,
                 "Schmale Zahnbreite: b = %g mm liegt unter %g mn = %g mm", g.b, NARROW_FACE_MN, limit);
}

// ---- the verdict ----

void judgeSafeties(const GearSet& g, Verdict& v)
{
    v.life = requiredLifeGiven(g);
    for (int i = 0; i < SAFETY_COUNT; ++i) {
        const double value = judgedSafety(g, v.life, i), minimum = i < SAFETY_SH1 ? g.SFmin : g.SHmin;
        // A life safety that is no number (no material type) reaches no minimum.
        v.belowMinimum[i] = v.life ? !(value >= minimum) : value < minimum;
    }
    bool below = false;
    for (bool b : v.belowMinimum)
        below = below || b;
    if (v.errors > 0)
        v.outcome = Outcome::Invalid;
    else if (below)
        v.outcome = Outcome::Insufficient;
    else
        v.outcome = Outcome::Sound;
}

}  // namespace

void assessDesign(const GearSet& g, Verdict& v)
{
    // The counts only: a check is written whole when it is added, and
    // clearing all 64 would cost a sweep row more than its checks.
    v.count = v.errors = v.warnings = 0;
    // Errors first, so they head the list.
    checkInputs(g, v);
    checkResultsFinite(g, v);
    checkWorkingAngleReachable(g, v);
    checkMesh(g, v);
    checkPointedTips(g, v);
    checkToothLeft(g, v);
    checkLoadFactors(g, v);
    checkInterference(g, v);
    checkBacklash(g, v);

    checkUndercut(g, v);
    checkFormCircles(g, v);
    checkThinTips(g, v);
    checkContactRatio(g, v);
    checkUnusualInputs(g, v);
    checkFaceWidth(g, v);
    checkMaterialMatch(g, v);

    judgeSafeties(g, v);
}

bool errorAtEveryFaceWidth(const Verdict& v)
{
    // The codes of the checks b does not enter; an input check only where
    // it is not about b. A code not named here counts as one b may clear.
    static const char* const WHATEVER_THE_WIDTH[] = {"input", "no-angle", "pointed-tip", "no-tooth", "interference",
                                                     "no-backlash"};
    for (int i = 0; i < v.count; ++i) {
        const Check& c = v.checks[i];
        if (c.severity != Severity::Error)
            continue;
        for (const char* code : WHATEVER_THE_WIDTH)
            if (std::strcmp(c.code, code) == 0 && std::strcmp(c.field, "b") != 0)
                return true;
    }
    return false;
}

bool invalidAtEveryFaceWidth(const GearSet& g)
{
    static Verdict v;  // large; one is enough
    v.count = v.errors = v.warnings = 0;
    checkInputs(g, v);
    checkWorkingAngleReachable(g, v);
    checkPointedTips(g, v);
    checkToothLeft(g, v);
    checkBacklash(g, v);
    return errorAtEveryFaceWidth(v);
}

bool hasWorkingPressureAngle(const GearSet& g)
{
    return g.alphaWt > 0 && g.alphaWt < PI_FULL / 2.0 && solverBoundPassed(g) == 0;
}

int exitStatusOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Sound: return 0;
    case Outcome::Insufficient: return 1;
    case Outcome::Invalid: return 3;
    }
    return 3;
}

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Sound: return "sound";
    case Outcome::Insufficient: return "insufficient";
    case Outcome::Invalid: return "invalid";
    }
    return "invalid";
}

const char* safetyName(const Verdict& v, int index)
{
    static const char* const PAGE[SAFETY_COUNT] = {"SF1", "SF2", "SH1", "SH2"};
    static const char* const LIFE[SAFETY_COUNT] = {"SFN1", "SFN2", "SHN1", "SHN2"};
    if (index < 0 || index >= SAFETY_COUNT)
        return "?";
    return v.life ? LIFE[index] : PAGE[index];
}

const char* outcomeWords(const Verdict& v, bool umlauts, char* text, std::size_t size)
{
    if (size == 0)
        return text;
    if (v.outcome == Outcome::Sound) {
        std::snprintf(text, size, "ausreichend");
    } else if (v.outcome == Outcome::Invalid) {
        std::snprintf(text, size, "%s (%d Fehler)", umlauts ? "ung\xC3\xBCltig" : "ungueltig", v.errors);
    } else {
        std::size_t used = 0;
        const auto append = [&](const char* part) {
            for (const char* c = part; *c; ++c)
                appendCharacter(text, size, used, *c);
        };
        append("NICHT ausreichend (");
        const char* separator = "";
        for (int i = 0; i < SAFETY_COUNT; ++i) {
            if (v.belowMinimum[i]) {
                append(separator);
                append(safetyName(v, i));
                separator = ", ";
            }
        }
        append(" unter der Mindestsicherheit)");
        text[used < size ? used : size - 1] = '\0';
    }
    return text;
}

void pageSafeties(const GearSet& g, SafetyRow (&rows)[SAFETY_COUNT])
{
    rows[SAFETY_SF1] = {"SF1", g.SF1, g.SFmin, "SFmin", g.SF1 < g.SFmin};
    rows[SAFETY_SF2] = {"SF2", g.SF2, g.SFmin, "SFmin", g.SF2 < g.SFmin};
    rows[SAFETY_SH1] = {"SH1", g.SH1, g.SHmin, "SHmin", g.SH1 < g.SHmin};
    rows[SAFETY_SH2] = {"SH2", g.SH2, g.SHmin, "SHmin", g.SH2 < g.SHmin};
}

void lifeSafeties(const GearSet& g, const Verdict& v, SafetyRow (&rows)[SAFETY_COUNT])
{
    const bool* judged = v.belowMinimum;
    rows[SAFETY_SF1] = {"SFN1", g.SFN1, g.SFmin, "SFmin", judged[SAFETY_SF1]};
    rows[SAFETY_SF2] = {"SFN2", g.SFN2, g.SFmin, "SFmin", judged[SAFETY_SF2]};
    rows[SAFETY_SH1] = {"SHN1", g.SHN1, g.SHmin, "SHmin", judged[SAFETY_SH1]};
    rows[SAFETY_SH2] = {"SHN2", g.SHN2, g.SHmin, "SHmin", judged[SAFETY_SH2]};
}

double judgedSafety(const GearSet& g, bool life, int index)
{
    static double GearSet::* const PAGE[SAFETY_COUNT] = {&GearSet::SF1, &GearSet::SF2, &GearSet::SH1, &GearSet::SH2};
    static double GearSet::* const LIFE[SAFETY_COUNT] = {&GearSet::SFN1, &GearSet::SFN2, &GearSet::SHN1,
                                                         &GearSet::SHN2};
    if (index < 0 || index >= SAFETY_COUNT)
        return NAN;
    return g.*(life ? LIFE : PAGE)[index];
}

const char* checkMessage(const Check& c, char* text, std::size_t size)
{
    if (size == 0)
        return text;
    std::size_t used = 0;
    int argument = 0;
    const char* p = c.format;
    while (*p != '\0') {
        if (*p != '%') {
            appendCharacter(text, size, used, *p++);
            continue;
        }
        if (p[1] == '%') {
            appendCharacter(text, size, used, '%');
            p += 2;
            continue;
        }
        const Conversion conversion = conversionAt(p);
        if (!conversion.known || argument >= c.argumentCount) {
            // A value that was not kept: the rest of the format as written.
            while (*p != '\0')
                appendCharacter(text, size, used, *p++);
            break;
        }
        appendConversion(text, size, used, conversion, c.arguments[argument++]);
        p += conversion.length;
    }
    text[used < size ? used : size - 1] = '\0';
    return text;
}

const char* severityName(Severity severity)
{
    return severity == Severity::Error ? "error" : "warning";
}
