#pragma once

#include "compare/CompareItems.h"
#include "store/ExactAmount.h"
#include "store/Money.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <optional>

namespace ravnobor::compare {

// What the two variants agree on and what they give each party, kept item by item so
// that a change of one item adds and takes away only that item.
struct CompareTotals {
    int agreed = 0;
    int disputed = 0;
    store::ExactAmount agreed1; // what both variants give party 1
    store::ExactAmount agreed2; // and party 2
    store::ExactAmount disputedValue;
    // given[variant][party]: what the variant gives party 1 (0) and party 2 (1).
    std::array<std::array<store::ExactAmount, 2>, 2> given;

    // Adds the item (sign 1) or takes it away (sign −1).
    void add(const CompareItem& item, int sign);
    bool operator==(const CompareTotals& other) const;
};

CompareTotals compareTotals(const std::vector<CompareItem>& items);

struct SummaryNames {
    QString party1Name;
    QString party2Name;
    QString currencySuffix;
};

// The summary's lines: the counts, what both variants give each party, the value of the
// disputed items, each variant's totals and equalising payment by the case share, and
// "Спор идёт о <amount> руб.". A variant with a compensation the parties agreed shows that one.
QStringList summaryLines(const CompareTotals& totals, const Share& share, const SummaryNames& names,
                         const QLocale& locale = QLocale(), const std::array<std::optional<Money>, 2>& agreed = {});

// "Вариант 1", "Вариант 2": the variants as the window's columns name them.
QString variantCaption(int variant);

} // namespace ravnobor::compare
