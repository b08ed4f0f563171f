/*
 * Tests party 1's share of the case, a fraction or a percentage typed into the parties window
 * opened by "Serv_Nastr". typeShare drives that window through a queued dialog callback, and each
 * test then checks the program state, the totals panel and the text stored in the working copy.
 * The share reaches the case file only through "File_Save", is read back when the case is
 * reopened, and shapes both the totals texts and the placement proposed by "Serv_Split". An empty
 * share, an older case without the share column and a new case all mean equal shares, while a
 * refused share leaves the window open and the stored value in place.
 */
#include "support/TestProgram.h"

#include "settings/ShareField.h"
#include "settings/TFormNstr.h"
#include "shell/TFormMain.h"
#include "split/SplitStore.h"
#include "store/Database.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ravnobor;
using namespace ravnobor::test;

namespace {

// Line edits are tried before labels, so the helper reads both input fields and captions. A
// missing widget yields a readable placeholder instead of a null dereference.
QString text(QWidget& window, const char* name) {
    if (auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name)))
        return edit->text();
    if (auto* label = window.findChild<QLabel*>(QString::fromLatin1(name)))
        return label->text();
    return QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

// What the totals panel says about the shares: caption and field of the target, both equalising lines.
QStringList shareTexts(TFormMain& main) {
    return {text(main, "LabelTotal4"), text(main, "Edit20"), text(main, "Edit12"), text(main, "Edit10")};
}

// "<no column>" tells a case without the share column apart from one whose column is present but
// empty.
QString storedShare(const QString& path) {
    store::Database db(path, store::Database::Mode::ReadOnly);
    return split::hasShareColumn(db) ? split::storedShareText(db) : QStringLiteral("<no column>");
}

// Party 1 holds A (100), party 2 holds B (100); C (50) is undistributed.
const QList<ItemRow> PlacedRows = {{QStringLiteral("A"), 100.0, 90.0, QVariant(), 1, 0},
                                   {QStringLiteral("B"), 100.0, 120.0, QVariant(), -1, 0},
                                   {QStringLiteral("C"), 50.0, 50.0, QVariant(), 0, 0}};

const QStringList EqualTexts = {QStringLiteral("Половина от суммы распределенного имущества"),
                                QStringLiteral("100,00 руб."), QStringLiteral("Доплатить до равенства  0,00 руб."),
                                QStringLiteral("Вычесть до равенства  0,00 руб.")};
// 1/3 of 200 is 66.666...: party 1 is 33.333... above it.
const QStringList ThirdTexts = {QStringLiteral("Доля стороны 1 (1/3) от суммы распределенного имущества"),
                                QStringLiteral("66,67 руб."),
                                QStringLiteral("Вычесть до установленной доли  33,33 руб."),
                                QStringLiteral("Доплатить до установленной доли  33,33 руб.")};

// Types the share into the parties window and closes it with OK.
void typeShare(TestProgram& test, const QString& share, QString* otherShare = nullptr) {
    // The share is captured by value because the callback runs later, when trigger() opens the
    // window. selectAll and Delete clear the old share first, so an empty share leaves the field
    // empty.
    test.dialogs.nextDialogs.push_back([share, otherShare](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("EditShare1"));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, share);
        if (otherShare)
            *otherShare = text(dialog, "EditShare2");
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        return dialog.result();
    });
    test.program().formMain().action(QStringLiteral("Serv_Nastr"))->trigger();
}

} // namespace

class TestSplitShare : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("ru_RU"))); }
    void olderCaseOpensWithEqualShares();
    void shareTypedShowsInTotalsAndIsSavedWithTheCase();
    void shareThatIsNoShareKeepsTheWindowOpen();
    void applyReloadsTheBoard();
    void newCaseHasEqualShares();
};

