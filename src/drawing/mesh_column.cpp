// The column of text beside the gears of a pair in mesh: the title, the
// legend, the key of the lines and marks, the table; and the sheet's
// layout that makes room for it.
#include "mesh_column.hpp"

#include <algorithm>
#include <cmath>

#include "geometry/as_cut.hpp"
#include "record/utf8.hpp"
#include "svg_out.hpp"

namespace {

// A dot of the sheet.
void writeSheetDot(std::FILE* out, double x, double y, double radius, const char* colour)
{
    // The circle's tag is left open so that the fill can be added before it is closed here.
    writeCircle(out, x, y, radius, false);
    std::fprintf(out, " fill=\"%s\"/>\n", colour);
}

// Entries beyond KEY_ENTRIES are dropped without notice. buildKey adds at most ten.
void addKey(Key& k, KeyMark mark, const LineStyle* style, const char* label)
{
    if (k.count < KEY_ENTRIES)
        k.entries[k.count++] = {mark, style, label};
}

// Each case opens the element, adds its stroke and closes it. Only a circle takes the entry's line
// style.
void writeKeySample(std::FILE* out, const Sheet& sheet, const KeyEntry& e, double x0, double y)
{
    // y: the middle of the line's small letters.
    const double x1 = x0 + KEY_SAMPLE;
    switch (e.mark) {
    case KeyMark::Circle:
        writeLine(out, x0, y, x1, y, false);
        writeStroke(out, 1.0, KEY_COLOUR, THIN_WIDTH, e.style);
        std::fputs("/>\n", out);
        break;
    case KeyMark::ActionLine:
        writeLine(out, x0, y, x1, y, false);
        // The line of action uses the sheet's thin width, not a fixed one.
        writeStroke(out, 1.0, ACTION_COLOUR, sheet.thin, nullptr);
        std::fputs("/>\n", out);
        break;
    case KeyMark::ContactPath:
        writeLine(out, x0, y, x1, y, false);
        writeStroke(out, 1.0, ACTION_COLOUR, PATH_WIDTH, nullptr);
        std::fputs("/>\n", out);
        // The dots at both ends stand for the path's end points.
        writeSheetDot(out, x0, y, 0.7, ACTION_COLOUR);
        writeSheetDot(out, x1, y, 0.7, ACTION_COLOUR);
        break;
    case KeyMark::PitchPoint:
        // Single marks are centred on the sample's length.
        writeCircle(out, 0.5 * (x0 + x1), y, 0.8, false);
        writeStroke(out, 1.0, "#000000", THIN_WIDTH, nullptr);
        std::fputs("/>\n", out);
        break;
    case KeyMark::Overlap:
        writeCircle(out, 0.5 * (x0 + x1), y, 1.2, false);
        writeStroke(out, 1.0, OVERLAP_COLOUR, OUTLINE_WIDTH, nullptr);
        std::fputs("/>\n", out);
        break;
    }
}

// The entries in two columns, row by row.
int keyRows(const Key& k)
{
    // Rounds up: 7 entries take 4 rows, and the last one sits alone in the left column.
    return (k.count + 1) / 2;
}

// Entry i goes to column i % 2, half the width apart, and to row i / 2. Its baseline is 0.7 of a
// line into that row, and the sample is raised 0.35 of the font to the middle of the letters.
void writeKey(std::FILE* out, const Sheet& sheet, const Key& k, double left, double top, double width)
{
    const double f = sheet.font;
    for (int i = 0; i < k.count; ++i) {
        const double x = left + (i % 2) * 0.5 * width;
        const double baseline = top + (i / 2 + 0.7) * LINE_HEIGHT * f;
        writeKeySample(out, sheet, k.entries[i], x, baseline - 0.35 * f);
        writeSheetText(out, x + KEY_SAMPLE + 2.0, baseline, f, Anchor::Start, false, "#000000", k.entries[i].label);
    }
}

// Counts UTF-8 characters, not bytes, since layoutSheet multiplies the count by a character's
// width.
int keyWidthCharacters(const Key& k)
{
    int widest = 0;
    for (int i = 0; i < k.count; ++i)
        widest = std::max(widest, utf8Characters(k.entries[i].label));
    return widest;
}

}  // namespace

