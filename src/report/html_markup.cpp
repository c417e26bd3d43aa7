#include "html_markup.hpp"

#include <cmath>
#include <cstring>

#include "drawing/svg_out.hpp"
#include "record/number_text.hpp"

namespace {

// Units as the field table writes them (ASCII, as on the console) and as a
// document prints them.
struct UnitText {
    const char* field;
    const char* shown;
};
const UnitText UNIT_TEXTS[] = {
    {"", "-"},
    {"ym", "µm"},
    {"N/mm2", "N/mm²"},
    {"mm2/s", "mm²/s"},
    {"cm3", "cm³"},
};

// The word that names the pinion in a description.
constexpr char PINION_WORD[] = " Ritzel";

}  // namespace

void htmlText(std::FILE* out, const char* text)
{
    svgText(out, text);  // XML character data is HTML character data
}

void htmlNumberCell(std::FILE* out, double value, const char* attributes)
{
    if (std::isnan(value)) {
        std::fprintf(out, "<td %s>-</td>", attributes);
        return;
    }
    char exact[32];
    std::fprintf(out, "<td %s title=\"%s\">%g</td>", attributes, formatShortest(value, exact, sizeof exact), value);
}

void htmlFieldCell(std::FILE* out, const GearSet& g, const Field& f)
{
    if (f.code)
        std::fprintf(out, "<td class=\"num\">%d</td>", g.*f.code);
    else
        htmlNumberCell(out, g.*f.real);
}

const char* htmlUnit(const char* unit)
{
    for (const UnitText& u : UNIT_TEXTS)
        if (std::strcmp(u.field, unit) == 0)
            return u.shown;
    return unit;
}

const Field* fieldOfMember(double GearSet::*member)
{
    for (int i = 0; i < FIELD_COUNT; ++i)
        if (FIELDS[i].real == member)
            return &FIELDS[i];
    return nullptr;
}

void htmlGearDescription(std::FILE* out, const char* description)
{
    // The word as a whole word: at the end, or before a blank.
    const std::size_t length = sizeof PINION_WORD - 1;
    const char* word = std::strstr(description, PINION_WORD);
    while (word && word[length] != '\0' && word[length] != ' ')
        word = std::strstr(word + 1, PINION_WORD);
    if (!word) {
        htmlText(out, description);
        return;
    }
    char text[256];
    std::snprintf(text, sizeof text, "%.*s%s", static_cast<int>(word - description), description, word + length);
    htmlText(out, text);
}

void htmlGearTableHead(std::FILE* out)
{
    std::fputs("<table class=\"results\">\n"
               "<colgroup><col class=\"symbol\"><col><col class=\"unit\"><col class=\"value\"><col class=\"value\">"
               "</colgroup>\n"
               "<thead><tr><th scope=\"col\">Symbol</th><th scope=\"col\">Bezeichnung</th>"
               "<th scope=\"col\">Einheit</th><th scope=\"col\" class=\"num\">Ritzel</th>"
               "<th scope=\"col\" class=\"num\">Rad</th></tr></thead>\n<tbody>\n",
               out);
}
