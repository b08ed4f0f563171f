// Start-up, case files, title and status line, driven through the real main window.
#include "editor/TOKBottomDlg.h"
#include "shell/Application.h"
#include "shell/MainWindowTexts.h"
#include "shell/TFormMain.h"
#include "store/Database.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"
#include "support/DataFiles.h"
#include "support/DefaultLocale.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace ravnobor;
using ravnobor::test::fileBytes;
using ravnobor::test::ItemRow;
using ravnobor::test::makeCase;
using ravnobor::test::TestProgram;

namespace {

// Three items with different mixes of filled and missing prices, one name containing double
// quotes, and different values in the last two fields.
QList<ItemRow> threeItems() {
    return {{QStringLiteral("Квартира"), 100.0, 120.0, 110.0, 1, -1},
            {QStringLiteral("Автомобиль \"Нива\""), 50.5, QVariant(), QVariant(), -1, 0},
            {QStringLiteral("Гараж"), 10.0, 12.0, QVariant(), 0, 1}};
}

// Inserts and posts one item through the list dataset, then closes it again, so callers need no
// open dataset. The post is what makes the case unsaved and raises the record count.
void addItem(Program& program, const QString& name, double price) {
    auto& list = program.dataModule().ADODataSet1();
    list.open();
    list.insert();
    list.setFieldByName(QStringLiteral("Наименование"), name);
    list.setFieldByName(QStringLiteral("Цена 1"), price);
    list.post();
    list.close();
}

// Opens the list dataset, reads the name column of every row in dataset order, and closes the
// dataset again.
QStringList itemNames(Program& program) {
    auto& list = program.dataModule().ADODataSet1();
    list.open();
    QStringList names;
    for (int row = 0; row < list.recordCount(); ++row)
        names << list.value(row, layout::ColName).toString();
    list.close();
    return names;
}

// The title is refreshed by the timer handler, so one tick is run directly first. Without it the
// title could lag behind the state.
QString currentTitle(Program& program) {
    program.formMain().Timer1Timer();
    return program.formMain().windowTitle();
}

// Panel 0 shows hints, 1 the record summary, 2 the date and 3 the time.
QString panelText(Program& program, int panel) {
    return program.formMain().statusPanels[size_t(panel)]->text();
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstStartShowsNoErrorAndCopiesTheExample();
    void commandLineWithBlanksOpensTheCase();
    void commandLineCaseThatFailsFallsBackToTemplate();
    void commandLinePipeIsRefusedWithoutHanging();
    void missingTemplateStartsOnAnEmptyCase();
    void caseWithoutSettingsRowGetsDesignHeadings();
    void journalLeftByACrashIsNotRolledIntoTheNextCase();
    void secondRunningProgramKeepsItsOwnWorkingCopy();
    void installedProgramKeepsItsWorkingCopyInTheDataFolder();
    void roundTripKeepsRowsAndHeadings();
    void postsAndDeletesThroughTheListClearCaseSaved();
    void closeQuery_data();
    void closeQuery();
    void exitQuestion();
    void failedOpenKeepsThePreviousCase();
    void openAsksToSaveFirst_data();
    void openAsksToSaveFirst();
    void newAsksAndStartsFromTheTemplate();
    void failedSaveKeepsStateAndOldFile();
    void saveRefusesTheTemplate();
    void saveAsOfANamedCase();
    void saveAsOfANewCaseAsksTwice();
    void fileDialogsOfferCaseFiles();
    void saveDialogAsksOnceBeforeOverwriting();
    void title_data();
    void title();
    void statusLine();
    void timeWithoutZone_data();
    void timeWithoutZone();
    void hintsGoToPanelZero();
    void viewMenuHidesAndShows();
    void headingDialog();
};

// Loaded once before any test runs, so the program's texts can be compared with the Russian
// expected strings.
void TestShell::initTestCase() {
    Application::loadRussianTranslations(*QCoreApplication::instance());
}

// A first start with no arguments must show no message and copy the example case into the
// documents folder. The template default.mdb becomes the case name and temp.rvb, beside the
// program, becomes the working copy.
void TestShell::firstStartShowsNoErrorAndCopiesTheExample() {
    TestProgram tp;
    Program& p = tp.start();
    // On failure, QVERIFY2 prints the text of the first message. value(0) gives an empty default
    // when no message was shown.
    QVERIFY2(tp.dialogs.shown.isEmpty(), qPrintable(tp.dialogs.shown.value(0).text));
    const QString folder = tp.documentsRoot() + QStringLiteral("/Равнобор");
    QCOMPARE(p.state.documentsFolder, folder);
    QCOMPARE(fileBytes(folder + QStringLiteral("/Пример.rvb")), fileBytes(tp.appDir() + QStringLiteral("/Пример.rvb")));
    QCOMPARE(p.state.caseFileName, tp.appDir() + QStringLiteral("/default.mdb"));
    QCOMPARE(p.state.workingCopyPath, tp.appDir() + QStringLiteral("/temp.rvb"));
    QVERIFY(p.state.caseSaved);
    QCOMPARE(p.state.totalRecords, 0);
    // The template case is titled as an unnamed file; note the trailing blank.
    QCOMPARE(currentTitle(p), QStringLiteral("Равнобор - Файл без имени "));
    // A 100 ms tick drives the title and the status line.
    QCOMPARE(p.formMain().Timer1->interval(), 100);
    QVERIFY(p.formMain().Timer1->isActive());
}

void TestShell::commandLineWithBlanksOpensTheCase() {
    TestProgram tp;
    QDir().mkpath(tp.path(QStringLiteral("my cases")));
    const QString path = tp.path(QStringLiteral("my cases/Иванов и Петров.rvb"));
    makeCase(path, threeItems());
    // Splitting the path at its blanks mimics an unquoted command line. The program has to join
    // the pieces back into the one path with blanks in it.
    Program& p = tp.start(path.split(u' '));
    QVERIFY(tp.dialogs.shown.isEmpty());
    QCOMPARE(p.state.caseFileName, path);
    QCOMPARE(p.state.saveDialogFileName, path);
    QCOMPARE(p.state.totalRecords, 3);
    // The title is the file name, two blanks, then the folder.
    QCOMPARE(currentTitle(p), QStringLiteral("Равнобор - Иванов и Петров.rvb  ") + tp.path(QStringLiteral("my cases")));
}

void TestShell::commandLineCaseThatFailsFallsBackToTemplate() {
    TestProgram tp;
    const QString bad = tp.path(QStringLiteral("Испорчен.rvb"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Bytes that cannot be a case file.
    f.write("not a case");
    f.close();
    Program& p = tp.start({bad});
    // Exactly one warning is shown. The program then falls back to the template, and the bad file
    // stays untouched byte for byte.
    QCOMPARE(tp.dialogs.shown.size(), 1);
    QCOMPARE(tp.dialogs.shown[0].caption, QStringLiteral("Внимание!"));
    QCOMPARE(tp.dialogs.shown[0].icon, QMessageBox::Warning);
    QVERIFY(tp.dialogs.shown[0].text.startsWith(QStringLiteral("Ошибка открытия файла\nФайл «") + bad));
    QCOMPARE(p.state.caseFileName, tp.appDir() + QStringLiteral("/default.mdb"));
    QVERIFY(p.state.caseSaved);
    QCOMPARE(currentTitle(p), QStringLiteral("Равнобор - Файл без имени "));
    QCOMPARE(fileBytes(bad), QByteArray("not a case"));
}

void TestShell::commandLinePipeIsRefusedWithoutHanging() {
    TestProgram tp;
    const QString pipe = tp.path(QStringLiteral("Канал.rvb"));
    // mkfifo makes a named pipe. Opening one for reading blocks until a writer appears, so this
    // test finishing at all shows the program checks the file type before it opens the file.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Program& p = tp.start({pipe});
    QCOMPARE(tp.dialogs.shown.size(), 1);
    QCOMPARE(tp.dialogs.shown[0].caption, QStringLiteral("Внимание!"));
    QCOMPARE(tp.dialogs.shown[0].text, QStringLiteral("Ошибка открытия файла\n«%1» — это не обычный файл (канал, "
                                                      "устройство или сокет).")
                                           .arg(pipe));
    QCOMPARE(p.state.caseFileName, tp.appDir() + QStringLiteral("/default.mdb"));
    QCOMPARE(currentTitle(p), QStringLiteral("Равнобор - Файл без имени "));
}

void TestShell::missingTemplateStartsOnAnEmptyCase() {
    TestProgram tp;
    const QString templatePath = tp.appDir() + QStringLiteral("/default.mdb");
    // With the template removed, start-up cannot open it.
    QFile::remove(templatePath);
    Program& p = tp.start();
    QCOMPARE(tp.dialogs.shown.size(), 1);
    const QString text = tp.dialogs.shown[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("Ошибка открытия файла\nФайл «") + templatePath +
                             QStringLiteral("» не найден.")),
             qPrintable(text));
    // The message also says an empty case was opened instead.
    QVERIFY(text.contains(QStringLiteral("открыт пустой случай")));
    // The case name stays the template path even though that file is gone.
    QCOMPARE(p.state.caseFileName, templatePath);
    QCOMPARE(p.state.totalRecords, 0);
    QCOMPARE(p.state.headings, layout::DesignHeadings);
    // The empty case works like any other: an item is added and saved.
    addItem(p, QStringLiteral("Шкаф"), 100);
    tp.dialogs.nextFileNames.push_back(tp.path(QStringLiteral("Пустой.rvb")));
    // Saving the unnamed case asks for a name, answered by the queued path. The file is written
    // there and the missing template is not created again.
    p.formMain().action(QStringLiteral("File_Save"))->trigger();
    QVERIFY(p.state.caseSaved);
    QCOMPARE(p.state.caseFileName, tp.path(QStringLiteral("Пустой.rvb")));
    QVERIFY(!QFileInfo::exists(templatePath));
}

void TestShell::caseWithoutSettingsRowGetsDesignHeadings() {
    TestProgram tp;
    const QString path = tp.path(QStringLiteral("БезПолей.rvb"));
    makeCase(path, threeItems());
    {
        // The scope closes the database before the program opens the file.
        store::Database db(path);
        // Removes every settings row, so the case has items but no stored headings.
        db.execute(QStringLiteral("DELETE FROM \"Поля\""));
    }
    Program& p = tp.start({path});
    QVERIFY(tp.dialogs.shown.isEmpty());
    QCOMPARE(p.state.headings, layout::DesignHeadings);
    QCOMPARE(p.state.totalRecords, 3);
    QCOMPARE(p.state.caseFileName, path);
}

void TestShell::journalLeftByACrashIsNotRolledIntoTheNextCase() {
    TestProgram tp;
    // What a crash leaves: the old working copy and its hot journal.
    const QString oldCase = tp.path(QStringLiteral("Старое.rvb"));
    makeCase(oldCase, threeItems());
    // The same file is copied as the working copy and under the journal and WAL names next to it,
    // which is what a crash can leave behind. If these were replayed, the old case's items would
    // show up in the new one.
    QFile::copy(oldCase, tp.appDir() + QStringLiteral("/temp.rvb"));
    QFile::copy(oldCase, tp.appDir() + QStringLiteral("/temp.rvb-journal"));
    QFile::copy(oldCase, tp.appDir() + QStringLiteral("/temp.rvb-wal"));
    const QString path = tp.path(QStringLiteral("Дело.rvb"));
    // The new case holds only the third item, "Гараж".
    makeCase(path, {threeItems()[2]});
    Program& p = tp.start({path});
    QVERIFY(tp.dialogs.shown.isEmpty());
    // Both leftover files are gone, and the list shows only the new case's single item.
    QVERIFY(!QFileInfo::exists(tp.appDir() + QStringLiteral("/temp.rvb-journal")));
    QVERIFY(!QFileInfo::exists(tp.appDir() + QStringLiteral("/temp.rvb-wal")));
    QCOMPARE(itemNames(p), QStringList{QStringLiteral("Гараж")});
    QCOMPARE(p.state.totalRecords, 1);
}

void TestShell::installedProgramKeepsItsWorkingCopyInTheDataFolder() {
    TestProgram tp;
    // Marks the program as installed, which moves the working copy into the data folder under the
    // test folder.
    tp.installed = true;
    const QString casePath = tp.path(QStringLiteral("Дело.rvb"));
    makeCase(casePath, threeItems());
    Program& p = tp.start({casePath});
    QVERIFY2(tp.dialogs.shown.isEmpty(), qPrintable(tp.dialogs.shown.value(0).text));
    QCOMPARE(p.state.workingCopyPath, tp.path(QStringLiteral("data/temp.rvb")));
    QCOMPARE(p.state.caseFileName, casePath);
    QCOMPARE(p.state.totalRecords, 3);
    // 0x7077 keeps the owner's read, write and execute bits and every group and other bit. The
    // comparison therefore requires owner read and write only, with nothing for anyone else.
    QCOMPARE(QFileInfo(p.state.workingCopyPath).permissions() & QFile::Permissions(0x7077),
             QFile::ReadOwner | QFile::WriteOwner);
    // No temp file may appear beside the program when it is installed.
    const QStringList beside = QDir(tp.appDir()).entryList({QStringLiteral("temp*")}, QDir::Files);
    QCOMPARE(beside, QStringList());
}

void TestShell::secondRunningProgramKeepsItsOwnWorkingCopy() {
    TestProgram tp;
    const QString first = tp.path(QStringLiteral("Первое.rvb"));
    const QString second = tp.path(QStringLiteral("Второе.rvb"));
    makeCase(first, threeItems());
    makeCase(second, {threeItems()[0]});
    Program& p = tp.start({first});
    // The second program has its own dialogs and desktop opener but shares the first program's
    // paths, so both compete for the same working-copy names.
    ScriptedUserDialogs otherDialogs;
    RecordingDesktopOpener otherDesktop;
    auto other = createProgram(p.paths, otherDialogs, otherDesktop);
    other->startUp({second});
    // temp.rvb belongs to the running first program, so the second gets temp-2.rvb.
    QCOMPARE(other->state.workingCopyPath, tp.appDir() + QStringLiteral("/temp-2.rvb"));
    QCOMPARE(other->state.totalRecords, 1);
    QCOMPARE(itemNames(p).size(), 3); // the first program's case is untouched
    // reset destroys the second program before the third is created, and that is what frees
    // temp-2.rvb for reuse.
    other.reset();
    // The first program's lock stays; a program started now takes the free name again.
    auto third = createProgram(p.paths, otherDialogs, otherDesktop);
    third->startUp({});
    QCOMPARE(third->state.workingCopyPath, tp.appDir() + QStringLiteral("/temp-2.rvb"));
}

void TestShell::roundTripKeepsRowsAndHeadings() {
    TestProgram tp;
    Program& p = tp.start();
    // On a freshly started, saved template, Create asks no question.
    p.formMain().action(QStringLiteral("File_Create"))->trigger();
    addItem(p, QStringLiteral("Дача «Рассвет»"), 780000);
    addItem(p, QStringLiteral("Телевизор 55\""), 42000.5);
    // Headings 1 and 11 are changed directly in the state. The save must store them with the case,
    // and the later open must bring them back.
    p.state.headings[1] = QStringLiteral("Цена|продавца");
    p.state.headings[11] = QStringLiteral("Примечания|к описи");
    QCOMPARE(p.state.totalRecords, 2);
    QVERIFY(!p.state.caseSaved);

    const QString path = tp.path(QStringLiteral("Дело.rvb"));
    tp.dialogs.nextFileNames.push_back(path);
    p.formMain().action(QStringLiteral("File_Save"))->trigger();
    QCOMPARE(tp.dialogs.fileRequests.size(), 1);
    // The first save of an unnamed case proposes Новый.rvb in the documents folder.
    QCOMPARE(tp.dialogs.fileRequests[0].fileName, p.state.documentsFolder + QStringLiteral("/Новый.rvb"));
    QVERIFY(p.state.caseSaved);
    QCOMPARE(p.state.caseFileName, path);

    // A second Save writes the same file without a dialog.
    addItem(p, QStringLiteral("Кресло"), 5000);
    p.formMain().action(QStringLiteral("File_Save"))->trigger();
    QCOMPARE(tp.dialogs.fileRequests.size(), 1);
    QVERIFY(p.state.caseSaved);

    // The case was just saved, so Create asks nothing. It resets heading 1 to the template's text,
    // which shows headings are per case.
    p.formMain().action(QStringLiteral("File_Create"))->trigger();
    QCOMPARE(p.state.totalRecords, 0);
    QCOMPARE(p.state.headings[1], QStringLiteral("Цена|1 стороны"));
    QCOMPARE(itemNames(p), QStringList());

    tp.dialogs.nextFileNames.push_back(path);
    p.formMain().action(QStringLiteral("File_Open"))->trigger();
    QVERIFY(tp.dialogs.shown.isEmpty());
    QCOMPARE(itemNames(p), (QStringList{QStringLiteral("Дача «Рассвет»"), QStringLiteral("Телевизор 55\""),
                                        QStringLiteral("Кресло")}));
    auto& list = p.dataModule().ADODataSet1();
    list.open();
    // Row 1's price comes back as exactly 42000.5 after the round trip.
    QCOMPARE(list.value(1, layout::ColPrice1).toDouble(), 42000.5);
    list.close();
    QCOMPARE(p.state.headings[1], QStringLiteral("Цена|продавца"));
    QCOMPARE(p.state.headings[11], QStringLiteral("Примечания|к описи"));
    QCOMPARE(p.state.totalRecords, 3);
    QVERIFY(p.state.caseSaved);
    // tp.path(QString()) ends in a separator. chopped(1) removes it to give the folder as the
    // title shows it.
    QCOMPARE(currentTitle(p), QStringLiteral("Равнобор - Дело.rvb  ") + tp.path(QString()).chopped(1));
}

void TestShell::postsAndDeletesThroughTheListClearCaseSaved() {
    TestProgram tp;
    const QString path = tp.path(QStringLiteral("Дело.rvb"));
    makeCase(path, threeItems());
    Program& p = tp.start({path});
    QVERIFY(p.state.caseSaved);
    auto& list = p.dataModule().ADODataSet1();
    list.open();
    // Deletes the second item through the open list dataset.
    list.setCurrentRow(1);
    list.remove();
    QVERIFY(!p.state.caseSaved);
    QCOMPARE(p.state.totalRecords, 2);
    list.close();
    // Edits of the settings row are changes of the case too.
    auto& settings = p.dataModule().ADODataSet2();
    settings.open();
    // Edits a field of the single settings row through the second dataset.
    settings.setFieldByName(layout::Surname1, QStringLiteral("Иванов"));
    settings.post();
    settings.close();
    QVERIFY(!p.state.caseSaved);
    // The settings edit becomes an undo step with a name of its own.
    QCOMPARE(p.dataModule().writer().undoName(), QStringLiteral("исходные данные"));
    // An item added through the list dataset counts at once, also with the list closed.
    addItem(p, QStringLiteral("Сейф"), 1);
    QCOMPARE(p.state.totalRecords, 3);
    p.formMain().Timer1Timer();
    // Only the prefix is checked; the rest of the line holds the distribution counts.
    QVERIFY(panelText(p, 1).startsWith(QStringLiteral("  Всего записей: 3     Записи распределены: ")));
}

// Each row describes one close attempt and what it must lead to: whether the window closed and
// whether a file was written.
void TestShell::closeQuery_data() {
    QTest::addColumn<bool>("named");     // the case has a file of its own
    QTest::addColumn<bool>("changed");   // CaseSaved is false
    QTest::addColumn<int>("answer");     // to "Сохранить файл?"
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer ("" cancels)
    QTest::addColumn<bool>("breakSave"); // the case file's folder is gone
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    // An unchanged case is closed without a question, so answer 0 queues nothing.
    QTest::newRow("saved: no question") << true << false << 0 << "" << false << true << false;
    QTest::newRow("No") << true << true << int(QMessageBox::No) << "" << false << true << false;
    QTest::newRow("Cancel") << true << true << int(QMessageBox::Cancel) << "" << false << false << false;
    QTest::newRow("Yes saves a named case") << true << true << int(QMessageBox::Yes) << "" << false << true << true;
    // A new case answered Yes asks for a file name. Cancelling that dialog refuses the close and
    // writes nothing.
    QTest::newRow("Yes on a new case, dialog cancelled")
        << false << true << int(QMessageBox::Yes) << "" << false << false << false;
    QTest::newRow("Yes on a new case, named")
        << false << true << int(QMessageBox::Yes) << "Новое.rvb" << false << true << true;
    // Removing the case's folder makes the save fail. That refuses the close and shows a second
    // message.
    QTest::newRow("Yes, save fails") << true << true << int(QMessageBox::Yes) << "" << true << false << false;
}

void TestShell::closeQuery() {
    QFETCH(bool, named);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, breakSave);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    TestProgram tp;
    QDir().mkpath(tp.path(QStringLiteral("cases")));
    const QString path = tp.path(QStringLiteral("cases/Дело.rvb"));
    makeCase(path, threeItems());
    // A named case starts from its file; otherwise the program starts on the template.
    Program& p = tp.start(named ? QStringList{path} : QStringList{});
    if (changed)
        addItem(p, QStringLiteral("Новый предмет"), 1);
    if (breakSave)
        QDir(tp.path(QStringLiteral("cases"))).removeRecursively();
    // Answer 0 queues nothing, matching the rows where no question is expected.
    if (answer)
        tp.dialogs.nextAnswers.push_back(QMessageBox::StandardButton(answer));
    const QString target = saveAs.isEmpty() ? QString() : tp.path(saveAs);
    // Only an unnamed case asks for a file name. A named case saves in place.
    if (!named)
        tp.dialogs.nextFileNames.push_back(target);
    // close() returns whether the close event was accepted.
    QCOMPARE(p.formMain().close(), closes);
    if (changed) {
        QCOMPARE(tp.dialogs.shown.value(0).text, QStringLiteral("Сохранить файл?"));
        QCOMPARE(tp.dialogs.shown.value(0).caption, QStringLiteral("Вопрос"));
        QCOMPARE(tp.dialogs.shown.value(0).icon, QMessageBox::Question);
        QCOMPARE(tp.dialogs.shown.value(0).buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    } else {
        QVERIFY(tp.dialogs.shown.isEmpty());
    }
    if (breakSave) {
        QCOMPARE(tp.dialogs.shown.size(), 2);
        QVERIFY(tp.dialogs.shown[1].text.startsWith(QStringLiteral("Не удалось сохранить файл «") + path));
        QCOMPARE(tp.dialogs.shown[1].caption, QStringLiteral("Равнобор"));
    }
    // The file a save would have written: the case itself, or the name given in the save dialog.
    const QString written_to = named ? path : target;
    if (!written_to.isEmpty() && QFileInfo::exists(written_to)) {
        store::Database db(written_to, store::Database::Mode::ReadOnly);
        store::Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM \"Таблица\""));
        QVERIFY(count.step());
        // A named case holds 3 items plus the added one, so 4. A new case started from the
        // template holds only the added item, so 1. A file that was not written still has its
        // original 3.
        QCOMPARE(count.integer(0), written ? (named ? 4 : 1) : 3);
    } else {
        // When no file exists (new case cancelled, or its folder removed), the row must not expect
        // a write.
        QVERIFY(!written);
    }
    // The case counts as saved when nothing was changed or when the save went through.
    QCOMPARE(p.state.caseSaved, !changed || written);
    if (!named && !written)
        QCOMPARE(p.state.caseFileName, tp.appDir() + QStringLiteral("/default.mdb"));
}

