// The agreement and the claim calculation composed from a case made in code: the parties named
// by roles, each item with its full value, real estate on registration, the mortgage and the
// maternity-capital part exactly where they apply, both claim methods and the notary's base.
#include "court/CourtDocuments.h"
#include "court/CourtFees.h"
#include "documents/DocumentKit.h"
#include "store/CaseSchema.h"
#include "store/Database.h"
#include "store/Layout.h"
#include "support/CaseFixtures.h"
#include "tst_documents_reader.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ravnobor;
using Qt::StringLiterals::operator""_s;
using test::DocxReader;

namespace {

// Wraps a price in a QVariant for the item rows and for lien amounts.
QVariant d(double v) {
    return QVariant(v);
}

// One item: name, party 1's price, its place in variant 1, then the law and the creditor.
struct Item {
    QString name;
    double price;
    int place; // 1, -1 or 0
    QString share = {};
    QVariant lien = {};
    QString notDivided = {};
    QString creditor = {};
    // Owner 1 or 2 marks the item as that party's own, so it is left out of the common property.
    int owner = 0;
};

struct Person {
    bool entity = false;
    QString surname, firstName, patronymic, entityName;
};

// Owns a temporary folder holding one case file and keeps the database open so that tests can
// change it further. Its construction must finish before agreement() or agreementParagraphs() read
// from it.
class CourtCase {
public:
    CourtCase(const QList<Item>& items, const Person& p1, const Person& p2) {
        const QString path = m_dir.filePath(u"case.rvb"_s);
        QList<test::ItemRow> rows;
        for (const Item& item : items)
            rows << test::ItemRow{item.name, d(item.price), QVariant(), QVariant(), QVariant(item.place), QVariant()};
        // makeCase writes only names, prices and places. The other item facts are added below.
        test::makeCase(path, rows);
        db = store::Database(path);
        // The update below names "1_доля", "Обременение", "Не делится", "Кредитор" and
        // "Принадлежность", so they must exist first.
        store::schema::addTrailingColumns(db);
        qint64 key = 0;
        for (const Item& item : items) {
            // Keys are assumed to run 1, 2, 3… in the order of the items passed in.
            ++key;
            store::Statement update =
                db.prepare(u"UPDATE \"Таблица\" SET \"1_доля\" = ?1, \"Обременение\" = ?2, \"Не делится\" = ?3, "
                           "\"Кредитор\" = ?4, \"Принадлежность\" = ?5 WHERE \"Код\" = ?6"_s);
            // An empty string is stored as NULL rather than as '', so an item with no share reads
            // as having none.
            update.bind(1, item.share.isEmpty() ? QVariant() : QVariant(item.share));
            update.bind(2, item.lien);
            update.bind(3, item.notDivided.isEmpty() ? QVariant() : QVariant(item.notDivided));
            update.bind(4, item.creditor.isEmpty() ? QVariant() : QVariant(item.creditor));
            update.bind(5, item.owner == 0 ? QVariant() : QVariant(qint64(item.owner)));
            update.bind(6, key);
            update.run();
        }
        setPerson(1, p1);
        setPerson(2, p2);
    }
    // The update has no WHERE clause, so it sets the column in every row of "Поля". The column
    // name is put into the SQL text as it is.
    void set(const QString& column, const QVariant& value) {
        store::Statement update = db.prepare(u"UPDATE \"Поля\" SET \"%1\" = ?1"_s.arg(column));
        update.bind(1, value);
        update.run();
    }
    court::AgreementData agreement() {
        court::AgreementData data;
        // Both the parties and the first variant's division are read back from the file, so the
        // test covers the whole path from the stored case to the document.
        data.parties = court::readCaseParties(db, u"Сторона1"_s, u"Сторона2"_s);
        data.division = court::readVariantDivision(db, 0, 0, Share());
        data.currencySuffix = u"руб."_s;
        return data;
    }
    // The agreement as a reader of the written file sees it, non-breaking spaces shown as "_".
    QStringList agreementParagraphs() {
        // The agreement text is turned into a .docx and parsed back, just as a reader of the
        // written file would see it.
        const DocxReader reader(court::agreementText(agreement()).toWordDocument().toDocx());
        QStringList out;
        for (QString p : reader.paragraphs())
            out << p.replace(QChar(0x00A0), u'_');
        return out;
    }
    store::Database db;

private:
    void setPerson(int k, const Person& p) {
        // Each column name ends in the party's number, so party 1 writes "Фамилия 1" and party 2
        // writes "Фамилия 2".
        const QString n = QString::number(k);
        set(u"Юр_Л"_s + n, qint64(p.entity ? 1 : 0));
        set(u"Фамилия "_s + n, p.surname);
        set(u"Имя "_s + n, p.firstName);
        set(u"Отчество "_s + n, p.patronymic);
        set(u"Юр_Лицо "_s + n, p.entityName);
    }
    QTemporaryDir m_dir;
};

const Person Husband{false, u"Иванов"_s, u"Сергей"_s, u"Петрович"_s, {}};
const Person Wife{false, u"Иванова"_s, u"Мария"_s, u"Андреевна"_s, {}};
const Person Brother{false, u"Петров"_s, u"Иван"_s, u"Ильич"_s, {}};
// With no patronymic, this person is the one the test table calls "unknown sex".
const Person Foreigner{false, u"Смит"_s, u"Джон"_s, {}, {}};
const Person Alpha{true, {}, {}, {}, u"ООО «Альфа»"_s};
const Person Beta{true, {}, {}, {}, u"АО «Бета»"_s};

// The realistic case: the flat with its mortgage and 1/10 bought with maternity capital, a
// car, a dacha in halves, a deposit, a consumer loan and an inherited garage.
QList<Item> familyItems() {
    return {
        {u"Квартира"_s,
         9800000,
         1,
         {},
         d(3200000),
         u"1/10"_s,
         u"ПАО Сбербанк, кредитный договор № 123 от 01.02.2015"_s},
        {u"Автомобиль"_s, 1200000, -1},
        {u"Дача"_s, 1080000, 0, u"1/2"_s},
        {u"Вклад в банке"_s, 500000, -1},
        {u"Потребительский кредит"_s, -400000, 1, {}, {}, {}, u"АО «Банк», договор № 7"_s},
        {u"Гараж (наследство)"_s, 700000, 0, {}, {}, {}, {}, 1},
    };
}

// True when any paragraph starts with the given text.
bool hasParagraph(const QStringList& paragraphs, const QString& start) {
    for (const QString& p : paragraphs)
        if (p.startsWith(start))
            return true;
    return false;
}

// Returns the first paragraph with the given start, or an empty string, on which a later contains
// check fails.
QString paragraphStarting(const QStringList& paragraphs, const QString& start) {
    for (const QString& p : paragraphs)
        if (p.startsWith(start))
            return p;
    return {};
}

} // namespace

