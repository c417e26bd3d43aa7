/*
 * Draws the meshing gear pair as an SVG sheet with the gears on the left and a text column on the
 * right. writeMeshSvg first refuses a gear it would have to draw whole with too many teeth. It
 * then places the mesh, builds the key, the optional table layout and the legend, and picks a
 * standard scale at which the shown region fits the gears' area. Last, it writes the clipped gear
 * area and the column. The placement, the table layout and the legend live in function-level
 * statics that are refilled on every call. svgBeginSheet resets the finite flag, so the final
 * check covers this drawing alone.
 */
#include "mesh_svg.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mesh_column.hpp"
#include "mesh_gears.hpp"
#include "mesh_marks.hpp"
#include "mesh_position.hpp"
#include "mesh_sheet.hpp"
#include "sheet_text.hpp"
#include "svg_out.hpp"

namespace {

// A wheel more than this times the pinion is shown near the mesh only.
constexpr double LARGE_RATIO = 3.0;

// Decimals that keep six significant digits of the module.
int decimalsFor(double mn)
{
    // Example: mn = 2 gives floor(log10 2) = 0, so 5 decimals ("2.00000" has six digits); mn = 0.5
    // gives 6 and mn = 20 gives 4.
    return std::clamp(5 - static_cast<int>(std::floor(std::log10(mn))), 0, SVG_MAX_DECIMALS);
}

// The sheet at the scale that fits, what is shown in the middle of the
// gears' part; lines and marks for the size of a module on it.
Sheet sheetFor(const Box& shown, const Layout& l, Scale scale, double mn)
{
    Sheet sheet{};
    sheet.scale = scale.value();
    // Shifts the viewBox so that the middle of the gears' area on the sheet falls on the middle of
    // the shown region; sheet distances become model mm by dividing by the scale.
    sheet.left = 0.5 * (shown.x0 + shown.x1) - (l.areaLeft + 0.5 * l.areaWidth) / sheet.scale;
    // Negated because the model's y points up and the SVG's points down.
    sheet.top = -0.5 * (shown.y0 + shown.y1) - (l.areaTop + 0.5 * l.areaHeight) / sheet.scale;
    // This ratio is 1 when a module takes FULL_LINES_MODULE mm on the sheet; below that, the
    // widths shrink in proportion until they reach their least printable values.
    const double moduleOnSheet = mn * sheet.scale / FULL_LINES_MODULE;
    sheet.outline = std::clamp(OUTLINE_WIDTH * moduleOnSheet, LEAST_OUTLINE, OUTLINE_WIDTH);
    sheet.thin = std::clamp(THIN_WIDTH * moduleOnSheet, LEAST_THIN, THIN_WIDTH);
    sheet.marks = std::clamp(moduleOnSheet, LEAST_MARKS, 1.0);
    sheet.font = SHEET_FONT;
    sheet.decimals = decimalsFor(mn);
    return sheet;
}

void writeClipPath(std::FILE* out, const Box& view)
{
    std::fputs("<defs><clipPath id=\"gear-view\"><rect x=\"", out);
    svgNumber(out, view.x0);
    std::fputs("\" y=\"", out);
    // The view's top edge in SVG coordinates is its largest model y, negated.
    svgNumber(out, -view.y1);
    std::fputs("\" width=\"", out);
    svgNumber(out, view.x1 - view.x0);
    std::fputs("\" height=\"", out);
    svgNumber(out, view.y1 - view.y0);
    std::fputs("\"/></clipPath></defs>\n", out);
}

}  // namespace

bool meshShowsWheelNearMeshOnly(const GearSet& g, bool drawAll)
{
    // Example: z1 = 17 and z2 = 60 give 60 > 51, so only the wheel's teeth near the mesh are
    // drawn.
    return !drawAll && std::fabs(g.z2) > LARGE_RATIO * std::fabs(g.z1);
}

int meshGearWithTooManyTeeth(const GearSet& g, bool drawAll)
{
    // The pinion is tested regardless of drawAll, because it is always drawn whole.
    if (std::fabs(g.z1) > MESH_MAX_WHOLE_TEETH)
        return 1;
    if (!meshShowsWheelNearMeshOnly(g, drawAll) && std::fabs(g.z2) > MESH_MAX_WHOLE_TEETH)
        return 2;
    return 0;
}

