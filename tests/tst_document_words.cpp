// The words our documents are built of: amounts in figures and in words, the roles that name
// the parties in running text with the words that agree with them, the sex from a patronymic
// and the dates the user types.
#include "documents/AmountWords.h"
#include "documents/PartyRoles.h"
#include "store/CaseFacts.h"
#include "store/Error.h"

#include <QTest>

using namespace ravnobor;
using documents::GrammaticalCase;
using documents::PartyRole;
using documents::RoleParty;
using documents::RoleSet;
using store::Sex;
using Qt::StringLiterals::operator""_s;

namespace {

// The non-breaking spaces made visible.
QString visible(QString text) {
    // Works on its own copy of the text, so the caller's string is untouched; the expected strings
    // in the tables spell each U+00A0 as '_', which makes a space that must not break visible.
    return text.replace(QChar(0x00A0), u'_');
}

} // namespace

// Each pair of slots is a QTest data-driven test: the _data slot adds named columns and rows, and
// QTest then runs the slot of the same name once per row, with QFETCH reading each column by name
// and type.
class TestDocumentWords : public QObject {
    Q_OBJECT
private slots:
    void amountsInRunningText_data();
    void amountsInRunningText();
    void legalSumsInWords_data();
    void legalSumsInWords();
    void roles_data();
    void roles();
    void sexFromPatronymic_data();
    void sexFromPatronymic();
    void datesTheUserTypes_data();
    void datesTheUserTypes();
};

void TestDocumentWords::amountsInRunningText_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("text");
    // Figures are grouped by three with non-breaking spaces, always carry two kopeck digits after
    // a comma, and the suffix follows after one more non-breaking space.
    QTest::newRow("millions") << u"9800000"_s << u"руб."_s << u"9_800_000,00_руб."_s;
    QTest::newRow("thousand") << u"1000"_s << u"руб."_s << u"1_000,00_руб."_s;
    // Below a thousand there is no group separator, and 999.5 gains a trailing zero: "999,50".
    QTest::newRow("hundreds") << u"999.5"_s << u"руб."_s << u"999,50_руб."_s;
    // Half a kopeck rounds up: 71013.225 becomes 71 013,23.
    QTest::newRow("half a kopeck up") << u"71013.225"_s << u"руб."_s << u"71_013,23_руб."_s;
    QTest::newRow("negative") << u"-200000"_s << u"руб."_s << u"-200_000,00_руб."_s;
    // -0.004 rounds to zero, and the minus sign is dropped with it.
    QTest::newRow("never -0,00") << u"-0.004"_s << u"руб."_s << u"0,00_руб."_s;
    QTest::newRow("other currency") << u"1234567.8"_s << u"ЕВРО"_s << u"1_234_567,80_ЕВРО"_s;
}

void TestDocumentWords::amountsInRunningText() {
    QFETCH(QString, amount);
    QFETCH(QString, suffix);
    QFETCH(QString, text);
    QCOMPARE(visible(documents::documentAmount(Money::fromDecimalText(amount), suffix)), text);
}

void TestDocumentWords::legalSumsInWords_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("text");
    // The sum appears in figures, then in words in parentheses, then the currency noun, then the
    // kopecks as two digits with their own noun.
    QTest::newRow("flat") << u"9800000"_s << u"руб."_s
                          << u"9_800_000 (девять миллионов восемьсот тысяч) рублей 00 копеек"_s;
    // 150001 ends in 1 and not in 11, so the noun is the singular "рубль"; 21 kopecks take
    // "копейка".
    QTest::newRow("kopecks") << u"150001.21"_s << u"руб."_s << u"150_001 (сто пятьдесят тысяч один) рубль 21 копейка"_s;
    QTest::newRow("two thousand") << u"2002"_s << u"руб."_s << u"2_002 (две тысячи два) рубля 00 копеек"_s;
    // The hryvnia is feminine, so 21 is written "двадцать одна" and the noun agrees with it.
    QTest::newRow("hryvnias") << u"21"_s << u"грн."_s << u"21 (двадцать одна) гривна 00 копеек"_s;
}

