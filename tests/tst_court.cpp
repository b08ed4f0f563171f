// The claim price window, the claim calculation and the draft division agreement,
// driven through the main window's "Документы" menu on a case made in code.
#include "court/CourtDocuments.h"
#include "court/CourtFees.h"
#include "court/FormClaim.h"
#include "services/RadioGroup.h"
#include "shell/TFormMain.h"
#include "store/Compensation.h"
#include "store/Database.h"
#include "store/TDataModule1.h"
#include "support/BoardCase.h"
#include "support/Strings.h"
#include "tst_documents_reader.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ravnobor;
using namespace Qt::StringLiterals;
using test::DocxReader;
using test::ItemRow;
using test::strings;

namespace {

// Wraps a price or place number in a QVariant so that an ItemRow can mix numbers with empty Null
// cells.
QVariant d(double v) {
    return QVariant(v);
}
// A default QVariant is an empty cell: no price for party 2, no other value in ItemRow.
const QVariant Null;

// Row keys 1..6 in this order. On variant 1 and party 1's prices: party 1 gets the flat,
// a third of the dacha and half the card debt (3170000); party 2 the car, the loan, two
// thirds of the dacha and half the card (870000); the garage stays undistributed.
// Party 1 pays 1150000.
const QList<ItemRow> CaseRows = {
    {u"Квартира"_s, d(3000000), Null, Null, d(1), Null},
    {u"Автомобиль"_s, d(800000), Null, Null, d(-1), Null},
    {u"Дача"_s, d(600000), Null, Null, d(0), Null},
    {u"Кредит"_s, d(-300000), Null, Null, d(-1), Null},
    {u"Кредитная карта"_s, d(-60000), Null, Null, d(0), Null},
    {u"Гараж"_s, d(200000), Null, Null, d(0), Null},
};

// Adds the two share columns as TEXT and gives party 1 a "1/3" share of the dacha (key 3) and "50"
// of the card debt (key 5). The tests expect "50" to mean half: the calculation lists "Кредитная
// карта (1/2 доли)". It then puts one parties row into "Поля".
void prepareCase(const QString& path) {
    store::Database db(path);
    for (const char* column : {"1_доля", "2_доля"})
        db.execute(u"ALTER TABLE \"Таблица\" ADD COLUMN \"%1\" TEXT"_s.arg(QString::fromUtf8(column)));
    db.execute(u"UPDATE \"Таблица\" SET \"1_доля\" = '1/3' WHERE \"Код\" = 3"_s);
    db.execute(u"UPDATE \"Таблица\" SET \"1_доля\" = '50' WHERE \"Код\" = 5"_s);
    // Emptying "Поля" first leaves exactly one parties row, the one inserted below, so the readers
    // cannot pick up a leftover row.
    db.execute(u"DELETE FROM \"Поля\""_s);
    // Both "Юр_Л" flags are literal 0, so both parties are natural persons. Party 2 gets no
    // address, which is why the agreement shows "(адрес: ____________________)" for her.
    store::Statement insert = db.prepare(
        u"INSERT INTO \"Поля\" (\"Юр_Л1\", \"Фамилия 1\", \"Имя 1\", \"Отчество 1\", \"Адрес 1\", \"Юр_Л2\", "
        "\"Фамилия 2\", \"Имя 2\", \"Отчество 2\", \"Наименование_Полное\") VALUES (0, ?, ?, ?, ?, 0, ?, ?, ?, ?)"_s);
    insert.bind(1, u"Иванов"_s).bind(2, u"Иван"_s).bind(3, u"Петрович"_s).bind(4, u"г. Москва, ул. Ленина, д. 1"_s);
    insert.bind(5, u"Иванова"_s).bind(6, u"Анна"_s).bind(7, u"Сергеевна"_s);
    insert.bind(8, u"Раздел имущества супругов Ивановых"_s);
    insert.run();
}

// The same case with a lien of 300000 on the car (its value 500000) and a watch that is
// party 2's own: party 2 gets 570000, party 1 pays 1300000.
void prepareCaseWithLaw(const QString& path) {
    // prepareCase's own Database object is gone when it returns, so the case is opened again here
    // for the extra columns.
    prepareCase(path);
    store::Database db(path);
    db.execute(u"ALTER TABLE \"Таблица\" ADD COLUMN \"Принадлежность\" INTEGER"_s);
    db.execute(u"ALTER TABLE \"Таблица\" ADD COLUMN \"Обременение\" REAL"_s);
    db.execute(u"ALTER TABLE \"Таблица\" ADD COLUMN \"Не делится\" TEXT"_s);
    // The lien sits on key 2, the car. The claim then counts it at 800000 − 300000 = 500000.
    db.execute(u"UPDATE \"Таблица\" SET \"Обременение\" = 300000 WHERE \"Код\" = 2"_s);
    // Key 7 is the watch row that personalItemAndLien appends after the six CaseRows. Giving it
    // owner 2 makes it party 2's personal property, although its place is 0.
    db.execute(u"UPDATE \"Таблица\" SET \"Принадлежность\" = 2 WHERE \"Код\" = 7"_s);
}

// The default constructor builds the standard six-item case. The other one lets a test pass its
// own rows and its own schema step.
struct Fixture : test::BoardCase {
    Fixture() : BoardCase(CaseRows, prepareCase) {}
    Fixture(const QList<ItemRow>& rows, const std::function<void(const QString&)>& prepare)
        : BoardCase(rows, prepare) {}

