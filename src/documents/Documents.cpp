/*
 * Fills the case's Word templates: the division variant report, the general property list and a
 * party's property list. It writes by replacing placeholders and by typing at a cursor that moves
 * cell by cell and paragraph by paragraph. The cursor moves match each template's layout, so the
 * order of typing and moving matters. ColumnText turns a stored cell value into locale text and,
 * where it can, into an exact Money. readPropertyItems copies the dataset's rows into the items
 * that fillGeneralList types, summing the prices.
 */
#include "documents/Documents.h"

#include "documents/AmountWords.h"

#include "store/Dataset.h"
#include "store/Error.h"
#include "store/ItemLaw.h"
#include "store/Layout.h"
#include "store/NumberText.h"
#include "store/ShareTotals.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace ravnobor::documents {

// Wraps the name in plain double quotes, as the templates' sentences print it.
QString quotedName(const QString& name) {
    return u'"' + name + u'"';
}

// The decimal point and minus sign are read from the locale once, not for each cell.
ColumnText::ColumnText(const QLocale& locale)
    : m_locale(locale), m_point(locale.decimalPoint()), m_minus(locale.negativeSign()) {}

// Strings pass through unchanged, and doubles take the fast path below. Everything else, and any
// double the fast path refuses, goes to plainNumberText. In that case *number is left as it was,
// and typePrice falls back to priceValue.
QString ColumnText::operator()(const QVariant& stored, std::optional<Money>* number) const {
    if (stored.typeId() == QMetaType::QString)
        return stored.toString();
    if (stored.typeId() == QMetaType::Double) {
        // The shortest fixed text of the double is what the exact money value would print,
        // as long as it has no more decimals than money keeps; anything else takes the long way.
        const double value = stored.toDouble();
        char buffer[64];
        // Fixed format with no precision gives the shortest text that reads back to the same
        // double. Non-finite values and values above PriceLimit are treated as a failed
        // conversion, so they take the general path.
        const auto [end, error] = std::isfinite(value) && std::fabs(value) <= layout::PriceLimit
                                      ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                                      : std::to_chars_result{buffer, std::errc::value_too_large};
        const std::string_view digits(buffer, size_t(end - buffer));
        const size_t point = digits.find('.');
        // A result with more decimals than Money keeps is refused. For example, 0.1 + 0.2 prints
        // as 0.30000000000000004, with 17 decimals. Negative zero prints "-0" and is refused too.
        if (error == std::errc() && digits != "-0" &&
            (point == std::string_view::npos || digits.size() - point - 1 <= size_t(Money::Decimals))) {
            if (number) {
                // fromDecimalText reads UTF-16, and the digits are ASCII, so each char widens to a
                // char16_t as it is.
                char16_t wide[sizeof buffer];
                std::copy(digits.begin(), digits.end(), wide);
                *number = Money::fromDecimalText(QStringView(wide, qsizetype(digits.size())));
            }
            QString text;
            text.reserve(qsizetype(digits.size()) + 1);
            // Only the separators change. In a Russian locale, 1234.5 becomes "1234,5", and -2.25
            // becomes the locale's minus followed by "2,25".
            for (char c : digits) {
                if (c == '-')
                    text += m_minus;
                else if (c == '.')
                    text += m_point;
                else
                    text += QLatin1Char(c);
            }
            return text;
        }
    }
    return store::plainNumberText(stored, m_locale);
}

// ---- division variant report

