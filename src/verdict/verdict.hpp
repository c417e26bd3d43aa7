// The verdict on a design: the teeth as the tool actually cuts them and the
// checks that say whether the results of a run stand. Calculation only,
// nothing here prints. Not page output: angles with full-precision pi.
#pragma once

#include <cstddef>

#include "record/gear_set.hpp"

// On a record the quiet chain has run on, fills
//   epsaCut, epsgCut  the page's transverse and total contact ratio with the
//                     tip diameters actually cut (daCut1, daCut2), on the
//                     exact mesh (awExact, alphaWtExact, full-precision pi),
//   xmin1, xmin2      the profile shift at the undercut limit,
//   san1, san2        the normal tooth thickness at the tip circle actually
//                     cut [mm], negative when the flanks cross below it.
//   dFf1, dFf2        the form circle, where the generated involute begins,
//   dNf1, dNf2        the active root circle, where the mating tip ends the
//                     contact (geometry/active_flank.hpp) [mm].
// An internal wheel (z2 < 0) is cut by a pinion-type cutter, to which the
// rack formulas do not apply: there xmin2 and san2 are NaN.
void computeTeethAsCut(GearSet& g);

// The least face width of a usual gear, in normal modules: below it the
// check narrow-face warns, and --size looks for no narrower face.
inline constexpr double NARROW_FACE_MN = 5.0;

enum class Severity { Error, Warning };

// One value a check's message shows, as the check gave it.
struct CheckArgument {
    enum class Kind { Whole, Number, Text } kind;
    union {
        int whole;           // %d, %i, %c
        double number;       // %g, %e, %f, %a and their capitals
        const char* text;    // %s: static text
    };
};

inline constexpr int MAX_CHECK_ARGUMENTS = 10;
inline constexpr std::size_t CHECK_MESSAGE_SIZE = 200;  // with the final NUL

struct Check {
    const char* code;      // stable: "input", "no-result", "undercut", ...
    Severity severity;
    int gear;              // 1 pinion, 2 wheel, 0 the pair or none
    const char* field;     // name of the field in record/fields.hpp
    double value;          // the value that triggered the check
    double limit;          // the limit it was held against; NaN when none
    // The message, German, ASCII only, naming field, value and limit: its
    // printf format and the values for it. checkMessage writes it out where
    // it is shown; a sweep row shows only the codes and so never pays for it.
    const char* format;
    int argumentCount;
    CheckArgument arguments[MAX_CHECK_ARGUMENTS];
};

// The message of c into text, as std::snprintf(text, size, format, ...)
// would write it with the check's values: at most size - 1 characters and
// the NUL. CHECK_MESSAGE_SIZE holds every message whole. Returns text.
const char* checkMessage(const Check& c, char* text, std::size_t size);

inline constexpr int MAX_CHECKS = 64;

enum class Outcome {
    Sound,         // no error, every safety reaches its minimum
    Insufficient,  // no error, a safety below its minimum
    Invalid,       // an error: the results do not stand
};

// Indices of Verdict::belowMinimum.
enum SafetyIndex { SAFETY_SF1, SAFETY_SF2, SAFETY_SH1, SAFETY_SH2, SAFETY_COUNT };

struct Verdict {
    Check checks[MAX_CHECKS];  // errors first, then warnings
    int count;
    int errors;
    int warnings;
    // SF1, SF2 below SFmin; SH1, SH2 below SHmin. Filled whatever the outcome.
    // With a required life (life) the safeties for it: SFN1, SFN2, SHN1, SHN2.
    bool belowMinimum[SAFETY_COUNT];
    bool life;
    Outcome outcome;
};

// The checks of a record after the quiet chain, computeRequiredLife,
// computeTeethAsCut and computeBacklash (workshop/workshop.hpp). Sets all
// of v; the entries of checks past count keep what they held.
void assessDesign(const GearSet& g, Verdict& v);

// Whether an error of v fires at every face width b, so that no b makes
// the design sound: an error of a check that b does not enter. b enters
// its own input check, the results of the pages (no-result), the total
// contact ratio through the overlap ratio (no-mesh) and the load factors
// (factor-below-one); the other inputs, the teeth as cut, their
// collisions and the backlash do not depend on it.
bool errorAtEveryFaceWidth(const Verdict& v);
// The same from the checks of those that cost little (no collision test),
// on a record after the quiet chain, computeTeethAsCut and computeBacklash:
// whether one of them finds an error that no b clears.
bool invalidAtEveryFaceWidth(const GearSet& g);

// Whether the pages have a working pressure angle: alphaWt lies between 0
// and 90 degrees, and the solver reached it from the profile shifts (the
// check no-angle says when not). Without it the gears have no place to mesh.
bool hasWorkingPressureAngle(const GearSet& g);

int exitStatusOf(Outcome outcome);          // 0 sound, 1 insufficient, 3 invalid
const char* outcomeName(Outcome outcome);   // "sound", "insufficient", "invalid"
const char* severityName(Severity severity);  // "error", "warning"
// The name of a judged safety: "SF1" .. "SH2", or "SFN1" .. "SHN2" with a required life.
const char* safetyName(const Verdict& v, int index);
// Its value: SF1 .. SH2, or SFN1 .. SHN2 with a required life (`life`).
double judgedSafety(const GearSet& g, bool life, int index);

// The verdict in the words of --check, as they follow "Urteil: ":
// "ausreichend", "NICHT ausreichend (SH1, SH2 unter der Mindestsicherheit)",
// "ungueltig (2 Fehler)"; with umlauts "ungültig" (UTF-8). Cut to size,
// with the NUL. OUTCOME_WORDS_SIZE holds every one whole. Returns text.
inline constexpr std::size_t OUTCOME_WORDS_SIZE = 96;
const char* outcomeWords(const Verdict& v, bool umlauts, char* text, std::size_t size);

// One safety against its minimum, as --check and the report show it.
struct SafetyRow {
    const char* name;  // "SF1" .. "SHN2"
    double value, minimum;
    const char* minimumName;  // "SFmin", "SHmin"
    bool below;               // below its minimum as judged, or as the page has it
};
// The safeties of the pages, each below where the page's value is; without
// a required life these are the judged ones.
void pageSafeties(const GearSet& g, SafetyRow (&rows)[SAFETY_COUNT]);
// With a required life, the judged safeties for it: SFN1 .. SHN2.
void lifeSafeties(const GearSet& g, const Verdict& v, SafetyRow (&rows)[SAFETY_COUNT]);