    // Opens "Цена иска и госпошлина…"; `act` works in the window, which then closes.
    void claimWindow(const std::function<void(FormClaim&)>& act) {
        // The handler is queued before the menu command fires, because the command opens the
        // dialog and runs it straight away. dynamic_cast to a reference throws if any other dialog
        // comes up. The value returned is the window's result after the close click.
        tp.dialogs.nextDialogs.push_back([act](QDialog& dialog) {
            auto& window = dynamic_cast<FormClaim&>(dialog);
            window.show();
            // Waiting for exposure matters because later mouse clicks go to on-screen coordinates.
            // A window that is not yet shown would not get them.
            if (!QTest::qWaitForWindowExposed(&window))
                qWarning("the claim window was not shown");
            act(window);
            window.ButtonClose->click();
            return window.result();
        });
        trigger("Doc_Claim");
        // Exactly one dialog must have been shown, and it must be the claim window.
        QCOMPARE(tp.dialogs.dialogsShown, QStringList({u"FormClaim"_s}));
    }
    QString document(const QString& name) {
        // This is the path the document commands are expected to write to. Tests compare it with
        // the URL that the desktop stub records as opened.
        return tp.program().state.documentsFolder + u"/Дело — "_s + name + u".docx"_s;
    }
};

// A click on the option's circle, as the user makes it.
void choose(QRadioButton* option) {
    // The click lands 8 pixels from the left edge, at half the height, where the indicator is
    // drawn. The option changes through real mouse input, as it would for a user, and not through
    // setChecked.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// Returns the court fee, the part returned on settlement, and the notary fee, in that order. Each
// reads "—" while the claim price is invalid.
QStringList fees(const FormClaim& w) {
    return {w.EditCourtFee->text(), w.EditFeeReturned->text(), w.EditNotaryFee->text()};
}

// The document as LibreOffice reads it, converted to plain text; empty when it could not.
QString wordProcessorText(const QString& docxPath) {
    // Without soffice there is nothing to convert with, and the caller sees an empty text.
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        return {};
    // The document is copied into a fresh temporary folder. LibreOffice names its output after the
    // input, so document.docx becomes document.txt in the same folder.
    QTemporaryDir dir;
    QFile::copy(docxPath, dir.filePath(u"document.docx"_s));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // The -env:UserInstallation argument points LibreOffice at a profile inside the temporary
    // folder, so the conversion does not use the user's own profile.
    process.start(soffice,
                  {u"-env:UserInstallation=file://"_s + dir.filePath(u"profile"_s), u"--headless"_s, u"--convert-to"_s,
                   u"txt:Text (encoded):UTF8"_s, u"--outdir"_s, dir.path(), dir.filePath(u"document.docx"_s)});
    // The conversion gets up to 180000 ms (three minutes). If it is still running then, the result
    // is an empty text.
    if (!process.waitForFinished(180000))
        return {};
    return QString::fromUtf8(test::fileBytes(dir.filePath(u"document.txt"_s)));
}

// Without soffice the test is skipped on a workstation but fails when CI is "true". Each expected
// line need only appear somewhere in the converted text, and a failure prints the line and the
// whole text.
void expectWordProcessorReads(const QString& path, const QStringList& lines) {
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty()) {
        if (qEnvironmentVariable("CI") == u"true"_s)
            QFAIL("LibreOffice (soffice) is missing: ./test.sh installs it");
        QSKIP("LibreOffice (soffice) is not installed");
    }
    const QString text = wordProcessorText(path);
    for (const QString& line : lines)
        QVERIFY2(text.contains(line), qPrintable(line + u"\n---\n"_s + text));
}

} // namespace

