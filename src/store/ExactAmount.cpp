/*
 * Exact fractions of Money units, kept reduced with a positive denominator in two Int128 fields
 * while they fit and in GMP integers otherwise. Every result passes through ratio or fromWide,
 * which reduce it, and fromWide narrows a fraction back to Int128 whenever both parts fit 126
 * bits, so each value has one form and equality can compare fields directly. Each operation tries
 * Int128 arithmetic first with overflow checks and falls back to the wide fraction from wide().
 * Rounding happens only in roundedToCents and coarsened.
 */
#include "store/ExactAmount.h"

#include <gmpxx.h>

#include <cstdint>

namespace ravnobor::store {

struct ExactAmount::Wide {
    mpz_class numerator;
    mpz_class denominator; // > 0 once reduced
};

namespace {

__extension__ typedef unsigned __int128 Unsigned128;

// GMP has no 128-bit integers: the magnitude goes over as two 64-bit words, low word first.
mpz_class wideInteger(Int128 value) {
    // Negating in unsigned arithmetic keeps the most negative Int128 from overflowing.
    const Unsigned128 magnitude = value < 0 ? Unsigned128(0) - Unsigned128(value) : Unsigned128(value);
    const std::uint64_t words[2] = {std::uint64_t(magnitude), std::uint64_t(magnitude >> 64)};
    mpz_class wide;
    // Order -1 reads the least significant word first, matching the words array; the sign is put
    // back afterwards.
    mpz_import(wide.get_mpz_t(), 2, -1, sizeof(std::uint64_t), 0, 0, words);
    return value < 0 ? mpz_class(-wide) : wide;
}

// The value when it fits 126 bits, which leaves room for the sums and doubles made of it.
std::optional<Int128> narrowInteger(const mpz_class& value) {
    // Checked first so the export below always writes at least one word into the zeroed array.
    if (value == 0)
        return Int128(0);
    if (mpz_sizeinbase(value.get_mpz_t(), 2) > 126)
        return std::nullopt;
    std::uint64_t words[2] = {0, 0};
    mpz_export(words, nullptr, -1, sizeof(std::uint64_t), 0, 0, value.get_mpz_t());
    const Unsigned128 magnitude = (Unsigned128(words[1]) << 64) | words[0];
    return value < 0 ? -Int128(magnitude) : Int128(magnitude);
}

// Euclid's algorithm on magnitudes, so the result is never negative; gcd(0, 0) is 0, gcd(0, d) is
// |d|.
Int128 gcd(Int128 a, Int128 b) {
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    while (b != 0) {
        const Int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

constexpr Int128 UnitsPerCent = 1000000; // Money keeps 8 decimals

// round(numerator / denominator), halves away from zero; denominator > 0.
mpz_class roundedQuotient(const mpz_class& numerator, const mpz_class& denominator) {
    mpz_class quotient;
    mpz_class rest;
    const mpz_class magnitude = abs(numerator);
    mpz_fdiv_qr(quotient.get_mpz_t(), rest.get_mpz_t(), magnitude.get_mpz_t(), denominator.get_mpz_t());
    if (2 * rest >= denominator)
        ++quotient;
    return sgn(numerator) < 0 ? mpz_class(-quotient) : quotient;
}

} // namespace

// Reduces units over denominator and moves any sign onto the numerator: ratio(6, -4) becomes -6/4,
// the gcd 2 gives -3/2. A zero numerator comes out as 0/1, since gcd(0, d) is d.
ExactAmount ExactAmount::ratio(Int128 units, Int128 denominator) {
    if (denominator < 0) {
        units = -units;
        denominator = -denominator;
    }
    // A divisor of 0 or 1 leaves the fraction as it is.
    const Int128 divisor = gcd(units, denominator);
    ExactAmount out;
    if (divisor > 1) {
        units /= divisor;
        denominator /= divisor;
    }
    out.m_numerator = units;
    out.m_denominator = denominator;
    return out;
}

// The gcd of GMP integers is never negative, so dividing the magnitudes keeps both positive; the
// sign is set from whether exactly one input part was negative.
ExactAmount ExactAmount::fromWide(const Wide& fraction) {
    mpz_class divisor;
    mpz_gcd(divisor.get_mpz_t(), fraction.numerator.get_mpz_t(), fraction.denominator.get_mpz_t());
    mpz_class n = ::abs(fraction.numerator);
    mpz_class d = ::abs(fraction.denominator);
    if (divisor > 1) {
        mpz_divexact(n.get_mpz_t(), n.get_mpz_t(), divisor.get_mpz_t());
        mpz_divexact(d.get_mpz_t(), d.get_mpz_t(), divisor.get_mpz_t());
    }
    if ((sgn(fraction.numerator) < 0) != (sgn(fraction.denominator) < 0))
        n = -n;
    const std::optional<Int128> smallNumerator = narrowInteger(n);
    const std::optional<Int128> smallDenominator = narrowInteger(d);
    ExactAmount out;
    // Only a fraction with both parts narrow goes back to the Int128 fields, which keeps
    // operator== comparing like with like.
    if (smallNumerator && smallDenominator) {
        out.m_numerator = *smallNumerator;
        out.m_denominator = *smallDenominator;
        return out;
    }
    out.m_wide = std::make_shared<const Wide>(Wide{std::move(n), std::move(d)});
    return out;
}

ExactAmount::Wide ExactAmount::wide() const {
    return m_wide ? *m_wide : Wide{wideInteger(m_numerator), wideInteger(m_denominator)};
}

// The product of the amount's units and the share numerator is formed exactly, falling back to GMP
// when it overflows Int128.
ExactAmount ExactAmount::partOf(const Share& share, Money amount) {
    Int128 product = 0;
    if (__builtin_mul_overflow(amount.units(), Int128(share.numerator()), &product))
        return fromWide(
            {wideInteger(amount.units()) * wideInteger(share.numerator()), wideInteger(share.denominator())});
    return ratio(product, share.denominator());
}

ExactAmount ExactAmount::otherPartOf(const Share& share, Money amount) {
    Int128 product = 0;
    if (__builtin_mul_overflow(amount.units(), Int128(share.otherNumerator()), &product))
        return fromWide(
            {wideInteger(amount.units()) * wideInteger(share.otherNumerator()), wideInteger(share.denominator())});
    return ratio(product, share.denominator());
}

ExactAmount ExactAmount::times(const Share& share) const {
    Int128 numerator = 0;
    Int128 denominator = 0;
    // The fast path needs a narrow value and both products in range; otherwise the whole product
    // is formed wide.
    if (!m_wide && !__builtin_mul_overflow(m_numerator, Int128(share.numerator()), &numerator) &&
        !__builtin_mul_overflow(m_denominator, Int128(share.denominator()), &denominator))
        return ratio(numerator, denominator);
    const Wide fraction = wide();
    return fromWide(
        {fraction.numerator * wideInteger(share.numerator()), fraction.denominator * wideInteger(share.denominator())});
}

// Exact only for a narrow value; a wide one is rounded to millionths of a unit first.
Int128 ExactAmount::numerator() const {
    return m_wide ? coarsened().m_numerator : m_numerator;
}

Int128 ExactAmount::denominator() const {
    return m_wide ? coarsened().m_denominator : m_denominator;
}

// The denominator is positive, so the numerator's sign is the value's.
int ExactAmount::sign() const {
    if (m_wide)
        return sgn(m_wide->numerator);
    return m_numerator > 0 ? 1 : (m_numerator < 0 ? -1 : 0);
}

ExactAmount ExactAmount::coarsened() const {
    constexpr Int128 Fine = 1000000;
    const Wide fraction = wide();
    // Multiplying by a million before the rounded division keeps six decimals of a unit.
    const mpz_class millionths = roundedQuotient(fraction.numerator * wideInteger(Fine), fraction.denominator);
    // Every amount the program holds is far below 10^38 millionths of a unit.
    return ratio(narrowInteger(millionths).value_or(0), Fine);
}

ExactAmount ExactAmount::operator+(const ExactAmount& other) const {
    if (!m_wide && !other.m_wide) {
        Int128 sum = 0;
        // Equal denominators need only the numerators added.
        if (m_denominator == other.m_denominator && !__builtin_add_overflow(m_numerator, other.m_numerator, &sum))
            return ratio(sum, m_denominator);
        // Brings both fractions to their least common denominator: for 1/6 + 1/4 the gcd 2 gives
        // factors 2 and 3, numerators 2 and 3, sum 5 over 12.
        const Int128 common = gcd(m_denominator, other.m_denominator);
        const Int128 left = other.m_denominator / common;
        const Int128 right = m_denominator / common;
        Int128 a = 0;
        Int128 b = 0;
        Int128 denominator = 0;
        if (!__builtin_mul_overflow(m_numerator, left, &a) && !__builtin_mul_overflow(other.m_numerator, right, &b) &&
            !__builtin_add_overflow(a, b, &sum) && !__builtin_mul_overflow(m_denominator, left, &denominator))
            return ratio(sum, denominator);
    }
    // Many unrelated shares: the exact sum in integers of any size.
    const Wide left = wide();
    const Wide right = other.wide();
    return fromWide({left.numerator * right.denominator + right.numerator * left.denominator,
                     left.denominator * right.denominator});
}

ExactAmount ExactAmount::operator-(const ExactAmount& other) const {
    return *this + (-other);
}

ExactAmount ExactAmount::operator-() const {
    if (m_wide)
        return fromWide({-m_wide->numerator, m_wide->denominator});
    return ratio(-m_numerator, m_denominator);
}

// Doubling the denominator and reducing: 3/1 becomes 3/2, 4/1 becomes 2/1.
ExactAmount ExactAmount::halved() const {
    Int128 denominator = 0;
    if (!m_wide && !__builtin_mul_overflow(m_denominator, Int128(2), &denominator))
        return ratio(m_numerator, denominator);
    const Wide fraction = wide();
    return fromWide({fraction.numerator, fraction.denominator * 2});
}

// Because of the single form, a wide and a narrow value are never equal.
bool ExactAmount::operator==(const ExactAmount& other) const {
    // Both are reduced, and a fraction that fits is never kept wide.
    if (m_wide || other.m_wide)
        return m_wide && other.m_wide && m_wide->numerator == other.m_wide->numerator &&
               m_wide->denominator == other.m_wide->denominator;
    return m_numerator == other.m_numerator && m_denominator == other.m_denominator;
}

Money ExactAmount::roundedToCents() const {
    Int128 step = 0;
    // Step is the denominator times the units in one cent; when that overflows or the value is
    // wide, the division goes through GMP.
    if (m_wide || __builtin_mul_overflow(m_denominator, UnitsPerCent, &step)) {
        const Wide fraction = wide();
        const mpz_class cents = roundedQuotient(fraction.numerator, fraction.denominator * wideInteger(UnitsPerCent));
        return Money::fromUnits(narrowInteger(cents).value_or(0) * UnitsPerCent);
    }
    const Int128 magnitude = m_numerator < 0 ? -m_numerator : m_numerator;
    // Example: 1,500,000 units over 1 gives step 1,000,000, quotient 1 and rest 500,000; twice the
    // rest reaches the step, so 2 cents, returned as 2,000,000 units.
    Int128 cents = magnitude / step;
    if (2 * (magnitude % step) >= step)
        ++cents;
    return Money::fromUnits((m_numerator < 0 ? -cents : cents) * UnitsPerCent);
}

} // namespace ravnobor::store
