// The fair division window and the agreed compensation, through the real windows.
#include "board/BoardListView.h"
#include "fair/FairBidsModel.h"
#include "fair/TFormCompensation.h"
#include "fair/TFormFairBids.h"
#include "services/RadioGroup.h"
#include "shell/TFormMain.h"
#include "store/Compensation.h"
#include "store/TDataModule1.h"
#include "support/BoardCase.h"
#include "support/FairExample.h"
#include "support/Strings.h"
#include "support/Values.h"
#include "tst_documents_reader.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace ravnobor;
using namespace ravnobor::test;
using namespace Qt::StringLiterals;

namespace {

// The board opened on the FairExample case. The helpers find widgets and actions in the main form
// by object name.
struct Fixture : BoardCase {
    Fixture() : BoardCase(FairExample) {}
    QString p1() { return program().state.party1Name; }
    QString p2() { return program().state.party2Name; }
    QLabel* compensation() { return form().findChild<QLabel*>(u"LabelCompensation"_s); }
    QString undoText() { return form().findChild<QAction*>(u"Edit_Undo"_s)->text(); }
    // Answers the next compensation window: the payer's item, the amount, then a button.
    void answerCompensation(int payer, const QString& amount, const char* button, QStringList* radios = nullptr) {
        tp.dialogs.nextDialogs.push_back([=](QDialog& dialog) {
            auto* radio = dialog.findChild<RadioGroup*>(u"RadioPayer"_s);
            if (radios)
                *radios = {radio->itemText(0), radio->itemText(1),
                           dialog.findChild<QLineEdit*>(u"EditAmount"_s)->text()};
            // Item 0 means party 1 pays and item 1 means party 2 pays, as the recorded texts in
            // the next test show.
            radio->button(payer)->click();
            dialog.findChild<QLineEdit*>(u"EditAmount"_s)->setText(amount);
            dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return dialog.result();
        });
    }
};

} // namespace

class TestFair : public QObject {
    Q_OBJECT
private slots:
    // Each test expects the Russian decimal comma, as in "3737500,50 руб.".
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void commandsStandInTheirMenus();
    void compensationSetByHandShownUndoneSavedAndReopened();
    void compensationRefusesWhatIsNoAmount_data();
    void compensationRefusesWhatIsNoAmount();
    void fairWindowAppliedAsOneStep_data();
    void fairWindowAppliedAsOneStep();
    void fairWindowClosedWritesNothing();
    void fairDocument();
    void reportNamesTheAgreedCompensation();
};

void TestFair::commandsStandInTheirMenus() {
    Fixture f;
    QStringList service;
    for (QAction* act : f.form().findChild<QMenu*>(u"MenuServ"_s)->actions())
        service << act->objectName();
    // Only the first six actions of the service menu are checked, and in this order.
    QCOMPARE(service.mid(0, 6),
             strings({"Serv_SI", "Serv_Nastr", "Serv_Variant", "Serv_Split", "Serv_FairBids", "Serv_Compare"}));
    QCOMPARE(f.form().findChild<QAction*>(u"Serv_FairBids"_s)->text(), u"Раздел по ценам сторон…"_s);
    QCOMPARE(f.form().findChild<QAction*>(u"Edit_Compensation"_s)->text(), u"Компенсация по соглашению…"_s);
}

void TestFair::compensationSetByHandShownUndoneSavedAndReopened() {
    // A second program instance, used to reopen the saved copy after the first one is gone.
    TestProgram again;
    const QString path = again.path(u"Дело.rvb"_s);
    QString shown;
    {
        Fixture f;
        QVERIFY(!f.compensation()->isVisibleTo(&f.form()));
        QStringList radios;
        f.answerCompensation(1, u"3737500,5"_s, "Button1", &radios);
        f.trigger("Edit_Compensation");
        QCOMPARE(f.tp.dialogs.dialogsShown, strings({"FormCompensation"}));
        QCOMPARE(radios, QStringList({f.p1() + u" платит, "_s + f.p2() + u" получает"_s,
                                      f.p2() + u" платит, "_s + f.p1() + u" получает"_s, QString()}));
        // Payer item 1 shows the second party paying. The amount 3737500,5 is shown with two
        // decimals.
        shown = u"  Компенсация по соглашению: платит "_s + f.p2() + u", получает "_s + f.p1() + u", 3737500,50 руб."_s;
        QCOMPARE(f.compensation()->text(), shown);
        QVERIFY(f.compensation()->isVisibleTo(&f.form()));
        QCOMPARE(f.undoText(), u"Отменить: компенсация по соглашению"_s);
        // The equalising fields stay as they are.
        QCOMPARE(f.form().findChild<QLineEdit*>(u"Edit12"_s)->text(), u"Доплатить до равенства  0,00 руб."_s);
        // Undo hides the label, and redo brings the same text back.
        f.trigger("Edit_Undo");
        QVERIFY(!f.compensation()->isVisibleTo(&f.form()));
        f.trigger("Edit_Redo");
        QCOMPARE(f.compensation()->text(), shown);
        // The window shows what is agreed; the other variant has nothing agreed.
        QStringList again1;
        f.answerCompensation(1, u"3737500,5"_s, "Button2", &again1);
        f.trigger("Edit_Compensation");
        // Reopening the window fills the amount with the agreed value, in the same text as typed.
        QCOMPARE(again1.last(), u"3737500,5"_s);
        // The agreement belongs to one variant, 0, so variant 1 has none.
        QCOMPARE(store::agreedCompensation(f.program().dataModule().connection(), 1), std::nullopt);
        f.trigger("File_Save");
        QVERIFY(QFile::copy(f.path, path));
        f.form().close();
    }
    // Starting on the copied file shows that the agreement was saved and loads again.
    again.start({path});
    auto* label = again.program().formMain().findChild<QLabel*>(u"LabelCompensation"_s);
    QCOMPARE(label->text(), shown);
}