void TestShell::exitQuestion() {
    TestProgram tp;
    Program& p = tp.start();
    // Shown so that isVisible tells whether Exit closed the window.
    p.formMain().show();
    tp.dialogs.nextAnswers.push_back(QMessageBox::No);
    p.formMain().action(QStringLiteral("File_Exit"))->trigger();
    // No keeps the window open.
    QVERIFY(p.formMain().isVisible());
    QCOMPARE(tp.dialogs.shown.value(0).text, QStringLiteral("Вы хотите выйти из программы?"));
    QCOMPARE(tp.dialogs.shown.value(0).buttons, QMessageBox::Yes | QMessageBox::No);
    tp.dialogs.nextAnswers.push_back(QMessageBox::Yes);
    p.formMain().action(QStringLiteral("File_Exit"))->trigger();
    QVERIFY(!p.formMain().isVisible());
    QCOMPARE(tp.dialogs.shown.size(), 2); // a saved case closes without "Сохранить файл?"
}

void TestShell::failedOpenKeepsThePreviousCase() {
    TestProgram tp;
    const QString path = tp.path(QStringLiteral("Дело.rvb"));
    makeCase(path, threeItems());
    Program& p = tp.start({path});
    addItem(p, QStringLiteral("Несохранённый предмет"), 7);
    const QStringList namesBefore = itemNames(p);
    const QString titleBefore = currentTitle(p);
    const QString bad = tp.path(QStringLiteral("Чужой.rvb"));
    {
        // A database with a "Таблица" table whose only column is x, so the column check on opening
        // it fails.
        store::Database db(bad, store::Database::Mode::Create);
        db.execute(QStringLiteral("CREATE TABLE \"Таблица\" (x)"));
    }
    tp.dialogs.nextAnswers.push_back(QMessageBox::No); // do not save the changes first
    tp.dialogs.nextFileNames.push_back(bad);
    p.formMain().action(QStringLiteral("File_Open"))->trigger();
    // Two message boxes: the save question first, then the warning.
    QCOMPARE(tp.dialogs.shown.size(), 2);
    const auto& warning = tp.dialogs.shown[1];
    QCOMPARE(warning.caption, QStringLiteral("Внимание!"));
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.buttons, QMessageBox::Ok);
    // The warning names the table, the position 0, the expected field "Код" and the "x" found
    // there.
    QCOMPARE(warning.text, QStringLiteral("Ошибка открытия файла\nВ таблице «Таблица» на месте 0 должно стоять поле "
                                          "«Код», а стоит «x»."));
    // The previous case, its title, its rows (four, counting the unsaved one) and its unsaved
    // state all remain.
    QCOMPARE(p.state.caseFileName, path);
    QCOMPARE(p.state.saveDialogFileName, path);
    QCOMPARE(currentTitle(p), titleBefore);
    QCOMPARE(itemNames(p), namesBefore);
    QCOMPARE(p.state.totalRecords, 4);
    QVERIFY(!p.state.caseSaved);
}

