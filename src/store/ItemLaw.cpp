/*
 * Reads, checks and converts an item's three legal fields, its ownership, its lien and its part
 * that is not divided, from whatever types SQLite stored them as. storedNumber turns a stored
 * value into a number; the reason functions accept a value or explain in a sentence why not, and
 * storedItemLaw throws the first such sentence, naming the field and the item, before building an
 * ItemLaw. itemLawPositions finds the three columns in the property table once, and readItemLaw
 * reads them from each selected row. The text functions check what the user types, and the last
 * ones build the messages and texts shown about a part bought with maternity capital and about
 * ownership.
 */
#include "store/ItemLaw.h"

#include "store/Database.h"
#include "store/Error.h"
#include "store/Layout.h"
#include "store/NumberText.h"
#include "store/QuotedText.h"

#include <cmath>

namespace ravnobor::store {

namespace {

// What a stored value holds as a number, whatever type its column was declared with:
// SQLite keeps 1 in a TEXT column as the text '1' and in a REAL column as 1.0. An invalid
// variant for a value that is no number.
QVariant storedNumber(const QVariant& stored) {
    // Blobs, nulls and any other type give an invalid variant.
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QVariant(stored.toLongLong());
    case QMetaType::Double:
        return stored;
    case QMetaType::QString: {
        const QString text = stored.toString().trimmed();
        bool whole = false;
        // Integers are tried first, so '12' stays a qint64 and only text with a fraction or
        // exponent becomes a double.
        const qint64 integer = text.toLongLong(&whole);
        if (whole)
            return QVariant(integer);
        bool real = false;
        const double number = text.toDouble(&real); // the point, whatever the user's locale
        // Infinities and NaN count as no number.
        return real && std::isfinite(number) ? QVariant(number) : QVariant();
    }
    default:
        return {};
    }
}

QString ownershipReason(const QVariant& stored) {
    if (stored.isNull())
        return {};
    const QVariant number = storedNumber(stored);
    const double value = number.toDouble();
    // Accepts any whole number from Common to PersonalOf2, whatever its stored type: the text
    // '1.0' parses as the double 1 and passes, '1.5' does not. isValid comes first because an
    // invalid variant reads as 0.
    if (number.isValid() && value == std::floor(value) && value >= int(layout::Common) &&
        value <= int(layout::PersonalOf2))
        return {};
    return QStringLiteral("не 0, 1 или 2: «%1»").arg(quotedValue(stored));
}

QString lienReason(const QVariant& stored) {
    if (stored.isNull())
        return {};
    const QVariant number = storedNumber(stored);
    if (!number.isValid())
        return QStringLiteral("не число: «%1»").arg(quotedValue(stored));
    const double value = number.toDouble();
    // The order decides the message: no number first, then too large or not finite, then negative.
    if (!std::isfinite(value) || value > layout::PriceLimit)
        return QStringLiteral("число вне допустимых пределов (до 10^15): %1").arg(quotedValue(stored));
    if (value < 0)
        return QStringLiteral("отрицательное число: %1").arg(quotedValue(stored));
    return {};
}

QString notDividedReason(const QVariant& stored) {
    if (stored.isNull())
        return {};
    if (stored.typeId() == QMetaType::QByteArray)
        return QStringLiteral("двоичные данные вместо доли");
    const QString text = stored.toString();
    // Blank text is accepted as no part, the same as NULL.
    if (text.trimmed().isEmpty() || Share::isValid(text))
        return {};
    return QStringLiteral("не доля: «%1»").arg(quotedText(text));
}

// Only called on a value lienReason has accepted. A whole number goes through decimal text rather
// than a double, so a large integer is not rounded to the nearest double.
Money lienMoney(const QVariant& stored) {
    const QVariant number = storedNumber(stored);
    if (number.typeId() == QMetaType::Double)
        return Money::fromDouble(number.toDouble());
    return Money::fromDecimalText(QString::number(number.toLongLong()));
}

} // namespace

// Any column other than ownership or lien is checked as the part that is not divided.
QString badItemLawReason(const QString& column, const QVariant& stored) {
    if (column == layout::OwnershipColumn)
        return ownershipReason(stored);
    if (column == layout::LienColumn)
        return lienReason(stored);
    return notDividedReason(stored);
}

ItemLaw storedItemLaw(const QVariant& owner, const QVariant& lien, const QVariant& notDivided,
                      const QString& itemName) {
    // The order must match LawColumnNames: ownership, lien, part not divided.
    const std::array<const QVariant*, 3> values = {&owner, &lien, &notDivided};
    for (size_t i = 0; i < values.size(); ++i) {
        const QString reason = badItemLawReason(layout::LawColumnNames[i], *values[i]);
        if (!reason.isEmpty())
            throw Error(QStringLiteral("В поле «%1» имущества «%2» %3. Исправьте его в списке имущества")
                            .arg(layout::LawColumnNames[i], quotedText(itemName), reason));
    }
    ItemLaw law;
    // The ownership was checked to be whole and in range, so truncating the double loses nothing.
    law.owner = owner.isNull() ? layout::Common : int(storedNumber(owner).toDouble());
    if (!lien.isNull())
        law.lien = lienMoney(lien);
    if (!notDivided.isNull() && !notDivided.toString().trimmed().isEmpty())
        law.notDivided = Share::parse(notDivided.toString());
    return law;
}

