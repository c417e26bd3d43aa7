/*
 * Formats and writes the text of the drawing sheet: numbers, lines wrapped to a column, the scale
 * with its bar, and the gear data table. layoutTable must run before writeTable, because
 * writeTable reads the cells, the line order and the column positions that layoutTable fills in.
 * Layout sizes are in font sizes and are multiplied by the font size `f` when written. All text
 * goes through svgTextElement, so it is escaped, and its coordinates count toward the finite
 * check.
 */
#include "sheet_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "record/number_text.hpp"
#include "record/utf8.hpp"
#include "svg_out.hpp"

namespace {

void cellText(char* text, std::size_t size, double value, const char* word)
{
    // A row's word takes precedence over its value; a NaN value shows as "-".
    if (word)
        std::snprintf(text, size, "%s", word);
    else if (std::isnan(value))
        std::snprintf(text, size, "-");
    else
        sheetNumber(text, size, value);
}

// The bar: a round length of the model that takes 15 to 40 mm of the sheet.
double scaleBarLength(double scale)
{
    const double most = 40.0 / scale;
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    // Example: scale 2 gives most = 20, power 10; 50 is too long, 20 fits, so the bar stands for
    // 20 mm and takes 40 mm of the sheet.
    for (double m : {5.0, 2.0, 1.0})
        if (m * power <= most * (1.0 + 1e-12))
            return m * power;
    return power;
}

}  // namespace

void sheetNumber(char* text, std::size_t size, double value)
{
    std::snprintf(text, size, "%.6g", unsignedNan(value));
}

void writeSheetText(std::FILE* out, double x, double y, double size, Anchor anchor, bool bold, const char* colour,
                    const char* text)
{
    char style[200];
    // The anchor and bold attributes are added only when needed; the result is the element's extra
    // attributes.
    std::snprintf(style, sizeof style, "font-family=\"sans-serif\" font-size=\"%.4g\"%s%s fill=\"%s\"", size,
                  anchor == Anchor::End ? " text-anchor=\"end\"" : "", bold ? " font-weight=\"bold\"" : "", colour);
    svgTextElement(out, x, y, style, text);
}

// ---- lines wrapped to a column ----

// Whole words to at most `width` characters a line, the lines after the
// first indented by two spaces; a word longer than a line is cut.
void addWrapped(SheetLines& l, const char* text, int width, const char* colour)
{
    const char* rest = text;
    bool first = true;
    // Stops once SHEET_LINES are filled, and the rest of the text is dropped.
    while (*rest && l.count < SHEET_LINES) {
        SheetLine& line = l.lines[l.count++];
        line.colour = colour;
        line.scale = false;
        const int indent = first ? 0 : 2;
        // At least 8 characters, so that even a very narrow column takes some text on each line.
        const int room = std::max(8, width - indent);
        // The byte limit leaves room for the indent and the terminating zero in line.text.
        const int take = utf8LineBytes(rest, room, SHEET_LINE_SIZE - 1 - indent);
        std::snprintf(line.text, sizeof line.text, "%*s%.*s", indent, "", take, rest);
        rest += take;
        // Spaces at the break are skipped, so the next line starts with a word.
        while (*rest == ' ')
            ++rest;
        first = false;
    }
}

void addFormatted(SheetLines& l, int width, const char* colour, const char* format, ...)
{
    // Twice a line's size; longer formatted text is cut by vsnprintf.
    char text[2 * SHEET_LINE_SIZE];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    addWrapped(l, text, width, colour);
}

// ---- the scale ----