class TestCourt : public QObject {
    Q_OBJECT
private slots:
    // The Russian locale makes amounts use a decimal comma, such as "3170000,00", which every
    // expected string relies on.
    void initTestCase() { QLocale::setDefault(QLocale(u"ru_RU"_s)); }

    void prefilledForEachPlaintiff();
    void badClaimPrice_data();
    void badClaimPrice();
    void otherCurrencyIsNamed();
    void otherVariantGivesNothing();
    void commandsInTheDocumentsMenu();
    void calculationDocument();
    void agreement();
    void agreedCompensationInTheClaimAndTheAgreement();
    void agreementTitle_data();
    void agreementTitle();
    void agreementKeepsPersonalProperty();
    void personalItemAndLien();
    void splitPartsAreSummedExactly_data();
    void splitPartsAreSummedExactly();
};

// Party 1's price is his own side: 3000000 + 200000 (1/3 of the dacha) − 30000 (half the card) =
// 3170000. Party 2's is 800000 + 400000 − 300000 − 30000 = 870000, plus the payment (3170000 −
// 870000) / 2 = 1150000, giving 2020000. The returned fee is 70 % of the fee, for example 35200 ×
// 0.7 = 24640. The notary fee is 20000 for both.
void TestCourt::prefilledForEachPlaintiff() {
    Fixture f;
    QStringList first, second, names;
    QString law;
    f.claimWindow([&](FormClaim& w) {
        QCOMPARE(w.windowTitle(), u"Цена иска и госпошлина"_s);
        names = {w.RadioPlaintiff->itemText(0), w.RadioPlaintiff->itemText(1)};
        QVERIFY(w.RadioPlaintiff->button(0)->isChecked());
        QVERIFY(w.LabelCurrency->isHidden());
        first = QStringList{w.EditClaimPrice->text()} + fees(w);
        choose(w.RadioPlaintiff->button(1));
        second = QStringList{w.EditClaimPrice->text()} + fees(w);
        law = w.LabelLaw->text();
    });
    QCOMPARE(names, strings({"Иванов И. П.", "Иванова А. С."}));
    // Party 1's items with their parts of the split ones, the card debt's half included.
    QCOMPARE(first, strings({"3170000,00", "46190,00 руб.", "32333,00 руб.", "20000,00 руб."}));
    // Party 2's items and the payment party 1 owes them.
    QCOMPARE(second, strings({"2020000,00", "35200,00 руб.", "24640,00 руб.", "20000,00 руб."}));
    QVERIFY(law.contains(u"ст. 333.19 НК РФ в редакции, действующей с 08.09.2024"_s));
}

// One row for each kind of bad input, with the exact message the window must show for it.
void TestCourt::badClaimPrice_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    QTest::newRow("letters") << u"12abc"_s << u"Цена иска — это сумма цифрами, например 1500000 или 1500000,50"_s;
    QTest::newRow("zero") << u"0"_s << u"Цена иска должна быть больше нуля"_s;
    QTest::newRow("negative") << u"-100"_s << u"Цена иска должна быть больше нуля"_s;
    QTest::newRow("three decimals") << u"100,123"_s << u"В цене иска не больше двух знаков после запятой"_s;
    // An empty QString types nothing, so the field stays empty after the Delete key.
    QTest::newRow("empty") << QString() << u"Введите цену иска"_s;
}