void TestDocumentWords::legalSumsInWords() {
    QFETCH(QString, amount);
    QFETCH(QString, suffix);
    QFETCH(QString, text);
    QCOMPARE(visible(documents::amountWithWords(Money::fromDecimalText(amount), suffix)), text);
}

void TestDocumentWords::roles_data() {
    // Sexes and role sets go into int columns and are cast back to their enums in roles().
    QTest::addColumn<int>("sex1");
    QTest::addColumn<int>("sex2");
    QTest::addColumn<bool>("entities");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("expected"); // party 1's then party 2's words
    const int set = int(RoleSet::Agreement);
    const int court = int(RoleSet::Court);
    const int m = int(Sex::Male);
    const int f = int(Sex::Female);
    const int u = int(Sex::Unknown);
    QTest::newRow("husband and wife") << m << f << false << set
                                      << u"Супруг Супругу Супругом ему именуемый гражданин | Супруга Супруге Супругой "
                                         "ей именуемая гражданка"_s;
    QTest::newRow("wife first") << f << m << false << set
                                << u"Супруга Супруге Супругой ей именуемая гражданка | Супруг Супругу Супругом ему "
                                   "именуемый гражданин"_s;
    // Two parties of the same sex are not spouses, so the Agreement set falls back to the numbered
    // "Сторона" words.
    QTest::newRow("two men") << m << m << false << set
                             << u"Сторона 1 Стороне 1 Стороной 1 ему именуемый гражданин | Сторона 2 Стороне 2 "
                                "Стороной 2 ему именуемый гражданин"_s;
    // The party of unknown sex gets the double participle and citizen forms, and its pronoun "ей"
    // agrees with the feminine noun "Сторона", whereas a known man gets "ему".
    QTest::newRow("unknown sex") << m << u << false << set
                                 << u"Сторона 1 Стороне 1 Стороной 1 ему именуемый гражданин | Сторона 2 Стороне 2 "
                                    "Стороной 2 ей именуемый(ая) гражданин(ка)"_s;
    // Entities get the neuter participle and an empty citizen word; joining the six words with
    // spaces then leaves a trailing space before the " | ".
    QTest::newRow("two entities") << u << u << true << set
                                  << u"Сторона 1 Стороне 1 Стороной 1 ей именуемое  | Сторона 2 Стороне 2 Стороной 2 "
                                     "ей именуемое "_s;
    // A woman plaintiff keeps the masculine noun "Истец" but takes "ей" and the feminine forms
    // from her own sex.
    QTest::newRow("woman plaintiff") << f << m << false << court
                                     << u"Истец Истцу Истцом ей именуемая гражданка | Ответчик Ответчику "
                                        "Ответчиком ему именуемый гражданин"_s;
    // For entities the pronoun follows the noun's gender: "ему" with "Истец" here, "ей" with
    // "Сторона" above.
    QTest::newRow("entity plaintiff") << u << u << true << court
                                      << u"Истец Истцу Истцом ему именуемое  | Ответчик Ответчику Ответчиком ему "
                                         "именуемое "_s;
}

void TestDocumentWords::roles() {
    QFETCH(int, sex1);
    QFETCH(int, sex2);
    QFETCH(bool, entities);
    QFETCH(int, set);
    QFETCH(QString, expected);
    // Both parties share one entities flag, so no row mixes a person with an entity.
    const std::array<RoleParty, 2> parties = {RoleParty{entities, Sex(sex1)}, RoleParty{entities, Sex(sex2)}};
    // Whether the parties count as spouses is decided once, from both parties together, and handed
    // to each PartyRole.
    const bool spouses = documents::betweenSpouses(parties, QString());
    QStringList words;
    for (int p = 1; p <= 2; ++p) {
        // Parties are numbered 1 and 2, which is the number that appears in "Сторона 1" and
        // "Сторона 2".
        const PartyRole role(RoleSet(set), p, parties, spouses);
        words << QStringList{role.name(),
                             role.name(GrammaticalCase::Dative),
                             role.name(GrammaticalCase::Instrumental),
                             role.dativePronoun(),
                             role.namedParticiple(),
                             role.citizen()}
                     .join(u' ');
    }
    QCOMPARE(words.join(u" | "_s), expected);
}

