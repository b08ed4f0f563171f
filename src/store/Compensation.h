#pragma once

#include "store/ExactAmount.h"
#include "store/Money.h"
#include "store/Share.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace ravnobor::store {

class CaseWriter;
class Database;

// The compensation the parties agreed for a division variant, kept in the settings row.
// Signed: positive when party 1 pays party 2, negative when party 2 pays party 1.

// The stored amount; none when the case has no such column, no settings row or no value.
// A stored text that is no amount throws an Error that names the column.
std::optional<Money> agreedCompensation(Database& db, int divisionVariant);
// Sets the variant's agreed compensation, or clears it with none, as one step of the history
// (or inside the caller's step).
void storeAgreedCompensation(CaseWriter& writer, int divisionVariant, const std::optional<Money>& amount);

// The stored form: a plain decimal text with a point, whatever the user's locale.
QString compensationText(Money amount);
// Reads the stored form; none for a text that is not one, or beyond the bound of sums.
std::optional<Money> parseCompensationText(const QString& text);
// Why a stored value cannot stand, or an empty text when it can (NULL and empty included).
QString badCompensationReason(const QVariant& stored);

// "Компенсация по соглашению: платит <payer>, получает <payee>, <amount>"; a zero agreed
// amount reads "Компенсация по соглашению: без компенсации".
QString agreedCompensationLine(Money amount, const QString& party1Name, const QString& party2Name,
                               const QString& currencySuffix, const QLocale& locale = QLocale());

// What one party pays the other under a division variant.
struct VariantCompensation {
    ExactAmount amount;  // positive: party 1 pays party 2; negative: party 2 pays party 1
    bool agreed = false; // the parties agreed it; otherwise the equalising payment
    bool party1Pays() const { return amount.sign() > 0; }
    bool none() const { return amount.sign() == 0; }
};

// The compensation of a variant: the agreed one when set (flagged as agreed), else the
// equalising payment that the shares' sums S1 and S2 and the case's share make,
// S1 − share × (S1 + S2), exactly as the totals panel shows it.
VariantCompensation variantCompensation(Database& db, int divisionVariant, const ExactAmount& share1Total,
                                        const ExactAmount& share2Total, const Share& caseShare);
// The same from an agreed amount already read.
VariantCompensation variantCompensation(const std::optional<Money>& agreed, const ExactAmount& share1Total,
                                        const ExactAmount& share2Total, const Share& caseShare);

} // namespace ravnobor::store
