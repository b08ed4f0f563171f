/*
 * Turns numbers into their shortest plain decimal text and back, so that a price from a Jet file
 * keeps the digits it was written with. plainDecimal brings a decimal text to one form, and
 * exactDouble accepts that form only when the double it parses to gives back the same text through
 * shortestText.
 */
#include "jet/JetValues.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <system_error>

namespace ravnobor::jet {

namespace {

template <typename Number> QString shortestFixed(Number value) {
    char buffer[512];
    // With fixed format and no precision, to_chars writes the shortest digits that read back as
    // the same value. The widest finite double fits the buffer: 309 integer digits, or "0." and
    // 324 fraction digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return {};
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // Negative zero prints "-0"; it becomes "0", just as plainDecimal drops the sign of zero.
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

} // namespace

QString shortestText(double value) {
    return std::isfinite(value) ? shortestFixed(value) : QString();
}

QString shortestText(float value) {
    return std::isfinite(value) ? shortestFixed(value) : QString();
}

std::optional<QString> plainDecimal(const QString& text) {
    // Captures an optional sign, whole digits, and a point or comma with fraction digits. Either
    // digit run may be empty, so ".5" and "12," match.
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)([0-9]*)(?:[.,]([0-9]*))?$"));
    const QRegularExpressionMatch match = decimal.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(2);
    QString fraction = match.captured(3);
    // A lone sign, point or comma has no digits.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Trace of "-0.0100": whole "0" stays, fraction "0100" becomes "01", and the value is not
    // zero, which gives "-0.01".
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    const bool zero = whole == QStringLiteral("0") && fraction.isEmpty();
    QString plain = (match.captured(1) == QStringLiteral("-") && !zero) ? QStringLiteral("-") : QString();
    plain += whole;
    if (!fraction.isEmpty())
        plain += u'.' + fraction;
    return plain;
}

std::optional<double> exactDouble(const QString& plain) {
    const QByteArray latin = plain.toLatin1();
    double value = 0;
    const auto result = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    if (result.ec != std::errc() || result.ptr != latin.constData() + latin.size() || !std::isfinite(value))
        return std::nullopt;
    // "0.10000000000000001" parses to the same double as "0.1". Its shortest text is "0.1", which
    // differs from the input, so it is refused as too many digits.
    if (shortestText(value) != plain)
        return std::nullopt;
    return value;
}

} // namespace ravnobor::jet
