/*
 * Implements the party text rules: initials cut at whole user-visible characters, display names,
 * the legal-entity flag and patronymic of each party read from the first settings row, lenient
 * reading of stored flags, and the entry texts of the variant line.
 */
#include "settings/PartyNames.h"

#include "store/CaseSchema.h"
#include "store/Database.h"
#include "store/Layout.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace ravnobor::settings {

QString firstWholeCharacter(const QString& text) {
    if (text.isEmpty())
        return {};
    // The finder starts at position 0, so its next boundary is the length of the first grapheme:
    // for a letter followed by a combining mark it is 2, and both code units are kept.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    if (end <= 0) {
        // No boundary found: never cut a surrogate pair in half.
        const bool pair = text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate();
        return text.left(pair ? 2 : 1);
    }
    return text.left(end);
}

QString composePartyName(const PartyFields& party) {
    if (party.legalEntity)
        return party.entityName;
    return party.surname + u' ' + firstWholeCharacter(party.firstName) + QStringLiteral(". ") +
           firstWholeCharacter(party.patronymic) + u'.';
}

std::array<PartyIdentity, 2> readPartyIdentity(store::Database& db) {
    const std::array<const QString*, 4> columns = {&layout::Legal1, &layout::Patronymic1, &layout::Legal2,
                                                   &layout::Patronymic2};
    std::array<PartyIdentity, 2> identity;
    QStringList quoted;
    // If any of the four columns is missing, both identities keep their defaults (not a legal
    // entity, no patronymic) and no query is run.
    for (const QString* column : columns) {
        if (!store::schema::hasColumn(db, layout::SettingsTable, *column))
            return identity;
        quoted << store::quoteIdentifier(*column);
    }
    store::Statement select =
        db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                       .arg(quoted.join(QStringLiteral(", ")), store::quoteIdentifier(layout::SettingsTable)));
    if (!select.step())
        return identity;
    // Columns come in pairs per party, so party p reads its flag at 2p and its patronymic at 2p+1;
    // a null patronymic becomes an empty string.
    for (int p = 0; p < 2; ++p)
        identity[size_t(p)] = {storedFlag(select.value(2 * p)),
                               select.isNull(2 * p + 1) ? QString() : select.text(2 * p + 1).trimmed()};
    return identity;
}

bool storedFlag(const QVariant& value) {
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        bool isNumber = false;
        // Text is trimmed and tried as a number first, so " 1 " is yes and "0" is no; otherwise
        // only "true" or "yes", in any letter case, is yes.
        const double number = text.toDouble(&isNumber);
        if (isNumber)
            return number != 0;
        return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
               text.compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0;
    }
    case QMetaType::QByteArray:
        return false;
    // Other types, such as integers and booleans, are yes when they convert to a nonzero double.
    default:
        return value.toDouble() != 0;
    }
}

QString menuText(const QString& name) {
    QString text = name;
    text.replace(u'&', QStringLiteral("&&"));
    return text;
}

QString variantEntry(int divisionVariant, const QString& party1Name, const QString& party2Name) {
    // Any variant other than 1 names party 1.
    return divisionVariant == 1 ? party2Name : party1Name;
}

QString priceBasisEntry(int priceBasis, const QString& party1Name, const QString& party2Name) {
    // A basis other than 1 or 2 falls back to party 1's name.
    switch (priceBasis) {
    case 1:
        return party2Name;
    case 2:
        return AgreedPriceEntry;
    default:
        return party1Name;
    }
}

QString variantLine(const QString& variantEntryText, const QString& priceBasisEntryText) {
    return QStringLiteral("  Вариант раздела: ") + variantEntryText + QStringLiteral(",  цена: ") + priceBasisEntryText;
}

} // namespace ravnobor::settings
