#include "drawing_output.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "files/atomic_file.hpp"
#include "files/exit_status.hpp"
#include "files/standard_output.hpp"
#include "record/number_text.hpp"
#include "verdict/verdict.hpp"
#include "workshop/gear_data.hpp"

namespace {

// The verdict and the first checks; the rest counted.
constexpr int LEGEND_CHECKS = 8;
constexpr int LEGEND_LINE = 160;

// As the verdict ends the page of --check, in the drawing's German.
void describeVerdict(char* line, std::size_t size, const Verdict& v)
{
    char words[OUTCOME_WORDS_SIZE];
    std::snprintf(line, size, "Urteil: %s", outcomeWords(v, true, words, sizeof words));
}

// Compact: the code, the field with its value and the limit; --check has
// the whole message.
void describeCheck(char* line, std::size_t size, const Check& c)
{
    int used = std::snprintf(line, size, "%s [%s]: %s = %g", c.severity == Severity::Error ? "Fehler" : "Warnung",
                             c.code, c.field, unsignedNan(c.value));
    if (std::isfinite(c.limit) && used < static_cast<int>(size))
        std::snprintf(line + used, size - static_cast<std::size_t>(used), ", Grenze %g", c.limit);
}

struct Drawing {
    const GearSet* g;
    const Verdict* v;
    bool drawAll;
    MeshDrawing* outcome;  // what the writer did
};

bool writeWhole(std::FILE* out, const void* context)
{
    const Drawing& d = *static_cast<const Drawing*>(context);
    *d.outcome = writeDrawingSvg(out, *d.g, *d.v, d.drawAll);
    return *d.outcome == MeshDrawing::Drawn;
}

// The check that says why a design makes no teeth: one about the teeth
// themselves where one fires, else the first error.
const Check* toothlessBecause(const Verdict& v)
{
    for (const char* code : {"no-tooth", "pointed-tip", "interference"})
        for (int i = 0; i < v.count; ++i)
            if (v.checks[i].severity == Severity::Error && std::strcmp(v.checks[i].code, code) == 0)
                return &v.checks[i];
    return v.errors > 0 && v.count > 0 ? &v.checks[0] : nullptr;
}

}  // namespace

MeshDrawing writeDrawingSvg(std::FILE* out, const GearSet& g, const Verdict& v, bool drawAll)
{
    char lines[LEGEND_CHECKS + 2][LEGEND_LINE];
    const char* legend[LEGEND_CHECKS + 2];
    int count = 0;
    describeVerdict(lines[count], sizeof lines[0], v);
    legend[count] = lines[count];
    ++count;
    for (int i = 0; i < v.count && i < LEGEND_CHECKS; ++i, ++count) {
        describeCheck(lines[count], sizeof lines[0], v.checks[i]);
        legend[count] = lines[count];
    }
    // Past the checks kept, the verdict counts the others too.
    const int more = v.errors + v.warnings - std::min(v.count, LEGEND_CHECKS);
    if (more > 0) {
        std::snprintf(lines[count], sizeof lines[0], "und %d weitere (siehe --check)", more);
        legend[count] = lines[count];
        ++count;
    }
    static GearDataTable table;  // large: kept off the stack
    gearDataTable(g, table);
    MeshSvgOptions options;
    options.drawAll = drawAll;
    options.table = &table;
    options.legend = legend;
    options.legendCount = count;
    return writeMeshSvg(out, g, options);
}

int writeDrawing(const char* path, const GearSet& g, const Verdict& v, bool drawAll)
{
    MeshDrawing outcome = MeshDrawing::NoTeeth;
    const Drawing d{&g, &v, drawAll, &outcome};
    switch (writeFileAtomically(path, writeWhole, &d)) {
    case FileWrite::Written: return EXIT_SOUND;
    case FileWrite::Failed: return EXIT_WRITE_ERROR;
    case FileWrite::Refused: break;
    }
    switch (outcome) {
    case MeshDrawing::TooManyTeeth:
        checkTeethToDraw(path, g, drawAll);
        return EXIT_BAD_ARGUMENTS;
    case MeshDrawing::NoWorkingAngle:
        fail("--draw '%s': the design has no working pressure angle, so the gears have no place to mesh (see --check)",
             path);
        return EXIT_INVALID;
    case MeshDrawing::NotFinite:
        fail("--draw '%s': a coordinate of the drawing is not a number; nothing written", path);
        return EXIT_INVALID;
    case MeshDrawing::Drawn:
    case MeshDrawing::NoTeeth:
        break;
    }
    if (const Check* why = toothlessBecause(v))
        fail("--draw '%s': the design makes no teeth to draw (see --check: %s, %s)", path, why->code, why->field);
    else
        fail("--draw '%s': the design makes no teeth to draw (see --check)", path);
    return EXIT_INVALID;
}

bool checkTeethToDraw(const char* path, const GearSet& g, bool drawAll)
{
    const int gear = meshGearWithTooManyTeeth(g, drawAll);
    if (gear == 0)
        return true;
    return fail("--draw '%s': too many teeth to draw: z%d = %g, and a gear drawn whole has at most %d%s", path, gear,
                gear == 1 ? g.z1 : g.z2, MESH_MAX_WHOLE_TEETH,
                gear == 2 && drawAll ? " (without --draw-all a large wheel shows near the mesh only)" : "");
}