// Clears the price, types the bad text, and records the fees, the message and the button state. It
// then replaces the text with 1500000 and checks the recovery. For 1500000 the expected fee is
// 30000, with 70 % of it (21000) returned.
void TestCourt::badClaimPrice() {
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    Fixture f;
    QStringList bad, good;
    QString shownProblem, kept;
    bool docEnabled = true, problemShown = false;
    f.claimWindow([&](FormClaim& w) {
        w.EditClaimPrice->selectAll();
        QTest::keyClick(w.EditClaimPrice, Qt::Key_Delete);
        QTest::keyClicks(w.EditClaimPrice, typed);
        bad = fees(w);
        shownProblem = w.LabelClaimProblem->text();
        problemShown = w.LabelClaimProblem->isVisible();
        kept = w.EditClaimPrice->text();
        docEnabled = w.ButtonClaimDoc->isEnabled();
        // selectAll makes the typed keys replace the bad text rather than add to it.
        w.EditClaimPrice->selectAll();
        QTest::keyClicks(w.EditClaimPrice, u"1500000"_s);
        good = fees(w);
        // The flag is true only if the message was visible after the bad input and hidden again
        // after the good one.
        problemShown = problemShown && w.LabelClaimProblem->isHidden();
    });
    QCOMPARE(bad, strings({"—", "—", "—"}));
    QCOMPARE(shownProblem, problem);
    QVERIFY(problemShown);
    QCOMPARE(kept, typed);
    QVERIFY(!docEnabled);
    QCOMPARE(good, strings({"30000,00 руб.", "21000,00 руб.", "20000,00 руб."}));
    // Bad input is reported only inside the window, never in a message box.
    QVERIFY(f.tp.dialogs.shown.isEmpty());
}

// With another currency the window names it. The fee is still 46190, the same figure as for
// rubles, because the amounts are taken as if they were rubles.
void TestCourt::otherCurrencyIsNamed() {
    Fixture f;
    f.program().state.currencySuffix = u"ЕВРО"_s;
    QString line, fee;
    f.claimWindow([&](FormClaim& w) {
        line = w.LabelCurrency->isVisible() ? w.LabelCurrency->text() : QString();
        fee = w.EditCourtFee->text();
    });
    QCOMPARE(line, u"Суммы дела указаны в «ЕВРО», а пошлины считаются в рублях: расчёт сделан так, будто суммы "
                   u"указаны в рублях."_s);
    QCOMPARE(fee, u"46190,00 руб."_s);
}

// With the second variant party 1's price comes out 0,00. The window treats that like a typed
// zero: the same message, no fees and no document button.
void TestCourt::otherVariantGivesNothing() {
    Fixture f;
    f.program().state.divisionVariant = 1; // party 2's proposal places nothing
    QString price, problem;
    QStringList shown;
    bool docEnabled = true;
    f.claimWindow([&](FormClaim& w) {
        price = w.EditClaimPrice->text();
        problem = w.LabelClaimProblem->text();
        shown = fees(w);
        docEnabled = w.ButtonClaimDoc->isEnabled();
    });
    QCOMPARE(price, u"0,00"_s);
    QCOMPARE(problem, u"Цена иска должна быть больше нуля"_s);
    QCOMPARE(shown, strings({"—", "—", "—"}));
    QVERIFY(!docEnabled);
}

// The first four non-separator actions are skipped. The court commands must be the only two after
// them, in this order.
void TestCourt::commandsInTheDocumentsMenu() {
    Fixture f;
    auto* menu = f.form().findChild<QMenu*>(u"MenuDoc"_s);
    QVERIFY(menu);
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->objectName() + u' ' + action->text();
    QCOMPARE(texts.mid(4),
             strings({"Doc_Claim Цена иска и госпошлина…", "Doc_Agreement Соглашение о разделе имущества"}));
}

