#include "fair/FairDivision.h"

#include "split/SubsetSearch.h"

#include <algorithm>

namespace ravnobor::fair {

namespace {

constexpr unsigned long UnitsPerCurrency = 100000000; // Money keeps eight decimals

__extension__ typedef unsigned __int128 UInt128;

mpz_class bigOf(Int128 value) {
    const bool negative = value < 0;
    const auto magnitude = negative ? -static_cast<UInt128>(value) : static_cast<UInt128>(value);
    mpz_class out(static_cast<unsigned long>(magnitude >> 64));
    out <<= 64;
    out += static_cast<unsigned long>(magnitude & ~0UL);
    return negative ? mpz_class(-out) : out;
}

// Whether a whole number fits into an Int128 with room for sums of many such numbers.
bool fitsWithRoom(const mpz_class& value) {
    return mpz_sizeinbase(value.get_mpz_t(), 2) <= 100;
}

Int128 int128Of(const mpz_class& value) {
    mpz_class magnitude = abs(value);
    const mpz_class high = magnitude >> 64;
    const mpz_class low = magnitude - (high << 64);
    const auto out = (static_cast<UInt128>(high.get_ui()) << 64) | low.get_ui();
    return value < 0 ? -static_cast<Int128>(out) : static_cast<Int128>(out);
}

struct Shares {
    Fraction of1;
    Fraction of2;
};

Shares sharesOf(const Share& share) {
    Fraction of1(static_cast<long>(share.numerator()), static_cast<unsigned long>(share.denominator()));
    of1.canonicalize();
    return {of1, Fraction(1 - of1)};
}

// Items that weigh nothing go to the party with fewer items, so neither list is left bare.
void placeWeightless(const std::vector<size_t>& weightless, std::vector<FairPlace>& places) {
    int count1 = 0;
    int count2 = 0;
    for (const FairPlace& place : places) {
        count1 += place.kind == FairPlace::Party1 || place.kind == FairPlace::Divided;
        count2 += place.kind == FairPlace::Party2 || place.kind == FairPlace::Divided;
    }
    for (size_t i : weightless) {
        const bool toParty1 = count1 <= count2;
        places[i].kind = toParty1 ? FairPlace::Party1 : FairPlace::Party2;
        ++(toParty1 ? count1 : count2);
    }
}

// Every item that is not divided is left out here for its reason; returns the divided ones.
std::vector<size_t> leaveOut(const std::vector<FairItem>& items, std::vector<FairPlace>& places) {
    places.assign(items.size(), FairPlace());
    std::vector<size_t> divided;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].personal)
            places[i].kind = FairPlace::LeftPersonal;
        else if (!items[i].priced())
            places[i].kind = FairPlace::LeftUnpriced;
        else
            divided.push_back(i);
    }
    return divided;
}

// P = s2·R1 − s1·R2 + s1·s2·(V2 − V1): party 1's excess less its share of the surplus.
Fraction compensationOf(const Fraction& received1, const Fraction& received2, const FairResult& r, const Shares& s) {
    return Fraction(s.of2 * received1 - s.of1 * received2 + s.of1 * s.of2 * (r.total2 - r.total1));
}

// Ties go where the compensation comes nearest to zero: a tie given to party 1 instead of
// party 2 raises it by the tie's whole value, so this is the least-payment search.
void placeTies(const std::vector<FairItem>& items, const std::vector<size_t>& ties, const Fraction& base,
               std::vector<FairPlace>& places) {
    std::vector<size_t> weighed;
    std::vector<size_t> weightless;
    for (size_t i : ties)
        (items[i].value1->isZero() ? weightless : weighed).push_back(i);
    // In units of 1/(the base's denominator × 10^8): minimise |base + chosen|.
    const mpz_class scale = base.get_den();
    const mpz_class target = -base.get_num() * UnitsPerCurrency;
    std::vector<Int128> values;
    bool fits = fitsWithRoom(target);
    for (size_t i : weighed) {
        const mpz_class value = bigOf(items[i].value1->units()) * scale;
        fits = fits && fitsWithRoom(value);
        values.push_back(fits ? int128Of(value) : 0);
    }
    if (fits) {
        split::SubsetSearchOptions options;
        options.timeLimit = std::chrono::milliseconds(300);
        const split::SubsetChoice choice = split::closestSubset(values, int128Of(target), options);
        for (size_t k = 0; k < weighed.size(); ++k)
            places[weighed[k]].kind = choice.chosen[k] ? FairPlace::Party1 : FairPlace::Party2;
    } else {
        // Sums beyond any real case: the largest first, each to the side nearer to zero.
        std::stable_sort(weighed.begin(), weighed.end(),
                         [&](size_t a, size_t b) { return items[a].value1->abs() > items[b].value1->abs(); });
        Fraction payment = base;
        for (size_t i : weighed) {
            const Fraction value = fractionOf(*items[i].value1);
            const bool toParty1 = abs(Fraction(payment + value)) < abs(payment);
            places[i].kind = toParty1 ? FairPlace::Party1 : FairPlace::Party2;
            if (toParty1)
                payment += value;
        }
    }
    placeWeightless(weightless, places);
}

