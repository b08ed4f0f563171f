#include "store/ExactAmount.h"

#include "store/BigInteger.h"

namespace ravnobor::store {

struct ExactAmount::Wide {
    BigInteger numerator;
    BigInteger denominator; // > 0
};

namespace {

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
BigInteger roundedQuotient(const BigInteger& numerator, const BigInteger& denominator) {
    auto [quotient, rest] = numerator.abs().dividedBy(denominator);
    if ((rest + rest).compare(denominator) >= 0)
        quotient = quotient + BigInteger(1);
    return numerator.sign() < 0 ? -quotient : quotient;
}

} // namespace

ExactAmount ExactAmount::ratio(Int128 units, Int128 denominator) {
    if (denominator < 0) {
        units = -units;
        denominator = -denominator;
    }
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

ExactAmount ExactAmount::fromWide(const BigInteger& numerator, const BigInteger& denominator) {
    const BigInteger divisor = BigInteger::gcd(numerator, denominator);
    BigInteger n = numerator.abs();
    BigInteger d = denominator.abs();
    if (divisor.compare(BigInteger(1)) > 0) {
        n = n.dividedBy(divisor).first;
        d = d.dividedBy(divisor).first;
    }
    if ((numerator.sign() < 0) != (denominator.sign() < 0))
        n = -n;
    const std::optional<Int128> smallNumerator = n.toInt128();
    const std::optional<Int128> smallDenominator = d.toInt128();
    ExactAmount out;
    if (smallNumerator && smallDenominator) {
        out.m_numerator = *smallNumerator;
        out.m_denominator = *smallDenominator;
        return out;
    }
    out.m_wide = std::make_shared<const Wide>(Wide{std::move(n), std::move(d)});
    return out;
}

BigInteger ExactAmount::wideNumerator() const {
    return m_wide ? m_wide->numerator : BigInteger(m_numerator);
}

BigInteger ExactAmount::wideDenominator() const {
    return m_wide ? m_wide->denominator : BigInteger(m_denominator);
}

ExactAmount ExactAmount::partOf(const Share& share, Money amount) {
    Int128 product = 0;
    if (__builtin_mul_overflow(amount.units(), Int128(share.numerator()), &product))
        return fromWide(BigInteger(amount.units()) * BigInteger(share.numerator()), BigInteger(share.denominator()));
    return ratio(product, share.denominator());
}

ExactAmount ExactAmount::otherPartOf(const Share& share, Money amount) {
    Int128 product = 0;
    if (__builtin_mul_overflow(amount.units(), Int128(share.otherNumerator()), &product))
        return fromWide(BigInteger(amount.units()) * BigInteger(share.otherNumerator()),
                        BigInteger(share.denominator()));
    return ratio(product, share.denominator());
}

ExactAmount ExactAmount::times(const Share& share) const {
    Int128 numerator = 0;
    Int128 denominator = 0;
    if (!m_wide && !__builtin_mul_overflow(m_numerator, Int128(share.numerator()), &numerator) &&
        !__builtin_mul_overflow(m_denominator, Int128(share.denominator()), &denominator))
        return ratio(numerator, denominator);
    return fromWide(wideNumerator() * BigInteger(share.numerator()),
                    wideDenominator() * BigInteger(share.denominator()));
}

Int128 ExactAmount::numerator() const {
    return m_wide ? coarsened().m_numerator : m_numerator;
}

Int128 ExactAmount::denominator() const {
    return m_wide ? coarsened().m_denominator : m_denominator;
}

int ExactAmount::sign() const {
    if (m_wide)
        return m_wide->numerator.sign();
    return m_numerator > 0 ? 1 : (m_numerator < 0 ? -1 : 0);
}

ExactAmount ExactAmount::coarsened() const {
    constexpr Int128 Fine = 1000000;
    const BigInteger millionths = roundedQuotient(wideNumerator() * BigInteger(Fine), wideDenominator());
    // Every amount the program holds is far below 10^38 millionths of a unit.
    return ratio(millionths.toInt128().value_or(0), Fine);
}

ExactAmount ExactAmount::operator+(const ExactAmount& other) const {
    if (!m_wide && !other.m_wide) {
        Int128 sum = 0;
        if (m_denominator == other.m_denominator && !__builtin_add_overflow(m_numerator, other.m_numerator, &sum))
            return ratio(sum, m_denominator);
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
    return fromWide(wideNumerator() * other.wideDenominator() + other.wideNumerator() * wideDenominator(),
                    wideDenominator() * other.wideDenominator());
}

ExactAmount ExactAmount::operator-(const ExactAmount& other) const {
    return *this + (-other);
}

ExactAmount ExactAmount::operator-() const {
    if (m_wide)
        return fromWide(-m_wide->numerator, m_wide->denominator);
    return ratio(-m_numerator, m_denominator);
}

ExactAmount ExactAmount::halved() const {
    Int128 denominator = 0;
    if (!m_wide && !__builtin_mul_overflow(m_denominator, Int128(2), &denominator))
        return ratio(m_numerator, denominator);
    return fromWide(wideNumerator(), wideDenominator() * BigInteger(2));
}

bool ExactAmount::operator==(const ExactAmount& other) const {
    // Both are reduced, and a fraction that fits is never kept wide.
    if (m_wide || other.m_wide)
        return m_wide && other.m_wide && m_wide->numerator == other.m_wide->numerator &&
               m_wide->denominator == other.m_wide->denominator;
    return m_numerator == other.m_numerator && m_denominator == other.m_denominator;
}

Money ExactAmount::roundedToCents() const {
    Int128 step = 0;
    if (m_wide || __builtin_mul_overflow(m_denominator, UnitsPerCent, &step)) {
        const BigInteger cents = roundedQuotient(wideNumerator(), wideDenominator() * BigInteger(UnitsPerCent));
        return Money::fromUnits(cents.toInt128().value_or(0) * UnitsPerCent);
    }
    const Int128 magnitude = m_numerator < 0 ? -m_numerator : m_numerator;
    Int128 cents = magnitude / step;
    if (2 * (magnitude % step) >= step)
        ++cents;
    return Money::fromUnits((m_numerator < 0 ? -cents : cents) * UnitsPerCent);
}

} // namespace ravnobor::store