// Party 2 is the plaintiff. The document button writes the calculation and opens it without any
// message box. The table lists only her items, with split items at her part: 2/3 of 600000 =
// 400000. The undistributed garage is absent.
void TestCourt::calculationDocument() {
    Fixture f;
    f.claimWindow([&](FormClaim& w) {
        choose(w.RadioPlaintiff->button(1));
        QTest::mouseClick(w.ButtonClaimDoc, Qt::LeftButton);
    });
    QCOMPARE(f.tp.dialogs.shown.size(), 0);
    const QString path = f.document(u"Расчёт цены иска"_s);
    QCOMPARE(f.tp.desktop.opened, QList<QUrl>({QUrl::fromLocalFile(path)}));
    const DocxReader reader = DocxReader::fromFile(path);
    QVERIFY(reader.parsed());
    QCOMPARE(reader.rows(), (std::vector<QStringList>{strings({"№", "Имущество", "Стоимость в разделе"}),
                                                      strings({"1", "Автомобиль", "800000,00 руб."}),
                                                      strings({"2", "Дача (2/3 доли)", "400000,00 руб."}),
                                                      strings({"3", "Кредит", "-300000,00 руб."}),
                                                      strings({"4", "Кредитная карта (1/2 доли)", "-30000,00 руб."})}));
    // The date line carries the current date, in dd.MM.yyyy form.
    const QString today = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    const QStringList expected = {
        u"Расчёт цены иска и государственной пошлины"_s,
        u"Раздел имущества супругов Ивановых"_s,
        u"Сторона 1: Иванов Иван Петрович"_s,
        u"Сторона 2: Иванова Анна Сергеевна"_s,
        u"Истец: Иванова Анна Сергеевна"_s,
        u"Истец просит передать ему:"_s,
        u"Стоимость передаваемого истцу имущества: 870000,00 руб."_s,
        u"Денежная компенсация, которую истец просит взыскать: 1150000,00 руб."_s,
        u"Цена иска: 2020000,00 руб."_s,
        u"Государственная пошлина: 25000 руб. + 1 % от 1020000 руб. = 35200 руб."_s,
        u"Государственная пошлина к уплате: 35200,00 руб."_s,
        u"При заключении мирового соглашения до принятия решения судом первой инстанции возвращается 70 % пошлины: "
        u"24640,00 руб."_s,
        court::feeLawText(),
        u"Дата расчёта: "_s + today,
    };
    QCOMPARE(reader.paragraphs(), expected);
    expectWordProcessorReads(path, {u"Истец: Иванова Анна Сергеевна"_s, u"Дача (2/3 доли)"_s, u"400000,00 руб."_s,
                                    u"Цена иска: 2020000,00 руб."_s});
}

