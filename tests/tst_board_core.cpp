// The board's arithmetic without windows: amount texts of the totals, the layout,
// the column model and the drag data.
#include "board/BoardColumnModel.h"
#include "board/BoardLayout.h"
#include "board/TotalsText.h"
#include "store/BoardStore.h"
#include "store/Error.h"
#include "store/NumberText.h"
#include "support/Strings.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QTest>

using namespace ravnobor;
using namespace ravnobor::board;
using ravnobor::test::strings;

// Each private slot runs as one QtTest test; a slot ending in _data fills the table of rows that
// QtTest feeds, one row at a time, to the slot of the same name without that suffix.
class TestBoardCore : public QObject {
    Q_OBJECT
private slots:
    void totals_data();
    void totals();
    void currencyChangesSuffixesOnly();
    void layout_data();
    void layout();
    void layoutKeepsMinimumWidths();
    void storedPrice_data();
    void storedPrice();
    void modelKeepsCountAndSum();
    void rowsKeepOrderAcrossBlocks();
    void dragDataRoundTrip();
};

// These prefixes are joined to an amount by literal concatenation, so PAY "0,00 руб." is a single
// string, with two spaces between the words and the amount.
#define PAY "Доплатить до равенства  "
#define SUB "Вычесть до равенства  "

namespace {
// Amounts are written as decimal text with a point, whatever the locale under test, and parsed by
// Money::fromDecimalText, so a value such as 0.0049 is given as text rather than as a double
// literal.
Money m(const char* text) {
    return Money::fromDecimalText(QString::fromLatin1(text));
}
} // namespace

