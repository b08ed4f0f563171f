#pragma once

#include "sheets/ExportCase.h"

#include <QLocale>
#include <QString>

#include <array>
#include <vector>

// The totals of the "Итоги" sheet, added up again from the export's rows as the board adds them.
namespace ravnobor::sheets {

// One row of the "Итоги" sheet: the amounts of the totals panel for one variant and price basis.
struct TotalsRow {
    QString variant;
    QString basis;
    std::array<Money, 5> sums; // total, distributed, undistributed, party 1's share, party 2's share
    QString targetCaption;
    QString target;
    QString party1Line;
    QString party2Line;
};
std::vector<TotalsRow> totalsRows(const ExportCase& data, const QLocale& locale = QLocale());

} // namespace ravnobor::sheets