MeshDrawing writeMeshSvg(std::FILE* out, const GearSet& g, const MeshSvgOptions& o)
{
    if (meshGearWithTooManyTeeth(g, o.drawAll))
        return MeshDrawing::TooManyTeeth;
    // placeMesh overwrites it on each call; nothing from an earlier drawing is read.
    static MeshPosition m;  // its overlaps are large: kept off the stack
    switch (placeMesh(g, m)) {
    case MeshRefusal::None: break;
    case MeshRefusal::NoTeeth: return MeshDrawing::NoTeeth;
    case MeshRefusal::NoWorkingAngle: return MeshDrawing::NoWorkingAngle;
    }
    Placed pinion{m.pinion, 0.0, 0.0, m.turn1, 0.0, PINION_FILL, PINION_STROKE};
    Placed wheel{m.wheel, 0.0, m.a, m.turn2, 0.0, WHEEL_FILL, WHEEL_STROKE};
    // An internal wheel gets a rim 2.5 mn outside its root circle; 0 means no rim.
    wheel.rim = m.internal ? m.wheel->rootRadius + 2.5 * g.mn : 0.0;
    const bool nearMeshOnly = meshShowsWheelNearMeshOnly(g, o.drawAll);
    const Box shown = shownRegion(g, pinion, wheel, nearMeshOnly);

    static TableLayout table;  // large: kept off the stack
    table.table = o.table;
    if (o.table)
        layoutTable(table);
    const TableLayout* shownTable = o.table ? &table : nullptr;
    Key key;
    buildKey(key, g, m);
    const Layout l = layoutSheet(key, shownTable);
    // Sheet mm per model mm at which the shown region just fits; the smaller ratio is the one that
    // binds.
    const double fits = std::fmin(l.areaWidth / (shown.x1 - shown.x0), l.areaHeight / (shown.y1 - shown.y0));
    const Scale scale = chooseScale(fits);
    Sheet sheet = sheetFor(shown, l, scale, g.mn);
    // Checked before anything is written, so this refusal leaves the output empty.
    if (!std::isfinite(sheet.scale) || !(sheet.scale > 0) || !std::isfinite(sheet.left) || !std::isfinite(sheet.top))
        return MeshDrawing::NoTeeth;
    static SheetLines legend;  // large: kept off the stack
    // The column's width in characters, at the width estimated for one character of the sheet
    // font.
    buildLegend(legend, static_cast<int>(l.column / (CHARACTER_WIDTH * SHEET_FONT)), g, m, scale, o);
    // The font is chosen only after the legend exists, since it may shrink to make the column hold
    // its lines.
    sheet.font = columnFont(legend, key, shownTable);

    svgBeginSheet(out, SHEET_WIDTH, SHEET_HEIGHT, sheet.left, sheet.top, SHEET_WIDTH / sheet.scale,
                  SHEET_HEIGHT / sheet.scale, sheet.decimals, "Stirnradpaar im Eingriff, Stirnschnitt");
    // The gears keep to their part of the sheet; the pinion over the wheel,
    // the construction lines over both.
    const Box view{sheet.modelX(l.areaLeft), sheet.modelY(l.areaTop + l.areaHeight),
                   sheet.modelX(l.areaLeft + l.areaWidth), sheet.modelY(l.areaTop)};
    writeClipPath(out, view);
    std::fputs("<g clip-path=\"url(#gear-view)\">\n", out);
    int kFrom = 0, kTo = 0;
    // If teethInView finds no teeth of the wheel in the view, the whole wheel is drawn instead.
    if (nearMeshOnly && teethInView(wheel, view, kFrom, kTo))
        writeGearSector(out, wheel, kFrom, kTo, sheet);
    else
        writeWholeGear(out, wheel, sheet);
    // Written after the wheel so that it lies on top; the construction lines follow so that they
    // lie over both gears.
    writeWholeGear(out, pinion, sheet);
    writeConstructionCircles(out, sheet, pinion, g, 1);
    writeConstructionCircles(out, sheet, wheel, g, 2);
    writeLineOfAction(out, sheet, m);
    writeOverlaps(out, sheet, m.overlaps);
    writeLabels(out, sheet, view, m);
    std::fputs("</g>\n", out);
    writeColumn(out, sheet, l, legend, key, shownTable);
    svgEnd(out);
    return svgAllFinite() ? MeshDrawing::Drawn : MeshDrawing::NotFinite;
}
