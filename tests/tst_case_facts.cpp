// "Сведения для документов…": the parties' and the case's facts typed, refused, stored as one
// step of the history, saved and opened again; the creditor of an item in the record dialog.
#include "editor/TFormNewZap.h"
#include "settings/TFormCaseFacts.h"
#include "shell/TFormMain.h"
#include "store/CaseFacts.h"
#include "store/Database.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"
#include "support/DefaultLocale.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace ravnobor;
using Qt::StringLiterals::operator""_s;

namespace {

// The column is taken from the first row of "Поля"; with no row a null QVariant is returned. The
// column name is pasted into the SQL inside double quotes.
QVariant readSetting(const QString& path, const QString& column) {
    store::Database db(path, store::Database::Mode::ReadOnly);
    store::Statement select = db.prepare(u"SELECT \""_s + column + u"\" FROM \"Поля\""_s);
    return select.step() ? select.value(0) : QVariant();
}

// The UPDATE has no WHERE clause, so it sets the column in every row of "Поля"; the value is bound
// as parameter 1.
void writeSetting(const QString& path, const QString& column, const QVariant& value) {
    store::Database db(path);
    store::Statement update = db.prepare(u"UPDATE \"Поля\" SET \""_s + column + u"\" = ?"_s);
    update.bind(1, value);
    update.run();
}

void trigger(TFormMain& main, const QString& name) {
    QAction* act = main.action(name);
    // The action's name goes into the failure message, and a disabled action counts as a failure
    // just like a missing one.
    QVERIFY2(act && act->isEnabled(), qPrintable(name));
    act->trigger();
}

} // namespace

class TestCaseFacts : public QObject {
    Q_OBJECT
private slots:
    void factsAreStoredAsOneStepAndSurviveSaving();
    void badDatesAreRefused_data();
    void badDatesAreRefused();
    void theSexGuessIsShown_data();
    void theSexGuessIsShown();
    void theCreditorOfAnItem();
};