Scale chooseScale(double limit)
{
    const double tolerance = 1e-12;
    // Enlargement: the largest of 10, 5, 2 or 1 times a power of ten that is not above limit.
    // Example: limit 3.7 gives power 1, and 2 is the first to fit, so 2:1.
    if (limit >= 1.0) {
        const double power = std::pow(10.0, std::floor(std::log10(limit)));
        for (double m : {10.0, 5.0, 2.0, 1.0})
            if (m * power <= limit * (1.0 + tolerance))
                return {m * power, 1.0};
        return {power, 1.0};
    }
    // Reduction: the smallest multiple that is at least 1/limit. Example: limit 0.3 gives
    // reduction 3.33, power 1, and 5 is the first to reach it, so 1:5.
    const double reduction = 1.0 / limit;
    const double power = std::pow(10.0, std::floor(std::log10(reduction)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= reduction * (1.0 - tolerance))
            return {1.0, m * power};
    return {1.0, 10.0 * power};
}

void scaleText(char* text, std::size_t size, Scale s)
{
    std::snprintf(text, size, "Ma\xC3\x9F" "stab %.0f:%.0f", s.sheet, s.model);
}

void writeScaleBar(std::FILE* out, double scale, double left, double baseline, double f)
{
    const double length = scaleBarLength(scale);
    // The bar's length on the sheet in mm.
    const double bar = length * scale;
    const double height = 0.45 * f, top = baseline - 0.75 * f;
    writeSheetText(out, left, baseline, f, Anchor::Start, false, "#000000", "0");
    const double x0 = left + 1.0 * f;
    constexpr int PARTS = 4;
    // Four equal parts, alternating black and white, starting with black.
    for (int i = 0; i < PARTS; ++i) {
        std::fputs("<rect x=\"", out);
        svgNumber(out, x0 + i * bar / PARTS);
        std::fputs("\" y=\"", out);
        svgNumber(out, top);
        std::fputs("\" width=\"", out);
        svgNumber(out, bar / PARTS);
        std::fputs("\" height=\"", out);
        svgNumber(out, height);
        std::fprintf(out, "\" fill=\"%s\" stroke=\"#000000\" stroke-width=\"0.1\"/>\n", i % 2 ? "#ffffff" : "#000000");
    }
    char text[48];
    sheetNumber(text, sizeof text, length);
    // Appends only as much as the remaining room in text allows.
    std::strncat(text, " mm", sizeof text - std::strlen(text) - 1);
    writeSheetText(out, x0 + bar + 0.8 * f, baseline, f, Anchor::Start, false, "#000000", text);
}

// ---- the gear data table ----

void layoutTable(TableLayout& l)
{
    const GearDataTable& t = *l.table;
    // The headings set the least widths of the label and value columns.
    int widest[4] = {utf8Characters("Paarung"), 0, utf8Characters("Ritzel"), utf8Characters("Rad")};
    l.lineCount = 0;
    for (int i = 0; i < t.rowCount; ++i) {
        const GearDataRow& r = t.rows[i];
        // A heading line (-1) goes before the first row of each run of pair rows.
        if (r.pair && (i == 0 || !t.rows[i - 1].pair))
            l.lines[l.lineCount++] = -1;
        l.lines[l.lineCount++] = i;
        for (int k = 0; k < 2; ++k)
            cellText(l.cells[i][k], sizeof l.cells[i][k], r.value[k], r.text[k]);
        if (r.pair)
            l.cells[i][1][0] = '\0';
        widest[0] = std::max(widest[0], utf8Characters(r.label));
        widest[1] = std::max(widest[1], utf8Characters(r.unit));
        widest[2] = std::max(widest[2], utf8Characters(l.cells[i][0]));
        widest[3] = std::max(widest[3], utf8Characters(l.cells[i][1]));
    }
    // Rounds up, so the first block takes the odd line: 9 lines give 5 and 4.
    l.perBlock = (l.lineCount + 1) / 2;
    const double w = CHARACTER_WIDTH;
    l.columnX[0] = 0;
    l.columnX[1] = (widest[0] + 1) * w;
    // The right end of the pinion's values, which are end-anchored: after the unit column, a space
    // and the widest value.
    l.columnX[2] = l.columnX[1] + (widest[1] + 1 + widest[2]) * w;
    l.columnX[3] = l.columnX[2] + (1 + widest[3]) * w;
    // Three characters of gap separate one block from the next.
    l.blockWidth = l.columnX[3] + 3.0 * w;
    // Two blocks, with no gap after the second.
    l.width = l.blockWidth + l.columnX[3];
    l.notes.count = 0;
    const int noteWidth = static_cast<int>(l.width / w);
    for (int i = 0; i < t.noteCount; ++i)
        addWrapped(l.notes, t.notes[i], noteWidth, "#000000");
    // The title, the heading of the gears, the longer block, the notes.
    l.height = (2 + l.perBlock + l.notes.count) * LINE_HEIGHT;
}

void writeTable(std::FILE* out, const TableLayout& l, double left, double top, double f)
{
    const GearDataTable& t = *l.table;
    // The text's baseline of line n (1 the first).
    auto y = [&](int n) { return top + (n - 0.3) * LINE_HEIGHT * f; };
    writeSheetText(out, left, y(1), f, Anchor::Start, true, "#000000", "Verzahnungsdaten");
    for (int block = 0; block < 2; ++block) {
        const double x = left + block * l.blockWidth * f;
        writeSheetText(out, x + l.columnX[2] * f, y(2), f, Anchor::End, false, "#000000", "Ritzel");
        writeSheetText(out, x + l.columnX[3] * f, y(2), f, Anchor::End, false, "#000000", "Rad");
        const int first = block * l.perBlock;
        const int end = std::min(l.lineCount, first + l.perBlock);
        for (int k = first; k < end; ++k) {
            const int n = 3 + k - first;
            if (l.lines[k] < 0) {
                writeSheetText(out, x + l.columnX[0] * f, y(n), f, Anchor::Start, false, "#000000", "Paarung");
                continue;
            }
            const int i = l.lines[k];
            const GearDataRow& r = t.rows[i];
            writeSheetText(out, x + l.columnX[0] * f, y(n), f, Anchor::Start, false, "#000000", r.label);
            if (r.unit[0])
                writeSheetText(out, x + l.columnX[1] * f, y(n), f, Anchor::Start, false, "#000000", r.unit);
            writeSheetText(out, x + l.columnX[2] * f, y(n), f, Anchor::End, false, "#000000", l.cells[i][0]);
            if (!r.pair)
                writeSheetText(out, x + l.columnX[3] * f, y(n), f, Anchor::End, false, "#000000", l.cells[i][1]);
        }
    }
    // The notes start below the first block, which is the longer one.
    for (int i = 0; i < l.notes.count; ++i)
        writeSheetText(out, left, y(3 + l.perBlock + i), f, Anchor::Start, false, "#000000", l.notes.lines[i].text);
}

