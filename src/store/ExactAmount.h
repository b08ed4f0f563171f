#pragma once

#include "store/Money.h"
#include "store/Share.h"

#include <QLocale>
#include <QString>

#include <memory>

namespace ravnobor::store {

// An amount that a share makes inexact as Money: a count of Money units over a
// positive denominator, always reduced. Shares keep denominators small, so it is two
// 128-bit integers; a sum over many unrelated shares whose denominator outgrows them
// goes on exactly in integers of any size (GMP's, kept out of this header). It is rounded
// only when shown.
class ExactAmount {
public:
    ExactAmount() = default;
    ExactAmount(Money money) : m_numerator(money.units()) {} // implicit: a Money is one exactly
    static ExactAmount ratio(Int128 units, Int128 denominator);

    // share × amount, and (1 − share) × amount.
    static ExactAmount partOf(const Share& share, Money amount);
    static ExactAmount otherPartOf(const Share& share, Money amount);
    // share × this.
    ExactAmount times(const Share& share) const;

    // The fraction of a value that fits 128 bits; of a wider one, its nearest millionth
    // of a unit, for the few readers that need no more (a suggested percent).
    Int128 numerator() const;
    Int128 denominator() const;
    int sign() const;

    ExactAmount operator+(const ExactAmount& other) const;
    ExactAmount operator-(const ExactAmount& other) const;
    ExactAmount operator-() const;
    ExactAmount halved() const;
    ExactAmount abs() const { return sign() < 0 ? -*this : *this; }
    bool operator==(const ExactAmount& other) const;
    bool operator<(const ExactAmount& other) const { return (*this - other).sign() < 0; }
    bool operator>(const ExactAmount& other) const { return (*this - other).sign() > 0; }

    // The nearest whole cent, halves away from zero.
    Money roundedToCents() const;
    QString toText(const QLocale& locale = QLocale()) const { return roundedToCents().toText(locale); }
    QString toAmountText(const QString& currencySuffix, const QLocale& locale = QLocale()) const {
        return roundedToCents().toAmountText(currencySuffix, locale);
    }

private:
    struct Wide; // the fraction in integers of any size
    static ExactAmount fromWide(const Wide& fraction);
    Wide wide() const;
    // To a millionth of a unit, half away from zero.
    ExactAmount coarsened() const;

    Int128 m_numerator = 0;
    Int128 m_denominator = 1;
    std::shared_ptr<const Wide> m_wide; // set only when the reduced fraction outgrows 128 bits
};

} // namespace ravnobor::store
