// The statement of claim and the settlement agreement, drafted through the main window's
// "Документы" menu on cases made in code and read back from the written files.
#include "court/CourtCase.h"
#include "court/FormClaim.h"
#include "services/RadioGroup.h"
#include "store/CaseSchema.h"
#include "store/Database.h"
#include "support/BoardCase.h"
#include "support/Strings.h"
#include "tst_documents_reader.h"

#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ravnobor;
using namespace Qt::StringLiterals;
using test::DocxReader;
using test::ItemRow;

namespace {

// Wraps a double so table cells and values hold real numbers, distinct from the invalid Null used
// for empty cells.
QVariant d(double v) {
    return QVariant(v);
}
const QVariant Null;

// Rows 1..7. On variant 1 and party 1's prices: party 1 gets the flat (9800000, a mortgage of
// 3200000, 1/10 bought with maternity capital: 5620000 in the division), half the dacha
// (540000) and the consumer loan (-600000): 5560000; party 2 the car, half the dacha and the
// deposit: 2440000. Party 1 pays 1560000. The garage is party 1's own. Claimed by the assets,
// party 1's claim is the flat's common part (8820000) and half the dacha: 9360000; by the share,
// half the common value of the divided assets (11800000): 5900000.
const QList<ItemRow> CaseRows = {
    {u"Квартира"_s, d(9800000), Null, Null, d(1), Null},
    {u"Автомобиль"_s, d(1500000), Null, Null, d(-1), Null},
    {u"Дача"_s, d(1080000), Null, Null, d(0), Null},
    {u"Вклад"_s, d(400000), Null, Null, d(-1), Null},
    {u"Потребительский кредит"_s, d(-600000), Null, Null, d(1), Null},
    {u"Гараж"_s, d(700000), Null, Null, d(1), Null},
};

// The UPDATE has no WHERE clause, so it writes every row of "Поля". prepareItems leaves exactly
// one row there, so each call sets that one case's field. Each pair runs as its own statement.
// quoteIdentifier is needed because the column names hold spaces and Cyrillic.
void setSettings(store::Database& db, const QList<std::pair<QString, QVariant>>& values) {
    for (const auto& [column, value] : values) {
        store::Statement update = db.prepare(u"UPDATE \"Поля\" SET %1 = ?"_s.arg(store::quoteIdentifier(column)));
        update.bind(1, value);
        update.run();
    }
}

// Writes one cell of the item row whose "Код" matches. The keys follow CaseRows' order, so 1 is
// the flat, 2 the car, 3 the dacha, 5 the loan and 6 the garage.
void setItem(store::Database& db, qint64 key, const QString& column, const QVariant& value) {
    store::Statement update =
        db.prepare(u"UPDATE \"Таблица\" SET %1 = ? WHERE \"Код\" = ?"_s.arg(store::quoteIdentifier(column)));
    // bind returns the statement, so the value goes in as parameter 1 and the key as parameter 2
    // in one chain.
    update.bind(1, value).bind(2, key);
    update.run();
}

// The items' law and particulars, and the parties as named persons without further facts.
void prepareItems(const QString& path) {
    store::Database db(path);
    // Runs before the setItem calls, which write columns such as "Обременение" and "Не делится".
    store::schema::addTrailingColumns(db);
    // A 1/2 share on the dacha is why the demands and terms speak of "1/2 доли" worth 540000 on
    // each side.
    setItem(db, 3, u"1_доля"_s, u"1/2"_s);
    setItem(db, 1, u"Обременение"_s, d(3200000));
    setItem(db, 1, u"Не делится"_s, u"1/10"_s);
    // The ownership flag takes the garage out of the division. The note becomes the stated reason
    // it is personal property.
    setItem(db, 6, u"Принадлежность"_s, 1);
    setItem(db, 6, u"Заметки"_s, u"получен по наследству"_s);
    // The appraiser named on the car shows up in the statement's attachment "Отчёт об оценке
    // имущества (…)".
    setItem(db, 2, u"Оценка"_s, u"ООО «Оценка-Эксперт»"_s);
    // Whatever rows the board case wrote are replaced by a single row with both entity flags at 0,
    // so the parties are natural persons and setSettings' unfiltered updates hit exactly this row.
    db.execute(u"DELETE FROM \"Поля\""_s);
    db.execute(u"INSERT INTO \"Поля\" (\"Юр_Л1\", \"Юр_Л2\") VALUES (0, 0)"_s);
    // Only names and the case title are set. Addresses, birth facts, court and marriage stay
    // empty, which is what missingFactsNamedOnce relies on.
    setSettings(db, {{u"Фамилия 1"_s, u"Иванов"_s},
                     {u"Имя 1"_s, u"Сергей"_s},
                     {u"Отчество 1"_s, u"Петрович"_s},
                     {u"Фамилия 2"_s, u"Иванова"_s},
                     {u"Имя 2"_s, u"Мария"_s},
                     {u"Отчество 2"_s, u"Андреевна"_s},
                     {u"Наименование_Полное"_s, u"Раздел имущества супругов Ивановых"_s}});
}

// Every fact the documents ask for.
void prepareFullCase(const QString& path) {
    // prepareItems' Database has gone out of scope, so the file is opened afresh here.
    prepareItems(path);
    store::Database db(path);
    // Without these creditors both documents report "кредитор по «Квартира»" and "кредитор по
    // «Потребительский кредит»" as missing.
    setItem(db, 1, u"Кредитор"_s, u"ПАО «Банк», кредитный договор № 12/345 от 01.03.2015"_s);
    setItem(db, 5, u"Кредитор"_s, u"АО «Кредит», договор № 77 от 10.10.2020"_s);
    // Dates are stored as year-month-day text and come out as day.month.year in the documents.
    // "Брачный договор" at 0 yields the sentence that no marriage contract was made.
    setSettings(db, {{u"Адрес 1"_s, u"г. Москва, ул. Ленина, д. 1, кв. 2"_s},
                     {u"Адрес 2"_s, u"г. Москва, ул. Мира, д. 3, кв. 4"_s},
                     {u"Дата рождения 1"_s, u"1980-05-12"_s},
                     {u"Место рождения 1"_s, u"г. Тула"_s},
                     {u"Документ 1"_s, u"паспорт 45 01 123456, выдан ОВД Тверского района 01.02.2005"_s},
                     {u"Дата рождения 2"_s, u"1983-11-02"_s},
                     {u"Место рождения 2"_s, u"г. Калуга"_s},
                     {u"Документ 2"_s, u"паспорт 45 02 654321"_s},
                     {u"Дата брака"_s, u"2008-06-21"_s},
                     {u"Запись о браке"_s, u"Тверской отдел ЗАГС г. Москвы, запись № 1234"_s},
                     {u"Дата расторжения брака"_s, u"2024-02-01"_s},
                     {u"Дата прекращения отношений"_s, u"2023-09-01"_s},
                     {u"Дети"_s, u"Иванов Пётр Сергеевич, 03.04.2012\nИванова Анна Сергеевна, 05.06.2015"_s},
                     {u"Брачный договор"_s, 0},
                     {u"Место составления"_s, u"г. Москва"_s},
                     {u"Суд"_s, u"Тверской районный суд г. Москвы, 127051, г. Москва, ул. Цветной бульвар, д. 25А"_s},
                     {u"Номер дела"_s, u"2-1234/2025"_s}});
}

// Two companies that hold the property together, with their registration numbers.
void prepareEntities(const QString& path) {
    // Both parties become entities, but only the first gets an OGRN. The statement header then
    // prints an OGRN line for the plaintiff alone, and the addresses come from the full case.
    prepareFullCase(path);
    store::Database db(path);
    setSettings(db, {{u"Юр_Л1"_s, 1},
                     {u"Юр_Лицо 1"_s, u"ООО «Альфа»"_s},
                     {u"ОГРН 1"_s, u"1027700000001"_s},
                     {u"Юр_Л2"_s, 1},
                     {u"Юр_Лицо 2"_s, u"АО «Бета»"_s},
                     {u"Наименование_Полное"_s, u"Раздел общего имущества"_s}});
}

// A board case built from CaseRows; the prepare function edits its case file before the window
// uses it. By default every fact is filled in.
struct Fixture : test::BoardCase {
    explicit Fixture(const std::function<void(const QString&)>& prepare = prepareFullCase)
        : BoardCase(CaseRows, prepare) {}