// Lines go in with their own colours. Wrapping at `width` characters can make one call add more
// than one line.
void buildLegend(SheetLines& l, int width, const GearSet& g, const MeshPosition& m, Scale scale,
                 const MeshSvgOptions& o)
{
    char n[8][32];
    sheetNumber(n[0], sizeof n[0], g.z1);
    sheetNumber(n[1], sizeof n[1], g.x1);
    sheetNumber(n[2], sizeof n[2], g.z2);
    sheetNumber(n[3], sizeof n[3], g.x2);
    sheetNumber(n[4], sizeof n[4], g.mn);
    sheetNumber(n[5], sizeof n[5], g.beta);
    sheetNumber(n[6], sizeof n[6], g.awExact);
    l.count = 0;
    addFormatted(l, width, PINION_STROKE, "Ritzel: z1 = %s, x1 = %s", n[0], n[1]);
    addFormatted(l, width, WHEEL_STROKE, "%s: z2 = %s, x2 = %s", m.internal ? "Hohlrad" : "Rad", n[2], n[3]);
    addFormatted(l, width, "#000000", "mn = %s mm, \xCE\xB2 = %s\xC2\xB0, aw = %s mm", n[4], n[5], n[6]);
    char text[64];
    scaleText(text, sizeof text, scale);
    addFormatted(l, width, "#000000", "Stirnschnitt, %s", text);
    // Flags the last line added, the scale's, so that writeColumn draws the scale bar after its
    // text.
    l.lines[l.count - 1].scale = true;
    // The backlash of the table at the allowances drawn: the flanks drawn
    // apart show it, both the involutes' at the exact mesh's centre distance.
    if (m.allowances) {
        // The centre distance with allowances is shown only when the allowances are drawn.
        // Internal gears name Aae, others Aai.
        sheetNumber(n[0], sizeof n[0], m.a);
        addFormatted(l, width, "#000000", "Zahndicken mit Asne1, Asne2, Achsabstand mit %s: a = %s mm",
                m.internal ? "Aae" : "Aai", n[0]);
    }
    sheetNumber(n[0], sizeof n[0], g.jtMin);
    addFormatted(l, width, "#000000", "Rad an einer Flanke anliegend, Flankenspiel jtMin = %s mm", n[0]);
    if (m.rolled)
        addFormatted(l, width, "#000000", "gedreht in die Stellung der tiefsten Eingriffsst\xC3\xB6rung");
    // The caller's lines are skipped when `o.legend` is null, whatever legendCount says.
    for (int i = 0; o.legend && i < o.legendCount; ++i)
        addWrapped(l, o.legend[i], width, "#000000");
    if (m.overlaps.count > 0) {
        sheetNumber(n[0], sizeof n[0], m.overlaps.deepest);
        // The deepest overlap is also given in multiples of the normal module. "Stelle" takes an
        // "n" unless exactly one overlap was found.
        sheetNumber(n[1], sizeof n[1], m.overlaps.deepest / g.mn);
        addFormatted(l, width, OVERLAP_COLOUR,
                "rot: die Umrisse \xC3\xBC" "berdecken sich an %d Stelle%s, bis %s mm = %s mn (Grenze %g mn)",
                m.overlaps.found, m.overlaps.found == 1 ? "" : "n", n[0], n[1], INTERFERENCE_DEPTH_MN);
    }
}

void buildKey(Key& k, const GearSet& g, const MeshPosition& m)
{
    k.count = 0;
    addKey(k, KeyMark::Circle, &REFERENCE_CIRCLE, REFERENCE_CIRCLE.label);
    addKey(k, KeyMark::Circle, &BASE_CIRCLE, BASE_CIRCLE.label);
    addKey(k, KeyMark::Circle, &CUT_CIRCLE, CUT_CIRCLE.label);
    // The nominal tip circle is listed only when either gear's tip as cut differs from its nominal
    // diameter by more than 1e-9 · mn.
    const bool shortened = std::fabs(tipAsCut(g, 1) - g.da1) > 1e-9 * g.mn ||
                           std::fabs(tipAsCut(g, 2) - g.da2) > 1e-9 * g.mn;
    if (shortened)
        addKey(k, KeyMark::Circle, &NOMINAL_TIP_CIRCLE, NOMINAL_TIP_CIRCLE.label);
    addKey(k, KeyMark::Circle, &FORM_CIRCLE, FORM_CIRCLE.label);
    addKey(k, KeyMark::Circle, &ACTIVE_ROOT_CIRCLE, ACTIVE_ROOT_CIRCLE.label);
    addKey(k, KeyMark::ActionLine, nullptr, "Eingriffslinie T1 T2");
    addKey(k, KeyMark::ContactPath, nullptr, "Eingriffsstrecke A E");
    addKey(k, KeyMark::PitchPoint, nullptr, "W\xC3\xA4lzpunkt C");
    // Listed only when overlaps exist, as with the red line in the legend.
    if (m.overlaps.count > 0)
        addKey(k, KeyMark::Overlap, nullptr, "\xC3\x9C" "berdeckung");
}