void TestShell::openAsksToSaveFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("rowsInOldFile");
    // Yes writes the added row into the first file, 3 + 1 = 4. No and Cancel leave its 3 rows.
    QTest::newRow("Yes saves, then opens") << int(QMessageBox::Yes) << true << 4;
    QTest::newRow("No discards, then opens") << int(QMessageBox::No) << true << 3;
    QTest::newRow("Cancel keeps the case") << int(QMessageBox::Cancel) << false << 3;
}

void TestShell::openAsksToSaveFirst() {
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(int, rowsInOldFile);
    TestProgram tp;
    const QString first = tp.path(QStringLiteral("Первое.rvb"));
    const QString second = tp.path(QStringLiteral("Второе.rvb"));
    makeCase(first, threeItems());
    makeCase(second, {threeItems()[0]});
    Program& p = tp.start({first});
    addItem(p, QStringLiteral("Ещё"), 1);
    tp.dialogs.nextAnswers.push_back(QMessageBox::StandardButton(answer));
    tp.dialogs.nextFileNames.push_back(second);
    p.formMain().action(QStringLiteral("File_Open"))->trigger();
    QCOMPARE(tp.dialogs.shown.value(0).text, QStringLiteral("Сохранить файл?"));
    QCOMPARE(p.state.caseFileName, opened ? second : first);
    QCOMPARE(p.state.totalRecords, opened ? 1 : 4);
    QCOMPARE(p.state.caseSaved, opened);
    // Opens the first file read-only to count what is really on disk.
    store::Database db(first, store::Database::Mode::ReadOnly);
    store::Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM \"Таблица\""));
    QVERIFY(count.step());
    QCOMPARE(count.integer(0), rowsInOldFile);
}

