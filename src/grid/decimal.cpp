#include "decimal.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "record/number_text.hpp"

namespace {

// Exponents beyond this are far outside every double; clamping them keeps
// the arithmetic on exponents in range, and such numbers then read as zero
// or infinity, or cannot be aligned with others.
constexpr long long EXPONENT_BOUND = 100000000;

long long clampExponent(long long e)
{
    return e > EXPONENT_BOUND ? EXPONENT_BOUND : e < -EXPONENT_BOUND ? -EXPONENT_BOUND : e;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digit of d at the power 10^position (0 outside its digits).
int digitAt(const Decimal& d, int position)
{
    const int i = position - d.exponent;
    return i >= 0 && i < d.length ? d.digit[i] : 0;
}

// The power of ten just above the highest digit.
int topOf(const Decimal& d)
{
    return d.exponent + d.length;
}

// Leading and trailing zeros off; zero is positive with exponent 0.
void normalize(Decimal& d)
{
    while (d.length > 0 && d.digit[d.length - 1] == 0)
        --d.length;
    int low = 0;
    while (low < d.length && d.digit[low] == 0)
        ++low;
    if (low > 0) {
        std::memmove(d.digit, d.digit + low, static_cast<std::size_t>(d.length - low));
        d.length -= low;
        d.exponent += low;
    }
    if (d.length == 0) {
        d.negative = false;
        d.exponent = 0;
    }
}

void copyDecimal(const Decimal& from, Decimal& to)
{
    to.negative = from.negative;
    to.exponent = from.exponent;
    to.length = from.length;
    std::memcpy(to.digit, from.digit, static_cast<std::size_t>(from.length));
}

// |a| + |b| or, with `subtract` and |a| >= |b|, |a| - |b|, into `out`
// without its sign. Both are nonzero.
bool combineMagnitudes(const Decimal& a, const Decimal& b, bool subtract, Decimal& out)
{
    const int low = a.exponent < b.exponent ? a.exponent : b.exponent;
    const int high = topOf(a) > topOf(b) ? topOf(a) : topOf(b);
    const long long span = static_cast<long long>(high) - low + (subtract ? 0 : 1);
    if (span > DECIMAL_DIGITS)
        return false;
    int carry = 0;
    for (int p = low; p < high; ++p) {
        int v = subtract ? digitAt(a, p) - digitAt(b, p) - carry : digitAt(a, p) + digitAt(b, p) + carry;
        carry = subtract ? (v < 0) : (v > 9);
        if (subtract && v < 0)
            v += 10;
        else if (!subtract && v > 9)
            v -= 10;
        out.digit[p - low] = static_cast<unsigned char>(v);
    }
    out.length = high - low;
    if (carry && !subtract)
        out.digit[out.length++] = 1;
    out.exponent = low;
    return true;
}

// a + b, with b's sign turned when `negateB`.
bool addSigned(const Decimal& a, const Decimal& b, bool negateB, Decimal& sum)
{
    const bool bNegative = b.length > 0 && (b.negative != negateB);
    if (b.length == 0) {
        copyDecimal(a, sum);
        return true;
    }
    if (a.length == 0) {
        copyDecimal(b, sum);
        sum.negative = bNegative;
        return true;
    }
    Decimal result;
    if (a.negative == bNegative) {
        if (!combineMagnitudes(a, b, false, result))
            return false;
        result.negative = a.negative;
    } else {
        const bool aLarger = compareMagnitude(a, b) >= 0;
        if (!combineMagnitudes(aLarger ? a : b, aLarger ? b : a, true, result))
            return false;
        result.negative = aLarger ? a.negative : bNegative;
    }
    normalize(result);
    copyDecimal(result, sum);
    return true;
}

// rest >= divisor * 10^shift, both plain digit strings (least significant
// first, no leading zeros in `divisor`).
bool atLeastShifted(const unsigned char* rest, int restLength, const unsigned char* divisor, int divisorLength,
                    int shift)
{
    int restTop = restLength;
    while (restTop > 0 && rest[restTop - 1] == 0)
        --restTop;
    if (restTop != divisorLength + shift)
        return restTop > divisorLength + shift;
    for (int i = restTop - 1; i >= shift; --i)
        if (rest[i] != divisor[i - shift])
            return rest[i] > divisor[i - shift];
    return true;  // equal above the shift, and the rest below it is >= 0
}

void subtractShifted(unsigned char* rest, int restLength, const unsigned char* divisor, int divisorLength, int shift)
{
    int borrow = 0;
    for (int i = shift; i < restLength; ++i) {
        const int d = i - shift < divisorLength ? divisor[i - shift] : 0;
        int v = rest[i] - d - borrow;
        borrow = v < 0;
        rest[i] = static_cast<unsigned char>(v < 0 ? v + 10 : v);
        if (i - shift >= divisorLength && !borrow)
            break;
    }
}

}  // namespace

DecimalText parseDecimal(const char* text, std::size_t length, Decimal& d)
{
    std::size_t i = 0;
    const bool negative = i < length && text[i] == '-';
    if (i < length && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t mantissaStart = i;
    std::size_t integerDigits = 0, fractionDigits = 0;
    while (i < length && isDigit(text[i]))
        ++i, ++integerDigits;
    const bool point = i < length && text[i] == '.';
    if (point)
        ++i;
    while (i < length && isDigit(text[i]))
        ++i, ++fractionDigits;
    if (integerDigits + fractionDigits == 0)
        return DecimalText::NotANumber;
    const std::size_t mantissaEnd = i;
    long long written = 0;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < length && text[i] == '-';
        if (i < length && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < length && isDigit(text[i])) {
            written = clampExponent(written * 10 + (text[i] - '0'));
            ++i;
        }
        if (i == exponentStart)
            return DecimalText::NotANumber;
        if (negativeExponent)
            written = -written;
    }
    if (i != length)
        return DecimalText::NotANumber;

    // The powers of ten of the highest and the lowest digit that is not 0.
    long long highest = 0, lowest = 0;
    bool any = false;
    long long power = static_cast<long long>(integerDigits) - 1;
    for (std::size_t k = mantissaStart; k < mantissaEnd; ++k) {
        if (text[k] == '.')
            continue;
        if (text[k] != '0') {
            if (!any)
                highest = power;
            lowest = power;
            any = true;
        }
        --power;
    }
    d.negative = false;
    d.exponent = 0;
    d.length = 0;
    if (!any)
        return DecimalText::Ok;
    if (highest - lowest + 1 > DECIMAL_DIGITS)
        return DecimalText::TooLong;
    d.length = static_cast<int>(highest - lowest + 1);
    power = static_cast<long long>(integerDigits) - 1;
    for (std::size_t k = mantissaStart; k < mantissaEnd; ++k) {
        if (text[k] == '.')
            continue;
        if (power >= lowest && power <= highest)
            d.digit[power - lowest] = static_cast<unsigned char>(text[k] - '0');
        --power;
    }
    d.exponent = static_cast<int>(clampExponent(lowest + written));
    d.negative = negative;
    return DecimalText::Ok;
}

DecimalText parseFiniteDecimal(const char* text, std::size_t length, double& value, Decimal& d)
{
    if (parseNumberText(text, length, value, false) != NumberText::Ok || !std::isfinite(value))
        return DecimalText::NotANumber;
    return parseDecimal(text, length, d);
}

void decimalFromWhole(long long value, Decimal& d)
{
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    d.negative = value < 0;
    d.exponent = 0;
    d.length = 0;
    while (magnitude > 0) {
        d.digit[d.length++] = static_cast<unsigned char>(magnitude % 10);
        magnitude /= 10;
    }
    normalize(d);
}

bool decimalFromDouble(double value, Decimal& d)
{
    if (!std::isfinite(value))
        return false;
    // Whole numbers (teeth) directly; the rest by their shortest text.
    if (value == std::floor(value) && std::fabs(value) < 9007199254740992.0) {
        decimalFromWhole(static_cast<long long>(value), d);
        return true;
    }
    char text[32];
    formatShortest(value, text, sizeof text);
    return parseDecimal(text, std::strlen(text), d) == DecimalText::Ok;
}

bool addDecimal(const Decimal& a, const Decimal& b, Decimal& sum)
{
    return addSigned(a, b, false, sum);
}

bool subtractDecimal(const Decimal& a, const Decimal& b, Decimal& difference)
{
    return addSigned(a, b, true, difference);
}

bool multiplyDecimal(const Decimal& a, const Decimal& b, Decimal& product)
{
    if (a.length == 0 || b.length == 0) {
        product.negative = false;
        product.exponent = 0;
        product.length = 0;
        return true;
    }
    if (a.length + b.length > DECIMAL_DIGITS)
        return false;
    Decimal result;
    const int n = a.length + b.length;
    // Column sums stay far below the range of an int: at most
    // DECIMAL_DIGITS products of 81 plus the carry.
    int column[DECIMAL_DIGITS];
    for (int k = 0; k < n; ++k)
        column[k] = 0;
    for (int i = 0; i < a.length; ++i)
        for (int j = 0; j < b.length; ++j)
            column[i + j] += a.digit[i] * b.digit[j];
    int carry = 0;
    for (int k = 0; k < n; ++k) {
        const int v = column[k] + carry;
        result.digit[k] = static_cast<unsigned char>(v % 10);
        carry = v / 10;
    }
    result.length = n;
    result.exponent = static_cast<int>(clampExponent(static_cast<long long>(a.exponent) + b.exponent));
    result.negative = a.negative != b.negative;
    normalize(result);
    copyDecimal(result, product);
    return true;
}

int compareMagnitude(const Decimal& a, const Decimal& b)
{
    if (a.length == 0 || b.length == 0)
        return (a.length > 0) - (b.length > 0);
    if (topOf(a) != topOf(b))
        return topOf(a) > topOf(b) ? 1 : -1;
    const int low = a.exponent < b.exponent ? a.exponent : b.exponent;
    for (int p = topOf(a) - 1; p >= low; --p) {
        const int x = digitAt(a, p), y = digitAt(b, p);
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

int compareDecimal(const Decimal& a, const Decimal& b)
{
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    const int m = compareMagnitude(a, b);
    return a.negative ? -m : m;
}

void roundHalfAwayFromZero(const Decimal& d, Decimal& whole)
{
    if (d.exponent >= 0) {
        copyDecimal(d, whole);
        return;
    }
    const bool up = digitAt(d, -1) >= 5;
    Decimal result;
    result.negative = d.negative;
    result.exponent = 0;
    result.length = 0;
    for (int p = 0; p < topOf(d); ++p)
        result.digit[result.length++] = static_cast<unsigned char>(digitAt(d, p));
    normalize(result);
    if (up) {
        Decimal one;
        decimalFromWhole(d.negative ? -1 : 1, one);
        addDecimal(result, one, whole);  // no wider than d itself
        return;
    }
    result.negative = result.length > 0 && d.negative;
    copyDecimal(result, whole);
}

bool wholeQuotient(const Decimal& a, const Decimal& b, long long limit, long long& quotient)
{
    quotient = 0;
    if (a.length == 0)
        return true;
    // Both as whole numbers at the lower of the two exponents.
    const int low = a.exponent < b.exponent ? a.exponent : b.exponent;
    const long long restLength = static_cast<long long>(topOf(a)) - low;
    const long long divisorLength = static_cast<long long>(topOf(b)) - low;
    if (restLength > DECIMAL_DIGITS || divisorLength > DECIMAL_DIGITS)
        return false;
    // A quotient of more than 19 digits exceeds every limit a long long has.
    if (restLength - divisorLength > 19)
        return false;
    unsigned char rest[DECIMAL_DIGITS], divisor[DECIMAL_DIGITS];
    for (int p = low; p < topOf(a); ++p)
        rest[p - low] = static_cast<unsigned char>(digitAt(a, p));
    for (int p = low; p < topOf(b); ++p)
        divisor[p - low] = static_cast<unsigned char>(digitAt(b, p));
    const int rn = static_cast<int>(restLength), dn = static_cast<int>(divisorLength);
    unsigned long long q = 0;
    for (int shift = rn - dn; shift >= 0; --shift) {
        int digit = 0;
        while (atLeastShifted(rest, rn, divisor, dn, shift)) {
            subtractShifted(rest, rn, divisor, dn, shift);
            ++digit;
        }
        // Whether q * 10 + digit passes the limit, asked before the product
        // could wrap past 2^64 (a quotient of 20 digits).
        const unsigned long long most = static_cast<unsigned long long>(limit);
        if (q > (most - static_cast<unsigned long long>(digit)) / 10)
            return false;
        q = q * 10 + static_cast<unsigned long long>(digit);
    }
    quotient = static_cast<long long>(q);
    return true;
}

double nearestDouble(const Decimal& d)
{
    if (d.length == 0)
        return 0.0;
    // Up to 15 digits and 10^22: both operands are exact doubles, so one
    // multiplication or division rounds correctly.
    static const double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (d.length <= 15 && d.exponent >= -22 && d.exponent <= 22) {
        double m = 0;
        for (int i = d.length - 1; i >= 0; --i)
            m = m * 10 + d.digit[i];
        const double v = d.exponent >= 0 ? m * POWERS[d.exponent] : m / POWERS[-d.exponent];
        return d.negative ? -v : v;
    }
    // Else the C library, which reads a decimal of any length exactly.
    char text[DECIMAL_DIGITS + 32];
    int n = 0;
    if (d.negative)
        text[n++] = '-';
    for (int i = d.length - 1; i >= 0; --i)
        text[n++] = static_cast<char>('0' + d.digit[i]);
    text[n++] = 'e';
    int e = d.exponent;
    if (e < 0) {
        text[n++] = '-';
        e = -e;
    }
    char reversed[16];
    int k = 0;
    do {
        reversed[k++] = static_cast<char>('0' + e % 10);
        e /= 10;
    } while (e > 0);
    while (k > 0)
        text[n++] = reversed[--k];
    text[n] = '\0';
    return std::strtod(text, nullptr);
}
