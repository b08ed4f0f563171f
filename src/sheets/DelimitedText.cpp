/*
 * Parses delimited text into a Sheet and can guess the delimiter. RecordReader walks the text
 * once, returning one record of fields per call and counting lines so that an unclosed quote can
 * be reported. guessDelimiter runs one reader per candidate over the first records. readDelimited
 * reads every record within row, column and cell limits, trims each row and drops empty rows at
 * the end. looksLikeCells tells whether a text seems to hold several cells rather than one value.
 */
#include "sheets/DelimitedText.h"

#include "store/Error.h"

#include <array>

namespace ravnobor::sheets {

namespace {

// Reads records one at a time, so that a guess can stop after a few.
class RecordReader {
public:
    // The reader keeps a reference, so the text must outlive it.
    RecordReader(const QString& text, QChar delimiter) : m_text(text), m_delimiter(delimiter) {}
    bool atEnd() const { return m_pos >= m_text.size(); }
    // The line (from 1) where a quote opened that the text never closes; 0 while none.
    qsizetype unclosedQuoteLine() const { return m_unclosedQuoteLine; }

    // A quote opens quoting only as a field's first character. Inside quotes a doubled quote gives
    // one quote, a single quote ends quoting, and line breaks stay in the field. Example with ',':
    // a,"b,""c""",d gives a, then b,"c", then d.
    QStringList next() {
        QStringList fields;
        QString field;
        bool quoted = false;
        bool fieldStarted = false;
        qsizetype quoteLine = 0;
        const qsizetype size = m_text.size();
        while (m_pos < size) {
            const QChar c = m_text[m_pos++];
            countLine(c);
            if (quoted) {
                if (c != u'"') {
                    field += c;
                } else if (m_pos < size && m_text[m_pos] == u'"') {
                    field += c;
                    ++m_pos;
                } else {
                    quoted = false;
                }
            } else if (c == u'"' && !fieldStarted) {
                quoted = true;
                fieldStarted = true;
                quoteLine = m_line;
            } else if (c == m_delimiter) {
                fields.append(field);
                field.clear();
                fieldStarted = false;
            } else if (c == u'\r' || c == u'\n') {
                // CR LF is consumed as one break, so the next record does not begin with an empty
                // one.
                if (c == u'\r' && m_pos < size && m_text[m_pos] == u'\n')
                    countLine(m_text[m_pos++]);
                break;
            } else {
                field += c;
                fieldStarted = true;
            }
        }
        // The text ended inside quotes: the line of the opening quote is kept for the caller's
        // message.
        if (quoted)
            m_unclosedQuoteLine = quoteLine;
        // The last field is always appended, so an empty line yields one empty field.
        fields.append(field);
        return fields;
    }

private:
    // A line ends at a line feed, or at a carriage return that no line feed follows.
    void countLine(QChar c) {
        // Runs after the character is consumed, so m_pos already points to the next one.
        if (c == u'\n' || (c == u'\r' && (m_pos >= m_text.size() || m_text[m_pos] != u'\n')))
            ++m_line;
    }

    const QString& m_text;
    QChar m_delimiter;
    qsizetype m_pos = 0;
    qsizetype m_line = 1;
    qsizetype m_unclosedQuoteLine = 0;
};

constexpr int GuessRecords = 20;

} // namespace

// A candidate scores one for each of the first 20 records that has more than one field and the
// same count as the first record. Only a strictly higher score wins, so ties keep the earlier of
// ';', tab, ',' and a text where nothing scores gets ';'. Example: a;b newline c;d scores 2 for
// ';' and 0 for the others.
QChar guessDelimiter(const QString& text) {
    QChar best = u';';
    int bestScore = 0;
    for (const QChar candidate : std::array<QChar, 3>{u';', u'\t', u','}) {
        RecordReader reader(text, candidate);
        qsizetype firstCount = -1;
        int score = 0;
        for (int i = 0; i < GuessRecords && !reader.atEnd(); ++i) {
            const qsizetype count = reader.next().size();
            if (firstCount < 0)
                firstCount = count;
            if (count > 1 && count == firstCount)
                ++score;
        }
        if (score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

Sheet readDelimited(const QString& text, QChar delimiter) {
    Sheet sheet;
    RecordReader reader(text, delimiter);
    qint64 cells = 0;
    while (!reader.atEnd()) {
        // The limit is checked before reading, so the error comes on the first record past
        // MaxRows.
        if (int(sheet.rows.size()) >= MaxRows)
            throw Error(QStringLiteral("В таблице больше %1 строк: такую таблицу программа не читает").arg(MaxRows));
        QStringList row = reader.next();
        // The reader reports an unclosed quote only once the text has run out, and then the whole
        // read is refused.
        if (reader.unclosedQuoteLine() > 0)
            throw Error(QStringLiteral("Кавычка, открытая в строке %1, нигде не закрыта: такую таблицу программа не "
                                       "читает")
                            .arg(reader.unclosedQuoteLine()));
        trimRow(row);
        // Cells are counted after trimming.
        cells += row.size();
        if (row.size() > MaxColumns || cells > MaxCells)
            throw Error(QStringLiteral("В таблице слишком много ячеек: такую таблицу программа не читает"));
        sheet.rows.push_back(std::move(row));
    }
    // Rows with no fields at the end are removed.
    while (!sheet.rows.empty() && sheet.rows.back().isEmpty())
        sheet.rows.pop_back();
    return sheet;
}

// A tab anywhere counts as cells, and so does a line break inside the trimmed text; a single
// trailing newline alone does not.
bool looksLikeCells(const QString& text) {
    if (text.contains(u'\t'))
        return true;
    const QString body = text.trimmed();
    return body.contains(u'\n') || body.contains(u'\r');
}

} // namespace ravnobor::sheets