void TestCaseFacts::factsAreStoredAsOneStepAndSurviveSaving() {
    // The Russian locale makes dates typed and shown as day.month.year.
    test::DefaultLocale locale(QLocale(QLocale::Russian, QLocale::Russia));
    test::TestProgram t;
    const QString casePath = t.path(u"Дело.rvb"_s);
    test::makeCase(casePath, {{u"Квартира"_s, 100.0, 100.0, QVariant(), 1, 0}});
    Program& program = t.start({casePath});
    // Edits land in the working copy; casePath sees them only after File_SaveClick.
    const QString working = program.state.workingCopyPath;
    // The queued callback fills the dialog when it opens, and its return value becomes the
    // dialog's result.
    t.dialogs.nextDialogs.push_back([](QDialog& dialog) {
        auto& form = dynamic_cast<TFormCaseFacts&>(dialog);
        // Item 0 is the "не указан" entry (see theSexGuessIsShown); index 2 is stored as "ж" and
        // shown as "женский".
        form.Party[0].sex->setCurrentIndex(2);
        // A date without leading zeros is accepted and stored as ISO text, 1985-03-05.
        form.Party[0].birthDate->setText(u"5.3.1985"_s);
        form.Party[0].birthPlace->setText(u"г. Тула"_s);
        form.Party[1].document->setText(u"паспорт 4510 123456"_s);
        form.Edit_MarriageDate->setText(u"14.02.2010"_s);
        // Blank lines are dropped and each line is trimmed, as the stored value shows.
        form.Memo_Children->setPlainText(
            u"Иванов Пётр Сергеевич, 01.02.2012\n\n  Иванова Анна Сергеевна, 03.04.2015 \n"_s);
        form.CheckBox_Contract->setChecked(true);
        form.Edit_Place->setText(u"  Тула "_s);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        return dialog.result();
    });
    trigger(program.formMain(), u"Serv_CaseFacts"_s);
    QCOMPARE(t.dialogs.dialogsShown, QStringList{u"FormCaseFacts"_s});
    QCOMPARE(readSetting(working, layout::Sex1), QVariant(u"ж"_s));
    QCOMPARE(readSetting(working, layout::BirthDate1), QVariant(u"1985-03-05"_s));
    QCOMPARE(readSetting(working, layout::BirthPlace1), QVariant(u"г. Тула"_s));
    QCOMPARE(readSetting(working, layout::IdDocument2), QVariant(u"паспорт 4510 123456"_s));
    QCOMPARE(readSetting(working, layout::MarriageDate), QVariant(u"2010-02-14"_s));
    QCOMPARE(readSetting(working, layout::Children),
             QVariant(u"Иванов Пётр Сергеевич, 01.02.2012\nИванова Анна Сергеевна, 03.04.2015"_s));
    QCOMPARE(readSetting(working, layout::MarriageContract), QVariant(qint64(1)));
    // The check box is stored as the integer 1, and the place is stored trimmed.
    QCOMPARE(readSetting(working, layout::DraftingPlace), QVariant(u"Тула"_s));
    // Not given stays NULL.
    QVERIFY(readSetting(working, layout::Sex2).isNull());
    QVERIFY(readSetting(working, layout::DivorceDate).isNull());
    QVERIFY(readSetting(working, layout::Court).isNull());
    QAction* undo = program.formMain().action(u"Edit_Undo"_s);
    // All the facts above form one undo step named after the dialog.
    QCOMPARE(undo->text(), u"Отменить: сведения для документов"_s);
    QVERIFY(!program.state.caseSaved);

    // OK with nothing changed makes no step.
    const int steps = program.dataModule().writer().stepCount();
    t.dialogs.nextDialogs.push_back([](QDialog& dialog) {
        QTest::mouseClick(dynamic_cast<TFormCaseFacts&>(dialog).Button1, Qt::LeftButton);
        return dialog.result();
    });
    trigger(program.formMain(), u"Serv_CaseFacts"_s);
    QCOMPARE(program.dataModule().writer().stepCount(), steps);

    program.formMain().File_SaveClick();
    QVERIFY(program.state.caseSaved);
    store::Database saved(casePath, store::Database::Mode::ReadOnly);
    // readCaseFacts turns the saved columns back into typed values: the sex into an enum, ISO
    // texts into QDate, the contract into a bool.
    const store::CaseFacts facts = store::readCaseFacts(saved);
    QCOMPARE(facts.parties[0].sex, std::optional(store::Sex::Female));
    QCOMPARE(facts.parties[0].birthDate, QDate(1985, 3, 5));
    QCOMPARE(facts.marriageDate, QDate(2010, 2, 14));
    QVERIFY(facts.marriageContract);
    QVERIFY(!facts.divorceDate.isValid());

    // Shown again in the user's format; the undo takes every fact back at once.
    QStringList shown;
    t.dialogs.nextDialogs.push_back([&shown](QDialog& dialog) {
        auto& form = dynamic_cast<TFormCaseFacts&>(dialog);
        shown = QStringList{form.Party[0].birthDate->text(), form.Edit_MarriageDate->text(),
                            form.Party[0].sex->currentText()};
        // The callback records what was shown and rejects, so nothing is written.
        return int(QDialog::Rejected);
    });
    trigger(program.formMain(), u"Serv_CaseFacts"_s);
    QCOMPARE(shown, (QStringList{u"05.03.1985"_s, u"14.02.2010"_s, u"женский"_s}));
    // A single undo clears every fact, since they were all written in one step.
    trigger(program.formMain(), u"Edit_Undo"_s);
    QVERIFY(readSetting(working, layout::Sex1).isNull());
    QVERIFY(readSetting(working, layout::MarriageDate).isNull());
    QVERIFY(readSetting(working, layout::Children).isNull());
}

void TestCaseFacts::badDatesAreRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The message quotes the field's caption and the text exactly as typed.
    QTest::newRow("no such day") << u"Edit_MarriageDate"_s << u"31.02.2010"_s
                                 << u"В поле «Дата регистрации брака» введено «31.02.2010» — это не дата. Введите "
                                    "дату в виде 25.12.2020 или оставьте поле пустым"_s;
    QTest::newRow("words") << u"Edit_DivorceDate"_s << u"вчера"_s
                           << u"В поле «Дата расторжения брака» введено «вчера» — это не дата. Введите дату в виде "
                              "25.12.2020 или оставьте поле пустым"_s;
    QTest::newRow("birth date of party 2") << u"Edit_BirthDate2"_s << u"1985"_s
                                           << u"В поле «Дата рождения (сторона 2)» введено «1985» — это не дата. "
                                              "Введите дату в виде 25.12.2020 или оставьте поле пустым"_s;
}

