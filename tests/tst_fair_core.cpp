// The compensation the parties agree for a variant, and the fair division by both parties'
// own prices: the procedures' exact figures and what they leave out.
#include "compare/CompareTotals.h"
#include "fair/FairDivision.h"
#include "fair/FairStore.h"
#include "fair/FairSummary.h"
#include "store/CaseSchema.h"
#include "store/CaseWriter.h"
#include "store/Compensation.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/Layout.h"
#include "store/Money.h"
#include "support/CaseFixtures.h"
#include "support/FairExample.h"
#include "support/Values.h"

#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace ravnobor;
using namespace ravnobor::test;
using namespace Qt::StringLiterals;

namespace {

// Parses decimal text with a point, so amounts in the tests are written the stored way even though
// init() sets a Russian default locale.
Money rub(const char* text) {
    return Money::fromDecimalText(QString::fromLatin1(text));
}

// A case file of these rows with the trailing columns a load gives it.
QString caseWith(const QTemporaryDir& dir, const QList<ItemRow>& rows) {
    // Every call uses the same file name, so one temporary directory holds one case, and a second
    // call in the same directory would write to the same path.
    const QString path = dir.filePath(u"Дело.rvb"_s);
    makeCase(path, rows);
    // The columns are added through a writable connection that is destroyed when the function
    // returns, so later opens of the path see the columns. Without this step the case looks like
    // the older one in olderCaseHasNoAgreedCompensation.
    store::Database db(path, store::Database::Mode::ReadWrite);
    store::schema::addTrailingColumns(db);
    return path;
}

QVariant storedSetting(store::Database& db, const QString& column) {
    // The column is passed through quoteIdentifier because the setting names contain spaces and
    // Cyrillic letters.
    store::Statement row = db.prepare(u"SELECT %1 FROM \"Поля\""_s.arg(store::quoteIdentifier(column)));
    // An empty settings table and a NULL value both give a null QVariant, so isNull() checks
    // cannot tell the two apart.
    return row.step() ? row.value(0) : QVariant();
}

// The party names and the currency unit that appear in every expected summary line below.
const fair::FairNames Names{u"Иванов"_s, u"Петрова"_s, u"руб."_s};

std::vector<fair::FairItem> exampleItems(const QTemporaryDir& dir) {
    const QString path = caseWith(dir, FairExample);
    store::Database db(path);
    // Variant index 0 is the first variant; the same zero-based index selects the column
    // "Компенсация 1" in agreedCompensationStoredUndoneAndReadAgain.
    return fair::loadFairItems(db, 0);
}

QString kinds(const fair::FairResult& r) {
    QString out;
    // Each place's kind is used as an index into "12dpu", so five places give a five-letter string
    // such as "21121". In debtsPartsLiensPersonalAndUnpriced the personal item shows as 'p' and
    // the unpriced one as 'u'.
    for (const fair::FairPlace& place : r.places)
        out += QStringLiteral("12dpu").at(int(place.kind));
    return out;
}

QString exact(const fair::Fraction& f) {
    // The exact text of the fraction, an integer with no denominator as in "7650000", so values
    // are compared exactly rather than after rounding.
    return QString::fromStdString(f.get_str());
}

// Builds an item without a database; nullopt stands for a party giving no price.
fair::FairItem item(const char* name, std::optional<Money> v1, std::optional<Money> v2, bool personal = false) {
    fair::FairItem out;
    out.name = QString::fromUtf8(name);
    out.value1 = v1;
    out.value2 = v2;
    out.personal = personal;
    return out;
}

} // namespace

// QTest runs each private slot as a test, calling init() before each one.
class TestFairCore : public QObject {
    Q_OBJECT
private slots:
    // Money::toText and the summaries format with a decimal comma under this locale, for example
    // "300,00".
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void agreedCompensationStoredUndoneAndReadAgain();
    void storedTexts_data();
    void storedTexts();
    void compensationOfVariant_data();
    void compensationOfVariant();
    void olderCaseHasNoAgreedCompensation();
    void comparisonNamesTheAgreedCompensation();
    void workedExampleWithMoney();
    void workedExampleWithoutMoney();
    void unequalShares_data();
    void unequalShares();
    void debtsPartsLiensPersonalAndUnpriced();
    void tiesGoWhereTheCompensationIsSmallest();
    void partyWhoValuesNothing();
    void closestStorableParts_data();
    void closestStorableParts();
    void randomCasesKeepTheirPromises();
};

