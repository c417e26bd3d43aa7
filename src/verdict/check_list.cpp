// The record of a check and its message: the values a check keeps, and
// the message written from them where it is shown.
#include "check_list.hpp"

#include <cstdio>
#include <cstring>

#include "record/number_text.hpp"

Check* newCheck(Verdict& v, const char* code, Severity severity, int gear, const char* field, double value,
                double limit, const char* format)
{
    if (severity == Severity::Error)
        ++v.errors;
    else
        ++v.warnings;
    // MAX_CHECKS leaves room for every check at once; this only guards the array.
    if (v.count >= MAX_CHECKS)
        return nullptr;
    Check& c = v.checks[v.count++];
    c.code = code;
    c.severity = severity;
    c.gear = gear;
    c.field = field;
    c.value = value;
    c.limit = limit;
    c.format = format;
    c.argumentCount = 0;
    return &c;
}

void keep(Check& c, double number)
{
    CheckArgument& a = c.arguments[c.argumentCount++];
    a.kind = CheckArgument::Kind::Number;
    a.number = number;
}

void keep(Check& c, int whole)
{
    CheckArgument& a = c.arguments[c.argumentCount++];
    a.kind = CheckArgument::Kind::Whole;
    a.whole = whole;
}

void keep(Check& c, const char* text)
{
    CheckArgument& a = c.arguments[c.argumentCount++];
    a.kind = CheckArgument::Kind::Text;
    a.text = text;
}

namespace {

// Appends to text what snprintf writes for one conversion with its value;
// `used` counts what would have been written, as snprintf counts.
void appendConversion(char* text, std::size_t size, std::size_t& used, const Conversion& conversion,
                      const CheckArgument& a)
{
    char format[16];
    if (conversion.length >= sizeof format)
        return;
    std::memcpy(format, conversion.start, conversion.length);
    format[conversion.length] = '\0';
    char* at = used < size ? text + used : nullptr;
    const std::size_t room = used < size ? size - used : 0;
    int n = 0;
    switch (a.kind) {
    case CheckArgument::Kind::Whole: n = std::snprintf(at, room, format, a.whole); break;
    case CheckArgument::Kind::Number: n = std::snprintf(at, room, format, unsignedNan(a.number)); break;
    case CheckArgument::Kind::Text: n = std::snprintf(at, room, format, a.text); break;
    }
    used += n > 0 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace

void appendCharacter(char* text, std::size_t size, std::size_t& used, char ch)
{
    if (used + 1 < size)
        text[used] = ch;
    ++used;
}

const char* gearName(int gear)
{
    return gear == 1 ? "Ritzel" : "Rad";
}

// The pinion is always an external gear, the wheel unless z2 < 0.
bool externalGear(const GearSet& g, int gear)
{
    return gear == 1 || g.internalGear == 0;
}

const GearFields GEARS[] = {
    {1, "x1", &GearSet::x1, "xmin1", &GearSet::xmin1, "san1", &GearSet::san1, &GearSet::zxCode1, "sigHlim1",
     &GearSet::sigHlim1},
    {2, "x2", &GearSet::x2, "xmin2", &GearSet::xmin2, "san2", &GearSet::san2, &GearSet::zxCode2, "sigHlim2",
     &GearSet::sigHlim2},
};

const char* checkMessage(const Check& c, char* text, std::size_t size)
{
    if (size == 0)
        return text;
    std::size_t used = 0;
    int argument = 0;
    const char* p = c.format;
    while (*p != '\0') {
        if (*p != '%') {
            appendCharacter(text, size, used, *p++);
            continue;
        }
        if (p[1] == '%') {
            appendCharacter(text, size, used, '%');
            p += 2;
            continue;
        }
        const Conversion conversion = conversionAt(p);
        if (!conversion.known || argument >= c.argumentCount) {
            // A value that was not kept: the rest of the format as written.
            while (*p != '\0')
                appendCharacter(text, size, used, *p++);
            break;
        }
        appendConversion(text, size, used, conversion, c.arguments[argument++]);
        p += conversion.length;
    }
    text[used < size ? used : size - 1] = '\0';
    return text;
}

const char* severityName(Severity severity)
{
    return severity == Severity::Error ? "error" : "warning";
}
