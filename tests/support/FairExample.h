#pragma once

#include "support/CaseFixtures.h"
#include "support/Values.h"

namespace ravnobor::test {

// The worked example of a division by the two parties' own prices, every item undistributed.
inline const QList<ItemRow> FairExample = {
    {QStringLiteral("Квартира"), d(10000000), d(12000000), d(11000000), i(0), i(0)},
    {QStringLiteral("Дача"), d(3000000), d(2000000), d(2500000), i(0), i(0)},
    {QStringLiteral("Автомобиль"), d(1500000), d(1200000), d(1350000), i(0), i(0)},
    {QStringLiteral("Гараж"), d(500000), d(700000), d(600000), i(0), i(0)},
    {QStringLiteral("Лодка"), d(300000), d(250000), d(275000), i(0), i(0)},
};

} // namespace ravnobor::test