// The case from makeCase has no share column until the program loads it.
void TestSplitShare::olderCaseOpensWithEqualShares() {
    TestProgram test;
    const QString casePath = test.path(QStringLiteral("older.rvb"));
    makeCase(casePath, PlacedRows);
    QCOMPARE(storedShare(casePath), QStringLiteral("<no column>"));
    Program& program = test.start({casePath});
    QVERIFY(program.state.share.isEqual());
    QCOMPARE(shareTexts(program.formMain()), EqualTexts);
    // Adding the empty column while loading does not count as a change, so the case is still
    // saved.
    QVERIFY(program.state.caseSaved);
    // The working copy has gained the column, empty, so a save keeps whatever share is set later.
    QCOMPARE(storedShare(program.state.workingCopyPath), QString());
    program.formMain().action(QStringLiteral("File_Save"))->trigger();
    QCOMPARE(storedShare(casePath), QString());
}

void TestSplitShare::shareTypedShowsInTotalsAndIsSavedWithTheCase() {
    // A QString return type: with QStringBuilder a deduced one would keep a reference to
    // the temporary path.
    const QString casePath = []() -> QString {
        // The static directory lives to the end of the test binary, so the case file outlives the
        // first TestProgram and can be opened by the second.
        static QTemporaryDir dir;
        return dir.path() + QStringLiteral("/third.rvb");
    }();
    {
        TestProgram test;
        makeCase(casePath, PlacedRows);
        Program& program = test.start({casePath});
        QString otherShare;
        typeShare(test, QStringLiteral("1/3"), &otherShare);
        // The second field shows party 2's part as the complement, 1 - 1/3 = 2/3.
        QCOMPARE(otherShare, QStringLiteral("2/3"));
        QCOMPARE(program.state.share.denominator(), 3);
        QCOMPARE(shareTexts(program.formMain()), ThirdTexts);
        // Accepting a share writes it to the working copy at once and marks the case unsaved. The
        // case file gets it only when "File_Save" runs.
        QVERIFY(!program.state.caseSaved);
        QCOMPARE(storedShare(program.state.workingCopyPath), QStringLiteral("1/3"));
        program.formMain().action(QStringLiteral("File_Save"))->trigger();
        QVERIFY(test.dialogs.shown.isEmpty());
    }
    QCOMPARE(storedShare(casePath), QStringLiteral("1/3"));
    // Opened again: the share, its window and the totals come back.
    TestProgram test;
    Program& program = test.start({casePath});
    QCOMPARE(program.state.share.text(), QStringLiteral("1/3"));
    QCOMPARE(shareTexts(program.formMain()), ThirdTexts);
    QStringList shown;
    // The callback only reads both fields and returns Accepted without pressing OK, so the share
    // is not typed again.
    test.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        shown << text(dialog, "EditShare1") << text(dialog, "EditShare2");
        return int(QDialog::Accepted);
    });
    program.formMain().action(QStringLiteral("Serv_Nastr"))->trigger();
    QCOMPARE(shown, (QStringList{QStringLiteral("1/3"), QStringLiteral("2/3")}));
    // Emptied, the shares are equal again and the texts are those of an equal division.
    typeShare(test, QString());
    QVERIFY(program.state.share.isEqual());
    QCOMPARE(shareTexts(program.formMain()), EqualTexts);
    QCOMPARE(storedShare(program.state.workingCopyPath), QString());
}