namespace {

// Number, name and price of row i of one side, or three empty cells past its end.
// The side's lines with the heading of its personal property before the first personal item.
std::vector<BoardLine> withPersonalHeading(const std::vector<BoardLine>& items) {
    // A heading goes before each run of personal items, but not before each item. For example, [a,
    // p1, p2, b, p3] becomes [a, H, p1, p2, b, H, p3]. The heading itself is marked personal, so
    // the next personal item adds no second one.
    std::vector<BoardLine> out;
    for (const BoardLine& item : items) {
        if (item.personal && (out.empty() || !out.back().personal))
            out.push_back({PersonalHeading, QString(), QString(), true});
        out.push_back(item);
    }
    return out;
}

// Types the number, name and price cells and ends one cell further on. Past the side's end, the
// three cells are still passed so both sides stay in step. The number is the row position i + 1,
// so a heading row uses up a number: [a, H, p1] shows 1, nothing, 3. A detail goes in a second
// paragraph of the name cell.
void typeBoardSide(WordDocument& document, size_t i, const std::vector<BoardLine>& items) {
    const bool present = i < items.size();
    const bool heading = present && items[i].personal && items[i].name == PersonalHeading && items[i].price.isEmpty();
    if (present && !heading)
        document.typeText(QString::number(i + 1));
    document.moveRightCell();
    if (present)
        document.typeText(items[i].name);
    if (present && !items[i].detail.isEmpty()) {
        document.typeParagraph();
        document.typeText(items[i].detail);
    }
    document.moveRightCell();
    if (present)
        document.typeText(items[i].price);
    document.moveRightCell();
}

// Only switches bold on before typing; callers that go on in plain text toggle it back themselves.
void typeBold(WordDocument& document, const QString& text) {
    document.toggleBold();
    document.typeText(text);
}

// The picture under the totals; without one its place stays an empty paragraph.
void typeChart(WordDocument& document, const DivisionReportData& data) {
    const QString place = QStringLiteral("<Диаграмма>");
    // An EMU is 1/914400 inch; divided by 96 that gives 9525. A picture 600 pixels wide is
    // therefore 5715000 EMU.
    constexpr qint64 EmuPerPixel = 9525; // at 96 dots per inch
    if (data.chartPng.isEmpty())
        document.replaceInDocument(place, QString());
    else
        document.replaceWithPicture(place, data.chartPng, data.chartWidth * EmuPerPixel,
                                    data.chartHeight * EmuPerPixel);
}

} // namespace

void fillDivisionReport(WordDocument& document, const DivisionReportData& data, const QLocale& locale) {
    // Each share total is typed and substituted in the same amount text.
    const auto amount = [&](const store::ExactAmount& m) { return m.toAmountText(data.currencySuffix, locale); };

    document.replaceInDocument(QStringLiteral("<Заголовок>"), data.variantLine);
    document.replaceInDocument(QStringLiteral("<Сторона1>"), data.party1Name);
    document.replaceInDocument(QStringLiteral("<Сторона2>"), data.party2Name);
    // Under the title, before the variant line.
    if (!data.description.isEmpty()) {
        // The description is typed one line below where the cursor stands after the replacements
        // above.
        document.moveDown();
        document.typeText(data.description);
        document.typeParagraph();
    }

    // The three moves depend on this template's table. Typing starts where they leave the cursor,
    // and each row below is seven cells: side one's three, an empty gap, then side two's three.
    document.goToFirstTable();
    document.moveDown();
    document.moveDown();
    document.moveLeftCell();

    const std::vector<BoardLine> items1 = withPersonalHeading(data.party1Items);
    const std::vector<BoardLine> items2 = withPersonalHeading(data.party2Items);
    // The table has as many rows as the longer side, and the shorter side gets empty cells.
    const size_t rows = std::max(items1.size(), items2.size());
    for (size_t i = 0; i < rows; ++i) {
        document.setReplaceSelection(true);
        typeBoardSide(document, i, items1);
        document.moveRightCell(); // the empty cell between the shares
        typeBoardSide(document, i, items2);
    }

    // The totals row.
    document.moveRightCell();
    typeBold(document, QStringLiteral("ИТОГО"));
    document.moveRightCell();
    typeBold(document, amount(data.share1Total));
    for (int i = 0; i < 3; ++i)
        document.moveRightCell();
    typeBold(document, QStringLiteral("ИТОГО"));
    document.moveRightCell();
    typeBold(document, amount(data.share2Total));

    // With equal shares each party should end at half the total, so the larger side pays half the
    // difference. For example, 5000000 and 3000000 give a difference of 2000000 and a payment of
    // 1000000. With equal totals the payment is 0, and party 2 is named as the payer.
    const store::ExactAmount difference = (data.share1Total - data.share2Total).abs();
    bool firstIsLarger = data.share1Total > data.share2Total;
    Money payment = difference.halved().roundedToCents();
    // An unequal share: the party above its target pays the amount by which it is above.
    if (!data.share.isEqual()) {
        // shareTotals decides both the payer and the payment from the agreed share.
        const store::ShareTotals shares =
            store::shareTotals(data.share1Total, data.share2Total, data.share, data.currencySuffix, locale);
        firstIsLarger = shares.party1Pays;
        payment = shares.payment.roundedToCents();
    }
    // The same placeholders appear again with quoted names, so these calls fill the sentences
    // below the table in the template's order.
    document.replaceInDocument(QStringLiteral("<Сторона1>"), quotedName(data.party1Name));
    document.replaceInDocument(QStringLiteral("#5#"), amount(data.share1Total));
    document.replaceInDocument(QStringLiteral("<Сторона2>"), quotedName(data.party2Name));
    document.replaceInDocument(QStringLiteral("#7#"), amount(data.share2Total));
    document.replaceInDocument(QStringLiteral("#8#"), amount(data.undistributedTotal));
    document.replaceInDocument(QStringLiteral("<Сторона1>"), quotedName(data.party1Name));
    document.replaceInDocument(QStringLiteral("<Сторона2>"), quotedName(data.party2Name));
    document.replaceInDocument(QStringLiteral("#11#"), amount(difference));
    // The spaced placeholders name the payer and the payee, swapped when party 2 holds more.
    document.replaceInDocument(QStringLiteral("<Сторона 1>"),
                               quotedName(firstIsLarger ? data.party1Name : data.party2Name));
    document.replaceInDocument(QStringLiteral("<Сторона 2>"),
                               quotedName(firstIsLarger ? data.party2Name : data.party1Name));
    document.replaceInDocument(QStringLiteral("#14#"), amount(payment));
    document.replaceInDocument(QStringLiteral("#15#"), amountInWords(payment, data.currencySuffix));
    if (!data.agreedCompensation.isEmpty()) {
        // After the totals' six lines below the table, a line of its own.
        for (int line = 0; line < 6; ++line)
            document.moveDown();
        document.moveToParagraphEnd();
        document.typeParagraph();
        document.typeText(data.agreedCompensation);
    }
    // The chart placeholder is handled last, after every text replacement.
    typeChart(document, data);
}

