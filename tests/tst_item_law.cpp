// What the law makes of an item: its value in the division, the stored columns and their refusals.
#include "store/CaseSchema.h"
#include "store/CaseValidator.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/IncomingCase.h"
#include "store/ItemLaw.h"
#include "store/ItemValue.h"
#include "store/Layout.h"
#include "support/TestProgram.h"
#include "support/Values.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ravnobor;
using namespace ravnobor::test;
using namespace Qt::StringLiterals;

namespace {

// A null pointer gives std::nullopt, so callers can pass nullptr to mean the field is absent; any
// other text is parsed as a decimal amount.
std::optional<Money> rub(const char* text) {
    if (!text)
        return std::nullopt;
    return Money::fromDecimalText(QString::fromUtf8(text));
}

// Builds the law of one item. A null lien leaves the lien empty, a null part leaves notDivided at
// its default, and owner defaults to 0.
store::ItemLaw law(const char* lien, const char* part, int owner = 0) {
    store::ItemLaw out;
    out.owner = owner;
    out.lien = rub(lien);
    if (part)
        out.notDivided = Share::parse(QString::fromUtf8(part));
    return out;
}

} // namespace

// Each _data slot supplies rows to the slot of the same name, which QTest runs once per row.
class TestItemLaw : public QObject {
    Q_OBJECT
private slots:
    void value_data();
    void value();
    void inexactValueStaysExact();
    void storedRefusals_data();
    void storedRefusals();
    void typedRefusals();
    void storedValuesWhateverTheDeclaredType_data();
    void storedValuesWhateverTheDeclaredType();
    void olderCaseGainsEmptyColumns();
};

// value and working hold the expected texts of divisionValue and valueWorking; an empty value
// means divisionValue must return nothing.
void TestItemLaw::value_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("lien");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("value");   // empty: no value
    QTest::addColumn<QString>("working"); // the tooltip
    // The three price bases give three prices for one item; each goes through the same sum.
    const char* bases[][2] = {{"9800000", "5620000"}, {"9000000", "4900000"}, {"9500000", "5350000"}};
    for (const auto& [price, both] : bases) {
        const QString p = QString::fromLatin1(price);
        // With a lien only, the value is the price less the lien, for example 9800000 − 3200000 =
        // 6600000.
        QTest::addRow("lien %s", price) << p << u"3200000"_s << QString() << QString::number(p.toLongLong() - 3200000)
                                        << p + u" − ипотека 3200000 = "_s + QString::number(p.toLongLong() - 3200000);
        // With a part of 1/10, nine tenths remain. Each base is divisible by 10, so p / 10 * 9 is
        // exact, for example 9800000 → 8820000.
        QTest::addRow("part %s", price) << p << QString() << u"1/10"_s << QString::number(p.toLongLong() / 10 * 9)
                                        << p + u" − 1/10 не делится = "_s + QString::number(p.toLongLong() / 10 * 9);
        QTest::addRow("both %s", price) << p << u"3200000"_s << u"1/10"_s << QString::fromLatin1(both)
                                        << p + u" − 1/10 не делится − ипотека 3200000 = "_s + QString::fromLatin1(both);
        // A lien above the price gives a negative value rather than none: 9800000 − 12000000 =
        // −2200000.
        QTest::addRow("lien above price %s", price)
            << p << u"12000000"_s << QString() << QString::number(p.toLongLong() - 12000000)
            << p + u" − ипотека 12000000 = "_s + QString::number(p.toLongLong() - 12000000);
    }
    // A part without a slash is a percent: 1000 less 12,5 % is 875, and the working text marks it
    // with %.
    QTest::newRow("percent part") << u"1000"_s << QString() << u"12,5"_s << u"875"_s
                                  << u"1000 − 12,5 % не делится = 875"_s;
    // Without a price there is neither a value nor a working text, even when a lien and a part are
    // given.
    QTest::newRow("empty price with lien") << QString() << u"500"_s << u"1/2"_s << QString() << QString();
    // Without a lien or a part the value is the price itself, and the working text stays empty.
    QTest::newRow("neither") << u"700"_s << QString() << QString() << u"700"_s << QString();
}