    // Runs the command, naming the plaintiff in its question; the document's path.
    QString draft(const char* command, const QString& plaintiff, const QString& documentName) {
        // The answer must be queued before the command runs, because the plaintiff question is
        // asked during the command. The choice is the button's text.
        tp.dialogs.nextChoices.push_back(plaintiff);
        trigger(command);
        // The path is built, not read back, so it is right only for the first document of that
        // name; a second one gets " (2)", as cancelledAndNeverOverwritten shows.
        return tp.program().state.documentsFolder + u"/Дело — "_s + documentName + u".docx"_s;
    }
};

// A text with "~" for each non-breaking space, as the documents join amounts.
QString nb(const QString& text) {
    // The copy is needed because replace changes the string in place; the parameter is const.
    QString out = text;
    return out.replace(u'~', QChar(0x00A0));
}
// Each text is mapped on its own; empty strings stay empty and keep their place.
QStringList nb(const QStringList& texts) {
    QStringList out;
    for (const QString& text : texts)
        out << nb(text);
    return out;
}

// The paragraphs from the one that equals `first` up to the next empty one.
QStringList section(const QStringList& paragraphs, const QString& first) {
    QStringList out;
    // When `first` is absent, indexOf gives -1, so i starts at 0 and the i > 0 test yields an
    // empty list. Otherwise the list runs from the paragraph after `first` to the first empty one
    // or the end.
    for (qsizetype i = paragraphs.indexOf(first) + 1; i > 0 && i < paragraphs.size() && !paragraphs[i].isEmpty(); ++i)
        out << paragraphs[i];
    return out;
}

// The document as LibreOffice prints it: converted to PDF, its text taken by pdftotext, blanks
// (a non-breaking one too) and line ends as one blank. Empty when it could not.
QString printedText(const QString& docxPath) {
    // The temporary directory holds the copy, the PDF and a fresh LibreOffice profile, so the
    // conversion neither uses nor locks the user's profile. It is removed when the function
    // returns.
    QTemporaryDir dir;
    QFile::copy(docxPath, dir.filePath(u"document.docx"_s));
    QProcess office;
    office.setWorkingDirectory(dir.path());
    // --convert-to pdf writes document.pdf into --outdir, the name that pdftotext reads below.
    office.start(QStandardPaths::findExecutable(u"soffice"_s),
                 {u"-env:UserInstallation=file://"_s + dir.filePath(u"profile"_s), u"--headless"_s, u"--convert-to"_s,
                  u"pdf"_s, u"--outdir"_s, dir.path(), dir.filePath(u"document.docx"_s)});
    // A timeout returns empty text, so every later contains check fails and prints what it got.
    if (!office.waitForFinished(180000))
        return {};
    QProcess text;
    text.start(QStandardPaths::findExecutable(u"pdftotext"_s),
               {u"-enc"_s, u"UTF-8"_s, dir.filePath(u"document.pdf"_s), u"-"_s});
    if (!text.waitForFinished(60000))
        return {};
    // simplified() turns every run of blanks and line ends into one space, so a phrase that
    // wrapped across printed lines still matches.
    return QString::fromUtf8(text.readAllStandardOutput()).replace(QChar(0x00A0), u' ').simplified();
}

// Man and Woman are the button texts of the plaintiff question; Statement and Settlement are the
// names the document files end with.
const QString Man = u"Иванов С. П."_s;
const QString Woman = u"Иванова М. А."_s;
const QString Statement = u"Исковое заявление"_s;
const QString Settlement = u"Мировое соглашение"_s;

} // namespace

class TestCourtPapers : public QObject {
    Q_OBJECT
private slots:
    // Set before any slot runs, so amounts and dates formatted through the default locale match
    // the Russian texts expected below.
    void initTestCase() { QLocale::setDefault(QLocale(u"ru_RU"_s)); }

    void statementHeader_data();
    void statementHeader();
    void claimPriceByTheClaimWindowsMethod_data();
    void claimPriceByTheClaimWindowsMethod();
    void statementDemands_data();
    void statementDemands();
    void statementFacts();
    void settlementTerms();
    void settlementForTheOtherPlaintiff();
    void missingFactsNamedOnce_data();
    void missingFactsNamedOnce();
    void unequalShares();
    void agreedCompensation_data();
    void agreedCompensation();
    void cancelledAndNeverOverwritten();
    void printedByLibreOffice();
    void realEstate_data();
    void realEstate();
};

