/*
 * Signed integers of any size, kept as a sign and a magnitude of 32-bit limbs. Every operator
 * works on magnitudes through compareMagnitudes, addMagnitudes and subtractMagnitudes. Each result
 * then goes through withMagnitude, which trims zero top limbs and keeps zero non-negative, so each
 * value has exactly one form. Products multiply limb by limb with 64-bit accumulators, division
 * brings down one bit at a time, and gcd is the binary method built on the file's shift helpers.
 * toInt128 turns a value back into 128 bits when it fits.
 */
#include "store/BigInteger.h"

#include <algorithm>

namespace ravnobor::store {

namespace {

using Limbs = std::vector<std::uint32_t>;
// The magnitude is built and shifted in this unsigned type, so negating the most negative Int128
// wraps instead of overflowing a signed value.
__extension__ typedef unsigned __int128 Unsigned128;

// Keeps the no-zero-top-limb rule; an all-zero vector becomes empty, which is how zero is stored.
void trim(Limbs& limbs) {
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
}

bool bitAt(const Limbs& limbs, size_t bit) {
    return (limbs[bit / 32] >> (bit % 32)) & 1U;
}

// The bit pushed out of the top limb becomes a new limb, so the vector grows instead of losing it;
// an empty vector stays empty.
void shiftLeftOne(Limbs& limbs) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs) {
        const std::uint32_t next = limb >> 31;
        limb = (limb << 1) | carry;
        carry = next;
    }
    if (carry)
        limbs.push_back(carry);
}

void shiftRight(Limbs& limbs, size_t bits) {
    const size_t whole = bits / 32;
    const unsigned part = unsigned(bits % 32);
    // Shifting out every limb leaves zero. Example: bits 40 gives whole 1 and part 8, so one limb
    // is dropped and the rest shift right by 8.
    if (whole >= limbs.size()) {
        limbs.clear();
        return;
    }
    limbs.erase(limbs.begin(), limbs.begin() + std::ptrdiff_t(whole));
    if (part != 0) {
        for (size_t i = 0; i < limbs.size(); ++i) {
            // Each limb takes the low part bits of the next limb into its top; the top limb takes
            // zeros.
            const std::uint32_t high = i + 1 < limbs.size() ? limbs[i + 1] << (32 - part) : 0;
            limbs[i] = (limbs[i] >> part) | high;
        }
    }
    trim(limbs);
}

// Bits below 32 move one at a time, then bits / 32 zero limbs go in at the low end; trim clears
// what inserting into zero leaves.
void shiftLeft(Limbs& limbs, size_t bits) {
    for (size_t i = 0; i < bits % 32; ++i)
        shiftLeftOne(limbs);
    limbs.insert(limbs.begin(), bits / 32, 0);
    trim(limbs);
}

// Counts zero bits from the low end; an empty vector gives 0.
size_t trailingZeros(const Limbs& limbs) {
    size_t bits = 0;
    for (const std::uint32_t limb : limbs) {
        if (limb != 0)
            return bits + size_t(__builtin_ctz(limb));
        bits += 32;
    }
    return bits;
}

} // namespace

BigInteger::BigInteger(Int128 value) : m_negative(value < 0) {
    // The magnitude of the most negative value is its own bit pattern, read unsigned.
    Unsigned128 magnitude = value < 0 ? Unsigned128(0) - Unsigned128(value) : Unsigned128(value);
    while (magnitude != 0) {
        m_limbs.push_back(std::uint32_t(magnitude));
        magnitude >>= 32;
    }
}

BigInteger BigInteger::withMagnitude(Limbs limbs, bool negative) {
    BigInteger out;
    trim(limbs);
    out.m_limbs = std::move(limbs);
    // Zero is never negative, so the defaulted operator== sees a single form for each value.
    out.m_negative = negative && !out.m_limbs.empty();
    return out;
}

BigInteger BigInteger::operator-() const {
    return withMagnitude(m_limbs, !m_negative);
}

BigInteger BigInteger::abs() const {
    return withMagnitude(m_limbs, false);
}

