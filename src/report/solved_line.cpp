#include "solved_line.hpp"

#include "record/fields.hpp"
#include "record/number_text.hpp"
#include "search/solve_design.hpp"

namespace {

const char* goalText(SearchGoal goal)
{
    return goal == SearchGoal::Smallest ? "kleinster" : "groesster";
}

}  // namespace

void printSolvedLine(std::FILE* out, const SolvedValue& solved, const GearSet& shown)
{
    char value[32], from[32], to[32], step[32];
    formatShortest(solved.from, from, sizeof from);
    formatShortest(solved.to, to, sizeof to);
    const char* name = solved.field->name;
    if (!solved.outcome.found) {
        std::fprintf(out, "%s: kein ausreichender Wert in %s bis %s, gezeigt bei %s = %s\n\n", name, from, to, name,
                     formatShortest(fieldValue(shown, *solved.field), value, sizeof value));
        return;
    }
    formatShortest(solved.outcome.value, value, sizeof value);
    if (solved.rounded)
        std::fprintf(out, "%s = %s (%s ausreichender Wert in %s bis %s, Vielfaches von %s)\n\n", name, value,
                     goalText(solved.goal), from, to, formatShortest(solved.roundStep, step, sizeof step));
    else
        std::fprintf(out, "%s = %s (%s ausreichender Wert in %s bis %s)\n\n", name, value, goalText(solved.goal), from,
                     to);
}