// A header runs: court, blank, plaintiff and facts, blank, defendant and facts, blank, price and
// fee, blank, title and subtitle. The woman's price is her items (1500000 + 540000 + 400000 =
// 2440000) plus the 1560000 owed her, 4000000. Her fee is 45000 + 0.7 % of 1000000 = 52000. The
// man's fee is 80000 + 0.35 % of 1360000 = 84760.
void TestCourtPapers::statementHeader_data() {
    QTest::addColumn<QString>("prepared");
    QTest::addColumn<QString>("plaintiff");
    QTest::addColumn<QStringList>("header");
    const QString court = u"Тверской районный суд г. Москвы, 127051, г. Москва, ул. Цветной бульвар, д. 25А"_s;
    const QStringList husband = {u"дата рождения: 12.05.1980"_s, u"место рождения: г. Тула"_s,
                                 u"документ: паспорт 45 01 123456, выдан ОВД Тверского района 01.02.2005"_s,
                                 u"адрес: г. Москва, ул. Ленина, д. 1, кв. 2"_s};
    const QStringList wife = {u"дата рождения: 02.11.1983"_s, u"место рождения: г. Калуга"_s,
                              u"документ: паспорт 45 02 654321"_s, u"адрес: г. Москва, ул. Мира, д. 3, кв. 4"_s};
    const QStringList spouses = {QString(), u"ИСКОВОЕ ЗАЯВЛЕНИЕ"_s,
                                 u"о разделе совместно нажитого имущества супругов"_s};
    // The man claims what the variant gives him, the flat's common part whatever its mortgage.
    QTest::newRow("a man claims") << u"spouses"_s << Man
                                  << QStringList{court, QString(), u"Истец: Иванов Сергей Петрович"_s} + husband +
                                         QStringList{QString(), u"Ответчик: Иванова Мария Андреевна"_s} + wife +
                                         nb({QString(), u"Цена иска: 9~360~000,00~руб."_s,
                                             u"Госпошлина: 84~760,00~руб."_s}) +
                                         spouses;
    // The woman claims her items and the compensation the man owes her.
    QTest::newRow("a woman claims") << u"spouses"_s << Woman
                                    << QStringList{court, QString(), u"Истец: Иванова Мария Андреевна"_s} + wife +
                                           QStringList{QString(), u"Ответчик: Иванов Сергей Петрович"_s} + husband +
                                           nb({QString(), u"Цена иска: 4~000~000,00~руб."_s,
                                               u"Госпошлина: 52~000,00~руб."_s}) +
                                           spouses;
    // An entity is named by its OGRN; the defendant's, not given, is left out.
    QTest::newRow("entities") << u"entities"_s << u"ООО «Альфа»"_s
                              << QStringList{court,
                                             QString(),
                                             u"Истец: ООО «Альфа»"_s,
                                             u"ОГРН: 1027700000001"_s,
                                             u"адрес: г. Москва, ул. Ленина, д. 1, кв. 2"_s,
                                             QString(),
                                             u"Ответчик: АО «Бета»"_s,
                                             u"адрес: г. Москва, ул. Мира, д. 3, кв. 4"_s} +
                                     nb({QString(), u"Цена иска: 9~360~000,00~руб."_s,
                                         u"Госпошлина: 84~760,00~руб."_s}) +
                                     QStringList{QString(), u"ИСКОВОЕ ЗАЯВЛЕНИЕ"_s, u"о разделе общего имущества"_s};
}

void TestCourtPapers::statementHeader() {
    QFETCH(QString, prepared);
    QFETCH(QString, plaintiff);
    QFETCH(QStringList, header);
    // Only the "entities" row swaps in prepareEntities; every other row drafts from the full case.
    Fixture f(prepared == u"entities"_s ? prepareEntities : prepareFullCase);
    const QString path = f.draft("Doc_Statement", plaintiff, Statement);
    // Exactly one file is opened, the one just drafted.
    QCOMPARE(f.tp.desktop.opened, QList<QUrl>({QUrl::fromLocalFile(path)}));
    QCOMPARE(f.tp.dialogs.shown.size(), 1); // the question alone: every fact is given
    QCOMPARE(f.tp.dialogs.shown[0].text, u"Кто истец?"_s);
    const DocxReader reader = DocxReader::fromFile(path);
    // Only the header's length is compared, so the facts that follow do not affect this test.
    QCOMPARE(reader.paragraphs().mid(0, header.size()), header);
    // The court's header stands at the right, the title in the middle, bold.
    QVERIFY(reader.xml().contains("<w:p><w:pPr><w:ind w:left=\"4820\"/></w:pPr><w:r><w:t xml:space=\"preserve\">"
                                  "Тверской"));
    QVERIFY(reader.xml().contains("<w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t "
                                  "xml:space=\"preserve\">ИСКОВОЕ ЗАЯВЛЕНИЕ"));
}

// The method is chosen in the claim window and closed with it; the statement then reckons by it.
void TestCourtPapers::claimPriceByTheClaimWindowsMethod_data() {
    // Method 0 reckons by the assets claimed and 1 by half the common value. His share is 5900000,
    // which gives 59000 + 0.7 % of 900000 = 65300.
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("plaintiff");
    QTest::addColumn<QStringList>("priceAndFee");
    QTest::newRow("his assets") << 0 << Man << nb({u"Цена иска: 9~360~000,00~руб."_s, u"Госпошлина: 84~760,00~руб."_s});
    QTest::newRow("his share") << 1 << Man << nb({u"Цена иска: 5~900~000,00~руб."_s, u"Госпошлина: 65~300,00~руб."_s});
    QTest::newRow("her assets and compensation")
        << 0 << Woman << nb({u"Цена иска: 4~000~000,00~руб."_s, u"Госпошлина: 52~000,00~руб."_s});
    QTest::newRow("her share") << 1 << Woman
                               << nb({u"Цена иска: 5~900~000,00~руб."_s, u"Госпошлина: 65~300,00~руб."_s});
}