// Both key columns are sized at the full SHEET_FONT: sample, 3.0 and the widest label. The column
// is at least LEAST_COLUMN and widens for a table. The rule sits 2 · PAD plus the column in from
// the right border, the text starts PAD after it, and the gears' area runs from BORDER + PAD to
// PAD before the rule.
Layout layoutSheet(const Key& key, const TableLayout* table)
{
    Layout l{};
    const double keyWidth = 2.0 * (KEY_SAMPLE + 3.0 + keyWidthCharacters(key) * CHARACTER_WIDTH * SHEET_FONT);
    l.column = std::fmax(LEAST_COLUMN, keyWidth);
    if (table)
        l.column = std::fmax(l.column, table->width * SHEET_FONT);
    l.rule = SHEET_WIDTH - BORDER - 2.0 * PAD - l.column;
    l.columnLeft = l.rule + PAD;
    l.areaLeft = BORDER + PAD;
    l.areaTop = BORDER + PAD;
    l.areaWidth = l.rule - PAD - l.areaLeft;
    l.areaHeight = SHEET_HEIGHT - BORDER - PAD - l.areaTop;
    return l;
}

// The height left below the title is divided by the lines needed: the legend, a 0.6 gap, the key's
// rows, a 1.0 gap, and the table's height converted to lines. The result never exceeds SHEET_FONT.
// A table's `height` is in font sizes, as writeColumn multiplies it by `f`.
double columnFont(const SheetLines& legend, const Key& key, const TableLayout* table)
{
    const double height = SHEET_HEIGHT - 2.0 * (BORDER + PAD) - SHEET_TITLE_FONT * LINE_HEIGHT;
    const double lines = legend.count + 0.6 + keyRows(key) + 1.0 + (table ? table->height / LINE_HEIGHT : 0.0);
    return std::fmin(SHEET_FONT, height / (lines * LINE_HEIGHT));
}

// The frame and rule come first. Then, from the top, the title, the legend and the key are
// written. The table is anchored to the bottom, so its place does not depend on the text above.
void writeColumn(std::FILE* out, const Sheet& sheet, const Layout& l, const SheetLines& legend, const Key& key,
                 const TableLayout* table)
{
    beginSheetGroup(out, sheet, "sheet");
    std::fputs("<rect x=\"", out);
    svgNumber(out, BORDER);
    std::fputs("\" y=\"", out);
    svgNumber(out, BORDER);
    std::fputs("\" width=\"", out);
    svgNumber(out, SHEET_WIDTH - 2.0 * BORDER);
    std::fputs("\" height=\"", out);
    svgNumber(out, SHEET_HEIGHT - 2.0 * BORDER);
    std::fputc('"', out);
    writeStroke(out, 1.0, "#000000", OUTLINE_WIDTH, nullptr);
    std::fputs("/>\n", out);
    writeLine(out, l.rule, BORDER, l.rule, SHEET_HEIGHT - BORDER, false);
    writeStroke(out, 1.0, "#000000", THIN_WIDTH, nullptr);
    std::fputs("/>\n", out);
    const double f = sheet.font;
    double y = BORDER + PAD + SHEET_TITLE_FONT;
    writeSheetText(out, l.columnLeft, y, SHEET_TITLE_FONT, Anchor::Start, true, "#000000", "Stirnradpaar im Eingriff");
    // A gap of 0.4 of the title's font below the title's baseline.
    y += 0.4 * SHEET_TITLE_FONT;
    for (int i = 0; i < legend.count; ++i) {
        // `y` is advanced before each line is written, so it always holds the baseline of the line
        // just written.
        y += LINE_HEIGHT * f;
        const SheetLine& line = legend.lines[i];
        writeSheetText(out, l.columnLeft, y, f, Anchor::Start, false, line.colour, line.text);
        if (line.scale)
            writeScaleBar(out, sheet.scale, l.columnLeft + (utf8Characters(line.text) + 1.5) * CHARACTER_WIDTH * f, y, f);
    }
    y += 0.6 * LINE_HEIGHT * f;
    writeKey(out, sheet, key, l.columnLeft, y, l.column);
    // The table's bottom sits at PAD above the lower border.
    if (table)
        writeTable(out, *table, l.columnLeft, SHEET_HEIGHT - BORDER - PAD - table->height * f, f);
    endSheetGroup(out, sheet);
}