// What each party receives by its own prices, as the places stand.
void sumReceived(const std::vector<FairItem>& items, FairResult& r) {
    r.received1 = 0;
    r.received2 = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const FairPlace& place = r.places[i];
        if (place.leftOut())
            continue;
        const Fraction part1 = place.kind == FairPlace::Divided  ? place.part1
                               : place.kind == FairPlace::Party1 ? Fraction(1)
                                                                 : Fraction(0);
        r.received1 += part1 * fractionOf(*items[i].value1);
        r.received2 += (1 - part1) * fractionOf(*items[i].value2);
    }
}

// a/b < c/d for non-negative a, c and positive b, d; exact also where the products overflow.
bool lessRatio(Int128 a, Int128 b, Int128 c, Int128 d) {
    Int128 left = 0;
    Int128 right = 0;
    if (!__builtin_mul_overflow(a, d, &left) && !__builtin_mul_overflow(c, b, &right))
        return left < right;
    return bigOf(a) * bigOf(d) < bigOf(c) * bigOf(b);
}

} // namespace

Fraction fractionOf(Money money) {
    Fraction out(bigOf(money.units()), mpz_class(UnitsPerCurrency));
    out.canonicalize();
    return out;
}

Money moneyOf(const Fraction& amount) {
    const mpz_class scaled = abs(amount.get_num()) * UnitsPerCurrency;
    mpz_class units = scaled / amount.get_den();
    if (2 * (scaled - units * amount.get_den()) >= amount.get_den())
        ++units;
    return Money::fromUnits(int128Of(amount < 0 ? mpz_class(-units) : units));
}