void TestDocumentWords::sexFromPatronymic_data() {
    QTest::addColumn<QString>("patronymic");
    QTest::addColumn<int>("sex");
    QTest::newRow("Сергеевич") << u"Сергеевич"_s << int(Sex::Male);
    // The match ignores case, so the lower-case "кузьмич" is still male.
    QTest::newRow("Кузьмич") << u"кузьмич"_s << int(Sex::Male);
    // A Turkic patronymic is recognised by "оглы" or "кызы" standing as a separate second word.
    QTest::newRow("оглы") << u"Гасан оглы"_s << int(Sex::Male);
    // Surrounding spaces are ignored.
    QTest::newRow("Андреевна") << u" Андреевна "_s << int(Sex::Female);
    QTest::newRow("Ильинична") << u"Ильинична"_s << int(Sex::Female);
    QTest::newRow("кызы") << u"Гасан кызы"_s << int(Sex::Female);
    // Both an empty patronymic and one with no known ending give Unknown.
    QTest::newRow("empty") << QString() << int(Sex::Unknown);
    QTest::newRow("foreign") << u"Смит"_s << int(Sex::Unknown);
}

void TestDocumentWords::sexFromPatronymic() {
    QFETCH(QString, patronymic);
    QFETCH(int, sex);
    QCOMPARE(int(store::sexFromPatronymic(patronymic)), sex);
    // A sex given wins over the guess.
    store::PartyFacts given;
    // The same check runs on every row, including the male ones, so an explicit Female always
    // overrides the guess from the patronymic.
    given.sex = Sex::Female;
    QCOMPARE(store::effectiveSex(given, patronymic), Sex::Female);
}

void TestDocumentWords::datesTheUserTypes_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ru") << u"ru_RU"_s << u"05.03.1985"_s << QDate(1985, 3, 5) << u"05.03.1985"_s;
    // A day and month without leading zeros are accepted and shown padded, so "5.3.1985" is
    // displayed as "05.03.1985".
    QTest::newRow("ru short") << u"ru_RU"_s << u"5.3.1985"_s << QDate(1985, 3, 5) << u"05.03.1985"_s;
    // ISO input is accepted even under ru_RU, but the date is shown in the locale's own format.
    QTest::newRow("ru iso") << u"ru_RU"_s << u"1985-03-05"_s << QDate(1985, 3, 5) << u"05.03.1985"_s;
    QTest::newRow("C") << u"C"_s << u"1985-03-05"_s << QDate(1985, 3, 5) << u"1985-03-05"_s;
    // Blank input gives an invalid QDate, and an invalid date is shown as empty text.
    QTest::newRow("empty") << u"ru_RU"_s << u"  "_s << QDate() << QString();
}

void TestDocumentWords::datesTheUserTypes() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    const QLocale l(locale);
    // The second argument is the field name that the error message quotes.
    QCOMPARE(store::dateFromUser(typed, u"Дата"_s, l), date);
    QCOMPARE(store::userDateText(date, l), shown);
    try {
        // 2023 is not a leap year, so this date is refused under every row's locale; the message
        // names the field in «» and repeats what was typed.
        store::dateFromUser(u"29.02.2023"_s, u"Дата брака"_s, l);
        QFAIL("a day that does not exist was taken");
    } catch (const Error& e) {
        // Only the start is compared, so the message may go on after "это не дата".
        QVERIFY(e.message().startsWith(u"В поле «Дата брака» введено «29.02.2023» — это не дата"_s));
    }
}

QTEST_MAIN(TestDocumentWords)
#include "tst_document_words.moc"