class TestCourtDocuments : public QObject {
    Q_OBJECT
private slots:
    void preamble_data();
    void preamble();
    void familyAgreement();
    void clausesOnlyWhereTheyApply();
    void noNameInAnObliqueCase();
    void anAssetWorthLessThanItsMortgageStillPasses();
    void claimMethodsAndNotaryBase();
};

// A natural person of whom the case knows only the name: every other fact a named blank.
QString unknownPerson(const QString& head, const QString& participle, const QString& role) {
    return head +
           u", ____________ (дата рождения), ____________ (место рождения), ____________ (документ, "
           "удостоверяющий личность), ____________ (адрес регистрации), "_s +
           participle + u" в дальнейшем «"_s + role + u"»,"_s;
}

// first and second index the people array in preamble: 0 husband, 1 wife, 2 brother, 3 foreigner,
// 4 and 5 the two entities. The roles Супруг and Супруга appear only for a man and a woman;
// otherwise the roles are "Сторона 1" and "Сторона 2". Two entities give the general title.
void TestCourtDocuments::preamble_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("party1");
    QTest::addColumn<QString>("party2");
    QTest::addColumn<QString>("title");
    const QString spouses = u"Соглашение о разделе общего имущества супругов"_s;
    QTest::newRow("a man and a woman")
        << 0 << 1 << unknownPerson(u"Гражданин Иванов Сергей Петрович"_s, u"именуемый"_s, u"Супруг"_s)
        << unknownPerson(u"и Гражданка Иванова Мария Андреевна"_s, u"именуемая"_s, u"Супруга"_s) << spouses;
    QTest::newRow("two men") << 0 << 2
                             << unknownPerson(u"Гражданин Иванов Сергей Петрович"_s, u"именуемый"_s, u"Сторона 1"_s)
                             << unknownPerson(u"и Гражданин Петров Иван Ильич"_s, u"именуемый"_s, u"Сторона 2"_s)
                             << spouses;
    QTest::newRow("unknown sex") << 3 << 1
                                 << unknownPerson(u"Гражданин(ка) Смит Джон"_s, u"именуемый(ая)"_s, u"Сторона 1"_s)
                                 << unknownPerson(u"и Гражданка Иванова Мария Андреевна"_s, u"именуемая"_s,
                                                  u"Сторона 2"_s)
                                 << spouses;
    QTest::newRow("two entities") << 4 << 5
                                  << u"ООО «Альфа», ____________ (ОГРН), ____________ (адрес), именуемое в дальнейшем "
                                     "«Сторона 1»,"_s
                                  << u"и АО «Бета», ____________ (ОГРН), ____________ (адрес), именуемое в дальнейшем "
                                     "«Сторона 2»,"_s
                                  << u"Соглашение о разделе общего имущества"_s;
}