void TestShell::newAsksAndStartsFromTheTemplate() {
    TestProgram tp;
    const QString path = tp.path(QStringLiteral("Дело.rvb"));
    makeCase(path, threeItems());
    Program& p = tp.start({path});
    addItem(p, QStringLiteral("Ещё"), 1);
    // Cancel keeps the case and its four items.
    tp.dialogs.nextAnswers.push_back(QMessageBox::Cancel);
    p.formMain().action(QStringLiteral("File_Create"))->trigger();
    QCOMPARE(p.state.caseFileName, path);
    QCOMPARE(p.state.totalRecords, 4);
    tp.dialogs.nextAnswers.push_back(QMessageBox::No);
    p.formMain().action(QStringLiteral("File_Create"))->trigger();
    QCOMPARE(p.state.caseFileName, tp.appDir() + QStringLiteral("/default.mdb"));
    QCOMPARE(p.state.totalRecords, 0);
    QVERIFY(p.state.caseSaved);
    // The names come from the template's row: natural persons with empty names.
    QCOMPARE(p.state.party1Name, QStringLiteral(" . ."));
    QCOMPARE(currentTitle(p), QStringLiteral("Равнобор - Файл без имени "));
}

void TestShell::failedSaveKeepsStateAndOldFile() {
    TestProgram tp;
    const QString big = tp.path(QStringLiteral("Большое.rvb"));
    QList<ItemRow> many;
    // 4000 items make the case far larger than the three-item file, so writing it over that file
    // is bound to pass the size limit set below.
    for (int i = 0; i < 4000; ++i)
        many.append({QStringLiteral("Предмет %1").arg(i), 100.0 + i, 90.0 + i, QVariant(), 0, 0});
    makeCase(big, many);
    const QString old = tp.path(QStringLiteral("Старое.rvb"));
    makeCase(old, threeItems());
    const QByteArray oldBytes = fileBytes(old);
    Program& p = tp.start({big});
    addItem(p, QStringLiteral("Ещё"), 1);
    QVERIFY(!p.state.caseSaved);

    // Save as over an existing case while the disk fills up after the old file's size.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    // The soft limit equals the old file's size, so no file can grow past that many bytes and the
    // big case cannot be written in full.
    limited.rlim_cur = rlim_t(oldBytes.size());
    setrlimit(RLIMIT_FSIZE, &limited);
    tp.dialogs.nextFileNames.push_back(old);
    p.formMain().action(QStringLiteral("File_SaveAs"))->trigger();
    // The limit is restored right after the one save, so the later Save runs without it.
    setrlimit(RLIMIT_FSIZE, &before);

    QCOMPARE(tp.dialogs.shown.size(), 1);
    QVERIFY2(tp.dialogs.shown[0].text.startsWith(QStringLiteral("Не удалось сохранить файл «") + old +
                                                 QStringLiteral("»: ")),
             qPrintable(tp.dialogs.shown[0].text));
    QCOMPARE(tp.dialogs.shown[0].icon, QMessageBox::Critical);
    // After the failed save, the old file still has exactly its earlier bytes.
    QCOMPARE(fileBytes(old), oldBytes);
    QVERIFY(!p.state.caseSaved);
    // The state still points at the big case, with no trace of the failed target.
    QCOMPARE(p.state.caseFileName, big);
    QCOMPARE(p.state.saveDialogFileName, big);
    QCOMPARE(currentTitle(p), QStringLiteral("Равнобор - Большое.rvb  ") + tp.path(QString()).chopped(1));
    // The case is still there and can be saved once the disk has room again.
    QCOMPARE(p.state.totalRecords, 4001);
    p.formMain().action(QStringLiteral("File_Save"))->trigger();
    QVERIFY(p.state.caseSaved);
}

