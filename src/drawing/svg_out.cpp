#include "svg_out.hpp"

#include <cmath>
#include <cstring>

#include "record/utf8.hpp"

namespace {

// Cleared by a number that is not finite, set again by svgBegin.
bool allFinite = true;
// Decimals of every number written, set by svgBegin and svgBeginSheet.
int decimals = 3;

// Rounded to the decimals first, as the numbers have always been, then
// printed with them; beyond 1e15 units of the last place printf rounds.
double rounded(double value)
{
    const double unit = std::pow(10.0, decimals);
    if (!(std::fabs(value) * unit < 1e15))
        return value;
    const double r = std::round(value * unit) / unit;
    return r == 0 ? 0.0 : r;  // no "-0"
}

// 309 digits before the point at most, the decimals, sign and point.
constexpr int NUMBER_SIZE = 400;
static_assert(NUMBER_SIZE > 309 + SVG_MAX_DECIMALS + 3);

// The number as svgNumber writes it, into text of NUMBER_SIZE.
void svgFormatNumber(char* text, double value)
{
    std::snprintf(text, NUMBER_SIZE, "%.*f", decimals, rounded(value));
    char* end = text + std::strlen(text);
    if (std::strchr(text, '.')) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    *end = '\0';
}

}  // namespace

void svgNumber(std::FILE* out, double value)
{
    if (!std::isfinite(value))
        allFinite = false;
    char text[NUMBER_SIZE];
    svgFormatNumber(text, value);
    std::fputs(text, out);
}

void svgPoint(std::FILE* out, double x, double y)
{
    svgNumber(out, x);
    std::fputc(',', out);
    svgNumber(out, y);
}

void svgText(std::FILE* out, const char* text)
{
    const unsigned char* c = reinterpret_cast<const unsigned char*>(text);
    while (*c) {
        const int n = utf8SequenceLength(c);
        if (n == 0) {
            std::fputc('?', out);  // not UTF-8: the parser would stop here
            ++c;
            continue;
        }
        if (n > 1) {
            std::fwrite(c, 1, static_cast<std::size_t>(n), out);
            c += n;
            continue;
        }
        switch (*c) {
        case '&': std::fputs("&amp;", out); break;
        case '<': std::fputs("&lt;", out); break;
        case '>': std::fputs("&gt;", out); break;
        case '"': std::fputs("&quot;", out); break;
        default:
            // Control characters other than tab and line end are not XML.
            std::fputc(*c < 0x20 && *c != '\t' && *c != '\n' ? '?' : *c, out);
        }
        ++c;
    }
}

void svgTextElement(std::FILE* out, double x, double y, const char* extra, const char* text)
{
    std::fputs("<text x=\"", out);
    svgNumber(out, x);
    std::fputs("\" y=\"", out);
    svgNumber(out, y);
    std::fprintf(out, "\"%s%s>", *extra ? " " : "", extra);
    svgText(out, text);
    std::fputs("</text>\n", out);
}

namespace {

void beginRoot(std::FILE* out, double sheetWidth, double sheetHeight, double x, double y, double width,
               double height, const char* title)
{
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", out);
    std::fputs("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"", out);
    svgNumber(out, sheetWidth);
    std::fputs("mm\" height=\"", out);
    svgNumber(out, sheetHeight);
    std::fputs("mm\" viewBox=\"", out);
    svgNumber(out, x);
    std::fputc(' ', out);
    svgNumber(out, y);
    std::fputc(' ', out);
    svgNumber(out, width);
    std::fputc(' ', out);
    svgNumber(out, height);
    std::fputs("\">\n<title>", out);
    svgText(out, title);
    std::fputs("</title>\n<rect x=\"", out);
    svgNumber(out, x);
    std::fputs("\" y=\"", out);
    svgNumber(out, y);
    std::fputs("\" width=\"", out);
    svgNumber(out, width);
    std::fputs("\" height=\"", out);
    svgNumber(out, height);
    std::fputs("\" fill=\"white\"/>\n", out);
}

}  // namespace

void svgBegin(std::FILE* out, double x, double y, double width, double height, const char* title)
{
    allFinite = true;
    decimals = 3;
    x = rounded(x);
    y = rounded(y);
    width = rounded(width);
    height = rounded(height);
    beginRoot(out, width, height, x, y, width, height, title);
}

void svgSetDecimals(int places)
{
    decimals = places < 0 ? 0 : (places > SVG_MAX_DECIMALS ? SVG_MAX_DECIMALS : places);
}

void svgBeginSheet(std::FILE* out, double sheetWidth, double sheetHeight, double x, double y, double width,
                   double height, int places, const char* title)
{
    allFinite = true;
    svgSetDecimals(places);
    beginRoot(out, sheetWidth, sheetHeight, x, y, width, height, title);
}

void svgEnd(std::FILE* out)
{
    std::fputs("</svg>\n", out);
}

bool svgAllFinite()
{
    return allFinite;
}