void TestCourtPapers::claimPriceByTheClaimWindowsMethod() {
    QFETCH(int, method);
    QFETCH(QString, plaintiff);
    QFETCH(QStringList, priceAndFee);
    Fixture f;
    // The fixture passes the next dialog it would run to this handler instead, and its return
    // value stands for the dialog's result. The reference dynamic_cast throws if that dialog is
    // not the claim window, failing the test.
    f.tp.dialogs.nextDialogs.push_back([method](QDialog& dialog) {
        auto& window = dynamic_cast<FormClaim&>(dialog);
        // The window must be shown and exposed for a real mouse click to reach its radio button.
        // If it is not, this only warns.
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the claim window was not shown");
        QRadioButton* option = window.RadioClaimMethod->button(method);
        // The click lands 8 pixels in, at half height, over the button's indicator, so the choice
        // goes through the same signals as a user's click.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        window.ButtonClose->click();
        return window.result();
    });
    // Doc_Claim opens the claim window, which the handler above answers. The statement drafted
    // next must use the method chosen there.
    f.trigger("Doc_Claim");
    const QStringList paragraphs = DocxReader::fromFile(f.draft("Doc_Statement", plaintiff, Statement)).paragraphs();
    const qsizetype at = paragraphs.indexOf(priceAndFee[0]);
    // The price line is never the first paragraph, so at > 0 means it was found. On failure every
    // price line found is listed.
    QVERIFY2(at > 0, qPrintable(paragraphs.filter(u"Цена иска"_s).join(u" | "_s)));
    QCOMPARE(paragraphs.mid(at, 2), priceAndFee);
}

// The loan demand is written once as "4." and its first character is replaced with "6" where it
// stands sixth. The loan is split by the shares awarded, 1/2 of 600000 each. The man's side of the
// variant exceeds half, so as plaintiff he "выплачивает" the compensation. The woman as plaintiff
// has it "Взыскать" in her favour.
void TestCourtPapers::statementDemands_data() {
    QTest::addColumn<QString>("prepared");
    QTest::addColumn<QString>("plaintiff");
    QTest::addColumn<QStringList>("demands");
    const QString flat = u"имущество «Квартира», за исключением 1/10 доли, приобретённой за счёт средств материнского "
                         u"(семейного) капитала, стоимостью 9~800~000,00~руб., обременённое залогом в пользу "
                         u"кредитора: ПАО «Банк», кредитный договор № 12/345 от 01.03.2015, с остатком обеспеченного "
                         u"долга 3~200~000,00~руб."_s;
    const QString halfDacha = u"1/2 доли в праве общей собственности на имущество «Дача», стоимостью 540~000,00~руб."_s;
    const QString wifeItems = u"имущество «Автомобиль», стоимостью 1~500~000,00~руб.; "_s + halfDacha +
                              u"; имущество «Вклад», стоимостью 400~000,00~руб."_s;
    const QString compensation = u"денежную компенсацию в размере 1~560~000 (один миллион пятьсот шестьдесят тысяч) "
                                 u"рублей 00 копеек."_s;
    const QString loan = u"4. Признать общим долг «Потребительский кредит» перед кредитором: АО «Кредит», договор № 77 "
                         u"от 10.10.2020, в размере 600~000,00~руб. и распределить его пропорционально присуждённым "
                         u"долям: на Истца — 1/2 (300~000,00~руб.), на Ответчика — 1/2 (300~000,00~руб.)."_s;
    const QStringList common = {u"1. Признать совместной собственностью Истца и Ответчика имущество, перечисленное в "
                                u"настоящем заявлении."_s,
                                u"2. Определить доли Истца и Ответчика в общем имуществе равными — по 1/2 каждому."_s};
    QTest::newRow("a man claims, he pays")
        << u"spouses"_s << Man
        << common + nb({u"3. Передать в собственность Истца: "_s + flat + u"; "_s + halfDacha,
                        u"4. Передать в собственность Ответчика: "_s + wifeItems,
                        u"5. Определить, что Истец выплачивает Ответчику "_s + compensation,
                        QString(loan).replace(0, 1, u"6"_s),
                        u"7. Взыскать с Ответчика в пользу Истца расходы по уплате государственной пошлины в размере "
                        u"84~760,00~руб."_s});
    QTest::newRow("a woman claims, she receives")
        << u"spouses"_s << Woman
        << common +
               nb({u"3. Передать в собственность Истца: "_s + wifeItems,
                   u"4. Передать в собственность Ответчика: "_s + flat + u"; "_s + halfDacha,
                   u"5. Взыскать с Ответчика в пользу Истца "_s + compensation, QString(loan).replace(0, 1, u"6"_s),
                   u"7. Взыскать с Ответчика в пользу Истца расходы по уплате государственной пошлины в размере "
                   u"52~000,00~руб."_s});
    // Entities get "общей" rather than "совместной" собственностью in demand 1; the rest matches
    // the man's demands.
    QTest::newRow("entities") << u"entities"_s << u"ООО «Альфа»"_s
                              << QStringList{u"1. Признать общей собственностью Истца и Ответчика имущество, "
                                             u"перечисленное в настоящем заявлении."_s,
                                             common[1]} +
                                     nb({u"3. Передать в собственность Истца: "_s + flat + u"; "_s + halfDacha,
                                         u"4. Передать в собственность Ответчика: "_s + wifeItems,
                                         u"5. Определить, что Истец выплачивает Ответчику "_s + compensation,
                                         QString(loan).replace(0, 1, u"6"_s),
                                         u"7. Взыскать с Ответчика в пользу Истца расходы по уплате государственной "
                                         u"пошлины в размере 84~760,00~руб."_s});
}

void TestCourtPapers::statementDemands() {
    QFETCH(QString, prepared);
    QFETCH(QString, plaintiff);
    QFETCH(QStringList, demands);
    Fixture f(prepared == u"entities"_s ? prepareEntities : prepareFullCase);
    const QStringList paragraphs = DocxReader::fromFile(f.draft("Doc_Statement", plaintiff, Statement)).paragraphs();
    // Only the numbered demands between "ПРОШУ:" and the next empty paragraph are compared.
    QCOMPARE(section(paragraphs, u"ПРОШУ:"_s), demands);
}