// Running the command with no window writes the draft agreement and opens it. One message then
// reports the single undistributed item, the garage.
void TestCourt::agreement() {
    Fixture f;
    f.trigger("Doc_Agreement");
    const QString path = f.document(u"Соглашение о разделе имущества"_s);
    QCOMPARE(f.tp.desktop.opened, QList<QUrl>({QUrl::fromLocalFile(path)}));
    // Said once, after the draft is written.
    QCOMPARE(f.tp.dialogs.shown.size(), 1);
    // The count "(1)" is the garage, the only row with place 0 and no share.
    QCOMPARE(f.tp.dialogs.shown[0].text, u"В варианте раздела осталось нераспределённое имущество (1): в проекте "
                                         u"соглашения оно названо в пункте «Имущество, не вошедшее в раздел»."_s);
    const QStringList expected = {
        u"Соглашение о разделе общего имущества супругов"_s,
        u"Раздел имущества супругов Ивановых"_s,
        u"г. ____________________\t\t\t«___» ____________ 20__ г."_s,
        QString(),
        u"Иванов Иван Петрович (адрес: г. Москва, ул. Ленина, д. 1) и Иванова Анна Сергеевна (адрес: "
        u"____________________) заключили настоящее соглашение о нижеследующем:"_s,
        u"1. В собственность Иванов И. П. переходит:"_s,
        u"1.1. Квартира, стоимостью 3000000,00 руб.;"_s,
        u"1.2. 1/3 доли в праве собственности на Дача, стоимостью 200000,00 руб.;"_s,
        u"2. В собственность Иванова А. С. переходит:"_s,
        u"2.1. Автомобиль, стоимостью 800000,00 руб.;"_s,
        u"2.2. 2/3 доли в праве собственности на Дача, стоимостью 400000,00 руб.;"_s,
        u"3. Иванов И. П. выплачивает Иванова А. С. денежную компенсацию в размере 1150000,00 руб. (один миллион "
        u"сто пятьдесят тысяч рублей 00 копеек) в срок до «___» ________ 20__ г."_s,
        u"4. Долги сторон распределяются так:"_s,
        u"4.1. долг «Кредитная карта» в размере 60000,00 руб. несут Иванов И. П. — 1/2 доли (30000,00 руб.) и "
        u"Иванова А. С. — 1/2 доли (30000,00 руб.);"_s,
        u"4.2. долг «Кредит» в размере 300000,00 руб. несёт Иванова А. С.;"_s,
        u"5. Имущество, не вошедшее в раздел: Гараж (200000,00 руб.)."_s,
        u"6. Настоящее соглашение составлено в трёх экземплярах, имеющих равную юридическую силу: по одному для "
        u"каждой из сторон и один для нотариуса."_s,
        QString(),
        u"Подписи сторон:"_s,
        u"Иванов И. П. ____________________"_s,
        u"Иванова А. С. ____________________"_s,
    };
    QCOMPARE(DocxReader::fromFile(path).paragraphs(), expected);
    expectWordProcessorReads(path, {u"1.2. 1/3 доли в праве собственности на Дача, стоимостью 200000,00 руб.;"_s,
                                    u"5. Имущество, не вошедшее в раздел: Гараж (200000,00 руб.)."_s});
}

// The spouses' title is expected with no description and with a description containing "Супругов",
// even capitalised. A description of another dispute, or a legal entity as party 2, gives the
// general title.
void TestCourt::agreementTitle_data() {
    QTest::addColumn<bool>("entity");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("title");
    const QString spouses = u"Соглашение о разделе общего имущества супругов"_s;
    const QString general = u"Соглашение о разделе общего имущества"_s;
    QTest::newRow("no description") << false << QString() << spouses;
    QTest::newRow("spouses") << false << u"Раздел имущества Супругов Ивановых"_s << spouses;
    QTest::newRow("other dispute") << false << u"Раздел наследства"_s << general;
    QTest::newRow("entity") << true << QString() << general;
}

// Only party 2's entity flag and the description are set, and both come from the data row.
void TestCourt::agreementTitle() {
    QFETCH(bool, entity);
    QFETCH(QString, description);
    QFETCH(QString, title);
    court::CaseParties parties;
    parties.parties[1].legalEntity = entity;
    parties.description = description;
    QCOMPARE(court::agreementTitle(parties), title);
}