void TestCourtDocuments::preamble() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, party1);
    QFETCH(QString, party2);
    QFETCH(QString, title);
    const std::array<Person, 6> people = {Husband, Wife, Brother, Foreigner, Alpha, Beta};
    // A one-item case is enough, since only the first five paragraphs are checked.
    CourtCase c({{u"Стол"_s, 1000, 1}}, people[size_t(first)], people[size_t(second)]);
    const QStringList p = c.agreementParagraphs();
    // With no drafting place the place is a named blank. The empty third paragraph separates the
    // place line from the parties.
    QCOMPARE(p.mid(0, 5), (QStringList{title, u"____________ (место составления), «___» ____________ 20__ г."_s,
                                       QString(), party1, party2}));
}

void TestCourtDocuments::familyAgreement() {
    CourtCase c(familyItems(), Husband, Wife);
    // Dates are stored as ISO text and expected back as dd.MM.yyyy, so "2010-02-14" becomes
    // 14.02.2010. Children are given one per line.
    c.set(layout::MarriageDate, u"2010-02-14"_s);
    c.set(layout::MarriageRecord, u"отделом ЗАГС г. Тулы, запись акта № 345"_s);
    c.set(layout::Children, u"Иванов Пётр Сергеевич, 01.02.2012\nИванова Анна Сергеевна, 03.04.2015"_s);
    c.set(layout::DraftingPlace, u"г. Тула"_s);
    // Only party 1's birth date is set, so only his line fills "дата рождения" and party 2 keeps
    // the blank.
    c.set(layout::BirthDate1, u"1985-03-05"_s);
    const QStringList p = c.agreementParagraphs();
    const QStringList expected = {
        u"Соглашение о разделе общего имущества супругов"_s,
        u"г. Тула, «___» ____________ 20__ г."_s,
        QString(),
        u"Гражданин Иванов Сергей Петрович, дата рождения: 05.03.1985, ____________ (место рождения), "
        "____________ (документ, удостоверяющий личность), ____________ (адрес регистрации), именуемый в "
        "дальнейшем «Супруг»,"_s,
        unknownPerson(u"и Гражданка Иванова Мария Андреевна"_s, u"именуемая"_s, u"Супруга"_s),
        u"вместе именуемые «Стороны», состоящие в браке, зарегистрированном 14.02.2010 отделом ЗАГС г. Тулы, запись "
        "акта № 345, руководствуясь статьями 38 и 39 Семейного кодекса Российской Федерации, заключили настоящее "
        "соглашение о нижеследующем. Брачный договор между Сторонами не заключался."_s,
        u"1. В период брака Сторонами приобретено общее имущество общей стоимостью 11_600_000 (одиннадцать "
        "миллионов шестьсот тысяч) рублей 00 копеек, в том числе:"_s,
        u"1.1. «Квартира», рыночной стоимостью 9_800_000 (девять миллионов восемьсот тысяч) рублей 00 копеек "
        "(общим имуществом является 9/10 доли, стоимостью 8_820_000 (восемь миллионов восемьсот двадцать тысяч) "
        "рублей 00 копеек);"_s,
        u"1.2. «Дача», рыночной стоимостью 1_080_000 (один миллион восемьдесят тысяч) рублей 00 копеек;"_s,
        u"1.3. «Автомобиль», рыночной стоимостью 1_200_000 (один миллион двести тысяч) рублей 00 копеек;"_s,
        u"1.4. «Вклад в банке», рыночной стоимостью 500_000 (пятьсот тысяч) рублей 00 копеек;"_s,
        u"2. В личную собственность Супруга переходит:"_s,
        u"2.1. 9/10 доли в праве общей долевой собственности на «Квартира», рыночной стоимостью 9_800_000 (девять "
        "миллионов восемьсот тысяч) рублей 00 копеек (стоимость передаваемой доли — 8_820_000,00_руб.);"_s,
        u"2.2. 1/2 доли в праве общей долевой собственности на «Дача», рыночной стоимостью 1_080_000 (один миллион "
        "восемьдесят тысяч) рублей 00 копеек (стоимость передаваемой доли — 540_000,00_руб.);"_s,
        u"2.3. Супруг становится собственником переходящего к нему недвижимого имущества (доли в нём) с момента "
        "государственной регистрации права в Едином государственном реестре недвижимости (ЕГРН)."_s,
        u"3. В личную собственность Супруги переходит:"_s,
        u"3.1. «Автомобиль», рыночной стоимостью 1_200_000 (один миллион двести тысяч) рублей 00 копеек;"_s,
        u"3.2. 1/2 доли в праве общей долевой собственности на «Дача», рыночной стоимостью 1_080_000 (один миллион "
        "восемьдесят тысяч) рублей 00 копеек (стоимость передаваемой доли — 540_000,00_руб.);"_s,
        u"3.3. денежные средства «Вклад в банке» в размере 500_000 (пятьсот тысяч) рублей 00 копеек;"_s,
        u"3.4. Супруга становится собственником переходящего к ней недвижимого имущества (доли в нём) с момента "
        "государственной регистрации права в Едином государственном реестре недвижимости (ЕГРН)."_s,
        u"4. Имущество «Квартира» обременено ипотекой в пользу ПАО Сбербанк, кредитный договор № 123 от "
        "01.02.2015 (остаток долга — 3_200_000,00_руб.). Единственным заёмщиком (должником) по обеспеченному "
        "обязательству "
        "становится Супруг, который обязуется погасить остаток долга. Настоящее соглашение заключается с "
        "письменного согласия залогодержателя."_s,
        u"5. Часть «Квартира», равная 1/10 доли и приобретённая на средства материнского (семейного) капитала, не "
        "является общим имуществом Сторон и разделу не подлежит. В соответствии с частью 4 статьи 10 Федерального "
        "закона от 29.12.2006 № 256-ФЗ она оформляется в общую долевую собственность родителей и детей с равными "
        "долями: Супруг — 1/40; Супруга — 1/40; Иванов Пётр Сергеевич, 01.02.2012 — 1/40; Иванова Анна "
        "Сергеевна, 03.04.2015 — 1/40. Доля каждой из Сторон в этой части является её личной собственностью."_s,
    };
    // The opening is compared as a whole. The rest is checked by its offset after the maternity
    // clause.
    QCOMPARE(p.mid(0, expected.size()), expected);
    // On the board party 1's 5620000 is the common flat part less its mortgage: 8820000 − 3200000.
    // The payment is (5760000 − 2240000) / 2 = 1760000.
    const QStringList rest = p.mid(expected.size());
    // On the board party 1 has 5620000 + 540000 − 400000, party 2 1200000 + 500000 + 540000: party 1 pays
    // half the difference.
    QCOMPARE(rest.value(0),
             u"6. Супруг выплачивает Супруге денежную компенсацию в размере 1_760_000 (один миллион семьсот "
             "шестьдесят тысяч) рублей 00 копеек в срок до ____________ (срок выплаты). Компенсация выплачивается "
             "безналичным переводом на счёт, указанный Супругой, либо наличными денежными средствами под расписку "
             "Супруги в получении."_s);
    QCOMPARE(rest.mid(1, 3),
             (QStringList{u"7. Общие долги Сторон распределяются так:"_s,
                          u"7.1. обязательства по долгу «Потребительский кредит» (кредитор — АО «Банк», договор № 7) "
                          "в размере 400_000,00_руб. несёт и обязуется погасить Супруг;"_s,
                          u"7.2. Стороны знают, что замена должника в обязательстве допускается только с согласия "
                          "кредитора; до его получения перед кредитором Стороны отвечают как прежде, а в отношениях "
                          "между собой — как указано выше."_s}));
    QCOMPARE(rest.mid(4, 2),
             (QStringList{u"8. Не являются общим имуществом, разделу не подлежат и остаются в личной собственности:"_s,
                          u"8.1. Супруг: «Гараж (наследство)»;"_s}));
    QVERIFY(rest.value(6).startsWith(u"9. Расходы по оплате нотариального тарифа"_s));
    QVERIFY(rest.value(7).startsWith(u"10. Настоящее соглашение вступает в силу с момента его нотариального "
                                     "удостоверения. Соглашение составлено в трёх экземплярах"_s));
    // The signature lines name each party by role and full name.
    QVERIFY(p.contains(u"Супруг: Иванов Сергей Петрович"_s));
    QVERIFY(p.contains(u"Супруга: Иванова Мария Андреевна"_s));
}