void TestCourtPapers::statementFacts() {
    Fixture f;
    const DocxReader reader = DocxReader::fromFile(f.draft("Doc_Statement", Woman, Statement));
    const QStringList paragraphs = reader.paragraphs();
    // +2 steps over the paragraph that follows the subtitle to the first fact.
    const qsizetype facts = paragraphs.indexOf(u"о разделе совместно нажитого имущества супругов"_s) + 2;
    QCOMPARE(paragraphs.mid(facts, 4),
             QStringList({u"Истец и Ответчик состояли в зарегистрированном браке с 21.06.2008 (запись акта о "
                          u"заключении брака: Тверской отдел ЗАГС г. Москвы, запись № 1234). Брак расторгнут "
                          u"01.02.2024."_s,
                          u"Семейные отношения между сторонами фактически прекращены 01.09.2023, с этого времени "
                          u"общее хозяйство стороны не ведут."_s,
                          u"От брака стороны имеют детей: Иванов Пётр Сергеевич, 03.04.2012; Иванова Анна "
                          u"Сергеевна, 05.06.2015."_s,
                          u"В период брака сторонами приобретено следующее имущество, которое является их совместной "
                          u"собственностью:"_s}));
    // The common assets, a split one once by its whole value; debts and personal items are not in it.
    const std::vector<QStringList> expectedRows = {
        {u"№"_s, u"Имущество"_s, u"Стоимость"_s, u"У кого находится"_s},
        nb({u"1"_s, u"Квартира"_s, u"9~800~000,00~руб."_s, u"____________"_s}),
        nb({u"2"_s, u"Дача"_s, u"1~080~000,00~руб."_s, u"____________"_s}),
        nb({u"3"_s, u"Автомобиль"_s, u"1~500~000,00~руб."_s, u"____________"_s}),
        nb({u"4"_s, u"Вклад"_s, u"400~000,00~руб."_s, u"____________"_s}),
    };
    // The table's order is not CaseRows' order: the dacha comes before the car.
    QCOMPARE(reader.rows(), expectedRows);
    // +2 steps past the paragraph that follows the list's heading to the first text after the
    // table.
    const qsizetype after = paragraphs.indexOf(u"В период брака сторонами приобретено следующее имущество, которое "
                                               u"является их совместной собственностью:"_s) +
                            2;
    // With the woman as plaintiff, the garage is the Ответчик's personal property. The 1/10
    // maternity-capital part and the mortgage each get a sentence of their own.
    QCOMPARE(paragraphs.mid(after, 5),
             nb({u"Соглашение о разделе этого имущества между сторонами не достигнуто. Брачный договор между "
                 u"сторонами не заключался."_s,
                 u"Часть 1/10 имущества «Квартира» приобретена за счёт средств материнского (семейного) капитала; "
                 u"эта часть общим имуществом сторон не является и разделу между ними не подлежит."_s,
                 u"Имущество «Гараж» является личной собственностью Ответчика и разделу не подлежит: получен по "
                 u"наследству."_s,
                 u"Имущество «Квартира» обременено залогом в пользу кредитора: ПАО «Банк», кредитный договор № "
                 u"12/345 от 01.03.2015; остаток обеспеченного залогом долга составляет 3~200~000,00~руб."_s,
                 u"В период брака у сторон возникли общие долги: «Потребительский кредит» перед кредитором: АО "
                 u"«Кредит», договор № 77 от 10.10.2020 — 600~000,00~руб."_s}));
    // Checked by presence, not position, since the legal-basis line follows the variable
    // paragraphs above it.
    QVERIFY(paragraphs.contains(u"На основании изложенного, руководствуясь ст. 34, 38, 39 Семейного кодекса "
                                u"Российской Федерации, ст. 131–132 Гражданского процессуального кодекса Российской "
                                u"Федерации,"_s));
    // The sixth attachment names the appraiser taken from the car's row.
    QCOMPARE(
        section(paragraphs, u"Приложения:"_s),
        QStringList({u"1. Квитанция об уплате государственной пошлины."_s,
                     u"2. Копия искового заявления с приложениями для Ответчика."_s,
                     u"3. Копия свидетельства о заключении брака."_s, u"4. Копия свидетельства о расторжении брака."_s,
                     u"5. Копии правоустанавливающих документов на имущество."_s,
                     u"6. Отчёт об оценке имущества (ООО «Оценка-Эксперт»)."_s, u"7. Расчёт цены иска."_s}));
    // The statement ends with a blank date line, an empty paragraph and the plaintiff's signature
    // line with the full name.
    QCOMPARE(paragraphs.mid(paragraphs.size() - 3),
             QStringList({u"«___» ____________ 20__ г."_s, QString(),
                          u"Истец ____________________ / Иванова Мария Андреевна /"_s}));
}