// Builds the agreement data by hand, with no database. Party 1 gets the table and party 2 nothing,
// so no payment clause is made. Party 2 keeps two personal items, one of them with no price.
void TestCourt::agreementKeepsPersonalProperty() {
    court::AgreementData data;
    data.currencySuffix = u"руб."_s;
    data.parties.parties[0] = {u"ООО «Альфа»"_s, u"ООО «Альфа»"_s, u"г. Тула"_s, true};
    data.parties.parties[1] = {u"Петров П. И."_s, u"Петров Пётр Иванович"_s, u"г. Тверь"_s, false};
    const Money price = Money::fromDecimalText(u"1000"_s);
    data.division.parties[0] = {{1, u"Стол"_s, price, nullptr, price, QString(), std::nullopt}};
    data.division.totals = {price, Money()};
    data.division.personal[1] = {{2, u"Часы (подарок)"_s, price, nullptr, price, QString(), std::nullopt},
                                 {3, u"Картина"_s, std::nullopt, nullptr, Money(), QString(), std::nullopt}};
    documents::WordDocument document = documents::WordDocument::blank();
    court::fillAgreement(document, data, QLocale(u"ru_RU"_s));
    const QStringList p = DocxReader(document.toDocx()).paragraphs();
    QCOMPARE(p.value(0), u"Соглашение о разделе общего имущества"_s);
    // Paragraphs from index 3 on cover the preamble through the personal-property list.
    QCOMPARE(p.mid(3, 8),
             QStringList({u"ООО «Альфа» (адрес: г. Тула) и Петров Пётр Иванович (адрес: г. Тверь) "
                          u"заключили настоящее соглашение о нижеследующем:"_s,
                          u"1. В собственность ООО «Альфа» переходит:"_s, u"1.1. Стол, стоимостью 1000,00 руб.;"_s,
                          u"2. В собственность Петров П. И. переходит:"_s, u"2.1. имущество не передаётся."_s,
                          u"3. Денежная компенсация сторонами друг другу не выплачивается."_s,
                          u"4. Не являются общим имуществом, разделу не подлежат и остаются в личной "
                          u"собственности:"_s,
                          u"4.1. Петров П. И.: Часы (подарок), Картина;"_s}));
    // The personal-property clause takes number 4, so the closing clause becomes 5 and sits at
    // index 11.
    QCOMPARE(p.value(11), u"5. Настоящее соглашение составлено в трёх экземплярах, имеющих равную юридическую силу: "
                          u"по одному для каждой из сторон и один для нотариуса."_s);
}

// A personal item is claimed by nobody and kept by its owner; a lien lowers the car's value
// and goes with it.
void TestCourt::personalItemAndLien() {
    // The watch's place is 0, but prepareCaseWithLaw makes it party 2's own. Party 1 stays at
    // 3170000. Party 2's side is 500000 (the car after its 300000 lien) + 400000 − 300000 − 30000
    // = 570000. Adding the payment (3170000 − 570000) / 2 = 1300000 gives 1870000.
    Fixture f(CaseRows + QList<ItemRow>{{u"Часы"_s, d(50000), Null, Null, d(0), Null}}, prepareCaseWithLaw);
    QStringList prices;
    f.claimWindow([&](FormClaim& w) {
        prices << w.EditClaimPrice->text();
        choose(w.RadioPlaintiff->button(1));
        prices << w.EditClaimPrice->text();
    });
    QCOMPARE(prices, strings({"3170000,00", "1870000,00"}));
    f.trigger("Doc_Agreement");
    const QStringList p = DocxReader::fromFile(f.document(u"Соглашение о разделе имущества"_s)).paragraphs();
    QVERIFY(p.contains(u"2.1. Автомобиль, стоимостью 500000,00 руб. за вычетом обременения 300000,00 руб., которое "
                       u"переходит вместе с этим имуществом;"_s));
    QVERIFY(p.contains(u"3. Иванов И. П. выплачивает Иванова А. С. денежную компенсацию в размере 1300000,00 руб. "
                       u"(один миллион триста тысяч рублей 00 копеек) в срок до «___» ________ 20__ г."_s));
    QVERIFY(p.contains(u"5.1. Иванова А. С.: Часы;"_s));
    // The watch must appear only among personal property, never as a transferred item with a
    // value.
    QVERIFY(!p.join(u'\n').contains(u"Часы, стоимостью"_s));
}

// Each row gives party 1's share of each of the seven items as text. The expected prices are
// rounded once from the exact sums.
void TestCourt::splitPartsAreSummedExactly_data() {
    QTest::addColumn<QStringList>("shares"); // party 1's share of each item of 0,01
    QTest::addColumn<QStringList>("prices"); // the claim price for party 1, then for party 2
    // Each party holds 7 × 0,005 = 0,035, which shows as 0,04. Rounding each half-cent first would
    // give 7 × 0,01 = 0,07.
    QTest::newRow("halves") << strings({"1/2", "1/2", "1/2", "1/2", "1/2", "1/2", "1/2"}) << strings({"0,04", "0,04"});
    // Party 1's shares sum to 1/2 + 1 + 1 + 1 = 3,5 items, that is 0,035, and party 2 has the
    // rest, also 0,035. Both show 0,04.
    QTest::newRow("coprime") << strings({"1/2", "1/3", "2/3", "1/5", "4/5", "3/7", "4/7"}) << strings({"0,04", "0,04"});
    // Denominators so unrelated that the exact sums outgrow 128 bits.
    QTest::newRow("large primes") << strings({"1/999983", "1/999979", "1/999961", "1/999959", "1/999953", "1/999931",
                                              "1/999917"})
                                  << strings({"0,04", "0,07"});
}