void TestFairCore::agreedCompensationStoredUndoneAndReadAgain() {
    QTemporaryDir dir;
    const QString path = caseWith(dir, FairExample);
    {
        store::Database db(path, store::Database::Mode::ReadWrite);
        store::CaseWriter writer(db);
        QCOMPARE(store::agreedCompensation(db, 0), std::nullopt);
        // Index 1 writes the column "Компенсация 2"; a negative amount means party 2 pays (see
        // compensationOfVariant_data).
        store::storeAgreedCompensation(writer, 1, rub("-3737500.25"));
        // The whole store is a single undoable step with its own undo name.
        QCOMPARE(writer.stepCount(), 1);
        QCOMPARE(writer.undoName(), u"компенсация по соглашению"_s);
        // A point and no grouping, whatever the user's locale; the other variant keeps none.
        QCOMPARE(storedSetting(db, u"Компенсация 2"_s), QVariant(u"-3737500.25"_s));
        QVERIFY(storedSetting(db, u"Компенсация 1"_s).isNull());
        QCOMPARE(store::agreedCompensation(db, 1), rub("-3737500.25"));
        // Undo removes the stored amount and redo puts it back. The value after redo is the one
        // the reopened database still returns.
        writer.undo();
        QCOMPARE(store::agreedCompensation(db, 1), std::nullopt);
        writer.redo();
        // Storing and then clearing variant 0 must leave NULL, so that the reopened case reports
        // nullopt for it.
        store::storeAgreedCompensation(writer, 0, rub("100"));
        store::storeAgreedCompensation(writer, 0, std::nullopt); // cleared again: NULL, not empty text
        QVERIFY(storedSetting(db, u"Компенсация 1"_s).isNull());
    }
    // Reopened after the writer's scope has ended, so the checks read what is in the file.
    store::Database again(path);
    QCOMPARE(store::agreedCompensation(again, 1), rub("-3737500.25"));
    QCOMPARE(store::agreedCompensation(again, 0), std::nullopt);
}

// An empty reason means the stored value is accepted. NULL counts as acceptable, meaning none
// agreed.
void TestFairCore::storedTexts_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a payment of party 1") << QVariant(u"150000.5"_s) << QString();
    QTest::newRow("a payment of party 2") << QVariant(u"-0.01"_s) << QString();
    QTest::newRow("none") << QVariant() << QString();
    // A decimal comma is rejected even though the tests run under the Russian locale; stored text
    // must use a point.
    QTest::newRow("a comma") << QVariant(u"150000,5"_s) << u"не сумма: «150000,5»"_s;
    QTest::newRow("words") << QVariant(u"много"_s) << u"не сумма: «много»"_s;
    QTest::newRow("too many decimals") << QVariant(u"1.123456789"_s) << u"не сумма: «1.123456789»"_s;
    // A blob gets its own reason instead of being quoted back as text.
    QTest::newRow("binary") << QVariant(QByteArray("\x01\x02")) << u"двоичные данные вместо суммы"_s;
}

void TestFairCore::storedTexts() {
    QFETCH(QVariant, stored);
    QFETCH(QString, reason);
    QCOMPARE(store::badCompensationReason(stored), reason);
}

// With S1 = 1000 and S2 = 400 and no agreement, party 1 pays (1000 − 400) / 2 = 300. With a 1/4
// share party 1 is owed 1400 / 4 = 350, holds 1000 and pays 650.
void TestFairCore::compensationOfVariant_data() {
    QTest::addColumn<QString>("agreed"); // empty: none agreed
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("isAgreed");
    QTest::addColumn<QString>("line");
    // S1 = 1000, S2 = 400.
    QTest::newRow("the equalising payment") << QString() << QString() << u"300,00"_s << false << QString();
    QTest::newRow("by an unequal share") << QString() << u"1/4"_s << u"650,00"_s << false << QString();
    QTest::newRow("agreed, party 2 pays")
        << u"-125.5"_s << QString() << u"-125,50"_s << true
        << u"Компенсация по соглашению: платит Петрова, получает Иванов, 125,50 руб."_s;
    // A positive amount means party 1 pays. The stored 0.005 is shown as "0,01", and zero reads as
    // no compensation.
    QTest::newRow("agreed, party 1 pays") << u"0.005"_s << QString() << u"0,01"_s << true
                                          << u"Компенсация по соглашению: платит Иванов, получает Петрова, 0,01 руб."_s;
    QTest::newRow("agreed, none") << u"0"_s << QString() << u"0,00"_s << true
                                  << u"Компенсация по соглашению: без компенсации"_s;
}