void TestShell::saveRefusesTheTemplate() {
    TestProgram tp;
    Program& p = tp.start();
    const QString templatePath = tp.appDir() + QStringLiteral("/default.mdb");
    const QByteArray before = fileBytes(templatePath);
    addItem(p, QStringLiteral("Вещь"), 1);
    // The save dialog answers with the template's own path, and the program refuses to write
    // there.
    tp.dialogs.nextFileNames.push_back(templatePath);
    p.formMain().action(QStringLiteral("File_Save"))->trigger();
    QCOMPARE(tp.dialogs.shown.size(), 1);
    QVERIFY(tp.dialogs.shown[0].text.contains(QStringLiteral("это шаблон, с которого начинается каждый новый случай")));
    QCOMPARE(fileBytes(templatePath), before);
    QCOMPARE(p.state.caseFileName, templatePath);
    QVERIFY(!p.state.caseSaved);
    // The second attempt names the working copy, which is refused as well.
    tp.dialogs.nextFileNames.push_back(p.state.workingCopyPath);
    p.formMain().action(QStringLiteral("File_Save"))->trigger();
    QVERIFY(tp.dialogs.shown.value(1).text.contains(QStringLiteral("это рабочая копия программы")));
    QVERIFY(!p.state.caseSaved);
}

void TestShell::saveAsOfANamedCase() {
    TestProgram tp;
    const QString path = tp.path(QStringLiteral("Дело.rvb"));
    makeCase(path, threeItems());
    Program& p = tp.start({path});
    const QString copy = tp.path(QStringLiteral("Копия.rvb"));
    tp.dialogs.nextFileNames.push_back(QString()); // cancelled: nothing changes
    p.formMain().action(QStringLiteral("File_SaveAs"))->trigger();
    QCOMPARE(p.state.saveDialogFileName, path);
    tp.dialogs.nextFileNames.push_back(copy);
    p.formMain().action(QStringLiteral("File_SaveAs"))->trigger();
    QCOMPARE(tp.dialogs.fileRequests.size(), 2);
    // The second request proposed the current case file.
    QCOMPARE(tp.dialogs.fileRequests[1].fileName, path);
    QCOMPARE(p.state.caseFileName, copy);
    QCOMPARE(p.state.saveDialogFileName, copy);
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(tp.dialogs.shown.isEmpty());
}