// ---- general property list

namespace {

// A stored price as a number for the sums; empty counts 0. A value that is no number
// (a case file from elsewhere may hold one) ends the document with a clear message.
Money priceValue(const QVariant& stored, const QString& column, const PropertyListItem& item) {
    // The item's name, the column and the message give the error its context. An empty value reads
    // as no number and counts 0.
    return store::storedPrice(stored, {item.name.toString(), column, QStringLiteral("список не составлен")})
        .value_or(Money{});
}

// The line under an item's name when the law changes anything about it: "личное Иванов И. И.;
// обременение 3200000 руб.; не делится 1/10". Only a case that uses them gets such lines.
QString lawLine(const PropertyListItem& item, const GeneralListData& data, const QLocale& locale) {
    // Only the two personal-owner codes add an owner's part; any other owner value adds nothing.
    // An empty result means no line under the name.
    QStringList parts;
    const qint64 owner = item.owner.toLongLong();
    if (owner == layout::PersonalOf1 || owner == layout::PersonalOf2)
        parts << store::ownershipText(int(owner), data.party1Name, data.party2Name);
    if (!item.lien.isNull())
        parts << QStringLiteral("обременение ") + store::plainNumberText(item.lien, locale) + u' ' +
                     data.currencySuffix;
    // A value of spaces only is left out like a null.
    if (!item.notDivided.isNull() && !item.notDivided.toString().trimmed().isEmpty())
        parts << QStringLiteral("не делится ") + item.notDivided.toString().trimmed();
    return parts.join(QStringLiteral("; "));
}

} // namespace

std::vector<PropertyListItem> readPropertyItems(store::Dataset& list) {
    // The rows are copied into items, so the dataset can be closed once they are read.
    list.open(); // reads afresh and stands on the first row, wherever the cursor was
    const auto column = [&](int pos) { return list.columnIndex(layout::PropertyColumnNames[size_t(pos)]); };
    const int name = column(layout::ColName), price1 = column(layout::ColPrice1), price2 = column(layout::ColPrice2),
              agreed = column(layout::ColAgreedPrice), valuation = column(layout::ColValuation),
              notes = column(layout::ColNotes);
    // Law columns are found by scanning names, so a list without them still reads. Their position
    // stays -1 and their values come out null, which lawLine ignores.
    std::array<int, 3> law{-1, -1, -1};
    for (int pos = 0; pos < list.columnCount(); ++pos)
        for (size_t i = 0; i < law.size(); ++i)
            if (list.columnName(pos) == layout::LawColumnNames[i])
                law[i] = pos;
    const auto lawValue = [&](int row, size_t i) { return law[i] < 0 ? QVariant() : list.value(row, law[i]); };
    std::vector<PropertyListItem> items;
    items.reserve(size_t(list.recordCount()));
    for (int row = 0; row < list.recordCount(); ++row) {
        items.push_back({list.value(row, name), list.value(row, price1), list.value(row, price2),
                         list.value(row, agreed), list.value(row, valuation), list.value(row, notes), lawValue(row, 0),
                         lawValue(row, 1), lawValue(row, 2)});
    }
    list.close();
    return items;
}