// Seven items of 0,01 split so that no part is a whole cent: the claim is their exact sum,
// rounded once.
void TestCourt::splitPartsAreSummedExactly() {
    QFETCH(QStringList, shares);
    QFETCH(QStringList, prices);
    QList<ItemRow> rows;
    // Every item has place 0, and the share written below makes each one a split item rather than
    // an undistributed one.
    for (int i = 1; i <= shares.size(); ++i)
        rows.append({u"Вещь %1"_s.arg(i), d(0.01), Null, Null, d(0), Null});
    // The lambda captures shares by reference. That is sound only because the Fixture runs it
    // while this test function is still running.
    Fixture f(rows, [&](const QString& path) {
        store::Database db(path);
        for (const char* column : {"1_доля", "2_доля"})
            db.execute(u"ALTER TABLE \"Таблица\" ADD COLUMN \"%1\" TEXT"_s.arg(QString::fromUtf8(column)));
        for (int i = 0; i < shares.size(); ++i) {
            store::Statement update = db.prepare(u"UPDATE \"Таблица\" SET \"1_доля\" = ? WHERE \"Код\" = ?"_s);
            // Keys are 1-based and follow the order of the rows appended above.
            update.bind(1, shares[i]).bind(2, qint64(i + 1));
            update.run();
        }
    });
    QStringList shown;
    f.claimWindow([&](FormClaim& w) {
        shown << w.EditClaimPrice->text();
        choose(w.RadioPlaintiff->button(1));
        shown << w.EditClaimPrice->text();
    });
    QCOMPARE(shown, prices);
}

// A compensation the parties agreed stands in place of the equalising payment and says so.
void TestCourt::agreedCompensationInTheClaimAndTheAgreement() {
    // The agreed amount is stored for the first variant. Its negative sign means party 2 pays
    // party 1, as the resulting documents show.
    Fixture f;
    store::storeAgreedCompensation(f.program().dataModule().writer(), 0,
                                   Money::fromDecimalText(u"-200000"_s)); // party 2 pays party 1
    f.claimWindow([&](FormClaim& w) {
        // Party 1 is chosen explicitly, and the button writes the calculation.
        choose(w.RadioPlaintiff->button(0));
        QTest::mouseClick(w.ButtonClaimDoc, Qt::LeftButton);
    });
    const QStringList claim = DocxReader::fromFile(f.document(u"Расчёт цены иска"_s)).paragraphs();
    QVERIFY(claim.contains(u"Денежная компенсация, которую истец просит взыскать: 200000,00 руб. "
                           u"(согласована сторонами)"_s));
    // 3170000 of party 1's own items plus the agreed 200000 gives 3370000. The computed equalising
    // payment is not used here.
    QVERIFY(claim.contains(u"Цена иска: 3370000,00 руб."_s));
    // Clearing the recorded messages keeps the agreement command's undistributed-item notice apart
    // from anything shown before it.
    f.tp.dialogs.shown.clear();
    f.trigger("Doc_Agreement");
    const QStringList agreement = DocxReader::fromFile(f.document(u"Соглашение о разделе имущества"_s)).paragraphs();
    QVERIFY(agreement.contains(u"3. Иванова А. С. выплачивает Иванов И. П. согласованную сторонами денежную "
                               u"компенсацию в размере 200000,00 руб. (двести тысяч рублей 00 копеек) в срок до "
                               u"«___» ________ 20__ г."_s));
}

QTEST_MAIN(TestCourt)
#include "tst_court.moc"