void TestShell::saveAsOfANewCaseAsksTwice() {
    TestProgram tp;
    Program& p = tp.start();
    addItem(p, QStringLiteral("Комод"), 3000);
    const QString first = tp.path(QStringLiteral("Первое.rvb"));
    const QString second = tp.path(QStringLiteral("Второе.rvb"));
    // Two answers are queued, because saving a new case with Save As opens the file dialog twice.
    tp.dialogs.nextFileNames = {first, second};
    p.formMain().action(QStringLiteral("File_SaveAs"))->trigger();
    QCOMPARE(tp.dialogs.fileRequests.size(), 2);
    // The second request proposes the default Новый.rvb again, not the first answer.
    QCOMPARE(tp.dialogs.fileRequests[1].fileName, p.state.documentsFolder + QStringLiteral("/Новый.rvb"));
    QCOMPARE(p.state.caseFileName, second); // the second answer decides
    QVERIFY(QFileInfo::exists(second));
    QVERIFY(!QFileInfo::exists(first));
    QVERIFY(p.state.caseSaved);
}

void TestShell::fileDialogsOfferCaseFiles() {
    TestProgram tp;
    Program& p = tp.start();
    // Only the request is checked here, so no file name is queued.
    p.formMain().action(QStringLiteral("File_Open"))->trigger();
    QCOMPARE(tp.dialogs.fileRequests.size(), 1);
    const FileDialogRequest& request = tp.dialogs.fileRequests[0];
    QCOMPARE(request.filters,
             (QStringList{QStringLiteral("Файл программы \"Равнобор\" (*.rvb)"), QStringLiteral("Все файлы (*)")}));
    QCOMPARE(request.defaultSuffix, QStringLiteral("rvb"));
    QCOMPARE(request.directory, p.state.documentsFolder);
    QVERIFY(tp.dialogs.shown.isEmpty());
}