void TestFairCore::compensationOfVariant() {
    QFETCH(QString, agreed);
    QFETCH(QString, share);
    QFETCH(QString, amount);
    QFETCH(bool, isAgreed);
    QFETCH(QString, line);
    const std::optional<Money> stored =
        agreed.isEmpty() ? std::nullopt : std::optional<Money>(Money::fromDecimalText(agreed));
    const store::VariantCompensation c =
        store::variantCompensation(stored, rub("1000"), rub("400"), share.isEmpty() ? Share() : Share::parse(share));
    QCOMPARE(c.amount.toText(), amount);
    QCOMPARE(c.agreed, isAgreed);
    // The agreed line is checked only when an amount is stored; otherwise the expected line is
    // empty and unused.
    if (stored)
        QCOMPARE(store::agreedCompensationLine(*stored, u"Иванов"_s, u"Петрова"_s, u"руб."_s), line);
}

void TestFairCore::olderCaseHasNoAgreedCompensation() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Старое.rvb"_s);
    // makeCase alone does not add the trailing columns, so this case lacks the agreed-compensation
    // columns.
    makeCase(path, FairExample);
    store::Database db(path);
    QVERIFY(!store::schema::hasColumn(db, layout::SettingsTable, u"Компенсация 1"_s));
    // With the column missing, the equalising payment of 300 paid by party 1 is used instead of
    // failing.
    const store::VariantCompensation c = store::variantCompensation(db, 0, rub("1000"), rub("400"), Share());
    QVERIFY(!c.agreed);
    QCOMPARE(c.amount.toText(), u"300,00"_s);
    QVERIFY(c.party1Pays());
}

void TestFairCore::comparisonNamesTheAgreedCompensation() {
    compare::CompareTotals totals;
    totals.given = {{{rub("1000"), rub("400")}, {rub("500"), rub("500")}}};
    // The last argument gives each variant's agreed amount. Variant 1's −50 makes Петрова pay 50,
    // and variant 2's 0 reads as no compensation.
    const QStringList lines = compare::summaryLines(totals, Share(), {u"Иванов"_s, u"Петрова"_s, u"руб."_s}, QLocale(),
                                                    {rub("-50"), rub("0")});
    QCOMPARE(lines[4],
             u"Вариант 1: Иванов — 1000,00 руб., Петрова — 400,00 руб.; компенсация по соглашению 50,00 руб.: "
             "платит Петрова, получает Иванов"_s);
    QCOMPARE(lines[5], u"Вариант 2: Иванов — 500,00 руб., Петрова — 500,00 руб.; по соглашению без компенсации"_s);
    // Without the agreed list the same totals fall back to the equalising payment.
    const QStringList equalising =
        compare::summaryLines(totals, Share(), {u"Иванов"_s, u"Петрова"_s, u"руб."_s}, QLocale());
    QCOMPARE(equalising[4], u"Вариант 1: Иванов — 1000,00 руб., Петрова — 400,00 руб.; доплата 300,00 руб.: платит "
                            "Иванов, получает Петрова"_s);
}

void TestFairCore::workedExampleWithMoney() {
    QTemporaryDir dir;
    const std::vector<fair::FairItem> items = exampleItems(dir);
    const fair::FairResult r = fair::divideWithMoney(items, Share());
    QCOMPARE(kinds(r), u"21121"_s); // Квартира, Дача, Автомобиль, Гараж, Лодка
    // Each fair share is half of that party's own total: 7650000 out of 15300000, and 8075000 out
    // of 16150000. Each result is its fair share plus half the surplus of 1775000, which is
    // 887500, so 8537500 is 55,80 % of 15300000.
    QCOMPARE(exact(r.fair1), u"7650000"_s);
    QCOMPARE(exact(r.fair2), u"8075000"_s);
    QCOMPARE(exact(r.surplus), u"1775000"_s);
    QCOMPARE(exact(r.compensation), u"-3737500"_s);
    QCOMPARE(exact(r.result1), u"8537500"_s);
    QCOMPARE(exact(r.result2), u"8962500"_s);
    QCOMPARE(fair::summaryLines(items, r, Names),
             QStringList({u"Иванов: справедливая доля 7650000,00 руб. (50,00 % своей оценки), получает по своим ценам "
                          "8537500,00 руб. (55,80 %)"_s,
                          u"Петрова: справедливая доля 8075000,00 руб. (50,00 % своей оценки), получает по своим ценам "
                          "8962500,00 руб. (55,50 %)"_s,
                          u"Излишек: 1775000,00 руб., делится по долям дела"_s,
                          u"Компенсация: платит Петрова, получает Иванов, 3737500,00 руб."_s}));
}

