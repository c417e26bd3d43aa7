#include "search_options.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "files/exit_status.hpp"
#include "material/materials.hpp"
#include "messages.hpp"
#include "record/number_text.hpp"
#include "strength/strength.hpp"

namespace {

// A finite number, as the decimal it was written as.
bool parseFinite(const char* text, std::size_t length, Decimal& exact)
{
    double value = 0;
    return parseFiniteDecimal(text, length, value, exact) == DecimalText::Ok;
}

bool isWhole(const Decimal& d)
{
    return d.exponent >= 0;  // normalized: no trailing zero below the point
}

}  // namespace

bool parseSearch(SearchOptions& s, const char* option, SearchGoal goal, const char* arg)
{
    if (s.option)
        return fail("--%s '%s': one input is solved at a time, and --%s '%s' is given already", option, arg,
                    s.option, s.arg);
    const char* eq = std::strchr(arg, '=');
    const std::size_t nameLength = eq ? static_cast<std::size_t>(eq - arg) : std::strlen(arg);
    MaterialTarget target;
    if (isMaterialName(arg, nameLength, target))
        return fail("--%s '%s': a material is a text and is not searched; name one with --set", option, arg);
    char optionName[16];
    std::snprintf(optionName, sizeof optionName, "--%s", option);
    const Field* f = namedInput(optionName, arg, nameLength);
    if (!f)
        return false;
    s.option = option;
    s.arg = arg;
    s.request.field = f;
    s.request.range.goal = goal;
    if (!eq)
        return true;
    const char* colon = std::strchr(eq + 1, ':');
    if (!colon || std::strchr(colon + 1, ':') ||
        !parseFinite(eq + 1, static_cast<std::size_t>(colon - eq - 1), s.request.range.from) ||
        !parseFinite(colon + 1, std::strlen(colon + 1), s.request.range.to))
        return fail("--%s '%s': expected NAME or NAME=LO:HI with two finite numbers", option, arg);
    s.rangeGiven = true;
    return true;
}

bool parseRound(SearchOptions& s, const char* arg)
{
    Decimal& step = s.request.range.roundStep;
    if (!parseFinite(arg, std::strlen(arg), step) || step.negative || step.length == 0)
        return fail("--round '%s': expected a step above 0", arg);
    s.roundArg = arg;
    return true;
}

bool completeSearch(SearchOptions& s, bool sizing)
{
    const Field& f = *s.request.field;
    SearchRange& r = s.request.range;
    const bool width = sizing && &f == findField("b");
    if (!s.rangeGiven) {
        if (f.code) {
            decimalFromWhole(f.lower, r.from);
            decimalFromWhole(f.upper, r.to);
        } else if (width) {
            decimalFromWhole(1, r.from);  // up to d1, for each candidate
            parseDecimal("1e300", 5, r.to);
        } else {
            return fail("--%s '%s': %s has no range in the field table; give one, as %s=LO:HI", s.option, s.arg,
                        f.name, f.name);
        }
    }
    r.whole = width || wholeInput(f);
    decimalFromWhole(1, r.unit);
    if (width) {
        // Whole multiples of the step, each tried: exact.
        if (s.roundArg)
            r.unit = r.roundStep;
    } else {
        r.rounded = s.roundArg != nullptr;
        if (wholeInput(f) && (!isWhole(r.from) || !isWhole(r.to)))
            return fail("--%s '%s': %s takes whole numbers; give a range of whole numbers", s.option, s.arg, f.name);
        if (f.code && (nearestDouble(r.from) < f.lower || nearestDouble(r.to) > f.upper))
            return fail("--%s '%s': %s takes whole numbers from %d to %d", s.option, s.arg, f.name, f.lower, f.upper);
        if (r.rounded && wholeInput(f) && !isWhole(r.roundStep))
            return fail("--round '%s': %s takes whole numbers; give a whole step", s.roundArg, f.name);
    }
    if (width && !s.rangeGiven)
        return true;  // the range ends at d1: each candidate's own
    char why[160];
    if (!checkSearchRange(r, why, sizeof why))
        return fail("--%s '%s': %s", s.option, s.arg, why);
    return true;
}

void reportNoSoundValue(const SearchOptions& s, const SolvedValue& solved, const GearSet& shown)
{
    const SearchOutcome& out = solved.outcome;
    const char* name = solved.field->name;
    char value[32], to[32], step[32], at[32];
    if (out.allInvalid) {
        fail("--%s '%s': every value tried is invalid (see --check)", s.option, s.arg);
        return;
    }
    if (!std::isnan(out.unrounded)) {
        fail("--%s '%s' --round %s: %s = %s is sound, but no multiple of %s from there to %s is (%d tried at most)",
             s.option, s.arg, s.roundArg, name, formatShortest(out.unrounded, value, sizeof value),
             formatShortest(solved.roundStep, step, sizeof step),
             formatShortest(solved.goal == SearchGoal::Smallest ? solved.to : solved.from, to, sizeof to),
             MAX_ROUND_STEPS);
        return;
    }
    if (std::isnan(out.bestMargin)) {
        fail("--%s '%s': no value is sound, and none gives the safeties (see --check)", s.option, s.arg);
        return;
    }
    const bool life = requiredLifeGiven(shown);
    fail("--%s '%s': no value is sound; the best smallest safety ratio min(%s/SFmin, %s/SHmin) is %g at %s = %s",
         s.option, s.arg, life ? "SFN" : "SF", life ? "SHN" : "SH", out.bestMargin, name,
         formatShortest(out.bestAt, at, sizeof at));
}

int noSoundValueStatus(const SolvedValue& solved)
{
    return solved.outcome.allInvalid ? EXIT_INVALID : EXIT_INSUFFICIENT;
}
