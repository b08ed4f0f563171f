/*
 * Turns an export case into the CSV text of the property sheet: a heading line, one line per item
 * numbered from 1, and a total line with one sum for each of the three prices. Every field passes
 * through csvField. The delimiter follows the locale's decimal point, so numbers written in that
 * locale never contain it. exportCsv hands the bytes to writeWhole.
 */
#include "sheets/CsvExport.h"

#include "sheets/ExportFile.h"
#include "store/NumberText.h"

namespace ravnobor::sheets {

namespace {

// Quotes a field only when it contains the delimiter, a double quote or a line break, doubling any
// inner quotes; a"b becomes "a""b".
QString csvField(const QString& text, QChar delimiter) {
    if (!text.contains(delimiter) && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QByteArray csvText(const ExportCase& data, const QLocale& locale) {
    // Example: a locale with a comma decimal point gets ';', so 12,50 stays one field.
    const QChar delimiter = locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
    QString text;
    const auto line = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& field : fields)
            quoted << csvField(field, delimiter);
        // Each line ends in CR LF.
        text += quoted.join(delimiter) + QStringLiteral("\r\n");
    };
    line(propertyHeadings(data));
    const bool law = usesLaw(data);
    std::array<Money, 3> sums{};
    int number = 0;
    for (const ExportItem& item : data.items) {
        QStringList fields{QString::number(++number), item.name};
        for (int p = 0; p < 3; ++p) {
            fields << store::plainNumberText(item.prices[size_t(p)], locale);
            // The sums use priceMoney, which falls back to a default Money when storedPrice gives
            // no value.
            sums[size_t(p)] += priceMoney(item, p);
        }
        fields << item.valuation << item.notes << receiverText(data, item, 0) << receiverText(data, item, 1);
        if (law)
            fields << lawFields(data, item, locale);
        line(fields);
    }
    // The label goes under the number column and the name column stays blank, so the sums line up
    // under the prices.
    QStringList total{QStringLiteral("Итого"), QString()};
    for (const Money& sum : sums)
        total << sum.toPlainText(locale);
    line(total);
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

void exportCsv(const ExportCase& data, const QString& path, const QLocale& locale) {
    writeWhole(path, csvText(data, locale));
}

} // namespace ravnobor::sheets