void TestCourtPapers::settlementTerms() {
    Fixture f;
    const QString path = f.draft("Doc_Settlement", Man, Settlement);
    QCOMPARE(f.tp.desktop.opened, QList<QUrl>({QUrl::fromLocalFile(path)}));
    QCOMPARE(f.tp.dialogs.shown.size(), 1);
    const QStringList paragraphs = DocxReader::fromFile(path).paragraphs();
    // The place and the blank date share one paragraph, separated by two tabs.
    QCOMPARE(paragraphs.mid(0, 5),
             QStringList({u"МИРОВОЕ СОГЛАШЕНИЕ"_s, u"по гражданскому делу № 2-1234/2025"_s,
                          u"Тверской районный суд г. Москвы, 127051, г. Москва, ул. Цветной бульвар, д. 25А"_s,
                          QString(), u"г. Москва\t\t«___» ____________ 20__ г."_s}));
    // The parties' paragraph uses "гражданин … именуемый" for the man and "гражданка … именуемая"
    // for the woman, and it repeats the case number and the court.
    QCOMPARE(paragraphs[6],
             u"гражданин Иванов Сергей Петрович, дата рождения: 12.05.1980, место рождения: г. Тула, документ: "
             u"паспорт 45 01 123456, выдан ОВД Тверского района 01.02.2005, адрес: г. Москва, ул. Ленина, д. 1, кв. 2, "
             u"именуемый в дальнейшем «Истец», с одной стороны, и гражданка Иванова Мария Андреевна, дата рождения: "
             u"02.11.1983, место рождения: г. Калуга, документ: паспорт 45 02 654321, адрес: г. Москва, ул. Мира, д. "
             u"3, кв. 4, именуемая в дальнейшем «Ответчик», с другой стороны, вместе именуемые «Стороны», являющиеся "
             u"сторонами по гражданскому делу № 2-1234/2025, находящемуся в производстве суда: Тверской районный суд "
             u"г. Москвы, 127051, г. Москва, ул. Цветной бульвар, д. 25А, в целях урегулирования спора, явившегося "
             u"причиной предъявления иска, заключили настоящее мировое соглашение о нижеследующем:"_s);
    // In the settlement, asset values are written out in words with rubles and kopecks, while the
    // mortgage and debt stay in digits.
    const QString halfDacha = u"1/2 доли в праве общей собственности на имущество «Дача», стоимостью 540~000 (пятьсот "
                              u"сорок тысяч) рублей 00 копеек"_s;
    // Registration clauses name only the items isRealEstate accepts, so the defendant's clause
    // lists the dacha alone. The mortgage follows the flat to the plaintiff. The whole loan falls
    // on the plaintiff, as the variant assigns it, not split by shares as in the statement. The
    // refund is 70 % of 84760 = 59332.
    QCOMPARE(section(paragraphs, paragraphs[6]),
             nb({u"1. Стороны производят раздел совместно нажитого имущества следующим образом."_s,
                 u"1.1. В собственность Истца переходит: имущество «Квартира», за исключением 1/10 доли, "
                 u"приобретённой за счёт средств материнского (семейного) капитала, стоимостью 9~800~000 (девять "
                 u"миллионов восемьсот тысяч) рублей 00 копеек; "_s +
                     halfDacha + u"."_s,
                 u"1.2. Право собственности Истца на имущество «Квартира», 1/2 доли в праве общей собственности на "
                 u"имущество «Дача» возникает с момента государственной регистрации права в Едином государственном "
                 u"реестре недвижимости."_s,
                 u"1.3. Имущество «Квартира» обременено залогом в пользу кредитора: ПАО «Банк», кредитный договор № "
                 u"12/345 от 01.03.2015, остаток обеспеченного залогом долга — 3~200~000,00~руб.; обязательства по "
                 u"этому долгу несёт Истец. Условие о переводе долга действует с письменного согласия "
                 u"залогодержателя."_s,
                 u"1.4. В собственность Ответчика переходит: имущество «Автомобиль», стоимостью 1~500~000 (один "
                 u"миллион пятьсот тысяч) рублей 00 копеек; "_s +
                     halfDacha + u"; имущество «Вклад», стоимостью 400~000 (четыреста тысяч) рублей 00 копеек."_s,
                 u"1.5. Право собственности Ответчика на 1/2 доли в праве общей собственности на имущество «Дача» "
                 u"возникает с момента государственной регистрации права в Едином государственном реестре "
                 u"недвижимости."_s,
                 u"1.6. Часть 1/10 имущества «Квартира», приобретённая за счёт средств материнского (семейного) "
                 u"капитала, разделу по настоящему соглашению не подлежит."_s,
                 u"2. Истец выплачивает Ответчику денежную компенсацию в размере 1~560~000 (один миллион пятьсот "
                 u"шестьдесят тысяч) рублей 00 копеек в срок до «___» ____________ 20__ г. путём перечисления на "
                 u"банковский счёт, указанный Ответчиком, либо наличными денежными средствами под расписку."_s,
                 u"3. Общие долги Сторон распределяются так: долг «Потребительский кредит» (кредитор: АО «Кредит», "
                 u"договор № 77 от 10.10.2020) в размере 600~000,00~руб. несёт Истец. Замена должника в "
                 u"обязательстве возможна только с согласия кредитора."_s,
                 u"4. Не является общим имуществом, разделу не подлежит и остаётся в личной собственности Истца: "
                 u"«Гараж»."_s,
                 u"5. Истец отказывается от исковых требований к Ответчику в части, не предусмотренной настоящим "
                 u"соглашением."_s,
                 u"6. Сторонам известны и понятны последствия утверждения мирового соглашения судом и прекращения "
                 u"производства по делу, предусмотренные ст. 153.10, 220, 221 Гражданского процессуального кодекса "
                 u"Российской Федерации: повторное обращение в суд по спору между теми же сторонами, о том же "
                 u"предмете и по тем же основаниям не допускается."_s,
                 u"7. В соответствии с подп. 3 п. 1 ст. 333.40 Налогового кодекса Российской Федерации Истцу "
                 u"возвращается 70 процентов уплаченной государственной пошлины — 59~332,00~руб."_s,
                 u"8. Судебные расходы, расходы на оплату услуг представителей и иные расходы, связанные с делом, "
                 u"Стороны друг другу не возмещают; они лежат на той Стороне, которая их понесла."_s,
                 u"9. Мировое соглашение вступает в силу после его утверждения судом."_s,
                 u"10. Мировое соглашение составлено в трёх экземплярах, имеющих равную юридическую силу: по одному "
                 u"для каждой из Сторон и один для суда."_s}));
    // The two signature blocks close the document: nine paragraphs, with a tab between the
    // captions under each line.
    QCOMPARE(paragraphs.mid(paragraphs.size() - 9),
             QStringList({u"Подписи Сторон:"_s, QString(), u"Истец: Иванов Сергей Петрович"_s,
                          u"____________________ / ________________________________________ /"_s,
                          u"(подпись)\t\t(фамилия, имя, отчество собственноручно)"_s, QString(),
                          u"Ответчик: Иванова Мария Андреевна"_s,
                          u"____________________ / ________________________________________ /"_s,
                          u"(подпись)\t\t(фамилия, имя, отчество собственноручно)"_s}));
}

// With the woman as plaintiff, the parties swap places. The man as Ответчик pays the compensation
// to the account named by the Истец. Her refund is 70 % of 52000 = 36400.
void TestCourtPapers::settlementForTheOtherPlaintiff() {
    Fixture f;
    const QStringList paragraphs = DocxReader::fromFile(f.draft("Doc_Settlement", Woman, Settlement)).paragraphs();
    QVERIFY(paragraphs[6].startsWith(u"гражданка Иванова Мария Андреевна, дата рождения: 02.11.1983"_s));
    QVERIFY(paragraphs[6].contains(u"именуемая в дальнейшем «Истец», с одной стороны, и гражданин Иванов Сергей "
                                   u"Петрович"_s));
    const QStringList terms = section(paragraphs, paragraphs[6]);
    QCOMPARE(
        terms.filter(u"денежную компенсацию"_s),
        QStringList{nb(u"2. Ответчик выплачивает Истцу денежную компенсацию в размере 1~560~000 (один миллион пятьсот "
                       u"шестьдесят тысяч) рублей 00 копеек в срок до «___» ____________ 20__ г. путём перечисления на "
                       u"банковский счёт, указанный Истцом, либо наличными денежными средствами под расписку."_s)});
    QCOMPARE(
        terms.filter(u"333.40"_s),
        QStringList{nb(u"7. В соответствии с подп. 3 п. 1 ст. 333.40 Налогового кодекса Российской Федерации Истцу "
                       u"возвращается 70 процентов уплаченной государственной пошлины — 36~400,00~руб."_s)});
    // Exactly one paragraph mentions the mortgage and one the loan, and both fall on the man, now
    // the Ответчик.
    QCOMPARE(terms.filter(u"обременено"_s).size(), 1);
    QVERIFY(terms.filter(u"обременено"_s)[0].contains(u"несёт Ответчик."_s));
    QCOMPARE(terms.filter(u"Потребительский кредит"_s).size(), 1);
    QVERIFY(terms.filter(u"Потребительский кредит"_s)[0].contains(nb(u"600~000,00~руб. несёт Ответчик."_s)));
}