void TestSplitShare::shareThatIsNoShareKeepsTheWindowOpen() {
    TestProgram test;
    const QString casePath = test.path(QStringLiteral("refused.rvb"));
    makeCase(casePath, PlacedRows);
    Program& program = test.start({casePath});
    // A plain number is read as a percentage: "60" is stored as typed and becomes 3/5.
    typeShare(test, QStringLiteral("60"));
    QCOMPARE(storedShare(program.state.workingCopyPath), QStringLiteral("60"));
    int result = -1;
    QString otherShare;
    test.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        // open() makes the dialog visible, so isVisible() after the OK click can show that the
        // refused value kept it open.
        dialog.open(); // shown, so that a refused close can be seen to leave it open
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("EditShare1"));
        edit->selectAll();
        // The selection is replaced by the typed text, so the field holds exactly "100".
        QTest::keyClicks(edit, QStringLiteral("100"));
        otherShare = text(dialog, "EditShare2");
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        // 1 means the window was still open after OK. The dialog is then closed by hand so that
        // trigger() can return.
        result = dialog.isVisible() ? 1 : 0;
        dialog.close();
        dialog.hide();
        return int(QDialog::Accepted);
    });
    program.formMain().action(QStringLiteral("Serv_Nastr"))->trigger();
    QCOMPARE(result, 1);
    // A share that is not valid leaves no complement to show, only a dash.
    QCOMPARE(otherShare, QStringLiteral("—"));
    QVERIFY(!test.dialogs.shown.isEmpty());
    QCOMPARE(test.dialogs.shown.at(0).caption, QStringLiteral("Внимание!"));
    QCOMPARE(test.dialogs.shown.at(0).icon, QMessageBox::Warning);
    QCOMPARE(test.dialogs.shown.at(0).text,
             QStringLiteral("Доля стороны 1 «100» не годится: доля должна быть больше 0 и меньше 100 % "
                            "(дробью — больше 0 и меньше 1)."));
    // What the case holds stays: 60 %.
    QCOMPARE(storedShare(program.state.workingCopyPath), QStringLiteral("60"));
    // The refused "100" changed neither the stored text nor the share in memory, which is still 60
    // % = 3/5.
    QCOMPARE(program.state.share.numerator(), 3);
    QCOMPARE(program.state.share.denominator(), 5);
}

// With a share of 1/3, "Serv_Split" places the free item C, and afterwards the board and totals
// are reloaded from the written placement.
void TestSplitShare::applyReloadsTheBoard() {
    TestProgram test;
    const QString casePath = test.path(QStringLiteral("apply.rvb"));
    makeCase(casePath, PlacedRows);
    Program& program = test.start({casePath});
    typeShare(test, QStringLiteral("1/3"));
    TFormMain& main = program.formMain();
    QCOMPARE(main.boardCount(0), 1);
    test.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ButtonApply")), Qt::LeftButton);
        return dialog.result();
    });
    main.action(QStringLiteral("Serv_Split"))->trigger();
    QVERIFY(test.dialogs.shown.isEmpty());
    // C goes to party 2: 100 against 1/3 of 250 = 83.33 is nearer than 150.
    QCOMPARE(main.boardCount(0), 0);
    QCOMPARE(main.boardCount(1), 1);
    QCOMPARE(main.boardCount(-1), 2);
    QCOMPARE(main.boardItems(-1).back().name, QStringLiteral("C"));
    // After the split, 250 is distributed and its third is 83.33. Party 1 holds 100, which is
    // 16.67 above that.
    QCOMPARE(shareTexts(main),
             (QStringList{QStringLiteral("Доля стороны 1 (1/3) от суммы распределенного имущества"),
                          QStringLiteral("83,33 руб."), QStringLiteral("Вычесть до установленной доли  16,67 руб."),
                          QStringLiteral("Доплатить до установленной доли  16,67 руб.")}));
    // The applied split changes only the working copy, so the case is left unsaved.
    QVERIFY(!program.state.caseSaved);
}

void TestSplitShare::newCaseHasEqualShares() {
    TestProgram test;
    const QString casePath = test.path(QStringLiteral("before-new.rvb"));
    makeCase(casePath, PlacedRows);
    Program& program = test.start({casePath});
    typeShare(test, QStringLiteral("1/3"));
    QCOMPARE(shareTexts(program.formMain()), ThirdTexts);
    test.dialogs.nextAnswers.push_back(QMessageBox::No); // "Сохранить файл?"
    // File_Create first asks whether to save. Answering No drops the typed share, which then lives
    // nowhere.
    program.formMain().action(QStringLiteral("File_Create"))->trigger();
    QVERIFY(program.state.share.isEqual());
    QCOMPARE(text(program.formMain(), "LabelTotal4"), QStringLiteral("Половина от суммы распределенного имущества"));
    QCOMPARE(storedShare(program.state.workingCopyPath), QString());
    // The original case file never gained a share column, because the 1/3 existed only in the
    // working copy.
    QCOMPARE(storedShare(casePath), QStringLiteral("<no column>"));
}

// QTEST_MAIN provides main() and runs the slots above in order, with init() before each one.
QTEST_MAIN(TestSplitShare)
#include "tst_split_share.moc"