void TestItemLaw::value() {
    QFETCH(QString, price);
    QFETCH(QString, lien);
    QFETCH(QString, part);
    QFETCH(QString, value);
    QFETCH(QString, working);
    // The UTF-8 arrays are kept in named locals so the pointers passed to law and rub stay valid
    // during those calls; an empty column becomes nullptr, which both read as absent.
    const QByteArray p = price.toUtf8(), l = lien.toUtf8(), s = part.toUtf8();
    const store::ItemLaw item = law(lien.isEmpty() ? nullptr : l.constData(), part.isEmpty() ? nullptr : s.constData());
    const std::optional<Money> basis = rub(price.isEmpty() ? nullptr : p.constData());
    const std::optional<store::ExactAmount> got = store::divisionValue(basis, item);
    QCOMPARE(got.has_value(), !value.isEmpty());
    if (got)
        QVERIFY(*got == store::ExactAmount(*rub(value.toUtf8().constData())));
    // divisionValueMoney must agree with the exact value once printed in the C locale, and it must
    // be absent exactly when the value is absent.
    const std::optional<Money> kept = store::divisionValueMoney(basis, item);
    QCOMPARE(kept ? kept->toPlainText(QLocale::c()) : QString(), value);
    QCOMPARE(store::valueWorking(basis, item, QLocale::c()), working);
}

void TestItemLaw::inexactValueStaysExact() {
    // 9800000 × (1 − 341/3700) = 8896810,8108108108…: exact as a fraction, shown to the kopeck.
    const store::ItemLaw item = law(nullptr, "341/3700");
    const std::optional<store::ExactAmount> value = store::divisionValue(rub("9800000"), item);
    QVERIFY(value);
    // 3359 is 3700 − 341. The price is scaled by 100000000, which matches the eight decimals
    // moneyOf prints on the next line.
    QVERIFY(*value == store::ExactAmount::ratio(Int128(9800000) * 100000000 * 3359, 3700));
    QCOMPARE(store::moneyOf(*value).toPlainText(QLocale::c()), u"8896810.81081081"_s);
    // The working text in the Russian locale shows the same value cut to two decimals, with a
    // decimal comma.
    QCOMPARE(store::valueWorking(rub("9800000"), item, QLocale(QLocale::Russian)),
             u"9800000 − 341/3700 не делится = 8896810,81"_s);
}

// owner, lien and part are the values as read from the table; an empty message means the row must
// be accepted.
void TestItemLaw::storedRefusals_data() {
    QTest::addColumn<QVariant>("owner");
    QTest::addColumn<QVariant>("lien");
    QTest::addColumn<QVariant>("part");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("all empty") << Null << Null << Null << QString();
    // Owner 2, a lien stored as a real and a share of 1/3 are all accepted together.
    QTest::newRow("personal of 2, lien, part") << i(2) << d(100.5) << QVariant(u"1/3"_s) << QString();
    QTest::newRow("owner 3")
        << i(3) << Null << Null
        << u"В поле «Принадлежность» имущества «Дом» не 0, 1 или 2: «3». Исправьте его в списке имущества"_s;
    QTest::newRow("lien text")
        << Null << QVariant(u"много"_s) << Null
        << u"В поле «Обременение» имущества «Дом» не число: «много». Исправьте его в списке имущества"_s;
    QTest::newRow("negative lien")
        << Null << i(-5) << Null
        << u"В поле «Обременение» имущества «Дом» отрицательное число: -5. Исправьте его в списке имущества"_s;
    QTest::newRow("part not a share")
        << Null << Null << QVariant(u"2/1"_s)
        << u"В поле «Не делится» имущества «Дом» не доля: «2/1». Исправьте его в списке имущества"_s;
    // Read by the value stored, whatever type the column was declared with.
    QTest::newRow("owner 1 as text") << QVariant(u"1"_s) << Null << Null << QString();
    // A real of 2.0 is accepted as owner 2 because it is whole, while 1.5 further down is refused
    // and quoted as stored.
    QTest::newRow("owner 2 as real") << d(2.0) << Null << Null << QString();
    QTest::newRow("lien as text") << Null << QVariant(u"200000"_s) << Null << QString();
    QTest::newRow("owner 1.5")
        << d(1.5) << Null << Null
        << u"В поле «Принадлежность» имущества «Дом» не 0, 1 или 2: «1.5». Исправьте его в списке имущества"_s;
    // A value quoted in a message: cut, escaped, binary counted.
    QTest::newRow("binary lien")
        << Null << QVariant(QByteArray("\0ABC\xff", 5)) << Null
        << u"В поле «Обременение» имущества «Дом» не число: «двоичные данные (5 байт)». Исправьте его в списке "
           "имущества"_s;
    // A 100000-character value is cut in the message to its first 60 characters followed by an
    // ellipsis.
    QTest::newRow("long lien") << Null << QVariant(QString(100000, u'ж')) << Null
                               << u"В поле «Обременение» имущества «Дом» не число: «"_s + QString(60, u'ж') +
                                      u"…». Исправьте его в списке имущества"_s;
    // Control characters, tab included, and the direction marks U+202E and U+2067 are written as
    // backslash-u escapes, while the Cyrillic letters stay as they are.
    QTest::newRow("lien with control and direction marks")
        << Null << QVariant(u"12\u0001\t\u202Eабв\u2067"_s) << Null
        << u"В поле «Обременение» имущества «Дом» не число: «12\\u0001\\u0009\\u202Eабв\\u2067». Исправьте его в "
           "списке имущества"_s;
}