// With only names set, each message lists every missing fact once, in document order, followed by
// the shared hint in `tail`. The settlement also asks for the case number, the place and both
// parties' personal facts, but not the marriage facts. Each gap stays in the text as a line of
// underscores with the fact's name in brackets.
void TestCourtPapers::missingFactsNamedOnce_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("documentName");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("blanks");
    const QString tail = u" На их месте оставлены пустые строки с названием в скобках. Сведения о сторонах, браке, "
                         u"суде и деле вносятся в окне «Сведения для документов…» (меню «Сервис»). Имена и адреса "
                         u"сторон вносятся в окне «Исходные данные». Кредитора и основание личной собственности "
                         u"указывают в записи имущества."_s;
    // The defendant's birth and document are not asked for in a claim: only what is known of them.
    QTest::newRow("statement")
        << u"Doc_Statement"_s << Statement
        << u"В документе не хватает сведений: суд; дата рождения истца; место рождения истца; документ истца; адрес "
           u"истца; адрес ответчика; дата брака; запись о браке; дата прекращения отношений; кредитор по "
           u"«Квартира»; кредитор по «Потребительский кредит»."_s +
               tail
        << QStringList{u"____________ [суд]"_s, u"дата рождения: ____________ [дата рождения истца]"_s,
                       u"адрес: ____________ [адрес ответчика]"_s};
    QTest::newRow("settlement")
        << u"Doc_Settlement"_s << Settlement
        << u"В документе не хватает сведений: номер дела; суд; место составления; дата рождения истца; место "
           u"рождения истца; документ истца; адрес истца; дата рождения ответчика; место рождения ответчика; "
           u"документ ответчика; адрес ответчика; кредитор по «Квартира»; кредитор по «Потребительский кредит»."_s +
               tail
        << QStringList{u"по гражданскому делу № ____________ [номер дела]"_s, u"____________ [суд]"_s,
                       u"____________ [место составления]\t\t«___» ____________ 20__ г."_s};
}

void TestCourtPapers::missingFactsNamedOnce() {
    QFETCH(QString, command);
    QFETCH(QString, documentName);
    QFETCH(QString, message);
    QFETCH(QStringList, blanks);
    Fixture f(prepareItems);
    // The temporary QByteArray from toUtf8 lives until the end of the full expression, so draft
    // gets a valid pointer.
    const QString path = f.draft(command.toUtf8().constData(), Man, documentName);
    QCOMPARE(f.tp.desktop.opened, QList<QUrl>({QUrl::fromLocalFile(path)}));
    // The question, then one message after the document is written.
    QCOMPARE(f.tp.dialogs.shown.size(), 2);
    // The notice comes second, after the document was written, with the information icon and the
    // caption "Внимание!".
    QCOMPARE(f.tp.dialogs.shown[1].caption, u"Внимание!"_s);
    QCOMPARE(f.tp.dialogs.shown[1].icon, QMessageBox::Information);
    QCOMPARE(f.tp.dialogs.shown[1].text, message);
    const QStringList paragraphs = DocxReader::fromFile(path).paragraphs();
    // Each blank must be a whole paragraph, not just part of one.
    for (const QString& blank : blanks)
        QVERIFY2(paragraphs.contains(blank), qPrintable(blank));
}

// Party 1's share of 3/5 leaves the woman, as plaintiff, with 2/5. This turns demand 2 into a
// departure from equal shares. The loan split becomes 600000 × 2/5 = 240000 on her and 360000 on
// the man.
void TestCourtPapers::unequalShares() {
    Fixture f([](const QString& path) {
        prepareFullCase(path);
        store::Database db(path);
        setSettings(db, {{u"Доля 1"_s, u"3/5"_s}});
    });
    const QStringList demands =
        section(DocxReader::fromFile(f.draft("Doc_Statement", Woman, Statement)).paragraphs(), u"ПРОШУ:"_s);
    QCOMPARE(demands[1], u"2. Отступить от начала равенства долей супругов в их общем имуществе исходя из интересов "
                         u"несовершеннолетних детей и (или) исходя из заслуживающего внимания интереса одного из "
                         u"супругов (п. 2 ст. 39 Семейного кодекса Российской Федерации) и определить долю Истца в "
                         u"общем имуществе в размере 2/5, долю Ответчика — в размере 3/5."_s);
    QCOMPARE(demands.filter(u"Потребительский кредит"_s),
             QStringList{
                 nb(u"6. Признать общим долг «Потребительский кредит» перед кредитором: АО «Кредит», договор № 77 от "
                    u"10.10.2020, в размере 600~000,00~руб. и распределить его пропорционально присуждённым долям: на "
                    u"Истца — 2/5 (240~000,00~руб.), на Ответчика — 3/5 (360~000,00~руб.)."_s)});
}

// An agreed -200000 turns the payment round: the man receives 200000, and his price rises from
// 9360000 to 9560000. A positive sum he pays leaves the price at 9360000 and keeps its kopecks in
// words. At 0 the compensation demand drops out, so the loan becomes demand 5.
void TestCourtPapers::agreedCompensation_data() {
    QTest::addColumn<QString>("agreed"); // stored for the first variant: above 0 party 1 pays
    QTest::addColumn<QString>("claimPrice");
    QTest::addColumn<QString>("demand");
    QTest::addColumn<QString>("term");
    // The man is the plaintiff: the agreed sum turns the payment round, so he receives it.
    QTest::newRow("the other way")
        << u"-200000"_s << u"Цена иска: 9~560~000,00~руб."_s
        << u"5. Взыскать с Ответчика в пользу Истца денежную компенсацию в размере 200~000 "
           u"(двести тысяч) рублей 00 копеек."_s
        << u"2. Ответчик выплачивает Истцу денежную компенсацию в размере 200~000 (двести "
           u"тысяч) рублей 00 копеек в срок до «___» ____________ 20__ г. путём перечисления "
           u"на банковский счёт, указанный Истцом, либо наличными денежными средствами под "
           u"расписку."_s;
    QTest::newRow("less than equal")
        << u"1000000.50"_s << u"Цена иска: 9~360~000,00~руб."_s
        << u"5. Определить, что Истец выплачивает Ответчику денежную компенсацию в размере "
           u"1~000~000 (один миллион) рублей 50 копеек."_s
        << u"2. Истец выплачивает Ответчику денежную компенсацию в размере 1~000~000 (один "
           u"миллион) рублей 50 копеек в срок до «___» ____________ 20__ г. путём "
           u"перечисления на банковский счёт, указанный Ответчиком, либо наличными "
           u"денежными средствами под расписку."_s;
    // None agreed: no demand for it, and the settlement says so.
    QTest::newRow("none")
        << u"0"_s << u"Цена иска: 9~360~000,00~руб."_s
        << u"5. Признать общим долг «Потребительский кредит» перед кредитором: АО «Кредит», договор № "
           u"77 от 10.10.2020, в размере 600~000,00~руб. и распределить его пропорционально "
           u"присуждённым долям: на Истца — 1/2 (300~000,00~руб.), на Ответчика — 1/2 "
           u"(300~000,00~руб.)."_s
        << u"2. Денежная компенсация Сторонами друг другу не выплачивается."_s;
}