void TestFairCore::workedExampleWithoutMoney() {
    QTemporaryDir dir;
    const std::vector<fair::FairItem> items = exampleItems(dir);
    // Without money the first item, Квартира, is divided rather than settled by a payment.
    // r.divided holds its index, 0.
    const fair::FairResult r = fair::divideWithoutMoney(items, Share());
    QCOMPARE(kinds(r), u"d1121"_s);
    QCOMPARE(r.divided, 0);
    QCOMPARE(exact(r.places[0].part1), u"687/2030"_s);
    QCOMPARE(exact(*r.proportion1), u"1846/3451"_s);
    QCOMPARE(exact(*r.proportion2), u"1846/3451"_s);
    QCOMPARE(fair::partText(r.places[0].part1), u"687/2030"_s);
    // Party 2's part is the rest of the item: 2030 − 687 = 1343.
    QCOMPARE(fair::receiverText(r.places[0], Names), u"Иванов 687/2030, Петрова 1343/2030"_s);
    const QStringList lines = fair::summaryLines(items, r, Names);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], u"Иванов: справедливая доля 7650000,00 руб. (50,00 % своей оценки), получает по своим ценам "
                       "8184236,45 руб. (53,49 %)"_s);
    // No payment is made when dividing without money, so the compensation line always reads "без
    // компенсации" here.
    QCOMPARE(lines[2], u"Компенсация: без компенсации"_s);
    QCOMPARE(lines[3], u"Делится в долях: «Квартира» — Иванов 687/2030, Петрова 1343/2030"_s);
}

void TestFairCore::unequalShares_data() {
    QTest::addColumn<bool>("withMoney");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QString>("compensation");
    QTest::addColumn<QString>("result1");
    QTest::addColumn<QString>("result2");
    QTest::addColumn<QString>("proportions");
    // Party 1's share 1/3: each ends a third (two thirds) of the surplus above its fair share.
    QTest::newRow("with money") << true << u"21121"_s << u"-844444,44"_s << u"5644444,44"_s << u"11855555,56"_s
                                << QString();
    QTest::newRow("without money") << false << u"d1121"_s << u"0,00"_s << u"5575167,79"_s << u"11769798,66"_s
                                   << u"923/2533 1846/2533"_s;
}

void TestFairCore::unequalShares() {
    QFETCH(bool, withMoney);
    QFETCH(QString, places);
    QFETCH(QString, compensation);
    QFETCH(QString, result1);
    QFETCH(QString, result2);
    QFETCH(QString, proportions);
    QTemporaryDir dir;
    const std::vector<fair::FairItem> items = exampleItems(dir);
    const Share third = Share::parse(u"1/3"_s);
    const fair::FairResult r = withMoney ? fair::divideWithMoney(items, third) : fair::divideWithoutMoney(items, third);
    QCOMPARE(kinds(r), places);
    // An empty unit and trimming leave only the formatted number to compare.
    QCOMPARE(fair::amountText(r.compensation, QString()).trimmed(), compensation);
    QCOMPARE(fair::amountText(r.result1, QString()).trimmed(), result1);
    QCOMPARE(fair::amountText(r.result2, QString()).trimmed(), result2);
    if (withMoney) {
        QCOMPARE(exact(r.result1 - r.fair1), exact(r.surplus / 3));
        QCOMPARE(exact(r.result2 - r.fair2), exact(r.surplus * 2 / 3));
    } else {
        QCOMPARE(exact(r.places[0].part1), u"231/2980"_s);
        QCOMPARE(exact(*r.proportion1) + u' ' + exact(*r.proportion2), proportions);
    }
}