// Uses the real QtUserDialogs instead of the scripted ones, so a real file dialog and a real
// message box run in this process.
void TestShell::saveDialogAsksOnceBeforeOverwriting() {
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("Дело.rvb"));
    QFile f(existing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QtUserDialogs dialogs;
    const FileDialogRequest request{
        QStringLiteral("Сохранить как"),
        dir.path(),
        dir.filePath(QStringLiteral("Новый.rvb")),
        {QStringLiteral("Файл программы \"Равнобор\" (*.rvb)"), QStringLiteral("Все файлы (*)")},
        QStringLiteral("rvb")};
    QStringList questions;
    // A zero-time single shot runs once saveFileName's modal loop has started, when the file
    // dialog is the active modal widget.
    QTimer::singleShot(0, [&questions] {
        auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(fileDialog);
        // The dialog must not be native, or its line edit could not be found by the object name
        // "fileNameEdit".
        QVERIFY(fileDialog->testOption(QFileDialog::DontUseNativeDialog));
        // Typed without an extension: the default suffix rvb turns it into the file that already
        // exists.
        fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("Дело"));
        // Queued before the Return key, because the key click enters the overwrite question's
        // modal loop and does not return until that box closes.
        QTimer::singleShot(0, [&questions] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            questions << box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
    });
    QCOMPARE(dialogs.saveFileName(nullptr, request), existing);
    // Exactly one overwrite question was asked.
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions[0].contains(QStringLiteral("Дело.rvb")) && questions[0].contains(QStringLiteral("существует")),
             qPrintable(questions[0]));
}