void TestFair::compensationRefusesWhatIsNoAmount_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("words") << u"много"_s
                           << u"В поле «Сумма» должно быть число (не больше 10^15 по модулю), а введено «много»."_s;
    QTest::newRow("negative") << u"-5"_s
                              << u"Сумма компенсации не может быть отрицательной: «-5». Кто платит, выберите выше."_s;
    // An empty amount is refused with a hint to use «Очистить» instead.
    QTest::newRow("empty") << QString() << u"Введите сумму компенсации или нажмите «Очистить»."_s;
}

void TestFair::compensationRefusesWhatIsNoAmount() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    // Agrees 100 with the first party paying, so clearing and undoing have something to remove and
    // restore.
    f.answerCompensation(0, u"100"_s, "Button1");
    f.trigger("Edit_Compensation");
    f.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(u"EditAmount"_s)->setText(typed);
        dialog.findChild<QPushButton*>(u"Button1"_s)->click();
        // A refused amount keeps the window open, so its result is not Accepted yet.
        const bool stillOpen = dialog.result() != QDialog::Accepted;
        dialog.findChild<QPushButton*>(u"ButtonClear"_s)->click(); // "Очистить": nothing agreed any more
        return stillOpen ? dialog.result() : int(QDialog::Rejected);
    });
    f.trigger("Edit_Compensation");
    // Only the refusal message is shown across both windows.
    QCOMPARE(f.tp.dialogs.shown.size(), 1);
    QCOMPARE(f.tp.dialogs.shown[0].text, message);
    QCOMPARE(store::agreedCompensation(f.program().dataModule().connection(), 0), std::nullopt);
    QVERIFY(!f.compensation()->isVisibleTo(&f.form()));
    // Clearing was one undoable step, so undo restores the first party paying 100.
    f.trigger("Edit_Undo");
    QCOMPARE(f.compensation()->text(),
             u"  Компенсация по соглашению: платит "_s + f.p1() + u", получает "_s + f.p2() + u", 100,00 руб."_s);
}

void TestFair::fairWindowAppliedAsOneStep_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QString>("compensation");
    QTest::newRow("with money") << 0 << strings({"Дача", "Автомобиль", "Лодка"}) << strings({"Квартира", "Гараж"})
                                << u"платит 2, получает 1, 3737500,00 руб."_s;
    // Without money, "Квартира" is listed on both sides, matching its shared receiver text:
    // 687/2030 + 1343/2030 = 2030/2030.
    QTest::newRow("without money") << 1 << strings({"Квартира", "Дача", "Автомобиль", "Лодка"})
                                   << strings({"Квартира", "Гараж"}) << QString();
}

