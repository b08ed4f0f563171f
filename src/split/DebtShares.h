#pragma once

#include "store/CaseWriter.h"
#include "store/Database.h"
#include "store/Share.h"

#include <QString>

#include <vector>

// Common debts are divided in proportion to the parties' shares: an item whose value in the
// division is negative is split between the parties by the case's share.
namespace ravnobor::split {

// The case's share of party 1 as an item's share is typed: as stored, "1/2" for equal shares.
QString caseShareItemText(store::Database& db);

struct DebtItem {
    int variant = 0;
    qint64 key = 0;
    QString name;
};

// The common items of negative value on the price basis, in table order; with `splitBy`, only
// those the variant splits by exactly that share, otherwise every one of the variant.
std::vector<DebtItem> debtsOf(store::Database& db, int variant, int priceBasis, const Share* splitBy = nullptr);

// Splits every debt of the variant by the case's share, as one step; returns how many.
int splitDebtsByCaseShare(store::Database& db, store::CaseWriter& writer, int variant, int priceBasis);

// Stores the case's new share as typed and gives `debts` that share; inside the caller's step,
// so that the share and the debts change as one.
void storeShareWithDebts(store::Database& db, store::CaseWriter& writer, const QString& shareText,
                         const std::vector<DebtItem>& debts);

} // namespace ravnobor::split