void TestShell::title_data() {
    QTest::addColumn<QString>("caseFileName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("case") << "/home/user/Дела/Иванов.rvb"
                          << "Равнобор - Иванов.rvb  /home/user/Дела";
    QTest::newRow("at the root") << "/Дело.rvb"
                                 << "Равнобор - Дело.rvb  /";
    // Any file name ending in lower-case .mdb counts as unnamed. Upper case does not, and neither
    // does a folder whose name contains .mdb.
    QTest::newRow("template") << "/opt/ravnobor/default.mdb"
                              << "Равнобор - Файл без имени ";
    QTest::newRow("any .mdb") << "/home/user/Старое.mdb"
                              << "Равнобор - Файл без имени ";
    QTest::newRow(".MDB is not .mdb") << "/home/user/Старое.MDB"
                                      << "Равнобор - Старое.MDB  /home/user";
    QTest::newRow("dots in the folder") << "/home/user/v1.mdb/Дело.rvb"
                                        << "Равнобор - Дело.rvb  /home/user/v1.mdb";
}

void TestShell::title() {
    QFETCH(QString, caseFileName);
    QFETCH(QString, expected);
    QCOMPARE(mainwindow::windowTitle(caseFileName), expected);
}

void TestShell::statusLine() {
    // The total comes first, then the three distribution counts joined by slashes. 100000 is
    // printed without digit grouping.
    QCOMPARE(mainwindow::statusSummary(10, 3, 5, 2),
             QStringLiteral("  Всего записей: 10     Записи распределены: 3/5/2"));
    QCOMPARE(mainwindow::statusSummary(100000, 0, 100000, 0),
             QStringLiteral("  Всего записей: 100000     Записи распределены: 0/100000/0"));
    TestProgram tp;
    // The example case copied at first start; it holds 15 items.
    Program& p = tp.start({tp.documentsRoot() + QStringLiteral("/Равнобор/Пример.rvb")});
    const test::DefaultLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    // The last second of a year, then the first of the next: the date and the time change together.
    tp.clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    p.formMain().Timer1Timer();
    QCOMPARE(p.state.totalRecords, 15);
    QVERIFY(panelText(p, 1).startsWith(QStringLiteral("  Всего записей: 15     Записи распределены: ")));
    QCOMPARE(panelText(p, 2), QStringLiteral("31.12.2026"));
    QCOMPARE(panelText(p, 3), QStringLiteral("23:59:59"));
    tp.clock.set(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)));
    p.formMain().Timer1Timer();
    QCOMPARE(panelText(p, 2), QStringLiteral("01.01.2027"));
    QCOMPARE(panelText(p, 3), QStringLiteral("00:00:00"));
}

void TestShell::timeWithoutZone_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Russian") << "ru_RU"
                             << "09:05:07";
    QTest::newRow("German") << "de_DE"
                            << "09:05:07";
    // US English gives a 12-hour time with no leading zero and an AM mark.
    QTest::newRow("US English") << "en_US"
                                << "9:05:07\u202fAM";
}

void TestShell::timeWithoutZone() {
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    const QString text = mainwindow::timeText(QTime(9, 5, 7), QLocale(locale));
    // Some locale data use a plain blank before AM, some a narrow one.
    QCOMPARE(QString(text).replace(u' ', u'\u202f'), expected);
}

void TestShell::hintsGoToPanelZero() {
    TestProgram tp;
    Program& p = tp.start();
    TFormMain& main = p.formMain();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // A toolbar button under the mouse.
    QWidget* save = main.findChild<QWidget*>(QStringLiteral("TB_File_Save"));
    QVERIFY(save);
    // The enter event is sent straight to the button instead of moving the real pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), save->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(save, &enter);
    QCOMPARE(panelText(p, 0), QStringLiteral("  Сохранить"));
    // A menu item under the mouse.
    QMenu* file = main.findChild<QMenu*>(QStringLiteral("MenuFile"));
    file->popup(main.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    // Making the item active, as hovering does, brings up its hint.
    file->setActiveAction(main.action(QStringLiteral("File_Open")));
    QCOMPARE(panelText(p, 0), QStringLiteral("  Открыть"));
    file->hide();
    // The hint goes to panel 0, and QStatusBar's own temporary message stays empty.
    QVERIFY(main.statusBar()->currentMessage().isEmpty());
    // Panel 1 is either empty or holds the record summary; it never gets a hint.
    QVERIFY(panelText(p, 1).isEmpty() || panelText(p, 1).startsWith(QStringLiteral("  Всего")));
}

void TestShell::viewMenuHidesAndShows() {
    TestProgram tp;
    Program& p = tp.start();
    TFormMain& main = p.formMain();
    main.show();
    QAction* stat = main.action(QStringLiteral("View_Stat"));
    QVERIFY(stat->isChecked());
    stat->trigger();
    QVERIFY(!stat->isChecked());
    QVERIFY(!main.StBarMain->isVisible());
    stat->trigger();
    QVERIFY(main.StBarMain->isVisible());
    // Panel7's geometry is relative to the central widget, so the central widget's y is added. The
    // status bar, shown again, must lie below Panel7.
    QVERIFY(main.Panel7->geometry().bottom() < main.StBarMain->geometry().top() + main.centralWidget()->y());
    QAction* panel = main.action(QStringLiteral("View_Panel"));
    panel->trigger();
    QVERIFY(!main.ToolBar1->isVisible());
    panel->trigger();
    QVERIFY(main.ToolBar1->isVisible());
}

void TestShell::headingDialog() {
    TestProgram tp;
    Program& p = tp.start();
    TOKBottomDlg& dialog = p.okBottomDlg();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Введите новый заголовок"));
    QVERIFY(dialog.Edit1);
    QCOMPARE(dialog.Edit1->objectName(), QStringLiteral("Edit1"));
    QStringList buttons;
    for (const QPushButton* b : dialog.findChildren<QPushButton*>())
        buttons << b->text();
    QCOMPARE(buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    dialog.Edit1->setText(QStringLiteral("Цена|1 стороны"));
    // Button 1 is Cancel, by the order checked above. The click is queued so that it happens
    // inside exec().
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.findChildren<QPushButton*>().at(1)->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // Return in the edit line accepts the dialog.
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(dialog.Edit1, Qt::Key_Return); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
