#pragma once

#include "store/Money.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ravnobor::store {

// A signed integer of any size: the numerator and denominator of an exact sum whose
// shares have denominators too unrelated for 128 bits. Rare, so kept plain: schoolbook
// products and a bit-by-bit division.
class BigInteger {
public:
    BigInteger() = default;
    BigInteger(Int128 value); // implicit: every 128-bit integer is one

    int sign() const { return m_limbs.empty() ? 0 : (m_negative ? -1 : 1); }
    BigInteger operator-() const;
    BigInteger abs() const;
    BigInteger operator+(const BigInteger& other) const;
    BigInteger operator-(const BigInteger& other) const;
    BigInteger operator*(const BigInteger& other) const;
    bool operator==(const BigInteger& other) const = default;
    // -1, 0 or 1 as this is below, equal to or above `other`.
    int compare(const BigInteger& other) const;
    size_t bitLength() const;
    // The value when it fits 128 bits.
    std::optional<Int128> toInt128() const;
    // floor(this / divisor) and the rest, for this >= 0 and divisor > 0.
    std::pair<BigInteger, BigInteger> dividedBy(const BigInteger& divisor) const;
    // The greatest common divisor of the magnitudes; 0 only for two zeros.
    static BigInteger gcd(const BigInteger& a, const BigInteger& b);

private:
    using Limbs = std::vector<std::uint32_t>; // little end first, no zero limb at the top
    static int compareMagnitudes(const Limbs& a, const Limbs& b);
    static Limbs addMagnitudes(const Limbs& a, const Limbs& b);
    static Limbs subtractMagnitudes(const Limbs& a, const Limbs& b); // a >= b
    static BigInteger withMagnitude(Limbs limbs, bool negative);

    bool m_negative = false;
    Limbs m_limbs;
};

} // namespace ravnobor::store
