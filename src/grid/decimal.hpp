// Exact decimal numbers, for values as the user writes them: the values of
// a grid (FROM + i * STEP) and the teeth of a wheel at a ratio (U * z1).
// Sums and products stay exact in decimal; only the end result becomes a
// double, the one nearest to it. Calculation only: nothing here prints.
#pragma once

#include <cstddef>

// Digits a number may have once aligned with the others it meets: the
// range of a double spans 632 decimal places (1.8e308 down to 5e-324), so
// this holds any two doubles written with up to 136 significant digits.
inline constexpr int DECIMAL_DIGITS = 768;

struct Decimal {
    bool negative = false;  // never for zero
    int exponent = 0;       // the value is the digits times 10^exponent
    int length = 0;         // digits in use; 0 for zero, else the highest is not 0
    unsigned char digit[DECIMAL_DIGITS];  // least significant first; only `length` are set
};

enum class DecimalText {
    Ok,
    NotANumber,  // not a decimal number as a whole (inf and nan are none)
    TooLong,     // more significant digits than a Decimal holds
};

// The whole of text[0, length): an optional sign, digits with an optional
// point, an optional exponent (the grammar of parseNumberText).
DecimalText parseDecimal(const char* text, std::size_t length, Decimal& d);
// A finite number as --set reads it, as that double and as the decimal it
// was written as: Ok, NotANumber (no finite number) or TooLong.
DecimalText parseFiniteDecimal(const char* text, std::size_t length, double& value, Decimal& d);
// A whole number.
void decimalFromWhole(long long value, Decimal& d);
// A finite double as the shortest decimal that reads back to it, which is
// the number as written wherever it was written with up to 15 digits.
bool decimalFromDouble(double value, Decimal& d);

// Exact sum, difference and product; false when the result would need more
// than DECIMAL_DIGITS digits (the result is then unusable).
bool addDecimal(const Decimal& a, const Decimal& b, Decimal& sum);
bool subtractDecimal(const Decimal& a, const Decimal& b, Decimal& difference);
bool multiplyDecimal(const Decimal& a, const Decimal& b, Decimal& product);
// -1, 0 or 1 as a is below, equal to or above b; by magnitude, and with signs.
int compareMagnitude(const Decimal& a, const Decimal& b);
int compareDecimal(const Decimal& a, const Decimal& b);

// The whole number nearest to d, a half away from zero: 28.5 gives 29,
// -28.5 gives -29.
void roundHalfAwayFromZero(const Decimal& d, Decimal& whole);
// floor(a / b) for a >= 0 and b > 0, when it is at most `limit`; false when
// it is larger (or the operands cannot be aligned).
bool wholeQuotient(const Decimal& a, const Decimal& b, long long limit, long long& quotient);

// The double nearest to d (correctly rounded, ties to even); beyond the
// largest double an infinity, below the smallest a subnormal or zero.
double nearestDouble(const Decimal& d);