// Checks three cases. In the plain one, word stems are searched so that any inflected form of a
// missing clause would still be caught.
void TestCourtDocuments::clausesOnlyWhereTheyApply() {
    // No real estate, no lien, no part not common: none of their clauses.
    CourtCase plain({{u"Автомобиль"_s, 1200000, 1}, {u"Мебель"_s, 300000, -1}}, Husband, Wife);
    const QString text = plain.agreementParagraphs().join(u'\n');
    for (const char16_t* word : {u"ЕГРН", u"ипотек", u"залогодержател", u"материнского", u"256-ФЗ"})
        QVERIFY2(!text.contains(QString::fromUtf16(word)), qPrintable(QString::fromUtf16(word)));

    // A split dacha with a lien: registration for both, the lien once, borne by the shares.
    CourtCase split({{u"Дача"_s, 900000, 0, u"1/3"_s, d(300000), {}, u"Банк «Дом»"_s}}, Husband, Wife);
    const QStringList p = split.agreementParagraphs();
    // The 900000 dacha splits 1/3 to 2/3, that is 300000 and 600000. The lien clause comes once,
    // but each party gets a registration clause.
    QCOMPARE(p.filter(u"ипотекой"_s).size(), 1);
    QVERIFY(paragraphStarting(p, u"4. Имущество «Дача» обременено ипотекой"_s)
                .contains(u"Обязательство по нему Стороны несут соразмерно своим долям"_s));
    QCOMPARE(p.filter(u"ЕГРН"_s).size(), 2);
    QVERIFY(p.contains(u"2.1. 1/3 доли в праве общей долевой собственности на «Дача», рыночной стоимостью 900_000 "
                       "(девятьсот тысяч) рублей 00 копеек (стоимость передаваемой доли — 300_000,00_руб.);"_s));
    QVERIFY(p.contains(u"3.1. 2/3 доли в праве общей долевой собственности на «Дача», рыночной стоимостью 900_000 "
                       "(девятьсот тысяч) рублей 00 копеек (стоимость передаваемой доли — 600_000,00_руб.);"_s));

    // A maternity part without children named: blanks, never invented shares.
    CourtCase noChildren({{u"Квартира"_s, 4000000, 1, {}, {}, u"1/10"_s}}, Husband, Wife);
    const QString part = paragraphStarting(noChildren.agreementParagraphs(), u"4. Часть «Квартира»"_s);
    // With no children named, the 1/10 part splits only between the parents, 1/20 each, followed
    // by blanks for children and their shares. In familyAgreement two children make it 1/40 each.
    QVERIFY2(part.contains(u"Супруг — 1/20; Супруга — 1/20; ____________ (дети: фамилия, имя, отчество, дата "
                           "рождения) — ____________ (доля)"_s),
             qPrintable(part));
}

