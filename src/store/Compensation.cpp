/*
 * Reads, checks, writes and phrases the agreed compensation of a division variant, which is kept
 * as a plain decimal text in a per-variant column of the settings row. A stored value is checked
 * against a strict pattern before Money parses it, so a bad value becomes an Error that names the
 * column rather than a wrong sum. Writes go through CaseWriter::updateSettings, so each change
 * becomes a step of the history. variantCompensation prefers the agreed amount and otherwise turns
 * the shares' totals into a signed payment.
 */
#include "store/Compensation.h"

#include "store/CaseSchema.h"
#include "store/CaseWriter.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/Layout.h"
#include "store/ShareTotals.h"

#include <QRegularExpression>

namespace ravnobor::store {

namespace {

// Up to twenty whole digits, enough for any sum of a case, and Money's eight decimals.
const QRegularExpression StoredAmount(QStringLiteral("^-?[0-9]{1,20}(\\.[0-9]{1,8})?$"));

} // namespace

QString compensationText(Money amount) {
    // The C locale is used so that parseCompensationText, whose pattern accepts only a point as
    // the separator, can read the text back.
    return amount.toPlainText(QLocale::c());
}

std::optional<Money> parseCompensationText(const QString& text) {
    const QString trimmed = text.trimmed();
    // The trimmed text must be an optional minus, 1 to 20 digits and optionally a point with 1 to
    // 8 digits: "-1500.25" passes, while "1 500", "1,5" and "+3" give none.
    if (!StoredAmount.match(trimmed).hasMatch())
        return std::nullopt;
    return Money::fromDecimalText(trimmed);
}

QString badCompensationReason(const QVariant& stored) {
    if (stored.isNull())
        return {};
    // Binary data is caught before toString, so bytes are reported as binary rather than quoted as
    // text.
    if (stored.typeId() == QMetaType::QByteArray)
        return QStringLiteral("двоичные данные вместо суммы");
    const QString text = stored.toString();
    // A blank text counts as no value, like NULL, and is not reported.
    if (text.trimmed().isEmpty() || parseCompensationText(text))
        return {};
    // Only the first 40 characters of the bad text are quoted.
    return QStringLiteral("не сумма: «%1»").arg(text.left(40));
}

std::optional<Money> agreedCompensation(Database& db, int divisionVariant) {
    const QString& column = layout::compensationColumn(divisionVariant);
    if (!schema::hasColumn(db, layout::SettingsTable, column))
        return std::nullopt;
    const QString table = quoteIdentifier(layout::SettingsTable);
    // Only the first settings row in rowid order is read.
    Statement select =
        db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(quoteIdentifier(column), table));
    if (!select.step() || select.isNull(0))
        return std::nullopt;
    const QVariant stored = select.value(0);
    if (const QString reason = badCompensationReason(stored); !reason.isEmpty())
        throw Error(QStringLiteral("В таблице «%1» в поле «%2» %3.").arg(layout::SettingsTable, column, reason));
    // A blank text passes the check above but gives none here, so a blank cell reads as no agreed
    // amount.
    return parseCompensationText(stored.toString());
}

void storeAgreedCompensation(CaseWriter& writer, int divisionVariant, const std::optional<Money>& amount) {
    // None becomes a null QVariant, which clears the column.
    const QVariant value = amount ? QVariant(compensationText(*amount)) : QVariant();
    writer.updateSettings({{layout::compensationColumn(divisionVariant), value}},
                          QStringLiteral("компенсация по соглашению"));
}

QString agreedCompensationLine(Money amount, const QString& party1Name, const QString& party2Name,
                               const QString& currencySuffix, const QLocale& locale) {
    const QString caption = QStringLiteral("Компенсация по соглашению: ");
    if (amount.isZero())
        return caption + QStringLiteral("без компенсации");
    // The sign picks the payer. With -500, party 2 pays party 1 and the line shows 500.
    const bool party1Pays = amount > Money();
    return caption + QStringLiteral("платит %1, получает %2, %3")
                         .arg(party1Pays ? party1Name : party2Name, party1Pays ? party2Name : party1Name,
                              amount.abs().toAmountText(currencySuffix, locale));
}

VariantCompensation variantCompensation(Database& db, int divisionVariant, const ExactAmount& share1Total,
                                        const ExactAmount& share2Total, const Share& caseShare) {
    return variantCompensation(agreedCompensation(db, divisionVariant), share1Total, share2Total, caseShare);
}

VariantCompensation variantCompensation(const std::optional<Money>& agreed, const ExactAmount& share1Total,
                                        const ExactAmount& share2Total, const Share& caseShare) {
    VariantCompensation out;
    // An agreed amount overrides the shares' totals, which are then not used at all.
    if (agreed) {
        out.amount = *agreed;
        out.agreed = true;
        return out;
    }
    const ShareTotals totals = shareTotals(share1Total, share2Total, caseShare, QString());
    // The payment is negated when party 2 pays. A payment of 300 paid by party 2 gives -300, which
    // matches the sign rule of an agreed amount.
    out.amount = totals.party1Pays ? totals.payment : -totals.payment;
    return out;
}

} // namespace ravnobor::store
