/*
 * Converts between stored numbers and user texts. Typed prices and integers become QVariants to
 * store, with empty text giving NULL. Stored values become display text, or Money checked against
 * layout::PriceLimit. Each input that cannot be used raises an Error whose wording depends on what
 * was wrong.
 */
#include "store/NumberText.h"

#include "store/Error.h"
#include "store/Layout.h"
#include "store/Money.h"

#include <cmath>

namespace ravnobor::store {

QString plainNumberText(const QVariant& stored, const QLocale& locale) {
    if (stored.isNull())
        return {};
    // Integers are printed directly rather than through a double. The minus sign is swapped for
    // the locale's negative sign.
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int)
        return QString::number(stored.toLongLong()).replace(u'-', locale.negativeSign());
    bool ok = false;
    const double value = stored.toDouble(&ok);
    // A stored value that does not read as a number is shown as stored.
    if (!ok)
        return stored.toString();
    return Money::fromDouble(value).toPlainText(locale);
}

namespace {

std::optional<double> readNumber(const QString& trimmed, const QLocale& locale) {
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    // In a comma-decimal locale, "12.5" fails first, so the points are turned into commas and it
    // is read again as 12,5. This retry is skipped where a point is the group separator.
    if (!ok && locale.decimalPoint() == QStringLiteral(",") && locale.groupSeparator() != QStringLiteral(".")) {
        QString withComma = trimmed;
        withComma.replace(u'.', u',');
        value = locale.toDouble(withComma, &ok);
    }
    // Infinities, NaN and anything beyond 10^15 in magnitude count as no number.
    if (!ok || !std::isfinite(value) || std::fabs(value) > layout::PriceLimit)
        return std::nullopt;
    return value;
}

} // namespace

QVariant priceFromText(const QString& text, const QString& columnName, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QVariant();
    if (const auto value = readNumber(trimmed, locale))
        return QVariant(*value);
    throw Error(QStringLiteral("В поле «%1» должно быть число (не больше 10^15 по модулю), а введено «%2»")
                    .arg(columnName, text));
}

QVariant integerFromText(const QString& text, const QString& columnName) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QVariant();
    bool ok = false;
    // Read with QString::toLongLong, which takes no group separators or decimals, so "1 500" or
    // "2,0" throws.
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("В поле «%1» должно быть целое число, а введено «%2»").arg(columnName, text));
    return QVariant(value);
}

namespace {

// The message is chosen in order. With a column, it names the value, the column and what was not
// done. Without one, it goes by the stored type: an integer over the limit, a double over the
// limit or not finite, or anything else as text that is no number.
[[noreturn]] void refusePrice(const QVariant& stored, const PriceReading& reading) {
    if (!reading.column.isEmpty())
        throw Error(QStringLiteral("Цена «%1» в поле «%2» у предмета «%3» не является числом, %4")
                        .arg(stored.toString(), reading.column, reading.itemName, reading.consequence));
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int)
        throw Error(QStringLiteral("Цена имущества «%1» больше 10^15 по модулю: %2")
                        .arg(reading.itemName, QString::number(stored.toLongLong())));
    if (stored.typeId() == QMetaType::Double)
        throw Error(QStringLiteral("Цена имущества «%1» больше 10^15 по модулю или не число").arg(reading.itemName));
    throw Error(QStringLiteral("Цена имущества «%1» не число: «%2». Исправьте её в списке имущества")
                    .arg(reading.itemName, stored.toString()));
}

} // namespace

std::optional<Money> storedPrice(const QVariant& stored, const PriceReading& reading) {
    // A text of blanks alone counts as an empty price, just like NULL.
    if (stored.isNull() || (stored.typeId() == QMetaType::QString && stored.toString().trimmed().isEmpty()))
        return std::nullopt;
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int) {
        // An integer is checked against the limit as an integer and turned into Money through its
        // decimal text, not a double; for example, 1500 becomes "1500".
        const qint64 whole = stored.toLongLong();
        if (whole > qint64(layout::PriceLimit) || whole < -qint64(layout::PriceLimit))
            refusePrice(stored, reading);
        return Money::fromDecimalText(QString::number(whole));
    }
    if (!isAcceptablePrice(stored))
        refusePrice(stored, reading);
    return Money::fromDouble(stored.toDouble());
}

bool isAcceptablePrice(const QVariant& stored) {
    // NULL is acceptable here. Blank text is not, since it does not convert to a number.
    if (stored.isNull())
        return true;
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok && std::isfinite(value) && std::fabs(value) <= layout::PriceLimit;
}

} // namespace ravnobor::store
