#pragma once

#include "store/ExactAmount.h"
#include "store/ItemLaw.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace ravnobor::store {

// An item's value in the division on a price basis, exact: price × (1 − not-divided
// part) − lien. It may be negative (a car worth less than its loan is a debt). An empty
// price gives no value, whatever the lien; an item the law leaves alone is worth its price.
std::optional<ExactAmount> divisionValue(const std::optional<Money>& price, const ItemLaw& law);

// The value as the board keeps it: exact whenever it has at most Money's eight decimals
// (every percent part of a price in kopecks), otherwise rounded half away from zero to them.
Money moneyOf(const ExactAmount& value);
std::optional<Money> divisionValueMoney(const std::optional<Money>& price, const ItemLaw& law);

// How the value comes from the price, for a tooltip: "9800000 − 1/10 не делится − ипотека
// 3200000 = 5620000". Empty when the value is the price or there is no price.
QString valueWorking(const std::optional<Money>& price, const ItemLaw& law, const QLocale& locale = QLocale());

// The short line a document prints under an item whose value is not its price:
// "цена 9800000 руб., ипотека 3200000 руб., не делится 1/10".
QString valueDetail(const std::optional<Money>& price, const ItemLaw& law, const QString& currencySuffix,
                    const QLocale& locale = QLocale());

// A not-divided part as a working or a document line shows it: a fraction as typed, a percent with " %".
QString partLabel(const Share& part);

} // namespace ravnobor::store