Fraction closestFraction(const Fraction& value, long maxDenominator) {
    if (value.get_den() <= maxDenominator)
        return value;
    // Convergents h/k of the continued fraction, then the best semiconvergent below the bound.
    mpz_class h0 = 0, h1 = 1, k0 = 1, k1 = 0;
    mpz_class num = value.get_num();
    mpz_class den = value.get_den();
    while (den != 0) {
        mpz_class a;
        mpz_fdiv_q(a.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
        const mpz_class k2 = a * k1 + k0;
        if (k2 > maxDenominator) {
            const mpz_class t = (maxDenominator - k0) / k1;
            Fraction semi(t * h1 + h0, t * k1 + k0);
            Fraction convergent(h1, k1);
            semi.canonicalize();
            convergent.canonicalize();
            return abs(Fraction(semi - value)) < abs(Fraction(convergent - value)) ? semi : convergent;
        }
        const mpz_class h2 = a * h1 + h0;
        h0 = h1;
        h1 = h2;
        k0 = k1;
        k1 = k2;
        const mpz_class rest = num - a * den;
        num = den;
        den = rest;
    }
    Fraction out(h1, k1);
    out.canonicalize();
    return out;
}

FairResult divideWithMoney(const std::vector<FairItem>& items, const Share& share) {
    const Shares s = sharesOf(share);
    FairResult r;
    r.method = FairMethod::WithMoney;
    std::vector<size_t> ties;
    for (size_t i : leaveOut(items, r.places)) {
        r.total1 += fractionOf(*items[i].value1);
        r.total2 += fractionOf(*items[i].value2);
        if (*items[i].value1 > *items[i].value2)
            r.places[i].kind = FairPlace::Party1;
        else if (*items[i].value2 > *items[i].value1)
            r.places[i].kind = FairPlace::Party2;
        else
            ties.push_back(i);
    }
    for (size_t i : ties)
        r.places[i].kind = FairPlace::Party2;
    sumReceived(items, r);
    placeTies(items, ties, compensationOf(r.received1, r.received2, r, s), r.places);
    sumReceived(items, r);
    r.fair1 = s.of1 * r.total1;
    r.fair2 = s.of2 * r.total2;
    r.surplus = (r.received1 - r.fair1) + (r.received2 - r.fair2);
    r.compensation = compensationOf(r.received1, r.received2, r, s);
    r.result1 = r.received1 - r.compensation;
    r.result2 = r.received2 + r.compensation;
    if (r.total1 > 0)
        r.proportion1 = Fraction(r.result1 / r.total1);
    if (r.total2 > 0)
        r.proportion2 = Fraction(r.result2 / r.total2);
    return r;
}

FairResult divideWithoutMoney(const std::vector<FairItem>& items, const Share& share) {
    const Shares s = sharesOf(share);
    FairResult r;
    r.method = FairMethod::WithoutMoney;
    std::vector<size_t> property;
    Fraction own1 = 0; // each party's total of the items that are not debts
    Fraction own2 = 0;
    for (size_t i : leaveOut(items, r.places)) {
        const Fraction v1 = fractionOf(*items[i].value1);
        const Fraction v2 = fractionOf(*items[i].value2);
        r.total1 += v1;
        r.total2 += v2;
        if (v1 < 0 || v2 < 0) {
            r.places[i] = {FairPlace::Divided, s.of1, true};
            continue;
        }
        own1 += v1;
        own2 += v2;
        property.push_back(i);
    }
    r.fair1 = s.of1 * r.total1;
    r.fair2 = s.of2 * r.total2;
    if ((own1 == 0) != (own2 == 0)) {
        r.nothingValuedBy = own1 == 0 ? 1 : 2;
        for (size_t i : property)
            r.places[i].kind = own1 == 0 ? FairPlace::Party2 : FairPlace::Party1;
        sumReceived(items, r);
        r.result1 = r.received1;
        r.result2 = r.received2;
        return r;
    }
    // Each item first to the party for which it is the larger proportion of its own total.
    std::vector<size_t> weightless;
    std::vector<Fraction> p1(items.size());
    std::vector<Fraction> p2(items.size());
    Fraction a1 = 0;
    Fraction a2 = 0;
    for (size_t i : property) {
        if (items[i].value1->isZero() && items[i].value2->isZero()) {
            weightless.push_back(i);
            continue;
        }
        p1[i] = fractionOf(*items[i].value1) / own1;
        p2[i] = fractionOf(*items[i].value2) / own2;
        const bool toParty1 = p1[i] >= p2[i];
        r.places[i].kind = toParty1 ? FairPlace::Party1 : FairPlace::Party2;
        (toParty1 ? a1 : a2) += toParty1 ? p1[i] : p2[i];
    }
    // The party ahead in proportion to its share gives up items, those it values least
    // against the other's valuation first, until both stand equal.
    const bool party1Ahead = a1 * s.of2 > a2 * s.of1;
    const FairPlace::Kind donor = party1Ahead ? FairPlace::Party1 : FairPlace::Party2;
    const std::vector<Fraction>& pDonor = party1Ahead ? p1 : p2;
    const std::vector<Fraction>& pTaker = party1Ahead ? p2 : p1;
    Fraction& aDonor = party1Ahead ? a1 : a2;
    Fraction& aTaker = party1Ahead ? a2 : a1;
    const Fraction& sDonor = party1Ahead ? s.of1 : s.of2;
    const Fraction& sTaker = party1Ahead ? s.of2 : s.of1;
    std::vector<size_t> candidates;
    for (size_t i : property)
        if (r.places[i].kind == donor && !(pDonor[i] == 0 && pTaker[i] == 0))
            candidates.push_back(i);
    // By the ratio of the two proportions, which orders as the ratio of the two prices; an
    // item the taker does not value at all goes last.
    const auto donorUnits = [&](size_t i) { return (party1Ahead ? *items[i].value1 : *items[i].value2).units(); };
    const auto takerUnits = [&](size_t i) { return (party1Ahead ? *items[i].value2 : *items[i].value1).units(); };
    std::stable_sort(candidates.begin(), candidates.end(), [&](size_t a, size_t b) {
        const Int128 takerA = takerUnits(a);
        const Int128 takerB = takerUnits(b);
        if (takerA == 0 || takerB == 0)
            return takerA != 0 && takerB == 0;
        return lessRatio(donorUnits(a), takerA, donorUnits(b), takerB);
    });
    for (size_t i : candidates) {
        if (aDonor * sTaker <= aTaker * sDonor)
            break;
        // The part x that makes (aDonor − x·pDonor) / sDonor equal (aTaker + x·pTaker) / sTaker.
        const Fraction x = (sTaker * aDonor - sDonor * aTaker) / (sTaker * pDonor[i] + sDonor * pTaker[i]);
        if (x >= 1) {
            r.places[i].kind = party1Ahead ? FairPlace::Party2 : FairPlace::Party1;
            aDonor -= pDonor[i];
            aTaker += pTaker[i];
            continue;
        }
        r.places[i].kind = FairPlace::Divided;
        r.places[i].part1 = party1Ahead ? Fraction(1 - x) : x;
        aDonor -= x * pDonor[i];
        aTaker += x * pTaker[i];
        r.divided = int(i);
        break;
    }
    placeWeightless(weightless, r.places);
    sumReceived(items, r);
    r.result1 = r.received1;
    r.result2 = r.received2;
    if (own1 > 0) {
        r.proportion1 = a1;
        r.proportion2 = a2;
    }
    return r;
}

FairResult divide(FairMethod method, const std::vector<FairItem>& items, const Share& share) {
    return method == FairMethod::WithMoney ? divideWithMoney(items, share) : divideWithoutMoney(items, share);
}

} // namespace ravnobor::fair
