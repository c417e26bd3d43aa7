// The marks on the gears of a pair in mesh: the line of action with the
// path of contact, the places where the outlines overlap, and the points
// named.
#include "mesh_marks.hpp"

#include <cmath>

#include "record/utf8.hpp"
#include "sheet_text.hpp"

namespace {

bool finite(MeshPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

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

}  // namespace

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