// u is the undistributed amount and s1, s2 are the two parties' shares; total is u+s1+s2,
// distributed is s1+s2, and half is half of distributed.
void TestBoardCore::totals_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Money>("u");
    QTest::addColumn<Money>("s1");
    QTest::addColumn<Money>("s2");
    // total, distributed, undistributed, half, share 1, share 2, party 1's line, party 2's line
    QTest::addColumn<QStringList>("expected");
    // With equal shares, even zero ones, party 1's line still says PAY and party 2's says SUB,
    // both with a zero amount; the share texts end in two spaces.
    QTest::newRow("empty") << "ru_RU" << m("0") << m("0") << m("0")
                           << strings({"0,00 руб.", "0,00 руб.", "0,00 руб.", "0,00 руб.", "0,00 руб.  ", "0,00 руб.  ",
                                       PAY "0,00 руб.", SUB "0,00 руб."});
    QTest::newRow("equal shares") << "ru_RU" << m("0") << m("500") << m("500")
                                  << strings({"1000,00 руб.", "1000,00 руб.", "0,00 руб.", "500,00 руб.",
                                              "500,00 руб.  ", "500,00 руб.  ", PAY "0,00 руб.", SUB "0,00 руб."});
    // Total 250+1000+400=1650, distributed 1400, half 700; party 1 holds 1000, which is 300 above
    // half, so its line subtracts 300 and party 2's line pays 300.
    QTest::newRow("1000/400/250") << "ru_RU" << m("250") << m("1000") << m("400")
                                  << strings({"1650,00 руб.", "1400,00 руб.", "250,00 руб.", "700,00 руб.",
                                              "1000,00 руб.  ", "400,00 руб.  ", SUB "300,00 руб.", PAY "300,00 руб."});
    // Half of 100.25 is 50.125, shown as 50,13: half a cent rounds up, both for the half and for
    // the 50.125 that party 1 is above it.
    QTest::newRow("half of 100.25") << "ru_RU" << m("0") << m("100.25") << m("0")
                                    << strings({"100,25 руб.", "100,25 руб.", "0,00 руб.", "50,13 руб.",
                                                "100,25 руб.  ", "0,00 руб.  ", SUB "50,13 руб.", PAY "50,13 руб."});
    // en_US gives a decimal point, but the currency text stays as passed; 0.10 is 0.05 below the
    // half of 0.15, so party 1 pays.
    QTest::newRow("point locale") << "en_US" << m("0.5") << m("0.1") << m("0.2")
                                  << strings({"0.80 руб.", "0.30 руб.", "0.50 руб.", "0.15 руб.", "0.10 руб.  ",
                                              "0.20 руб.  ", PAY "0.05 руб.", SUB "0.05 руб."});
    // Exact decimal sums: a hair below half a cent rounds down, half a cent up.
    QTest::newRow("no float artefact") << "en_US" << m("0") << m("0.0049") << m("0.005")
                                       << strings({"0.01 руб.", "0.01 руб.", "0.00 руб.", "0.00 руб.", "0.00 руб.  ",
                                                   "0.01 руб.  ", PAY "0.00 руб.", SUB "0.00 руб."});
    // Half is -0.004 and the undistributed amount is -0.004; both round to zero and are shown as
    // 0,00 without a minus sign. Party 1's -0.008 lies below the half, so it gets PAY.
    QTest::newRow("negative share, no minus zero")
        << "ru_RU" << m("-0.004") << m("-0.008") << m("0")
        << strings({"-0,01 руб.", "-0,01 руб.", "0,00 руб.", "0,00 руб.", "-0,01 руб.  ", "0,00 руб.  ",
                    PAY "0,00 руб.", SUB "0,00 руб."});
    // Distributed -400.50, half -200.25; party 1's -100.50 is 99.75 above the half, so party 1
    // subtracts, as with positive amounts.
    QTest::newRow("negative shares") << "ru_RU" << m("0") << m("-100.5") << m("-300")
                                     << strings({"-400,50 руб.", "-400,50 руб.", "0,00 руб.", "-200,25 руб.",
                                                 "-100,50 руб.  ", "-300,00 руб.  ", SUB "99,75 руб.",
                                                 PAY "99,75 руб."});
    // These sums carry more significant digits than a double keeps, and no group separators appear
    // even at 2000000000000000,00.
    QTest::newRow("large") << "ru_RU" << m("1000000000000000") << m("999999999999999.99") << m("0.01")
                           << strings({"2000000000000000,00 руб.", "1000000000000000,00 руб.",
                                       "1000000000000000,00 руб.", "500000000000000,00 руб.",
                                       "999999999999999,99 руб.  ", "0,01 руб.  ", SUB "499999999999999,99 руб.",
                                       PAY "499999999999999,99 руб."});
    // Half of 0.05 is 0.025, shown as 0,03; party 1's 0.03 is 0.005 above it, which rounds up to
    // 0,01 on both lines.
    QTest::newRow("half cent of an odd difference")
        << "ru_RU" << m("0") << m("0.03") << m("0.02")
        << strings({"0,05 руб.", "0,05 руб.", "0,00 руб.", "0,03 руб.", "0,03 руб.  ", "0,02 руб.  ", SUB "0,01 руб.",
                    PAY "0,01 руб."});
}

void TestBoardCore::totals() {
    QFETCH(QString, locale);
    QFETCH(Money, u);
    QFETCH(Money, s1);
    QFETCH(Money, s2);
    QFETCH(QStringList, expected);
    // The brace list gives the undistributed amount, the two shares, the currency text and the two
    // parties' names, in that order.
    const TotalsTexts t = totalsTexts(
        {u, s1, s2, QStringLiteral("руб."), QStringLiteral("Иванов"), QStringLiteral("ООО \"Рога\"")}, QLocale(locale));
    // The fields are listed in the order of the expected column: edit17 total, edit18 distributed,
    // edit19 undistributed, edit20 half, edit16 and edit9 the shares, edit12 and edit10 the
    // parties' lines.
    QCOMPARE((QStringList{t.edit17, t.edit18, t.edit19, t.edit20, t.edit16, t.edit9, t.edit12, t.edit10}), expected);
    // Party names come back with two leading spaces.
    QCOMPARE(t.label14, QStringLiteral("  Иванов"));
    QCOMPARE(t.label8, QStringLiteral("  ООО \"Рога\""));
    QCOMPARE(t.priceCaption, QStringLiteral("Цена, руб."));
}