void TestCourtPapers::agreedCompensation() {
    QFETCH(QString, agreed);
    QFETCH(QString, claimPrice);
    QFETCH(QString, demand);
    QFETCH(QString, term);
    // The lambda captures `agreed` by reference; this is valid because the fixture runs it while
    // building, inside this slot.
    Fixture f([&](const QString& path) {
        prepareFullCase(path);
        store::Database db(path);
        setSettings(db, {{u"Компенсация 1"_s, agreed}});
    });
    const QStringList statement = DocxReader::fromFile(f.draft("Doc_Statement", Man, Statement)).paragraphs();
    QVERIFY(statement.contains(nb(claimPrice)));
    // Index 4 is the fifth demand, where the compensation stands when one is paid.
    QCOMPARE(section(statement, u"ПРОШУ:"_s)[4], nb(demand));
    const QStringList settlement = DocxReader::fromFile(f.draft("Doc_Settlement", Man, Settlement)).paragraphs();
    // The pattern takes only paragraphs that begin "2. ", so subclauses such as "1.2." and clause
    // "10." are left out.
    QCOMPARE(section(settlement, settlement[6]).filter(QRegularExpression(u"^2\\. "_s)), QStringList{nb(term)});
}

// A cancelled question writes and opens nothing. The question offers the two parties and then
// "Отмена". A second settlement of the same name is saved with " (2)" and leaves the first file's
// bytes as they were.
void TestCourtPapers::cancelledAndNeverOverwritten() {
    Fixture f;
    f.tp.dialogs.nextChoices.push_back(u"Отмена"_s);
    f.trigger("Doc_Statement");
    QVERIFY(f.tp.desktop.opened.isEmpty());
    QCOMPARE(QDir(f.tp.program().state.documentsFolder).entryList({u"*.docx"_s}), QStringList());
    QCOMPARE(f.tp.dialogs.shown.size(), 1);
    QCOMPARE(f.tp.dialogs.shown[0].buttonTexts, QStringList({Man, Woman, u"Отмена"_s}));

    const QString first = f.draft("Doc_Settlement", Man, Settlement);
    const QByteArray written = test::fileBytes(first);
    // The path returned here would name the first file, so it is ignored and the suffixed path is
    // built by hand below.
    f.draft("Doc_Settlement", Woman, Settlement);
    const QString second = f.tp.program().state.documentsFolder + u"/Дело — Мировое соглашение (2).docx"_s;
    QCOMPARE(f.tp.desktop.opened, QList<QUrl>({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
    QCOMPARE(test::fileBytes(first), written);
    QVERIFY(DocxReader::fromFile(second).paragraphs()[6].startsWith(u"гражданка Иванова"_s));
}

void TestCourtPapers::printedByLibreOffice() {
    // Without the tools the test is skipped, unless the CI variable is "true", in which case their
    // absence fails the test.
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty() ||
        QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
        if (qEnvironmentVariable("CI") == u"true"_s)
            QFAIL("LibreOffice (soffice) or pdftotext is missing: ./test.sh installs them");
        QSKIP("LibreOffice (soffice) or pdftotext is not installed");
    }
    Fixture f;
    const QString statement = printedText(f.draft("Doc_Statement", Man, Statement));
    // The printed text joins the table's cells with single spaces, so a row reads "1 Квартира 9
    // 800 000,00 руб.".
    for (const QString& text : {u"ИСКОВОЕ ЗАЯВЛЕНИЕ"_s, u"Цена иска: 9 360 000,00 руб."_s, u"ПРОШУ:"_s,
                                u"1 Квартира 9 800 000,00 руб."_s, u"Приложения:"_s, u"7. Расчёт цены иска."_s})
        QVERIFY2(statement.contains(text), qPrintable(text + u"\n---\n"_s + statement));
    const QString settlement = printedText(f.draft("Doc_Settlement", Man, Settlement));
    for (const QString& text : {u"МИРОВОЕ СОГЛАШЕНИЕ"_s, u"по гражданскому делу № 2-1234/2025"_s,
                                u"пошлины — 59 332,00 руб."_s, u"Подписи Сторон:"_s})
        QVERIFY2(settlement.contains(text), qPrintable(text + u"\n---\n"_s + settlement));
}

// isRealEstate judges the item's name regardless of case. "Дом" counts while "Домашний кинотеатр"
// does not, so a name merely starting with "Дом" is not enough.
void TestCourtPapers::realEstate_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("registered");
    QTest::newRow("flat") << u"Квартира на ул. Ленина"_s << true;
    QTest::newRow("house") << u"Жилой дом в д. Ивановка"_s << true;
    QTest::newRow("house alone") << u"Дом"_s << true;
    QTest::newRow("plot") << u"Земельный участок"_s << true;
    QTest::newRow("dacha") << u"дача"_s << true;
    QTest::newRow("garage") << u"Гараж-бокс"_s << true;
    QTest::newRow("parking") << u"Машино-место № 5"_s << true;
    QTest::newRow("car") << u"Автомобиль"_s << false;
    QTest::newRow("home theatre") << u"Домашний кинотеатр"_s << false;
    QTest::newRow("deposit") << u"Вклад в банке"_s << false;
}

void TestCourtPapers::realEstate() {
    QFETCH(QString, name);
    QFETCH(bool, registered);
    // Called directly, with no case file or window involved.
    QCOMPARE(court::isRealEstate(name), registered);
}

// Builds main() for this class; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestCourtPapers)
#include "tst_court_papers.moc"