void TestFairCore::debtsPartsLiensPersonalAndUnpriced() {
    QTemporaryDir dir;
    const QString path = caseWith(dir, {
                                           {u"Квартира"_s, d(9800000), d(9000000), d(9500000), i(1), i(0)},
                                           {u"Машина"_s, d(500000), d(600000), d(550000), i(0), i(0)},
                                           {u"Дача"_s, d(1000000), d(1200000), d(1100000), i(1), i(0)},
                                           {u"Картина"_s, Null, Null, Null, i(-1), i(0)},
                                           {u"Часы"_s, d(30000), Null, d(25000), i(0), i(0)},
                                           {u"Стол"_s, Null, Null, d(7000), i(0), i(0)},
                                       });
    {
        store::Database db(path);
        for (const char* sql : {"UPDATE \"Таблица\" SET \"Обременение\" = 3200000, \"Не делится\" = '1/10' "
                                "WHERE \"Код\" = 1",
                                "UPDATE \"Таблица\" SET \"Обременение\" = 800000 WHERE \"Код\" = 2",
                                "UPDATE \"Таблица\" SET \"Принадлежность\" = 1 WHERE \"Код\" = 3",
                                "UPDATE \"Таблица\" SET \"1_доля\" = '1/4' WHERE \"Код\" = 6"})
            db.execute(QString::fromUtf8(sql));
    }
    store::Database db(path);
    const std::vector<fair::FairItem> items = fair::loadFairItems(db, 0);
    QCOMPARE(int(items.size()), 6);
    // By the board's value: 9800000 × 9/10 − 3200000; a loan above the car's price is a debt.
    QCOMPARE(items[0].value1, rub("5620000"));
    QCOMPARE(items[0].value2, rub("4900000"));
    QCOMPARE(items[1].value2, rub("-200000"));
    QVERIFY(items[2].personal);
    QVERIFY(!items[3].priced());
    QCOMPARE(items[4].value2, rub("25000")); // the agreed price stands in for party 2's
    // The Стол row has a 1/4 share set in its "1_доля" column and only an agreed price, which
    // becomes party 1's value of 7000.
    QVERIFY(items[5].split);
    QCOMPARE(items[5].value1, rub("7000"));

    const fair::FairResult money = fair::divideWithMoney(items, Share());
    // The debt goes to the party to whom it is smaller; the tie where the payment is smaller.
    QCOMPARE(kinds(money), u"12pu12"_s);
    QCOMPARE(exact(money.compensation), u"2765250"_s);
    // Both parties end 206250 above their fair shares, an even split of the surplus under the
    // default Share().
    QCOMPARE(exact(money.result1 - money.fair1), u"206250"_s);
    QCOMPARE(exact(money.result2 - money.fair2), u"206250"_s);
    QCOMPARE(fair::summaryLines(items, money, Names).last(),
             u"Не участвуют в разделе: «Дача» — личное имущество; «Картина» — нет цены"_s);

    const fair::FairResult without = fair::divideWithoutMoney(items, Share());
    // Both the flat and the car's debt show as divided. The debt is split by the case's shares
    // (1/2 each), so it does not count against the one item the procedure divides.
    QCOMPARE(kinds(without), u"ddpu12"_s);
    QVERIFY(without.places[1].debt);
    QCOMPARE(exact(without.places[1].part1), u"1/2"_s);
    QCOMPARE(exact(without.places[0].part1), u"27610939/55437140"_s);
    // The exact part does not fit what a case stores, so partText gives the nearest storable
    // fraction. The summary then shows percentages (49,8059 %) instead of the fraction it printed
    // for 687/2030.
    QCOMPARE(fair::partText(without.places[0].part1), u"1924/3863"_s); // the nearest share a case keeps
    QCOMPARE(exact(*without.proportion1), u"1386217/2771857"_s);
    QCOMPARE(exact(*without.proportion2), u"1386217/2771857"_s);
    const QStringList lines = fair::summaryLines(items, without, Names);
    QCOMPARE(lines[3], u"Делится в долях: «Квартира» — Иванов 49,8059 %, Петрова 50,1941 %"_s);
    QCOMPARE(lines[4], u"Долги разделены по долям дела: «Машина» — Иванов 1/2, Петрова 1/2"_s);
}

// The best split is A + D = 80 against B + C = 70. Each party's fair share is 75, so the payment
// is 5 and the surplus is 0. E, valued 0 by both, still goes to one party and is not divided.
void TestFairCore::tiesGoWhereTheCompensationIsSmallest() {
    // All four are ties: by largest first the payment stops at 15; the search finds 5.
    const std::vector<fair::FairItem> items = {item("A", rub("50"), rub("50")), item("B", rub("40"), rub("40")),
                                               item("C", rub("30"), rub("30")), item("D", rub("30"), rub("30")),
                                               item("E", rub("0"), rub("0"))};
    const fair::FairResult r = fair::divideWithMoney(items, Share());
    QCOMPARE(exact(abs(r.compensation)), u"5"_s);
    QCOMPARE(exact(r.surplus), u"0"_s);
    QVERIFY(r.places[4].kind == fair::FairPlace::Party1 || r.places[4].kind == fair::FairPlace::Party2);
}

