#include "mesh_svg.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "geometry/as_cut.hpp"
#include "geometry/numerics.hpp"
#include "mesh_position.hpp"
#include "record/utf8.hpp"
#include "sheet_text.hpp"
#include "svg_out.hpp"
#include "geometry/tooth_profile.hpp"
#include "workshop/gear_data.hpp"

namespace {

// A wheel more than this times the pinion is shown near the mesh only.
constexpr double LARGE_RATIO = 3.0;
constexpr int POINTS_PER_LINE = 6;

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
struct LineStyle {
    const char* label;  // in the key
    double dash[6];
    int dashCount;
};
const LineStyle REFERENCE_CIRCLE = {"Teilkreis d", {5.0, 1.0, 0.5, 1.0}, 4};
const LineStyle BASE_CIRCLE = {"Grundkreis db", {2.5, 1.0}, 2};
const LineStyle CUT_CIRCLE = {"Kopf-/Fu\xC3\x9F" "kreis gefertigt", {}, 0};
const LineStyle NOMINAL_TIP_CIRCLE = {"Kopfkreis da ungek\xC3\xBCrzt", {1.0, 1.0}, 2};
const LineStyle FORM_CIRCLE = {"Formkreis dFf", {0.3, 0.7}, 2};
const LineStyle ACTIVE_ROOT_CIRCLE = {"Nutzfu\xC3\x9F" "kreis dNf", {4.0, 0.8, 0.4, 0.8, 0.4, 0.8}, 6};

// One gear placed in the drawing.
struct Placed {
    const ToothOutline* tooth;
    double cx, cy;   // centre
    double turn;     // turn of tooth 0 from the +y axis, counter-clockwise
    double rim;      // the internal wheel's outer edge; 0 for an external gear
    const char* fill;
    const char* stroke;
};

// A region in drawing coordinates (y up).
struct Box {
    double x0, y0, x1, y1;
};

void include(Box& b, double x, double y, double radius)
{
    b.x0 = std::fmin(b.x0, x - radius);
    b.x1 = std::fmax(b.x1, x + radius);
    b.y0 = std::fmin(b.y0, y - radius);
    b.y1 = std::fmax(b.y1, y + radius);
}

double pitchAngle(const Placed& p)
{
    return 2.0 * PI_FULL / p.tooth->teeth;
}

// The sheet over the model. The model's mm go out as SVG's coordinates
// with y negated; what is sized for the page (frame, text, key, table,
// labels) lies in a group whose transform makes its units the sheet's mm
// from its top left corner, y down, so that text keeps a font size a
// renderer takes however large the scale.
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

// Numbers in the sheet's group: to 0.001 mm on the sheet.
constexpr int SHEET_DECIMALS = 3;

void beginSheetGroup(std::FILE* out, const Sheet& sheet, const char* id)
{
    std::fprintf(out, "<g id=\"%s\" transform=\"matrix(", id);
    svgNumber(out, 1.0 / sheet.scale);
    std::fputs(" 0 0 ", out);
    svgNumber(out, 1.0 / sheet.scale);
    std::fputc(' ', out);
    svgNumber(out, sheet.left);
    std::fputc(' ', out);
    svgNumber(out, sheet.top);
    std::fputs(")\">\n", out);
    svgSetDecimals(SHEET_DECIMALS);
}

void endSheetGroup(std::FILE* out, const Sheet& sheet)
{
    svgSetDecimals(sheet.decimals);
    std::fputs("</g>\n", out);
}

// SVG's y points down: every point of the model goes out with y negated.
void writePoint(std::FILE* out, double x, double y)
{
    svgPoint(out, x, -y);
}

// ---- the gears ----

// The outlines of teeth kFrom..kTo, one after the other: each ends in the
// middle of the space where the next begins, so that point is written once.
void writeTeeth(std::FILE* out, const Placed& p, int kFrom, int kTo)
{
    const ToothOutline& t = *p.tooth;
    int written = 0;
    for (int k = kFrom; k <= kTo; ++k) {
        const double turn = p.turn + k * pitchAngle(p);
        const double c = std::cos(turn), s = std::sin(turn);
        for (int i = k == kFrom ? 0 : 1; i < t.count; ++i) {
            const OutlinePoint q = t.points[i];
            std::fputs(written == 0 ? "M " : written == 1 ? " L " : written % POINTS_PER_LINE == 0 ? "\n" : " ", out);
            writePoint(out, p.cx + q.x * c - q.y * s, p.cy + q.x * s + q.y * c);
            ++written;
        }
    }
}

// A circle about the gear's centre as a closed subpath of two half arcs.
void writeCircleSubpath(std::FILE* out, double cx, double cy, double r)
{
    std::fputs("\nM ", out);
    writePoint(out, cx + r, cy);
    for (int half = 0; half < 2; ++half) {
        std::fputs(" A ", out);
        svgNumber(out, r);
        std::fputc(' ', out);
        svgNumber(out, r);
        std::fputs(" 0 1 0 ", out);
        writePoint(out, half == 0 ? cx - r : cx + r, cy);
    }
    std::fputs(" Z", out);
}

// `unit`: one mm of the sheet in the units written (1 in the sheet's group).
void writeStrokeWidth(std::FILE* out, double unit, double sheetWidth)
{
    std::fputs(" stroke-width=\"", out);
    svgNumber(out, sheetWidth * unit);
    std::fputc('"', out);
}

void writeWholeGear(std::FILE* out, const Placed& p, const Sheet& sheet)
{
    std::fputs("<path fill-rule=\"evenodd\" d=\"", out);
    writeTeeth(out, p, 0, p.tooth->teeth - 1);
    std::fputs(" Z", out);
    if (p.rim > 0)
        writeCircleSubpath(out, p.cx, p.cy, p.rim);
    std::fprintf(out, "\" fill=\"%s\" stroke=\"%s\"", p.fill, p.stroke);
    writeStrokeWidth(out, sheet.length(1.0), sheet.outline);
    std::fputs(" stroke-linejoin=\"round\"/>\n", out);
}

// Teeth kFrom..kTo only: the area as a sector, closed through the centre
// (or along the rim of the internal wheel) outside the view, and the teeth
// as a line of their own.
void writeGearSector(std::FILE* out, const Placed& p, int kFrom, int kTo, const Sheet& sheet)
{
    std::fputs("<path d=\"", out);
    writeTeeth(out, p, kFrom, kTo);
    if (p.rim > 0) {
        const double first = PI_FULL / 2.0 + p.turn + (kFrom - 0.5) * pitchAngle(p);
        const double last = PI_FULL / 2.0 + p.turn + (kTo + 0.5) * pitchAngle(p);
        std::fputs("\nL ", out);
        writePoint(out, p.cx + p.rim * std::cos(last), p.cy + p.rim * std::sin(last));
        std::fputs(" A ", out);
        svgNumber(out, p.rim);
        std::fputc(' ', out);
        svgNumber(out, p.rim);
        // Back along the rim, clockwise as seen: SVG's sweep flag 1.
        std::fprintf(out, " 0 %d 1 ", last - first > PI_FULL ? 1 : 0);
        writePoint(out, p.cx + p.rim * std::cos(first), p.cy + p.rim * std::sin(first));
    } else {
        std::fputs("\nL ", out);
        writePoint(out, p.cx, p.cy);
    }
    std::fprintf(out, " Z\" fill=\"%s\" stroke=\"none\"/>\n", p.fill);
    std::fputs("<path d=\"", out);
    writeTeeth(out, p, kFrom, kTo);
    std::fprintf(out, "\" fill=\"none\" stroke=\"%s\"", p.stroke);
    writeStrokeWidth(out, sheet.length(1.0), sheet.outline);
    std::fputs(" stroke-linejoin=\"round\"/>\n", out);
}

// The teeth that can show in the view: those whose middle lies within the
// angle the view takes up, seen from the centre, and two pitches more on
// each side. All of them when the centre lies in the view.
bool teethInView(const Placed& p, const Box& v, int& kFrom, int& kTo)
{
    kFrom = 0;
    kTo = p.tooth->teeth - 1;
    if (p.cx >= v.x0 && p.cx <= v.x1 && p.cy >= v.y0 && p.cy <= v.y1)
        return false;
    const double toMiddle = std::atan2(0.5 * (v.y0 + v.y1) - p.cy, 0.5 * (v.x0 + v.x1) - p.cx);
    const double cornersX[] = {v.x0, v.x1, v.x1, v.x0};
    const double cornersY[] = {v.y0, v.y0, v.y1, v.y1};
    double low = 0, high = 0;
    for (int i = 0; i < 4; ++i) {
        const double a = std::remainder(std::atan2(cornersY[i] - p.cy, cornersX[i] - p.cx) - toMiddle, 2.0 * PI_FULL);
        low = std::fmin(low, a);
        high = std::fmax(high, a);
    }
    const double pitch = pitchAngle(p);
    const double first = (toMiddle + low - PI_FULL / 2.0 - p.turn) / pitch;
    const double last = (toMiddle + high - PI_FULL / 2.0 - p.turn) / pitch;
    kFrom = static_cast<int>(std::floor(first)) - 2;
    kTo = static_cast<int>(std::ceil(last)) + 2;
    if (kTo - kFrom + 1 >= p.tooth->teeth) {
        kFrom = 0;
        kTo = p.tooth->teeth - 1;
        return false;
    }
    return true;
}

// ---- lines and marks ----

// stroke, its width and its dashes, all given on the sheet; `unit` as for
// writeStrokeWidth.
void writeStroke(std::FILE* out, double unit, const char* colour, double width, const LineStyle* style)
{
    std::fprintf(out, " fill=\"none\" stroke=\"%s\"", colour);
    writeStrokeWidth(out, unit, width);
    if (!style || style->dashCount == 0)
        return;
    std::fputs(" stroke-dasharray=\"", out);
    for (int i = 0; i < style->dashCount; ++i) {
        if (i > 0)
            std::fputc(' ', out);
        svgNumber(out, style->dash[i] * unit);
    }
    std::fputc('"', out);
}

// Circles and lines of the model (y up) or, with up false, of the sheet.
void writeCircle(std::FILE* out, double cx, double cy, double r, bool up = true)
{
    std::fputs("<circle cx=\"", out);
    svgNumber(out, cx);
    std::fputs("\" cy=\"", out);
    svgNumber(out, up ? -cy : cy);
    std::fputs("\" r=\"", out);
    svgNumber(out, r);
    std::fputc('"', out);
}

void writeLine(std::FILE* out, double x0, double y0, double x1, double y1, bool up = true)
{
    std::fputs("<line x1=\"", out);
    svgNumber(out, x0);
    std::fputs("\" y1=\"", out);
    svgNumber(out, up ? -y0 : y0);
    std::fputs("\" x2=\"", out);
    svgNumber(out, x1);
    std::fputs("\" y2=\"", out);
    svgNumber(out, up ? -y1 : y1);
    std::fputc('"', out);
}

void constructionCircle(std::FILE* out, const Sheet& sheet, const Placed& p, double diameter, const LineStyle& style)
{
    const double r = std::fabs(diameter) / 2.0;
    if (!(r > 0) || !std::isfinite(r))
        return;
    writeCircle(out, p.cx, p.cy, r);
    writeStroke(out, sheet.length(1.0), p.stroke, sheet.thin, &style);
    std::fputs("/>\n", out);
}

// The circles of one gear: d, db, the tip as cut and the root of the
// outline drawn, the nominal tip where it differs, dFf and dNf.
void writeConstructionCircles(std::FILE* out, const Sheet& sheet, const Placed& p, const GearSet& g, int gear)
{
    const GearAsCut c = gearAsCut(g, gear);
    const double da = gear == 1 ? g.da1 : g.da2;
    constructionCircle(out, sheet, p, c.d, REFERENCE_CIRCLE);
    constructionCircle(out, sheet, p, c.db, BASE_CIRCLE);
    constructionCircle(out, sheet, p, c.da, CUT_CIRCLE);
    constructionCircle(out, sheet, p, 2.0 * p.tooth->rootRadius, CUT_CIRCLE);
    if (std::fabs(da - c.da) > 1e-9 * c.mn)
        constructionCircle(out, sheet, p, da, NOMINAL_TIP_CIRCLE);
    constructionCircle(out, sheet, p, gear == 1 ? g.dFf1 : g.dFf2, FORM_CIRCLE);
    constructionCircle(out, sheet, p, gear == 1 ? g.dNf1 : g.dNf2, ACTIVE_ROOT_CIRCLE);
    // The centre as a cross of 3 mm arms on the sheet.
    const double arm = sheet.length(3.0);
    writeLine(out, p.cx - arm, p.cy, p.cx + arm, p.cy);
    writeStroke(out, sheet.length(1.0), p.stroke, sheet.thin, nullptr);
    std::fputs("/>\n", out);
    writeLine(out, p.cx, p.cy - arm, p.cx, p.cy + arm);
    writeStroke(out, sheet.length(1.0), p.stroke, sheet.thin, nullptr);
    std::fputs("/>\n", out);
}

bool finite(MeshPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// ---- points named ----

// The labels of points written so far, as boxes on the sheet, so that one
// that would cover another is left out.
struct Labels {
    Box written[8];
    int count;
};

// A label beside a point of the model, in the sheet's group; none for a
// point outside `in`, where the label would be cut off, nor where it would
// cover a label written before.
void writeLabel(std::FILE* out, const Sheet& sheet, const Box& in, Labels& labels, MeshPoint p, double dx, double dy,
                const char* text)
{
    if (!(p.x >= in.x0 && p.x <= in.x1 && p.y >= in.y0 && p.y <= in.y1))
        return;
    const double x = sheet.sheetX(p.x) + dx, y = sheet.sheetY(p.y) + dy;  // the baseline's start
    const Box box{x, y - sheet.font, x + utf8Characters(text) * CHARACTER_WIDTH * sheet.font, y};
    for (int i = 0; i < labels.count; ++i) {
        const Box& b = labels.written[i];
        if (box.x0 < b.x1 && b.x0 < box.x1 && box.y0 < b.y1 && b.y0 < box.y1)
            return;
    }
    if (labels.count < 8)
        labels.written[labels.count++] = box;
    writeSheetText(out, x, y, sheet.font, Anchor::Start, false, ACTION_COLOUR, text);
}

// A dot of the model, its radius on the sheet.
void writeDot(std::FILE* out, const Sheet& sheet, MeshPoint p, double radius, const char* colour)
{
    writeCircle(out, p.x, p.y, sheet.length(radius));
    std::fprintf(out, " fill=\"%s\"/>\n", colour);
}

// A dot of the sheet.
void writeSheetDot(std::FILE* out, double x, double y, double radius, const char* colour)
{
    writeCircle(out, x, y, radius, false);
    std::fprintf(out, " fill=\"%s\"/>\n", colour);
}

// ---- the key ----

enum class KeyMark { Circle, ActionLine, ContactPath, PitchPoint, Overlap };

struct KeyEntry {
    KeyMark mark;
    const LineStyle* style;  // for a circle
    const char* label;
};

constexpr int KEY_ENTRIES = 12;
constexpr double KEY_SAMPLE = 10.0;  // the sample line's length [mm on the sheet]

struct Key {
    KeyEntry entries[KEY_ENTRIES];
    int count;
};

void addKey(Key& k, KeyMark mark, const LineStyle* style, const char* label)
{
    if (k.count < KEY_ENTRIES)
        k.entries[k.count++] = {mark, style, label};
}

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
        writeStroke(out, 1.0, ACTION_COLOUR, sheet.thin, nullptr);
        std::fputs("/>\n", out);
        break;
    case KeyMark::ContactPath:
        writeLine(out, x0, y, x1, y, false);
        writeStroke(out, 1.0, ACTION_COLOUR, PATH_WIDTH, nullptr);
        std::fputs("/>\n", out);
        writeSheetDot(out, x0, y, 0.7, ACTION_COLOUR);
        writeSheetDot(out, x1, y, 0.7, ACTION_COLOUR);
        break;
    case KeyMark::PitchPoint:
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
    return (k.count + 1) / 2;
}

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

int keyWidthCharacters(const Key& k)
{
    int widest = 0;
    for (int i = 0; i < k.count; ++i)
        widest = std::max(widest, utf8Characters(k.entries[i].label));
    return widest;
}

// ---- the legend ----

// Lines of the design, the scale, the position drawn, the caller's lines
// and the overlap.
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
    l.lines[l.count - 1].scale = true;
    // The backlash of the table at the allowances drawn: the flanks drawn
    // apart show it, both the involutes' at the exact mesh's centre distance.
    if (m.allowances) {
        sheetNumber(n[0], sizeof n[0], m.a);
        addFormatted(l, width, "#000000", "Zahndicken mit Asne1, Asne2, Achsabstand mit %s: a = %s mm",
                m.internal ? "Aae" : "Aai", n[0]);
    }
    sheetNumber(n[0], sizeof n[0], g.jtMin);
    addFormatted(l, width, "#000000", "Rad an einer Flanke anliegend, Flankenspiel jtMin = %s mm", n[0]);
    if (m.rolled)
        addFormatted(l, width, "#000000", "gedreht in die Stellung der tiefsten Eingriffsst\xC3\xB6rung");
    for (int i = 0; o.legend && i < o.legendCount; ++i)
        addWrapped(l, o.legend[i], width, "#000000");
    if (m.overlaps.count > 0) {
        sheetNumber(n[0], sizeof n[0], m.overlaps.deepest);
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
    const bool shortened = std::fabs(tipAsCut(g, 1) - g.da1) > 1e-9 * g.mn ||
                           std::fabs(tipAsCut(g, 2) - g.da2) > 1e-9 * g.mn;
    if (shortened)
        addKey(k, KeyMark::Circle, &NOMINAL_TIP_CIRCLE, NOMINAL_TIP_CIRCLE.label);
    addKey(k, KeyMark::Circle, &FORM_CIRCLE, FORM_CIRCLE.label);
    addKey(k, KeyMark::Circle, &ACTIVE_ROOT_CIRCLE, ACTIVE_ROOT_CIRCLE.label);
    addKey(k, KeyMark::ActionLine, nullptr, "Eingriffslinie T1 T2");
    addKey(k, KeyMark::ContactPath, nullptr, "Eingriffsstrecke A E");
    addKey(k, KeyMark::PitchPoint, nullptr, "W\xC3\xA4lzpunkt C");
    if (m.overlaps.count > 0)
        addKey(k, KeyMark::Overlap, nullptr, "\xC3\x9C" "berdeckung");
}

// Decimals that keep six significant digits of the module.
int decimalsFor(double mn)
{
    return std::clamp(5 - static_cast<int>(std::floor(std::log10(mn))), 0, SVG_MAX_DECIMALS);
}

// ---- the parts of the sheet ----

// The text column on the right, as wide as the key and the table need (at
// least LEAST_COLUMN), a rule before it; the gears' part on the left.
struct Layout {
    double column, rule, columnLeft;
    double areaLeft, areaTop, areaWidth, areaHeight;
};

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

// The region of the model shown: both gears with every circle drawn about
// them, or the pinion and the wheel near the mesh.
Box shownRegion(const GearSet& g, const Placed& pinion, const Placed& wheel, bool nearMeshOnly)
{
    const ToothOutline& p = *pinion.tooth;
    const ToothOutline& w = *wheel.tooth;
    const double pinionOuter = std::fmax(p.tipRadius, std::fmax(tipAsCut(g, 1), g.da1) / 2.0);
    const double wheelOuter = w.internal ? wheel.rim : std::fmax(w.tipRadius, std::fmax(tipAsCut(g, 2), g.da2) / 2.0);
    Box shown{0, 0, 0, 0};
    include(shown, pinion.cx, pinion.cy, pinionOuter);
    if (nearMeshOnly)
        shown.y1 = std::fmax(shown.y1, w.internal ? wheel.cy + wheel.rim : wheel.cy - w.rootRadius + 2.0 * g.mn);
    else
        include(shown, wheel.cx, wheel.cy, wheelOuter);
    return shown;
}

// The sheet at the scale that fits, what is shown in the middle of the
// gears' part; lines and marks for the size of a module on it.
Sheet sheetFor(const Box& shown, const Layout& l, Scale scale, double mn)
{
    Sheet sheet{};
    sheet.scale = scale.value();
    sheet.left = 0.5 * (shown.x0 + shown.x1) - (l.areaLeft + 0.5 * l.areaWidth) / sheet.scale;
    sheet.top = -0.5 * (shown.y0 + shown.y1) - (l.areaTop + 0.5 * l.areaHeight) / sheet.scale;
    const double moduleOnSheet = mn * sheet.scale / FULL_LINES_MODULE;
    sheet.outline = std::clamp(OUTLINE_WIDTH * moduleOnSheet, LEAST_OUTLINE, OUTLINE_WIDTH);
    sheet.thin = std::clamp(THIN_WIDTH * moduleOnSheet, LEAST_THIN, THIN_WIDTH);
    sheet.marks = std::clamp(moduleOnSheet, LEAST_MARKS, 1.0);
    sheet.font = SHEET_FONT;
    sheet.decimals = decimalsFor(mn);
    return sheet;
}

// The font shrinks where the column would not hold its text: from the
// title's top the title, the legend, a gap, the key, a gap, the table.
double columnFont(const SheetLines& legend, const Key& key, const TableLayout* table)
{
    const double height = SHEET_HEIGHT - 2.0 * (BORDER + PAD) - SHEET_TITLE_FONT * LINE_HEIGHT;
    const double lines = legend.count + 0.6 + keyRows(key) + 1.0 + (table ? table->height / LINE_HEIGHT : 0.0);
    return std::fmin(SHEET_FONT, height / (lines * LINE_HEIGHT));
}

void writeClipPath(std::FILE* out, const Box& view)
{
    std::fputs("<defs><clipPath id=\"gear-view\"><rect x=\"", out);
    svgNumber(out, view.x0);
    std::fputs("\" y=\"", out);
    svgNumber(out, -view.y1);
    std::fputs("\" width=\"", out);
    svgNumber(out, view.x1 - view.x0);
    std::fputs("\" height=\"", out);
    svgNumber(out, view.y1 - view.y0);
    std::fputs("\"/></clipPath></defs>\n", out);
}

// The line of action touches both base circles on the same side of the
// line of centres; the internal pair's runs from T2 past T1 on to as far
// beyond the pitch point. On it the path of contact A E, and C.
void writeLineOfAction(std::FILE* out, const Sheet& sheet, const MeshPosition& m)
{
    const double unit = sheet.length(1.0), marks = sheet.marks;
    const MeshPoint from = m.internal ? m.t2 : m.t1;
    const MeshPoint to = m.internal ? MeshPoint{-m.t1.x, 2.0 * m.c.y - m.t1.y} : m.t2;
    writeLine(out, from.x, from.y, to.x, to.y);
    writeStroke(out, unit, ACTION_COLOUR, sheet.thin, nullptr);
    std::fputs("/>\n", out);
    writeDot(out, sheet, m.t1, 0.5 * marks, ACTION_COLOUR);
    writeDot(out, sheet, m.t2, 0.5 * marks, ACTION_COLOUR);
    if (finite(m.pathA) && finite(m.pathE)) {
        writeLine(out, m.pathA.x, m.pathA.y, m.pathE.x, m.pathE.y);
        writeStroke(out, unit, ACTION_COLOUR, PATH_WIDTH * marks, nullptr);
        std::fputs(" stroke-linecap=\"round\"/>\n", out);
        writeDot(out, sheet, m.pathA, 0.7 * marks, ACTION_COLOUR);
        writeDot(out, sheet, m.pathE, 0.7 * marks, ACTION_COLOUR);
    }
    writeCircle(out, m.c.x, m.c.y, sheet.length(0.8 * marks));
    writeStroke(out, unit, "#000000", sheet.thin, nullptr);
    std::fputs("/>\n", out);
}

// Where the outlines still overlap, the deepest first: one circle for
// places that a deeper one's circle takes in.
void writeOverlaps(std::FILE* out, const Sheet& sheet, const Overlaps& o)
{
    auto radius = [&](const OverlapPlace& p) { return std::fmax(sheet.length(MARK_RADIUS), 1.5 * p.depth); };
    for (int i = 0; i < o.count; ++i) {
        const OverlapPlace& p = o.places[i];
        bool covered = false;
        for (int k = 0; k < i && !covered; ++k)
            covered = std::hypot(p.x - o.places[k].x, p.y - o.places[k].y) < radius(o.places[k]);
        if (covered)
            continue;
        writeCircle(out, p.x, p.y, radius(p));
        writeStroke(out, sheet.length(1.0), OVERLAP_COLOUR, OUTLINE_WIDTH, nullptr);
        std::fputs("/>\n", out);
    }
}

// The points named, on the sheet, where their labels show whole and
// clear of each other: C first, then A and E, then T1 and T2.
void writeLabels(std::FILE* out, const Sheet& sheet, const Box& view, const MeshPosition& m)
{
    beginSheetGroup(out, sheet, "labels");
    const double gap = 0.8 * sheet.marks, f = sheet.font;
    const Box in{view.x0, view.y0 + sheet.length(f), view.x1 - sheet.length(2.0 * f), view.y1 - sheet.length(f)};
    Labels labels{};
    writeLabel(out, sheet, in, labels, m.c, gap, -gap, "C");
    if (finite(m.pathA) && finite(m.pathE)) {
        writeLabel(out, sheet, in, labels, m.pathA, gap, f + gap, "A");
        writeLabel(out, sheet, in, labels, m.pathE, gap, f + gap, "E");
    }
    writeLabel(out, sheet, in, labels, m.t1, gap, -gap, "T1");
    writeLabel(out, sheet, in, labels, m.t2, gap, -gap, "T2");
    endSheetGroup(out, sheet);
}

// The frame, the rule before the text, and the column: title, legend and
// key at the top, the table at the bottom.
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
    y += 0.4 * SHEET_TITLE_FONT;
    for (int i = 0; i < legend.count; ++i) {
        y += LINE_HEIGHT * f;
        const SheetLine& line = legend.lines[i];
        writeSheetText(out, l.columnLeft, y, f, Anchor::Start, false, line.colour, line.text);
        if (line.scale)
            writeScaleBar(out, sheet.scale, l.columnLeft + (utf8Characters(line.text) + 1.5) * CHARACTER_WIDTH * f, y, f);
    }
    y += 0.6 * LINE_HEIGHT * f;
    writeKey(out, sheet, key, l.columnLeft, y, l.column);
    if (table)
        writeTable(out, *table, l.columnLeft, SHEET_HEIGHT - BORDER - PAD - table->height * f, f);
    endSheetGroup(out, sheet);
}

}  // namespace