// Surnames must never follow these words, where Russian would need another case form of the name.
// The regex has no word boundary, so "Иванов" also catches "Иванова".
void TestCourtDocuments::noNameInAnObliqueCase() {
    CourtCase c(familyItems(), Husband, Wife);
    const QString text = c.agreementParagraphs().join(u'\n');
    for (const QString& name : {u"Иванов"_s, u"Иванова"_s})
        for (const QString& before : {u"собственность"_s, u"выплачивает"_s, u"стороне"_s, u"передать"_s, u"несёт"_s})
            QVERIFY2(!text.contains(
                         QRegularExpression(before + u"\\s+"_s + name, QRegularExpression::CaseInsensitiveOption)),
                     qPrintable(before + u' ' + name));
}

void TestCourtDocuments::anAssetWorthLessThanItsMortgageStillPasses() {
    // The flat goes to party 2 with a 1200000 mortgage against a 1000000 value. It is still listed
    // at its market value, its borrower clause names her, and it never becomes a debt line.
    CourtCase c({{u"Квартира"_s, 1000000, -1, {}, d(1200000), {}, u"Банк «Дом»"_s}, {u"Мебель"_s, 300000, 1}}, Husband,
                Wife);
    const QStringList p = c.agreementParagraphs();
    QVERIFY(p.contains(u"3.1. «Квартира», рыночной стоимостью 1_000_000 (один миллион) рублей 00 копеек;"_s));
    QVERIFY(hasParagraph(p, u"4. Имущество «Квартира» обременено ипотекой в пользу Банк «Дом» (остаток долга — "
                            "1_200_000,00_руб.). Единственным заёмщиком (должником) по обеспеченному обязательству "
                            "становится Супруга, которая обязуется погасить остаток долга."_s));
    QVERIFY(!p.join(u'\n').contains(u"долгу «Квартира»"_s));
}