// With trimmed limbs, more limbs means a larger magnitude; equal sizes compare from the top limb
// down.
int BigInteger::compareMagnitudes(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

BigInteger::Limbs BigInteger::addMagnitudes(const Limbs& a, const Limbs& b) {
    // One extra limb holds the last carry, and trim drops it when it stays zero.
    Limbs sum(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (size_t i = 0; i < sum.size(); ++i) {
        carry += (i < a.size() ? a[i] : 0) + std::uint64_t(i < b.size() ? b[i] : 0);
        sum[i] = std::uint32_t(carry);
        carry >>= 32;
    }
    trim(sum);
    return sum;
}

// Needs a >= b, so no borrow is left after the top limb and a's size is enough.
BigInteger::Limbs BigInteger::subtractMagnitudes(const Limbs& a, const Limbs& b) {
    Limbs difference(a.size(), 0);
    std::int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        std::int64_t digit = std::int64_t(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
        borrow = digit < 0 ? 1 : 0;
        if (digit < 0)
            digit += std::int64_t(1) << 32;
        difference[i] = std::uint32_t(digit);
    }
    trim(difference);
    return difference;
}

BigInteger BigInteger::operator+(const BigInteger& other) const {
    // Example: -5 + 3 has unlike signs and |5| >= |3|, so the result is 5 - 3 = 2 with this sign,
    // -2.
    if (m_negative == other.m_negative)
        return withMagnitude(addMagnitudes(m_limbs, other.m_limbs), m_negative);
    if (compareMagnitudes(m_limbs, other.m_limbs) >= 0)
        return withMagnitude(subtractMagnitudes(m_limbs, other.m_limbs), m_negative);
    return withMagnitude(subtractMagnitudes(other.m_limbs, m_limbs), other.m_negative);
}

BigInteger BigInteger::operator-(const BigInteger& other) const {
    return *this + (-other);
}

BigInteger BigInteger::operator*(const BigInteger& other) const {
    if (m_limbs.empty() || other.m_limbs.empty())
        return {};
    Limbs product(m_limbs.size() + other.m_limbs.size(), 0);
    for (size_t i = 0; i < m_limbs.size(); ++i) {
        std::uint64_t carry = 0;
        for (size_t j = 0; j < other.m_limbs.size(); ++j) {
            // (2^32-1)^2 plus two more limbs is at most 2^64-1, so the 64-bit accumulator cannot
            // overflow.
            carry += std::uint64_t(m_limbs[i]) * other.m_limbs[j] + product[i + j];
            product[i + j] = std::uint32_t(carry);
            carry >>= 32;
        }
        // Carries past the row's last limb ripple upward; the product's size leaves room for them.
        for (size_t k = i + other.m_limbs.size(); carry != 0; ++k) {
            carry += product[k];
            product[k] = std::uint32_t(carry);
            carry >>= 32;
        }
    }
    return withMagnitude(std::move(product), m_negative != other.m_negative);
}

int BigInteger::compare(const BigInteger& other) const {
    if (sign() != other.sign())
        return sign() < other.sign() ? -1 : 1;
    const int magnitudes = compareMagnitudes(m_limbs, other.m_limbs);
    // Among negatives, the larger magnitude is the lower value, so the order flips.
    return m_negative ? -magnitudes : magnitudes;
}

size_t BigInteger::bitLength() const {
    if (m_limbs.empty())
        return 0;
    // Example: limbs {0, 1} give 32 * 1 + (32 - 31) = 33.
    return 32 * (m_limbs.size() - 1) + size_t(32 - __builtin_clz(m_limbs.back()));
}

std::optional<Int128> BigInteger::toInt128() const {
    if (bitLength() > 126)
        return std::nullopt; // leaves room for the sums and doubles made of it
    Unsigned128 magnitude = 0;
    for (size_t i = m_limbs.size(); i-- > 0;)
        magnitude = (magnitude << 32) | m_limbs[i];
    return m_negative ? -Int128(magnitude) : Int128(magnitude);
}

std::pair<BigInteger, BigInteger> BigInteger::dividedBy(const BigInteger& divisor) const {
    // Long division in base 2: each pass brings the next dividend bit into rest and subtracts the
    // divisor once rest reaches it. A quotient never exceeds the dividend, so it needs no more
    // limbs than the dividend.
    Limbs quotient(m_limbs.size(), 0);
    Limbs rest;
    for (size_t bit = bitLength(); bit-- > 0;) {
        shiftLeftOne(rest);
        if (bitAt(m_limbs, bit)) {
            if (rest.empty())
                rest.push_back(0);
            rest[0] |= 1U;
        }
        if (compareMagnitudes(rest, divisor.m_limbs) >= 0) {
            rest = subtractMagnitudes(rest, divisor.m_limbs);
            quotient[bit / 32] |= 1U << (bit % 32);
        }
    }
    return {withMagnitude(std::move(quotient), false), withMagnitude(std::move(rest), false)};
}

BigInteger BigInteger::gcd(const BigInteger& a, const BigInteger& b) {
    // Binary: only shifts and subtractions, so a long pair costs no long divisions.
    Limbs u = a.m_limbs;
    Limbs v = b.m_limbs;
    if (u.empty())
        return withMagnitude(v, false);
    if (v.empty())
        return withMagnitude(u, false);
    // Example: gcd(12, 18) has 2 and 1 trailing zeros, so common is 1; u 3 and v 9 swap, 9 - 3 = 6
    // shifts to 3, u equals v, and 3 shifted left by 1 gives 6.
    const size_t uZeros = trailingZeros(u);
    const size_t vZeros = trailingZeros(v);
    const size_t common = std::min(uZeros, vZeros);
    shiftRight(u, uZeros);
    shiftRight(v, vZeros);
    while (true) {
        const int order = compareMagnitudes(u, v);
        if (order == 0)
            break;
        // The swap keeps u >= v, as subtractMagnitudes needs.
        if (order < 0)
            std::swap(u, v);
        u = subtractMagnitudes(u, v); // even, and not zero
        shiftRight(u, trailingZeros(u));
    }
    shiftLeft(u, common);
    return withMagnitude(std::move(u), false);
}

} // namespace ravnobor::store