void fillGeneralList(WordDocument& document, const GeneralListData& data, const QLocale& locale) {
    const QString quoted1 = quotedName(data.party1Name);
    const QString quoted2 = quotedName(data.party2Name);
    // Each placeholder is given the quoted name and then the plain name, in the template's order
    // of use.
    document.replaceInDocument(QStringLiteral("<Сторона 1>"), quoted1);
    document.replaceInDocument(QStringLiteral("<Сторона 2>"), quoted2);
    document.replaceInDocument(QStringLiteral("<Сторона 1>"), data.party1Name);
    document.replaceInDocument(QStringLiteral("<Сторона 2>"), data.party2Name);
    // Under the title and the line that completes it.
    if (!data.description.isEmpty()) {
        document.moveDown();
        document.moveToParagraphEnd();
        document.typeParagraph();
        document.typeText(data.description);
    }

    // One move down from the table's start passes the heading row. Each item then fills seven
    // cells: number, name, the two parties' prices, the agreed price, valuation and notes.
    document.goToFirstTable();
    document.moveDown();

    Money sum1, sum2, sumAgreed;
    const ColumnText columnText(locale);
    const auto typeCell = [&](const QVariant& value) {
        document.typeText(columnText(value));
        document.moveRightCell();
    };
    // The sum takes the exact Money that ColumnText read, when it could read one. Otherwise
    // priceValue parses the stored value. For example, 1500000.5 adds exactly, while a non-number
    // text ends the document with its message.
    const auto typePrice = [&](const QVariant& value, Money& sum, int column, const PropertyListItem& item) {
        std::optional<Money> number;
        document.typeText(columnText(value, &number));
        document.moveRightCell();
        sum += number ? *number : priceValue(value, layout::PropertyColumnNames[size_t(column)], item);
    };
    int number = 1;
    for (const PropertyListItem& item : data.items) {
        document.typeText(QString::number(number));
        document.moveRightCell();
        const QString law = lawLine(item, data, locale);
        // The law line goes into the name cell as its second paragraph. Without one, the name cell
        // is filled like any other.
        if (!law.isEmpty()) {
            document.typeText(columnText(item.name));
            document.typeParagraph();
            document.typeText(law);
            document.moveRightCell();
        } else {
            typeCell(item.name);
        }
        typePrice(item.price1, sum1, layout::ColPrice1, item);
        typePrice(item.price2, sum2, layout::ColPrice2, item);
        typePrice(item.agreedPrice, sumAgreed, layout::ColAgreedPrice, item);
        typeCell(item.valuation);
        typeCell(item.notes);
        ++number;
    }

    const auto amount = [&](const store::ExactAmount& m) { return m.toAmountText(data.currencySuffix, locale); };
    // The totals' placeholders lie below the table and are filled only after all rows are typed.
    document.replaceInDocument(QStringLiteral("<Сторона 1>"), quoted1);
    document.replaceInDocument(QStringLiteral("<Сумма 1>"), amount(sum1));
    document.replaceInDocument(QStringLiteral("<Сторона 2>"), quoted2);
    document.replaceInDocument(QStringLiteral("<Сумма 2>"), amount(sum2));
    document.replaceInDocument(QStringLiteral("<Сумма Согл>"), amount(sumAgreed));
}

// ---- party lists

void fillPartyList(WordDocument& document, const PartyListData& data, const QLocale& locale) {
    const QString& currencySuffix = data.currencySuffix;
    // Bold is switched off again, so the items that follow are plain.
    typeBold(document, QStringLiteral("Имущество, передаваемое стороне ") + data.partyName);
    document.toggleBold();
    document.typeParagraph();
    // The price stands at the right margin behind dots, however long the name.
    document.setRightTabStopWithDots();
    bool personalShown = false;
    for (const BoardLine& item : data.items) {
        // Unlike the division report, the heading comes once, before the first personal item,
        // however the items are ordered.
        if (item.personal && !personalShown) {
            personalShown = true;
            document.typeParagraph();
            typeBold(document, PersonalHeading);
            document.toggleBold();
            document.typeParagraph();
        }
        if (item.price.isEmpty()) {
            document.typeText(item.name + u'\t'); // no price, so no currency either
        } else {
            // The currency suffix follows the price on the same line, after the tab.
            document.typeText(item.name + u'\t' + item.price + QStringLiteral("\r\n"));
            document.typeBackspace();
            document.typeText(u' ' + currencySuffix);
        }
        document.typeParagraph();
        // A detail takes its own paragraph below the item's line.
        if (!item.detail.isEmpty()) {
            document.typeText(item.detail);
            document.typeParagraph();
        }
    }
    // The total follows the last item's paragraph, in the same amount text as the other documents.
    document.typeText(QStringLiteral("Итого: ") + data.total.toAmountText(currencySuffix, locale));
}

} // namespace ravnobor::documents