void TestItemLaw::storedRefusals() {
    QFETCH(QVariant, owner);
    QFETCH(QVariant, lien);
    QFETCH(QVariant, part);
    QFETCH(QString, message);
    // Accepted rows must not throw, and their owner must equal the stored number, with null read
    // as 0. Refused rows must throw an Error carrying exactly the expected message.
    try {
        const store::ItemLaw got = store::storedItemLaw(owner, lien, part, u"Дом"_s);
        QVERIFY2(message.isEmpty(), "accepted a bad value");
        QCOMPARE(got.owner, owner.isNull() ? 0 : int(owner.toDouble()));
    } catch (const Error& e) {
        QCOMPARE(e.message(), message);
    }
}

void TestItemLaw::typedRefusals() {
    // Blank text gives a null lien. The Russian locale reads a decimal comma, so 3200000,5 becomes
    // 3200000.5, while -1 and 1e16 are refused.
    QCOMPARE(store::lienFromText(u"  "_s), QVariant());
    QCOMPARE(store::lienFromText(u"3200000,5"_s, QLocale(QLocale::Russian)), QVariant(3200000.5));
    QVERIFY_THROWS_EXCEPTION(Error, store::lienFromText(u"-1"_s));
    QVERIFY_THROWS_EXCEPTION(Error, store::lienFromText(u"1e16"_s));
    // Surrounding spaces are trimmed before the share is stored; empty text gives null.
    QCOMPARE(store::notDividedFromText(u" 1/10 "_s), QVariant(u"1/10"_s));
    QCOMPARE(store::notDividedFromText(QString()), QVariant());
    try {
        store::notDividedFromText(u"половина"_s);
        QFAIL("accepted");
    } catch (const Error& e) {
        QCOMPARE(e.message(),
                 u"«половина» не годится для поля «Не делится»: введите часть имущества, которая не "
                 "делится, процентом (например, 12,5) или дробью (например, 1/10), больше 0 и меньше целого"_s);
    }
    // Owner 1 is named as the first party's personal property, and owner 0 is common.
    QCOMPARE(store::ownershipText(1, u"Иванов"_s, u"Петрова"_s), u"личное Иванов"_s);
    QCOMPARE(store::ownershipText(0, u"Иванов"_s, u"Петрова"_s), u"общее"_s);
}

// declared is the column type used for owner and lien, or no type when empty; owner and lien are
// SQL literals spliced into an UPDATE.
void TestItemLaw::storedValuesWhateverTheDeclaredType_data() {
    QTest::addColumn<QString>("declared");
    QTest::addColumn<QString>("owner"); // as SQL
    QTest::addColumn<QString>("lien");
    QTest::addColumn<int>("expectedOwner");
    QTest::addColumn<QString>("expectedLien");
    QTest::newRow("TEXT") << u"TEXT"_s << u"1"_s << u"200000"_s << 1 << u"200000"_s;
    // Quoted literals are stored as text even where the numbers above are not, yet they must still
    // read as owner 2 and a lien of 200000.5.
    QTest::newRow("TEXT, quoted") << u"TEXT"_s << u"'2'"_s << u"'200000.5'"_s << 2 << u"200000.5"_s;
    QTest::newRow("REAL") << u"REAL"_s << u"1"_s << u"200000"_s << 1 << u"200000"_s;
    QTest::newRow("no type") << QString() << u"'1'"_s << u"'7'"_s << 1 << u"7"_s;
}