void TestCaseFacts::badDatesAreRefused() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    test::DefaultLocale locale(QLocale(QLocale::Russian, QLocale::Russia));
    test::TestProgram t;
    Program& program = t.start();
    const int steps = program.dataModule().writer().stepCount();
    bool stayedOpen = false;
    t.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& form = dynamic_cast<TFormCaseFacts&>(dialog);
        form.Edit_Place->setText(u"Тула"_s);
        // The field is found by object name, which the data rows give.
        dialog.findChild<QLineEdit*>(field)->setText(typed);
        // The result is reset first, so a stale Accepted cannot pass for the click's outcome.
        dialog.setResult(QDialog::Rejected);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        stayedOpen = dialog.result() != QDialog::Accepted;
        return dialog.result();
    });
    // The queued answer closes the warning box that the bad date raises.
    t.dialogs.nextAnswers.push_back(QMessageBox::Ok);
    trigger(program.formMain(), u"Serv_CaseFacts"_s);
    QVERIFY(stayedOpen);
    QCOMPARE(t.dialogs.shown.size(), 1);
    QCOMPARE(t.dialogs.shown[0].icon, QMessageBox::Warning);
    QCOMPARE(t.dialogs.shown[0].text, message);
    // Nothing written, not even the place typed beside the bad date.
    QCOMPARE(program.dataModule().writer().stepCount(), steps);
    // The valid place typed beside the bad date is not written either: the dialog stores all or
    // nothing.
    QVERIFY(readSetting(program.state.workingCopyPath, layout::DraftingPlace).isNull());
}

void TestCaseFacts::theSexGuessIsShown_data() {
    QTest::addColumn<QString>("patronymic");
    QTest::addColumn<QString>("shown");
    QTest::newRow("-вич") << u"Петрович"_s << u"не указан (по отчеству: мужской)"_s;
    QTest::newRow("-ич") << u"Ильич"_s << u"не указан (по отчеству: мужской)"_s;
    // Words such as "оглы" and "кызы" are matched as separate words, not only as endings.
    QTest::newRow("оглы") << u"Мамед оглы"_s << u"не указан (по отчеству: мужской)"_s;
    QTest::newRow("-вна") << u"Андреевна"_s << u"не указан (по отчеству: женский)"_s;
    QTest::newRow("-чна") << u"Ильинична"_s << u"не указан (по отчеству: женский)"_s;
    QTest::newRow("кызы") << u"Алиевна кызы"_s << u"не указан (по отчеству: женский)"_s;
    QTest::newRow("none") << QString() << u"не указан (по отчеству: не определяется)"_s;
    QTest::newRow("other") << u"Джонсон"_s << u"не указан (по отчеству: не определяется)"_s;
}

void TestCaseFacts::theSexGuessIsShown() {
    QFETCH(QString, patronymic);
    QFETCH(QString, shown);
    test::TestProgram t;
    const QString casePath = t.path(u"Дело.rvb"_s);
    test::makeCase(casePath, {});
    // The patronymic is written into the case file before it is opened, so the dialog reads it
    // from the case.
    writeSetting(casePath, layout::Patronymic1, patronymic);
    Program& program = t.start({casePath});
    QString item;
    t.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        // The guess from the patronymic is shown in item 0, the "не указан" entry of the sex combo
        // box.
        item = dynamic_cast<TFormCaseFacts&>(dialog).Party[0].sex->itemText(0);
        return int(QDialog::Rejected);
    });
    trigger(program.formMain(), u"Serv_CaseFacts"_s);
    QCOMPARE(item, shown);
}

void TestCaseFacts::theCreditorOfAnItem() {
    test::TestProgram t;
    const QString casePath = t.path(u"Дело.rvb"_s);
    test::makeCase(casePath, {});
    Program& program = t.start({casePath});
    t.dialogs.nextDialogs.push_back([](QDialog& dialog) {
        auto& zap = dynamic_cast<TFormNewZap&>(dialog);
        zap.Edit_Naim->setText(u"Квартира"_s);
        zap.Edit_C1->setText(u"9800000"_s);
        zap.Edit_Lien->setText(u"3200000"_s);
        // The creditor text is stored trimmed of its outer spaces.
        zap.Edit_Creditor->setText(u" ПАО Сбербанк, договор № 12 от 01.02.2015 "_s);
        return int(QDialog::Accepted);
    });
    trigger(program.formMain(), u"Edit_NewItem"_s);
    store::Database db(program.state.workingCopyPath, store::Database::Mode::ReadOnly);
    // The item is looked up by the name typed in the dialog.
    store::Statement select = db.prepare(u"SELECT \"Кредитор\" FROM \"Таблица\" WHERE \"Наименование\" = 'Квартира'"_s);
    QVERIFY(select.step());
    QCOMPARE(select.text(0), u"ПАО Сбербанк, договор № 12 от 01.02.2015"_s);
}

// QTEST_MAIN starts a full application here, since the tests open widget dialogs.
QTEST_MAIN(TestCaseFacts)
#include "tst_case_facts.moc"
