// The sheet of the drawing of a pair in mesh: the group of what is sized
// for the sheet, and the pieces of SVG of strokes, circles and lines.
#include "mesh_sheet.hpp"

#include "svg_out.hpp"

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

void writeStrokeWidth(std::FILE* out, double unit, double sheetWidth)
{
    std::fputs(" stroke-width=\"", out);
    svgNumber(out, sheetWidth * unit);
    std::fputc('"', out);
}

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

void writeCircle(std::FILE* out, double cx, double cy, double r, bool up)
{
    std::fputs("<circle cx=\"", out);
    svgNumber(out, cx);
    std::fputs("\" cy=\"", out);
    svgNumber(out, up ? -cy : cy);
    std::fputs("\" r=\"", out);
    svgNumber(out, r);
    std::fputc('"', out);
}

void writeLine(std::FILE* out, double x0, double y0, double x1, double y1, bool up)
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