void TestBoardCore::currencyChangesSuffixesOnly() {
    // Total 1+2+3=6 and half of 5 is 2.5; party 2 holds 3, which is 0.50 above, so edit10
    // subtracts 0,50 with the new currency as suffix.
    const TotalsTexts t =
        totalsTexts({m("1"), m("2"), m("3"), QStringLiteral("ЕВРО"), {}, {}}, QLocale(QStringLiteral("ru_RU")));
    QCOMPARE(t.edit17, QStringLiteral("6,00 ЕВРО"));
    QCOMPARE(t.edit10, QStringLiteral("Вычесть до равенства  0,50 ЕВРО"));
    QCOMPARE(t.priceCaption, QStringLiteral("Цена, ЕВРО"));
}

// In every row the sides and the centre add up to the client width (226+226+218=670); a name
// column is its list width less the price width and 25 more (226-70-25=131); label2 starts 5
// pixels into the right list (670-226+5=449); a label is its list width less 10; panel 0 grows
// pixel for pixel with the client (232 at 670, 578 at 1016).
void TestBoardCore::layout_data() {
    QTest::addColumn<int>("client");
    QTest::addColumn<int>("priceWidth");
    QTest::addColumn<QList<int>>("expected"); // side, centre, side name, centre name, label2 left, label width, panel 0
    QTest::newRow("designed 678") << 670 << 70 << QList<int>{226, 218, 131, 123, 449, 216, 232};
    // The extra pixel of 671 goes to the centre (219), while at 672 the sides get one each and the
    // centre is back to 218.
    QTest::newRow("679") << 671 << 70 << QList<int>{226, 219, 131, 124, 450, 216, 233};
    QTest::newRow("680") << 672 << 70 << QList<int>{227, 218, 132, 123, 450, 217, 234};
    QTest::newRow("wide price column") << 670 << 90 << QList<int>{226, 218, 111, 103, 449, 216, 232};
    QTest::newRow("1024") << 1016 << 70 << QList<int>{341, 334, 246, 239, 680, 331, 578};
}

void TestBoardCore::layout() {
    QFETCH(int, client);
    QFETCH(int, priceWidth);
    QFETCH(QList<int>, expected);
    // The same price width is passed three times, so the left and centre name widths differ only
    // by their list widths.
    const BoardGeometry g = boardGeometry({client, priceWidth, priceWidth, priceWidth, {300, 70, 70}});
    QCOMPARE(g.leftWidth, g.rightWidth);
    QCOMPARE(g.leftNameWidth, g.rightNameWidth);
    QCOMPARE(g.label1Left, 5);
    QCOMPARE(g.label2Width, g.label1Width);
    // The right list must end exactly at the client edge for each row, not only for the widths in
    // the table.
    QCOMPARE(g.rightLeft + g.rightWidth, client);
    QCOMPARE((QList<int>{g.leftWidth, g.centreWidth, g.leftNameWidth, g.centreNameWidth, g.label2Left, g.label1Width,
                         g.statusPanel0Width}),
             expected);
}

void TestBoardCore::layoutKeepsMinimumWidths() {
    const int narrowest = minimumClientWidth();
    // Only the client width is given; the other inputs take their defaults.
    const BoardGeometry g = boardGeometry({narrowest});
    QVERIFY(g.centreWidth >= MinimumListWidth);
    QCOMPARE(g.rightLeft + g.rightWidth, narrowest);
    // One pixel below the minimum, only the lists' minimum widths are checked; the right edge is
    // not compared with the client width here.
    const BoardGeometry tooNarrow = boardGeometry({narrowest - 1});
    QVERIFY(tooNarrow.centreWidth >= MinimumListWidth);
    QVERIFY(tooNarrow.leftWidth >= MinimumListWidth);
}