void TestFair::fairWindowAppliedAsOneStep() {
    QFETCH(int, method);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    QFETCH(QString, compensation);
    Fixture f;
    f.answerCompensation(0, u"100"_s, "Button1"); // an agreement made before: the window replaces or clears it
    f.trigger("Edit_Compensation");
    QString summary;
    QString shownReceiver;
    f.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& window = static_cast<TFormFairBids&>(dialog);
        // The tester checks the grid's model for as long as the window is open, including the
        // switch of method.
        QAbstractItemModelTester tester(window.GridFairBids->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (method == 1)
            window.RadioFairMethod->button(1)->click();
        // The summary and the receiver of row 0 are read before applying, while the window still
        // shows them.
        summary = window.EditFairSummary->toPlainText();
        shownReceiver = window.GridFairBids->model()->index(0, fair::FairBidsModel::ReceiverColumn).data().toString();
        window.ButtonFairApply->click();
        return window.result();
    });
    f.trigger("Serv_FairBids");
    QCOMPARE(f.tp.dialogs.dialogsShown.last(), u"FormFairBids"_s);
    QCOMPARE(shownReceiver, method == 0 ? f.p2() : f.p1() + u" 687/2030, "_s + f.p2() + u" 1343/2030"_s);
    QCOMPARE(summary.split(u'\n').size(), 4);
    QCOMPARE(f.names(f.left()), left);
    QCOMPARE(f.names(f.right()), right);
    QCOMPARE(f.undoText(), u"Отменить: раздел по ценам сторон"_s);
    // Applying without money clears the earlier agreement. Applying with money replaces it with
    // the second party paying 3737500,00.
    if (compensation.isEmpty()) {
        QVERIFY(!f.compensation()->isVisibleTo(&f.form()));
    } else {
        QCOMPARE(f.compensation()->text(), u"  Компенсация по соглашению: платит "_s + f.p2() + u", получает "_s +
                                               f.p1() + u", 3737500,00 руб."_s);
    }
    // One undo: every item back in the centre and the earlier agreement back.
    f.trigger("Edit_Undo");
    QCOMPARE(f.names(f.centre()), strings({"Квартира", "Дача", "Автомобиль", "Гараж", "Лодка"}));
    QCOMPARE(f.compensation()->text(),
             u"  Компенсация по соглашению: платит "_s + f.p1() + u", получает "_s + f.p2() + u", 100,00 руб."_s);
}

void TestFair::fairWindowClosedWritesNothing() {
    Fixture f;
    f.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        dialog.findChild<QPushButton*>(u"ButtonClose"_s)->click();
        return dialog.result();
    });
    f.trigger("Serv_FairBids");
    QCOMPARE(f.names(f.centre()), strings({"Квартира", "Дача", "Автомобиль", "Гараж", "Лодка"}));
    // Closing the window changes nothing and leaves nothing to undo.
    QVERIFY(!f.form().findChild<QAction*>(u"Edit_Undo"_s)->isEnabled());
}

void TestFair::fairDocument() {
    Fixture f;
    f.tp.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        dialog.findChild<QPushButton*>(u"ButtonFairDoc"_s)->click();
        // Rejected, so only the document is produced and no division is applied.
        return int(QDialog::Rejected);
    });
    f.trigger("Serv_FairBids");
    QCOMPARE(f.tp.desktop.opened.size(), 1);
    const QString path = f.tp.desktop.opened[0].toLocalFile();
    // The document is named after the case file, followed by the window's title.
    QVERIFY2(path.endsWith(u"/Дело — Раздел по ценам сторон.docx"_s), qPrintable(path));
    const DocxReader doc = DocxReader::fromFile(path);
    QVERIFY(doc.parsed());
    const QStringList paragraphs = doc.paragraphs();
    QCOMPARE(paragraphs[0], u"Раздел по ценам сторон"_s);
    QCOMPARE(paragraphs[1], u"Сторона 1: "_s + f.p1());
    QVERIFY(paragraphs[3].startsWith(u"Способ: С денежной компенсацией"_s));
    const std::vector<QStringList> rows = doc.rows();
    // A heading row plus one row for each of the five items.
    QCOMPARE(int(rows.size()), 6);
    QCOMPARE(rows[0], QStringList({u"№"_s, u"Имущество"_s, u"Цена: "_s + f.p1(), u"Цена: "_s + f.p2(), u"Получает"_s}));
    QCOMPARE(rows[1], QStringList({u"1"_s, u"Квартира"_s, u"10000000,00"_s, u"12000000,00"_s, f.p2()}));
    QVERIFY(
        doc.text().contains(u"Компенсация: платит "_s + f.p2() + u", получает "_s + f.p1() + u", 3737500,00 руб."_s));
}

void TestFair::reportNamesTheAgreedCompensation() {
    Fixture f;
    f.answerCompensation(1, u"1500"_s, "Button1");
    f.trigger("Edit_Compensation");
    // The report's compensation in words stays "ноль рублей". The agreement is given in its own
    // paragraph right after it.
    f.trigger("ToolButton14");
    QCOMPARE(f.tp.desktop.opened.size(), 1);
    const QStringList paragraphs = DocxReader::fromFile(f.tp.desktop.opened[0].toLocalFile()).paragraphs();
    const qsizetype words = paragraphs.indexOf(u"Сумма компенсации прописью: ноль рублей 00 копеек."_s);
    QVERIFY(words > 0);
    QCOMPARE(paragraphs[words + 1],
             u"Компенсация по соглашению: платит "_s + f.p2() + u", получает "_s + f.p1() + u", 1500,00 руб."_s);
}

// Needs a full application, because these tests open real windows.
QTEST_MAIN(TestFair)
#include "tst_fair.moc"
