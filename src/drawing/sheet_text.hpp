// The text on the sheet of the drawing of the pair (mesh_svg.hpp), in the
// sheet's mm, y down (a group whose transform makes its units those of the
// paper): lines wrapped to a column, the scale with its bar, and the gear
// data table. Sizes of text in font sizes, so that a column that would not
// hold it can shrink it.
#pragma once

#include <cstddef>
#include <cstdio>

#include "workshop/gear_data.hpp"

inline constexpr double SHEET_FONT = 2.5;        // font size of the text (ISO 3098 h = 2.5) [mm]
inline constexpr double SHEET_TITLE_FONT = 3.5;
inline constexpr double LINE_HEIGHT = 1.4;       // in font sizes
inline constexpr double CHARACTER_WIDTH = 0.62;  // an estimate for sans-serif, in font sizes

// The number as the drawing shows it: six digits.
void sheetNumber(char* text, std::size_t size, double value);

enum class Anchor { Start, End };
// <text> at a point of the sheet: its font size [mm], its anchor, bold or
// not, a colour.
void writeSheetText(std::FILE* out, double x, double y, double size, Anchor anchor, bool bold, const char* colour,
                    const char* text);

// ---- lines wrapped to a column ----

inline constexpr int SHEET_LINES = 64;
inline constexpr int SHEET_LINE_SIZE = 240;  // bytes, the end included

struct SheetLine {
    char text[SHEET_LINE_SIZE];
    const char* colour;
    bool scale;  // the line of the scale, with its bar beside it
};

struct SheetLines {
    SheetLine lines[SHEET_LINES];
    int count;  // those past SHEET_LINES are left out
};

// Whole words to at most `width` characters a line, the lines after the
// first indented by two spaces; a word longer than a line is cut.
void addWrapped(SheetLines& l, const char* text, int width, const char* colour);
// The same, formatted.
void addFormatted(SheetLines& l, int width, const char* colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// ---- the scale ----

struct Scale {
    double sheet, model;  // sheet:model, one of them 1
    double value() const { return sheet / model; }
};

// The largest of 1, 2 and 5 times a power of ten (2:1, 1:1, 1:5, 1:10 ...)
// that is not above `limit`, the sheet's mm per model mm that would just fit.
Scale chooseScale(double limit);
// "Maßstab 2:1".
void scaleText(char* text, std::size_t size, Scale s);
// At (left, baseline): "0", a bar of four parts over a round length of the
// model that takes 15 to 40 mm of the sheet, and that length ("20 mm").
void writeScaleBar(std::FILE* out, double scale, double left, double baseline, double font);

// ---- the gear data table ----

// Compact: its lines in two blocks side by side, each under the heading of
// the two gears, the notes below both; a title above. Sizes in font sizes.
struct TableLayout {
    const GearDataTable* table;
    char cells[GEAR_DATA_ROWS][2][32];  // the values as text
    // The lines in order: a row's index, or -1 for the heading of the pair.
    int lines[2 * GEAR_DATA_ROWS];
    int lineCount;
    int perBlock;                       // lines in the first block
    double columnX[4];                  // left of label and unit, right end of both values
    double blockWidth;                  // from a block's left to the next one's
    double width, height;
    SheetLines notes;                   // wrapped to the width
};

// Columns as wide as their longest text; l.table set before.
void layoutTable(TableLayout& l);
// With its top left corner at (left, top), in font size `font`.
void writeTable(std::FILE* out, const TableLayout& l, double left, double top, double font);