void TestBoardCore::storedPrice_data() {
    QTest::addColumn<QVariant>("stored");
    // An empty text means no price at all, and "!" means storedPrice throws Error; the same marker
    // is used in both columns.
    QTest::addColumn<QString>("ruText"); // empty: no price; "!" refused
    QTest::addColumn<QString>("enText");
    QTest::newRow("whole") << QVariant(1500.0) << "1500"
                           << "1500";
    QTest::newRow("fraction") << QVariant(1234.5) << "1234,5"
                              << "1234.5";
    // Whole numbers print without a fraction or an exponent, and fractions print without trailing
    // zeros (1234,5).
    QTest::newRow("million, no exponent") << QVariant(1e6) << "1000000"
                                          << "1000000";
    QTest::newRow("tenth") << QVariant(0.1) << "0,1"
                           << "0.1";
    QTest::newRow("integer stored") << QVariant(qint64(250)) << "250"
                                    << "250";
    QTest::newRow("negative") << QVariant(-12.25) << "-12,25"
                              << "-12.25";
    // 1e15 is the largest stored value in this table that is accepted; 1e16 is refused.
    QTest::newRow("limit") << QVariant(1e15) << "1000000000000000"
                           << "1000000000000000";
    QTest::newRow("empty") << QVariant() << ""
                           << "";
    QTest::newRow("beyond the limit") << QVariant(1e16) << "!"
                                      << "!";
    QTest::newRow("not a number") << QVariant(QStringLiteral("дорого")) << "!"
                                  << "!";
}

void TestBoardCore::storedPrice() {
    QFETCH(QVariant, stored);
    QFETCH(QString, ruText);
    QFETCH(QString, enText);
    // Rows marked "!" check the exception twice: once for its type, then a second call is caught
    // to check that the message names the item in «» quotes.
    if (ruText == u'!') {
        QVERIFY_THROWS_EXCEPTION(Error, store::storedPrice(stored, {QStringLiteral("Шкаф")}));
        try {
            store::storedPrice(stored, {QStringLiteral("Шкаф")});
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("«Шкаф»")), qPrintable(e.message()));
        }
        return;
    }
    const std::optional<Money> price = store::storedPrice(stored, {QStringLiteral("Шкаф")});
    // A price exists exactly when the expected text is non-empty; a null QVariant gives
    // std::nullopt rather than zero.
    QCOMPARE(price.has_value(), !ruText.isEmpty());
    if (price) {
        QCOMPARE(price->toPlainText(QLocale(QStringLiteral("ru_RU"))), ruText);
        QCOMPARE(price->toPlainText(QLocale(QStringLiteral("en_US"))), enText);
    }
}

void TestBoardCore::modelKeepsCountAndSum() {
    // The constructor's argument comes back as the drag's sourceTag, as dragDataRoundTrip shows
    // with -1.
    BoardColumnModel model(1);
    // The tester watches every later change to the model and reports any breach of the item-model
    // rules as a QtTest failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    std::vector<store::BoardRow> rows;
    rows.push_back({1, QStringLiteral("Стол"), m("100.25")});
    rows.push_back({2, QStringLiteral("Стул"), std::nullopt});
    rows.push_back({3, QStringLiteral("Шкаф"), m("0.1")});
    model.replaceRows(std::move(rows));
    QCOMPARE(model.count(), 3);
    // The row with no price adds nothing: 100.25+0.1=100.35.
    QCOMPARE(model.sum(), m("100.35"));
    // Prices are shown in the default locale with two decimals, and a missing price is shown as an
    // empty string.
    QCOMPARE(model.index(0, BoardColumnModel::PriceColumn).data().toString(), QLocale().toString(100.25, 'f', 2));
    QCOMPARE(model.index(1, BoardColumnModel::PriceColumn).data().toString(), QString());
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Имущество"));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Цена"));
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));

    // take removes the row and hands it back, so count and sum drop at once: 100.35-100.25 leaves
    // 0.1.
    const store::BoardRow taken = model.take(0);
    QCOMPARE(taken.key, 1);
    QCOMPARE(model.count(), 2);
    QCOMPARE(model.sum(), m("0.1"));
    // append puts the row at the end, index 2, and the sum returns to 100.35.
    model.append(taken);
    QCOMPARE(model.row(2).name, QStringLiteral("Стол"));
    QCOMPARE(model.sum(), m("100.35"));
    model.setPriceCaption(QStringLiteral("Цена, грн."));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Цена, грн."));
}