void TestFairCore::partyWhoValuesNothing() {
    // Party 1 prices every item at 0, so there is nothing to share out in proportion without
    // money. With money the division still applies.
    const std::vector<fair::FairItem> items = {item("A", rub("0"), rub("50")), item("B", rub("0"), rub("40"))};
    const fair::FairResult r = fair::divideWithoutMoney(items, Share());
    QVERIFY(!fair::applicable(r));
    QCOMPARE(fair::summaryLines(items, r, Names),
             QStringList({u"Без компенсации раздел невозможен: у стороны Иванов нет ни одной цены выше нуля."_s}));
    QVERIFY(fair::applicable(fair::divideWithMoney(items, Share())));
}

void TestFairCore::closestStorableParts_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("stored");
    QTest::newRow("small enough") << u"687/2030"_s << u"687/2030"_s;
    // 333333333333/1000000000000 is close enough to 1/3 that the stored part becomes 1/3.
    QTest::newRow("a third") << u"333333333333/1000000000000"_s << u"1/3"_s;
    QTest::newRow("beyond a million") << u"27610939/55437140"_s << u"1924/3863"_s;
}

void TestFairCore::closestStorableParts() {
    QFETCH(QString, part);
    QFETCH(QString, stored);
    fair::Fraction f(part.toStdString());
    // Puts the parsed fraction into lowest terms before partText sees it, the form the division's
    // own results take.
    f.canonicalize();
    QCOMPARE(fair::partText(f), stored);
    // Every stored text must also pass Share::isValid, so a case can hold it.
    QVERIFY(Share::isValid(stored));
}

void TestFairCore::randomCasesKeepTheirPromises() {
    // A fixed seed makes every run generate the same 200 cases, so a failing round number can be
    // repeated.
    std::mt19937 random(20261213);
    // round % 4 cycles through the default share and three texts that Share::parse accepts, one of
    // them with a decimal comma.
    const QStringList shares = {QString(), u"1/3"_s, u"60"_s, u"12,5"_s};
    for (int round = 0; round < 200; ++round) {
        std::vector<fair::FairItem> items;
        const int count = 1 + int(random() % 12);
        for (int k = 0; k < count; ++k) {
            const qint64 v1 = qint64(random() % 100000);
            // One item in five has equal prices, so ties occur often.
            const qint64 v2 = random() % 5 == 0 ? v1 : qint64(random() % 100000);
            // Only party 1's price gets an extra 0–99 units, which makes near-ties as well as
            // exact ones.
            items.push_back(item("x", Money::fromUnits(Int128(v1) * 100000000 + random() % 100),
                                 Money::fromUnits(Int128(v2) * 100000000)));
        }
        const Share share = shares[round % 4].isEmpty() ? Share() : Share::parse(shares[round % 4]);
        const fair::Fraction s1(long(share.numerator()), long(share.denominator()));
        const fair::FairResult money = fair::divideWithMoney(items, share);
        QVERIFY(money.surplus >= 0);
        QVERIFY2(money.result1 >= money.fair1 && money.result2 >= money.fair2, qPrintable(QString::number(round)));
        // Party 1 always receives exactly s1 of the surplus above its fair share.
        QCOMPARE(exact(money.result1 - money.fair1), exact(s1 * money.surplus));
        const fair::FairResult without = fair::divideWithoutMoney(items, share);
        // Skips cases where the division without money does not apply, or where it produced no
        // proportion.
        if (!fair::applicable(without) || !without.proportion1)
            continue;
        // The proportions stand in the ratio s1 : 1 − s1. For s1 = 1/3, proportion2 is twice
        // proportion1.
        QCOMPARE(exact(*without.proportion1 * (1 - s1)), exact(*without.proportion2 * s1));
        int divided = 0;
        for (const fair::FairPlace& place : without.places)
            divided += place.kind == fair::FairPlace::Divided;
        // These items are never negative, so there are no debts to split, and the procedure
        // divides at most one item.
        QVERIFY(divided <= 1);
    }
}

QTEST_MAIN(TestFairCore)
#include "tst_fair_core.moc"