// A case another program wrote with its own column types opens, and each value means what it holds.
void TestItemLaw::storedValuesWhateverTheDeclaredType() {
    QFETCH(QString, declared);
    QFETCH(QString, owner);
    QFETCH(QString, lien);
    QFETCH(int, expectedOwner);
    QFETCH(QString, expectedLien);
    QTemporaryDir dir;
    const QString source = dir.filePath(u"foreign.rvb"_s);
    const QString incoming = dir.filePath(u"incoming.rvb"_s);
    makeCase(source, {{u"Дом"_s, d(4000000), Null, Null, i(1), Null}});
    {
        store::Database db(source, store::Database::Mode::ReadWrite);
        store::schema::addTrailingColumns(db); // the item shares, as the program adds them
        // Dropping the three law columns and adding them back moves them to the end of the table
        // with the declared type, or none when declared is empty; Не делится always comes back as
        // TEXT.
        db.execute(u"ALTER TABLE \"Таблица\" DROP COLUMN \"Принадлежность\""_s);
        db.execute(u"ALTER TABLE \"Таблица\" DROP COLUMN \"Обременение\""_s);
        db.execute(u"ALTER TABLE \"Таблица\" DROP COLUMN \"Не делится\""_s);
        db.execute(u"ALTER TABLE \"Таблица\" ADD COLUMN \"Принадлежность\" %1"_s.arg(declared));
        db.execute(u"ALTER TABLE \"Таблица\" ADD COLUMN \"Обременение\" %1"_s.arg(declared));
        db.execute(u"ALTER TABLE \"Таблица\" ADD COLUMN \"Не делится\" TEXT"_s);
        // SQLite's column affinity decides how each literal is stored: under TEXT the number 1
        // becomes the text '1', under REAL it becomes 1.0, and with no declared type '1' stays
        // text.
        db.execute(u"UPDATE \"Таблица\" SET \"Принадлежность\" = %1, \"Обременение\" = %2"_s.arg(owner, lien));
    }
    // Reading goes through the same preparation the program applies to a case it opens, not
    // through the source file directly.
    store::incoming::prepareIncomingCase(source, incoming);
    store::Database db(incoming);
    // The positions are found from the prepared file, since the law columns now stand at the end
    // of the table.
    const store::ItemLawPositions positions = store::itemLawPositions(db);
    store::Statement select = db.prepare(u"SELECT * FROM \"Таблица\""_s);
    QVERIFY(select.step());
    const store::ItemLaw got = store::readItemLaw(select, positions, u"Дом"_s);
    QCOMPARE(got.owner, expectedOwner);
    QVERIFY(got.lien);
    QCOMPARE(*got.lien, Money::fromDecimalText(expectedLien));
}

// An older case gains the law columns as nulls, and checkValues accepts the nulls.
void TestItemLaw::olderCaseGainsEmptyColumns() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.rvb"_s);
    makeCase(path, {{u"Дом"_s, d(100), d(200), Null, i(1), Null}});
    store::Database db(path, store::Database::Mode::ReadWrite);
    store::schema::addTrailingColumns(db);
    store::casecheck::checkValues(db);
    store::Statement row = db.prepare(u"SELECT \"Принадлежность\", \"Обременение\", \"Не делится\" FROM \"Таблица\""_s);
    QVERIFY(row.step());
    for (int column = 0; column < 3; ++column)
        QVERIFY(row.isNull(column));
    // A stored value the law cannot read refuses the case with the usual sentence.
    db.execute(u"UPDATE \"Таблица\" SET \"Обременение\" = 'много'"_s);
    // The message names the row number, the item, the table and the column, and quotes the stored
    // text.
    try {
        store::casecheck::checkValues(db);
        QFAIL("accepted");
    } catch (const Error& e) {
        QCOMPARE(e.message(), u"В строке 1 («Дом») таблицы «Таблица» в поле «Обременение» не число: «много»."_s);
    }
}

QTEST_GUILESS_MAIN(TestItemLaw)
#include "tst_item_law.moc"