ItemLawPositions itemLawPositions(Database& db) {
    // A column missing from the table keeps -1 and is then read as absent.
    ItemLawPositions positions = {-1, -1, -1};
    Statement info = db.prepare(QStringLiteral("SELECT cid, name FROM pragma_table_info(?1)"));
    info.bind(1, layout::PropertyTable);
    while (info.step())
        for (size_t i = 0; i < positions.size(); ++i)
            if (info.text(1) == layout::LawColumnNames[i])
                positions[i] = int(info.integer(0));
    return positions;
}

ItemLaw readItemLaw(const Statement& select, const ItemLawPositions& positions, const QString& itemName) {
    std::array<QVariant, 3> values;
    bool any = false;
    for (size_t i = 0; i < values.size(); ++i) {
        if (positions[i] >= 0 && !select.isNull(positions[i])) {
            values[i] = select.value(positions[i]);
            any = true;
        }
    }
    // A row with all three fields NULL or missing skips every check and gets a default ItemLaw.
    if (!any)
        return {};
    // Fields left unread are invalid variants, which storedItemLaw treats as NULL.
    return storedItemLaw(values[0], values[1], values[2], itemName);
}

QVariant lienFromText(const QString& text, const QLocale& locale) {
    // Parsing with the user's locale is left to priceFromText; an empty result clears the field.
    const QVariant value = priceFromText(text, layout::LienColumn, locale);
    if (!value.isNull() && value.toDouble() < 0)
        throw Error(QStringLiteral("Обременение не может быть отрицательным: «%1»").arg(text.trimmed()));
    return value;
}

QVariant notDividedFromText(const QString& text) {
    const QString typed = text.trimmed();
    // Blank input gives a null variant, which clears the field.
    if (typed.isEmpty())
        return {};
    if (!Share::isValid(typed))
        throw Error(QStringLiteral("«%1» не годится для поля «%2»: введите часть имущества, которая не делится, "
                                   "процентом (например, 12,5) или дробью (например, 1/10), больше 0 и меньше целого")
                        .arg(typed, layout::NotDividedColumn));
    // Kept as the trimmed text typed, not in a normalised form.
    return typed;
}

QString maternityPart(Money amount, Money price) {
    if (amount.units() <= 0)
        throw Error(QStringLiteral("Сумма материнского капитала должна быть больше нуля"));
    if (price.units() <= 0)
        throw Error(QStringLiteral("Цена имущества при покупке должна быть больше нуля"));
    if (amount >= price)
        throw Error(QStringLiteral("Сумма материнского капитала должна быть меньше цены имущества при покупке"));
    Int128 numerator = amount.units();
    Int128 denominator = price.units();
    // Euclid's loop on copies; when the rest reaches zero, a holds the gcd and both parts are
    // divided by it. Example: 300 and 900 in any equal units reduce to 1/3. The checks above make
    // the gcd positive and the part strictly between 0 and 1.
    for (Int128 a = numerator, b = denominator; b != 0;) {
        const Int128 rest = a % b;
        a = b;
        b = rest;
        if (b == 0) {
            numerator /= a;
            denominator /= a;
        }
    }
    if (denominator > Share::MaxDenominator)
        throw Error(QStringLiteral("Часть, купленная на материнский капитал, получается слишком дробной (знаменатель "
                                   "больше %1). Введите часть в поле «%2» сами, например процентом")
                        .arg(Share::MaxDenominator)
                        .arg(layout::NotDividedColumn));
    return QStringLiteral("%1/%2").arg(qint64(numerator)).arg(qint64(denominator));
}

// Repeats the amount and price as typed, not the reduced fraction.
QString maternityMeaning(const QString& amount, const QString& price) {
    return QStringLiteral("на средства материнского капитала приобретено %1/%2 квартиры; эта часть делится поровну "
                          "между всеми членами семьи и не входит в раздел")
        .arg(amount.trimmed(), price.trimmed());
}

// Any owner other than PersonalOf1 names the second party.
QString personalItemStays(const QString& itemName, int owner, const QString& party1, const QString& party2) {
    return QStringLiteral("«%1» — личное имущество стороны %2 и в раздел не входит. Изменить это можно командой "
                          "«Принадлежность…».")
        .arg(itemName, owner == layout::PersonalOf1 ? party1 : party2);
}

// Any value other than the two personal ones reads as common.
QString ownershipText(int owner, const QString& party1, const QString& party2) {
    if (owner == layout::PersonalOf1)
        return QStringLiteral("личное ") + party1;
    if (owner == layout::PersonalOf2)
        return QStringLiteral("личное ") + party2;
    return QStringLiteral("общее");
}

} // namespace ravnobor::store
