// The pieces of SVG both drawings write: the document frame in mm, numbers
// to a fixed number of decimals (0.001 mm unless the drawing asks for more)
// and text as XML character data.
#pragma once

#include <cstdio>

// The XML declaration and the root element: width and height in mm equal
// to the viewBox, so one unit prints as one millimetre; a white background.
// Numbers from here on to 3 decimals; the four are rounded first, the same
// in both places.
void svgBegin(std::FILE* out, double x, double y, double width, double height, const char* title);
// A sheet of paper: width and height in mm, the viewBox in the units of
// what is drawn, so that one unit prints as sheetWidth / width mm (the
// drawing's scale). Numbers from here on to `decimals` places (0 to
// SVG_MAX_DECIMALS); a white background over the whole sheet.
void svgBeginSheet(std::FILE* out, double sheetWidth, double sheetHeight, double x, double y, double width,
                   double height, int decimals, const char* title);
inline constexpr int SVG_MAX_DECIMALS = 17;
// Numbers from here on to `decimals` places, for a part of the drawing in
// other units (a group with a transform).
void svgSetDecimals(int decimals);
void svgEnd(std::FILE* out);
// True when every number written since svgBegin was finite. A drawing with
// a coordinate that is not a number is never kept: its writer returns
// false, and the file is not written.
bool svgAllFinite();

// The number rounded to the decimals of svgBegin or svgBeginSheet, without
// trailing zeros ("12.5", "-0.003", "0"); a number that is not finite is
// noted (svgAllFinite).
void svgNumber(std::FILE* out, double value);
// "x,y" with both numbers as svgNumber writes them.
void svgPoint(std::FILE* out, double x, double y);
// Text with & < > " escaped; control characters XML 1.0 does not allow and
// bytes that are not UTF-8 become '?'.
void svgText(std::FILE* out, const char* text);
// <text x=".." y=".." extra>text</text>, with a line end.
void svgTextElement(std::FILE* out, double x, double y, const char* extra, const char* text);
