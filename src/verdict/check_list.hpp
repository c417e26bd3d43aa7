// The record of one check as a check function adds it to a verdict: the
// message's format held against its values by the compiler, the values kept
// for checkMessage, and the fields of the gears that the checks of several
// files read. Internal to the checks of src/verdict/.
#pragma once

#include <cstddef>
#include <type_traits>

#include "verdict.hpp"

// A conversion of a printf format: its text from the '%' up to and with
// its letter, and the kind of value it takes.
namespace check_list {
struct Conversion {
    const char* start;
    std::size_t length;
    CheckArgument::Kind kind;
    bool known;  // flags, width and precision as digits, one of the letters below
};
}  // namespace check_list
using check_list::Conversion;

constexpr bool isFlag(char ch)
{
    return ch == '-' || ch == '+' || ch == ' ' || ch == '#' || ch == '0';
}

constexpr bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The conversion at `percent` (not "%%"). The messages use %d, %g and %s;
// the other letters of their kinds come along (%i, %c; %e, %f, %a and the
// capitals). A width or precision of '*', a length modifier or another
// letter are not known: addCheck does not take such a format.
constexpr Conversion conversionAt(const char* percent)
{
    const char* p = percent + 1;
    while (isFlag(*p))
        ++p;
    while (isDigit(*p))
        ++p;
    if (*p == '.') {
        ++p;
        while (isDigit(*p))
            ++p;
    }
    Conversion c{percent, static_cast<std::size_t>(p - percent) + 1, CheckArgument::Kind::Whole, true};
    switch (*p) {
    case 'd': case 'i': case 'c': c.kind = CheckArgument::Kind::Whole; break;
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        c.kind = CheckArgument::Kind::Number;
        break;
    case 's': c.kind = CheckArgument::Kind::Text; break;
    default: c.known = false; break;
    }
    return c;
}

// The kind of conversion a value of type T goes with.
template <class T>
constexpr CheckArgument::Kind kindOf()
{
    if constexpr (std::is_same_v<T, double>)
        return CheckArgument::Kind::Number;
    else if constexpr (std::is_same_v<T, int>)
        return CheckArgument::Kind::Whole;
    else if constexpr (std::is_same_v<T, const char*>)
        return CheckArgument::Kind::Text;
    else
        static_assert(sizeof(T) == 0, "a message takes double, int or const char* values");
}

// Whether the conversions of `format`, in order, take values of the types
// Values, one each, and all are known.
template <class... Values>
consteval bool formatTakes(const char* format)
{
    constexpr CheckArgument::Kind kinds[] = {kindOf<Values>()..., CheckArgument::Kind::Whole};
    std::size_t taken = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        const Conversion conversion = conversionAt(p);
        if (!conversion.known || taken == sizeof...(Values) || conversion.kind != kinds[taken])
            return false;
        ++taken;
        p += conversion.length - 1;
    }
    return taken == sizeof...(Values);
}

// Called only where a message's format and its values disagree: it is no
// constant expression, so the compiler rejects that call of addCheck.
inline void formatDisagreesWithItsValues() {}

// The format of a check's message, held against the types of its values
// by the compiler, as printf's format is.
namespace check_list {
template <class... Values>
struct MessageFormat {
    const char* text;
    // Implicit: the format is written as a string at each call.
    consteval MessageFormat(const char* format) : text(format)
    {
        if (!formatTakes<Values...>(format))
            formatDisagreesWithItsValues();
    }
};
}  // namespace check_list
using check_list::MessageFormat;

Check* newCheck(Verdict& v, const char* code, Severity severity, int gear, const char* field, double value,
                double limit, const char* format);
void keep(Check& c, double number);
void keep(Check& c, int whole);
void keep(Check& c, const char* text);

// A check keeps the values of its message and writes no text: formatting
// the numbers would cost a sweep row more than all its checks.
template <class... Values>
void addCheck(Verdict& v, const char* code, Severity severity, int gear, const char* field, double value,
              double limit, MessageFormat<std::type_identity_t<Values>...> format, Values... values)
{
    static_assert(sizeof...(Values) <= MAX_CHECK_ARGUMENTS, "more values than a check keeps");
    if (Check* c = newCheck(v, code, severity, gear, field, value, limit, format.text))
        (keep(*c, values), ...);
}

// Appends ch to text as snprintf writes it; `used` counts what would have
// been written, as snprintf counts.
void appendCharacter(char* text, std::size_t size, std::size_t& used, char ch);

const char* gearName(int gear);
// The pinion is always an external gear, the wheel unless z2 < 0.
bool externalGear(const GearSet& g, int gear);

// The fields of one gear that the per-gear checks read.
namespace check_list {
struct GearFields {
    int gear;
    const char* xName;
    double GearSet::*x;
    const char* xminName;
    double GearSet::*xmin;
    const char* sanName;
    double GearSet::*san;
    int GearSet::*zxCode;
    const char* sigHlimName;
    double GearSet::*sigHlim;
};
}  // namespace check_list
using check_list::GearFields;

extern const GearFields GEARS[2];
