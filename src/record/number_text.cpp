#include "number_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool matches(const char* text, std::size_t length, const char* word)
{
    return std::strlen(word) == length && std::memcmp(text, word, length) == 0;
}

// Length of the decimal number at the start of the text, 0 when none.
std::size_t decimalLength(const char* text, std::size_t length)
{
    std::size_t i = 0;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < length && isDigit(text[i]))
        ++i, ++digits;
    if (i < length && text[i] == '.')
        ++i;
    while (i < length && isDigit(text[i]))
        ++i, ++digits;
    if (digits == 0)
        return 0;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < length && (text[e] == '+' || text[e] == '-'))
            ++e;
        std::size_t expDigits = 0;
        while (e < length && isDigit(text[e]))
            ++e, ++expDigits;
        if (expDigits == 0)
            return 0;
        i = e;
    }
    return i;
}

}  // namespace

NumberText parseNumberText(const char* text, std::size_t length, double& value, bool nonFinite)
{
    if (nonFinite) {
        if (matches(text, length, "inf") || matches(text, length, "+inf")) {
            value = HUGE_VAL;
            return NumberText::Ok;
        }
        if (matches(text, length, "-inf")) {
            value = -HUGE_VAL;
            return NumberText::Ok;
        }
        if (matches(text, length, "nan") || matches(text, length, "+nan")) {
            value = NAN;
            return NumberText::Ok;
        }
        if (matches(text, length, "-nan")) {
            value = -NAN;
            return NumberText::Ok;
        }
    }
    if (length == 0 || decimalLength(text, length) != length)
        return NumberText::NotANumber;
    // The text is checked to be a plain decimal number up to `length`, and
    // nothing after it can continue one, so strtod reads exactly that text;
    // the program never sets a locale, so the point is the decimal point.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end != text + length)
        return NumberText::NotANumber;
    if (errno == ERANGE && std::isinf(v))
        return NumberText::OutOfRange;
    value = v;
    return NumberText::Ok;
}

char* formatShortest(double value, char* buffer, std::size_t size)
{
    if (std::isnan(value)) {
        std::snprintf(buffer, size, std::signbit(value) ? "-nan" : "nan");
        return buffer;
    }
    if (std::isinf(value)) {
        std::snprintf(buffer, size, value < 0 ? "-inf" : "inf");
        return buffer;
    }
    // The fewest significant digits that read back exactly; 17 always do.
    int digits = 1;
    for (; digits <= 17; ++digits) {
        std::snprintf(buffer, size, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    // "%g" turns to an exponent once the digits run out: 206000 at three
    // digits is "2.06e+05". Whole numbers up to 2^53 are written out where
    // that is no longer: exact, and a whole number any reader takes.
    const char* e = std::strchr(buffer, 'e');
    if (e && e[1] == '+' && std::fabs(value) < 9007199254740992.0) {
        char whole[32];
        const int n = std::snprintf(whole, sizeof whole, "%.0f", value);
        if (n > 0 && n < static_cast<int>(sizeof whole) && n <= static_cast<int>(std::strlen(buffer)) &&
            std::strtod(whole, nullptr) == value && static_cast<std::size_t>(n) < size)
            std::memcpy(buffer, whole, static_cast<std::size_t>(n) + 1);
    }
    return buffer;
}
