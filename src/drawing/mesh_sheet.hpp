// The sheet of the drawing of a pair in mesh: its measures, widths and
// colours, the styles of the construction circles, a gear placed in the
// model, and the sheet over the model with the pieces of SVG the parts of
// the drawing share. Internal to the drawing.
#pragma once

#include <cstdio>

#include "geometry/tooth_profile.hpp"

// ---- the sheet, in mm from its top left corner, y down ----

constexpr double SHEET_WIDTH = 297.0, SHEET_HEIGHT = 210.0;  // A4 landscape
constexpr double BORDER = 10.0;   // the frame, from the sheet's edges
constexpr double PAD = 4.0;       // between a frame or rule and what lies inside
constexpr double LEAST_COLUMN = 80.0;      // the text column at least this wide
// Lines: ISO 128 wide and narrow for teeth of at least 4 mm on the sheet
// (mn times the scale); smaller teeth get thinner lines, down to widths
// that still print and show on a screen.
constexpr double OUTLINE_WIDTH = 0.35, THIN_WIDTH = 0.18, PATH_WIDTH = 0.5;
constexpr double LEAST_OUTLINE = 0.18, LEAST_THIN = 0.1, LEAST_MARKS = 0.4;
constexpr double FULL_LINES_MODULE = 4.0;
constexpr double MARK_RADIUS = 2.5;  // the red circle about an overlap, at least

const char* const PINION_FILL = "#d4e3f5";
const char* const PINION_STROKE = "#1b4f8f";
const char* const WHEEL_FILL = "#f3e0c8";
const char* const WHEEL_STROKE = "#8a4b12";
const char* const ACTION_COLOUR = "#1d7a3a";  // the line of action and the path of contact
const char* const OVERLAP_COLOUR = "#e00000";
const char* const KEY_COLOUR = "#444444";

// The dashes of the construction circles, in mm on the sheet.
namespace mesh_drawing {
struct LineStyle {
    const char* label;  // in the key
    double dash[6];
    int dashCount;
};
}  // namespace mesh_drawing
using mesh_drawing::LineStyle;
const LineStyle REFERENCE_CIRCLE = {"Teilkreis d", {5.0, 1.0, 0.5, 1.0}, 4};
const LineStyle BASE_CIRCLE = {"Grundkreis db", {2.5, 1.0}, 2};
const LineStyle CUT_CIRCLE = {"Kopf-/Fu\xC3\x9F" "kreis gefertigt", {}, 0};
const LineStyle NOMINAL_TIP_CIRCLE = {"Kopfkreis da ungek\xC3\xBCrzt", {1.0, 1.0}, 2};
const LineStyle FORM_CIRCLE = {"Formkreis dFf", {0.3, 0.7}, 2};
const LineStyle ACTIVE_ROOT_CIRCLE = {"Nutzfu\xC3\x9F" "kreis dNf", {4.0, 0.8, 0.4, 0.8, 0.4, 0.8}, 6};

// One gear placed in the drawing.
namespace mesh_drawing {
struct Placed {
    const ToothOutline* tooth;
    double cx, cy;   // centre
    double turn;     // turn of tooth 0 from the +y axis, counter-clockwise
    double rim;      // the internal wheel's outer edge; 0 for an external gear
    const char* fill;
    const char* stroke;
};
}  // namespace mesh_drawing
using mesh_drawing::Placed;

// A region in drawing coordinates (y up).
namespace mesh_drawing {
struct Box {
    double x0, y0, x1, y1;
};
}  // namespace mesh_drawing
using mesh_drawing::Box;

// The sheet over the model. The model's mm go out as SVG's coordinates
// with y negated; what is sized for the page (frame, text, key, table,
// labels) lies in a group whose transform makes its units the sheet's mm
// from its top left corner, y down, so that text keeps a font size a
// renderer takes however large the scale.
namespace mesh_drawing {
struct Sheet {
    double scale;        // sheet mm per model mm
    double left, top;    // SVG coordinates of the sheet's top left corner
    double font;         // font size on the sheet [mm], shrunk where needed
    double outline, thin;  // line widths of the gears on the sheet [mm]
    double marks;          // marks of points and the path of contact, as a share of their full size
    int decimals;        // of the model's numbers

    // A length on the sheet in the model's units.
    double length(double sheetLength) const { return sheetLength / scale; }
    // A point of the model on the sheet, and back.
    double sheetX(double x) const { return (x - left) * scale; }
    double sheetY(double y) const { return (-y - top) * scale; }
    double modelX(double sx) const { return left + sx / scale; }
    double modelY(double sy) const { return -(top + sy / scale); }
};
}  // namespace mesh_drawing
using mesh_drawing::Sheet;

void beginSheetGroup(std::FILE* out, const Sheet& sheet, const char* id);
void endSheetGroup(std::FILE* out, const Sheet& sheet);
// `unit`: one mm of the sheet in the units written (1 in the sheet's group).
void writeStrokeWidth(std::FILE* out, double unit, double sheetWidth);
// stroke, its width and its dashes, all given on the sheet; `unit` as for
// writeStrokeWidth.
void writeStroke(std::FILE* out, double unit, const char* colour, double width, const LineStyle* style);
// Circles and lines of the model (y up) or, with up false, of the sheet.
void writeCircle(std::FILE* out, double cx, double cy, double r, bool up = true);
void writeLine(std::FILE* out, double x0, double y0, double x1, double y1, bool up = true);