void TestCourtDocuments::claimMethodsAndNotaryBase() {
    // A flat of 2000000 with a mortgage of 1000000 and a loan of 500000, both with party 1.
    CourtCase c({{u"Квартира"_s, 2000000, 1, {}, d(1000000)}, {u"Кредит"_s, -500000, 1}, {u"Машина"_s, 600000, -1}},
                Husband, Wife);
    // The divided value counts items at full value: 2000000 + 600000 = 2600000, with neither the
    // mortgage nor the loan taken off. 0,5 % of that is 13000.
    const court::VariantDivision division = court::readVariantDivision(c.db, 0, 0, Share());
    QCOMPARE(court::dividedValue(division).roundedToCents(), Money::fromDecimalText(u"2600000"_s));
    QCOMPARE(court::notaryFee(court::dividedValue(division).roundedToCents()), Money::fromDecimalText(u"13000"_s));
    // The board: party 1 500000, party 2 600000; party 2 pays 50000.
    QCOMPARE(division.payer, 2);
    // Formats with the C locale, so the expected amounts use a dot and no grouping.
    const auto price = [&](int plaintiff, court::ClaimMethod method) {
        return court::claimPrice(division, plaintiff, method, Share()).roundedToCents().toText(QLocale::c());
    };
    // ClaimedAssets counts the flat at its full 2000000 plus party 2's 50000 payment, giving
    // 2050000. Party 2, the payer, claims only her 600000 car. PlaintiffShare is half of 2600000,
    // 1300000, for either party.
    QCOMPARE(price(1, court::ClaimMethod::ClaimedAssets), u"2050000.00"_s);
    QCOMPARE(price(2, court::ClaimMethod::ClaimedAssets), u"600000.00"_s);
    QCOMPARE(price(1, court::ClaimMethod::PlaintiffShare), u"1300000.00"_s);
    QCOMPARE(price(2, court::ClaimMethod::PlaintiffShare), u"1300000.00"_s);

    // The issue's own example: the notary's base is the flat's full 2000000, so 10000.
    CourtCase alone({{u"Квартира"_s, 2000000, 1, {}, d(1000000)}, {u"Кредит"_s, -500000, 1}}, Husband, Wife);
    const court::VariantDivision flat = court::readVariantDivision(alone.db, 0, 0, Share());
    QCOMPARE(court::notaryFee(court::dividedValue(flat).roundedToCents()), Money::fromDecimalText(u"10000"_s));
    QCOMPARE(court::claimPrice(flat, 1, court::ClaimMethod::ClaimedAssets, Share()).roundedToCents(),
             Money::fromDecimalText(u"2000000"_s));
    QCOMPARE(court::claimPrice(flat, 1, court::ClaimMethod::PlaintiffShare, Share()).roundedToCents(),
             Money::fromDecimalText(u"1000000"_s));

    // The calculation says which method it used and shows the other's figure; a woman is "ей".
    court::ClaimCalculationData data;
    data.parties = court::readCaseParties(c.db, u"Иванов С. П."_s, u"Иванова М. А."_s);
    // The plaintiff and the price are set by hand rather than computed. The fixed date keeps the
    // output free of today's date.
    data.plaintiff = 2;
    data.division = division;
    data.claimPrice = Money::fromDecimalText(u"600000"_s);
    data.currencySuffix = u"руб."_s;
    data.date = QDate(2026, 12, 13);
    const DocxReader reader(court::claimCalculationText(data, QLocale(u"ru_RU"_s)).toWordDocument().toDocx());
    QStringList p;
    for (QString line : reader.paragraphs())
        p << line.replace(QChar(0x00A0), u'_');
    QCOMPARE(p.mid(0, 5), (QStringList{u"Расчёт цены иска и государственной пошлины"_s, QString(),
                                       u"Истец: Иванова Мария Андреевна"_s, u"Ответчик: Иванов Сергей Петрович"_s,
                                       u"Истец просит передать ей:"_s}));
    // 600000 is priced as 15000 + 2 % of the 100000 over 500000, which is 17000. The figure under
    // the other method, 1300000, is shown for comparison.
    QCOMPARE(p.mid(5, 6),
             (QStringList{u"Стоимость имущества, которое истец просит передать ей: 600_000,00_руб."_s,
                          u"Денежная компенсация истцом не заявляется"_s,
                          u"Цена иска определена как стоимость имущества, которое истец просит передать ей."_s,
                          u"Для сравнения, стоимость доли истца: 1_300_000,00_руб."_s, u"Цена иска: 600_000,00_руб."_s,
                          u"Государственная пошлина: 15000 руб. + 2 % от 100000 руб. = 17000 руб."_s}));
    QVERIFY(p.contains(u"Нотариальный тариф (без платы за услуги правового и технического характера и госпошлины за "
                       "регистрацию) за удостоверение соглашения о разделе: 13_000,00_руб. — 0,5 % от стоимости "
                       "общего имущества 2_600_000,00_руб., не менее 300 и не более 20 000 руб."_s));
    std::vector<QStringList> rows = reader.rows();
    for (QStringList& row : rows)
        row.replaceInStrings(QString(QChar(0x00A0)), u"_"_s);
    // The table holds only the plaintiff's item, at its value in the division.
    QCOMPARE(rows, (std::vector<QStringList>{{u"№"_s, u"Имущество"_s, u"Стоимость"_s},
                                             {u"1"_s, u"Машина"_s, u"600_000,00_руб."_s}}));
}

QTEST_MAIN(TestCourtDocuments)
#include "tst_court_documents.moc"
