// The column of text beside the gears of a pair in mesh: the title, the
// legend, the key of the lines and marks, the table; and the sheet's
// layout that makes room for it. Internal to the drawing.
#pragma once

#include <cstdio>

#include "mesh_position.hpp"
#include "mesh_sheet.hpp"
#include "mesh_options.hpp"
#include "record/gear_set.hpp"
#include "sheet_text.hpp"

enum class KeyMark { Circle, ActionLine, ContactPath, PitchPoint, Overlap };

namespace mesh_drawing {
struct KeyEntry {
    KeyMark mark;
    const LineStyle* style;  // for a circle
    const char* label;
};
}  // namespace mesh_drawing
using mesh_drawing::KeyEntry;

constexpr int KEY_ENTRIES = 12;
constexpr double KEY_SAMPLE = 10.0;  // the sample line's length [mm on the sheet]

namespace mesh_drawing {
struct Key {
    KeyEntry entries[KEY_ENTRIES];
    int count;
};
}  // namespace mesh_drawing
using mesh_drawing::Key;

// The text column on the right, as wide as the key and the table need (at
// least LEAST_COLUMN), a rule before it; the gears' part on the left.
namespace mesh_drawing {
struct Layout {
    double column, rule, columnLeft;
    double areaLeft, areaTop, areaWidth, areaHeight;
};
}  // namespace mesh_drawing
using mesh_drawing::Layout;

// Lines of the design, the scale, the position drawn, the caller's lines
// and the overlap.
void buildLegend(SheetLines& l, int width, const GearSet& g, const MeshPosition& m, Scale scale,
                 const MeshSvgOptions& o);
void buildKey(Key& k, const GearSet& g, const MeshPosition& m);
Layout layoutSheet(const Key& key, const TableLayout* table);
// The font shrinks where the column would not hold its text: from the
// title's top the title, the legend, a gap, the key, a gap, the table.
double columnFont(const SheetLines& legend, const Key& key, const TableLayout* table);
// The frame, the rule before the text, and the column: title, legend and
// key at the top, the table at the bottom.
void writeColumn(std::FILE* out, const Sheet& sheet, const Layout& l, const SheetLines& legend, const Key& key,
                 const TableLayout* table);
