#include "store/QuotedText.h"

#include <algorithm>

namespace ravnobor::store {

namespace {

constexpr qsizetype Longest = 60;

// The marks and embeddings of the bidirectional algorithm: shown raw, they reverse or
// hide the text around them.
bool turnsDirection(char16_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString escaped(QChar c) {
    return QStringLiteral("\\u") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
}

} // namespace

QString quotedText(const QString& text) {
    qsizetype end = std::min(text.size(), Longest);
    if (end < text.size() && text.at(end - 1).isHighSurrogate())
        --end; // a character is never cut in half
    QString shown;
    shown.reserve(end + 1);
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text.at(i);
        if (c.category() == QChar::Other_Control || turnsDirection(c.unicode()))
            shown += escaped(c);
        else
            shown += c;
    }
    if (end < text.size())
        shown += QChar(0x2026);
    return shown;
}

QString quotedValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("двоичные данные (%1 байт)").arg(value.toByteArray().size());
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 17);
    return quotedText(value.toString());
}

} // namespace ravnobor::store