void TestBoardCore::rowsKeepOrderAcrossBlocks() {
    // Three blocks and a bit; moves taken from the front, the middle, block edges and
    // the end, each added again at the end, as the board's moves do.
    const int items = 3 * BoardRows::BlockSize + 7;
    std::vector<store::BoardRow> start;
    // expected mirrors every take and push on a plain vector, and each check compares BoardRows
    // with it.
    std::vector<qint64> expected;
    for (int i = 0; i < items; ++i) {
        // Each row's name is its key as text, which lets the name check after every take catch a
        // row moved without its key.
        start.push_back({qint64(i), QString::number(i), std::nullopt});
        expected.push_back(i);
    }
    BoardRows rows;
    rows.assign(std::move(start));
    const auto keys = [&rows] {
        std::vector<qint64> out;
        for (int r = 0; r < rows.size(); ++r)
            out.push_back(rows[r].key);
        return out;
    };
    for (int step = 0; step < 4 * items; ++step) {
        // Every fifth step takes the front row; the others spread over the list by multiplying by
        // a prime modulo the current size, so if 100 rows remain, step 3 takes 3*7919 % 100 = 57.
        const int at = step % 5 == 0 ? 0 : (step * 7919) % rows.size();
        QCOMPARE(rows[at].key, expected[size_t(at)]);
        store::BoardRow taken = rows.take(at);
        QCOMPARE(taken.name, QString::number(expected[size_t(at)]));
        expected.erase(expected.begin() + at);
        // Steps 2, 5, 8, ... drop the taken row for good, so the list shrinks by one every third
        // step.
        if (step % 3 != 2) { // every third item leaves the list
            expected.push_back(taken.key);
            rows.push_back(std::move(taken));
        }
        // Stopping at one row keeps rows.size() above zero, since the next step's modulo by zero
        // would be undefined.
        if (rows.size() == 1)
            break;
    }
    QCOMPARE(rows.size(), int(expected.size()));
    QCOMPARE(keys(), expected);
    std::vector<qint64> copied;
    // toVector must give the same order as indexing with operator[].
    for (const store::BoardRow& row : rows.toVector())
        copied.push_back(row.key);
    QCOMPARE(copied, expected);
    // Taking from the back down to empty must return each key in turn, and a push after that must
    // land at index 0.
    for (int last = rows.size() - 1; last >= 0; --last)
        QCOMPARE(rows.take(last).key, expected[size_t(last)]);
    QCOMPARE(rows.size(), 0);
    rows.push_back({5, QStringLiteral("5"), std::nullopt});
    QCOMPARE(rows[0].key, 5);
}

void TestBoardCore::dragDataRoundTrip() {
    BoardColumnModel model(-1);
    model.setDragToken("window-1");
    std::vector<store::BoardRow> rows;
    rows.push_back({42, QStringLiteral("Ваза"), m("5")});
    model.replaceRows(std::move(rows));
    // mimeData hands back a new QMimeData that the caller owns, hence the unique_ptr.
    std::unique_ptr<QMimeData> mime(model.mimeData({model.index(0, 0)}));
    QVERIFY(mime);
    const std::optional<BoardDrag> drag = decodeBoardDrag(mime.get());
    QVERIFY(drag);
    QCOMPARE(drag->token, QByteArray("window-1"));
    QCOMPARE(drag->sourceTag, -1);
    QCOMPARE(drag->key, 42);

    QMimeData text;
    text.setText(QStringLiteral("Ваза"));
    // Plain text, even of the item's name, is not a board drag.
    QVERIFY(!decodeBoardDrag(&text));
    QMimeData junk;
    // Data under the model's own MIME type but in this newline-separated text form is refused too,
    // so the MIME type alone does not make a drag.
    junk.setData(BoardColumnModel::MimeType, "window-1\n7\n42");
    QVERIFY(!decodeBoardDrag(&junk));
}

// The test runs on QCoreApplication and needs no windows.
QTEST_GUILESS_MAIN(TestBoardCore)
#include "tst_board_core.moc"