bool meshShowsWheelNearMeshOnly(const GearSet& g, bool drawAll)
{
    return !drawAll && std::fabs(g.z2) > LARGE_RATIO * std::fabs(g.z1);
}

int meshGearWithTooManyTeeth(const GearSet& g, bool drawAll)
{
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
    static MeshPosition m;  // its overlaps are large: kept off the stack
    switch (placeMesh(g, m)) {
    case MeshRefusal::None: break;
    case MeshRefusal::NoTeeth: return MeshDrawing::NoTeeth;
    case MeshRefusal::NoWorkingAngle: return MeshDrawing::NoWorkingAngle;
    }
    Placed pinion{m.pinion, 0.0, 0.0, m.turn1, 0.0, PINION_FILL, PINION_STROKE};
    Placed wheel{m.wheel, 0.0, m.a, m.turn2, 0.0, WHEEL_FILL, WHEEL_STROKE};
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
    const double fits = std::fmin(l.areaWidth / (shown.x1 - shown.x0), l.areaHeight / (shown.y1 - shown.y0));
    const Scale scale = chooseScale(fits);
    Sheet sheet = sheetFor(shown, l, scale, g.mn);
    if (!std::isfinite(sheet.scale) || !(sheet.scale > 0) || !std::isfinite(sheet.left) || !std::isfinite(sheet.top))
        return MeshDrawing::NoTeeth;
    static SheetLines legend;  // large: kept off the stack
    buildLegend(legend, static_cast<int>(l.column / (CHARACTER_WIDTH * SHEET_FONT)), g, m, scale, o);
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
    if (nearMeshOnly && teethInView(wheel, view, kFrom, kTo))
        writeGearSector(out, wheel, kFrom, kTo, sheet);
    else
        writeWholeGear(out, wheel, sheet);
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
