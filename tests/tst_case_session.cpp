// The case session without the main window: open, save, save as, recovery and their questions.
#include "services/AppState.h"
#include "shell/CaseLock.h"
#include "shell/CaseSession.h"
#include "store/CaseWriter.h"
#include "store/TDataModule1.h"
#include "support/CaseFixtures.h"
#include "support/DataFiles.h"
#include "support/TestClock.h"
#include "support/TestDoubles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ravnobor;
using ravnobor::test::fileBytes;
using ravnobor::test::writeBytes;
using test::ItemRow;

namespace {

// The program's files, the user's documents folder and a session on them; started, not loaded.
struct Session {
    // Makes three folders under root: app for the program's files, docs for the user's documents,
    // and data. It copies the built template and example into app, where the session looks for
    // them.
    explicit Session(const QString& root)
        : paths{root + QStringLiteral("/app"), root + QStringLiteral("/docs"), root + QStringLiteral("/data")} {
        QDir().mkpath(paths.appDir);
        QDir().mkpath(paths.documentsRoot);
        for (const QString& file : {QStringLiteral("default.mdb"), QStringLiteral("Пример.rvb")})
            QFile::copy(test::builtFile(file), paths.appDir + u'/' + file);
        // The session is created in the body, after every member handed to it already exists.
        // start() then runs at once, but no case is loaded yet.
        session = std::make_unique<CaseSession>(data, state, paths, dialogs, clock);
        session->start();
    }
    // The case named, loaded as at start-up.
    void load(const QString& caseFile) {
        // loadNamedCase takes the case name from the shared AppState, so the name has to be set
        // before the call.
        state.caseFileName = caseFile;
        session->loadNamedCase();
    }
    // The case open before the one a test opens: "Прежнее.rvb" of one item; its path.
    QString loadEarlierCase(const QString& folder);
    // Joins the text of every message the scripted dialogs showed, with a separator line between
    // them. One QCOMPARE then checks both the texts and how many there were; the result is empty
    // when nothing was shown.
    QString shownTexts() const {
        QStringList texts;
        for (const auto& shown : dialogs.shown)
            texts << shown.text;
        return texts.join(QStringLiteral("\n---\n"));
    }

    ProgramPaths paths;
    AppState state;
    store::TDataModule1 data;
    ScriptedUserDialogs dialogs;
    test::TestClock clock;
    std::unique_ptr<CaseSession> session;
};

// The cases differ in item count, so totalRecords shows which case is open after a call: 2 for
// this case, 1 for the earlier one, 0 for the template.
const QList<ItemRow> twoItems{{QStringLiteral("Квартира"), 100.0, QVariant(), QVariant(), 1, 1},
                              {QStringLiteral("Гараж"), 10.0, QVariant(), QVariant(), 0, 0}};
const QList<ItemRow> oneItem{{QStringLiteral("Лодка"), 1.0, QVariant(), QVariant(), 0, 0}};

QString Session::loadEarlierCase(const QString& folder) {
    const QString before = folder + QStringLiteral("/Прежнее.rvb");
    test::makeCase(before, oneItem);
    load(before);
    return before;
}

// The warning Save shows when the file on disk no longer holds what this session last opened or
// saved.
const QString changedQuestion =
    QStringLiteral("Файл «Дело.rvb» изменён другой программой после того, как дело было открыто или сохранено. "
                   "Перезаписать его?");
// The question asked when the case's lock file names another user and host. The lock the test
// writes has no opening time, and the text reads «с неизвестного времени».
const QString heldQuestion =
    QStringLiteral("Дело «Дело.rvb» уже открыто: Иван, elsewhere, с неизвестного времени. Открыть его всё равно? "
                   "Изменения одной из программ могут быть потеряны.");

} // namespace

// Drives CaseSession directly, with scripted dialogs and a settable clock. Each test checks which
// dialogs appeared, the shared AppState, and the files left on disk.
class TestCaseSession : public QObject {
    Q_OBJECT
private slots:
    void openCase_data();
    void openCase();
    void saveNamesANewCaseAndSaveAsMovesIt();
    void fileChangedElsewhereIsAskedAtSave_data();
    void fileChangedElsewhereIsAskedAtSave();
    void caseHeldElsewhereIsAskedAtOpen_data();
    void caseHeldElsewhereIsAskedAtOpen();
    void recovery_data();
    void recovery();
};

// Three outcomes of Open: a good file opens silently; a file that is not SQLite is refused with a
// message; a cancelled file dialog changes nothing and shows nothing.
void TestCaseSession::openCase_data() {
    QTest::addColumn<QByteArray>("content"); // empty: a good case of two items
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("shown"); // %1: the case file
    QTest::newRow("good case") << QByteArray() << true << true << QString();
    QTest::newRow("broken case") << QByteArray("Это не дело") << true << false
                                 << QStringLiteral("Ошибка открытия файла\nФайл «%1» не является файлом программы "
                                                   "«Равнобор» (это не база данных SQLite).");
    QTest::newRow("dialog cancelled") << QByteArray() << false << false << QString();
}

void TestCaseSession::openCase() {
    QFETCH(QByteArray, content);
    QFETCH(bool, chosen);
    QFETCH(bool, opened);
    QFETCH(QString, shown);
    QTemporaryDir root;
    Session s(root.path());
    // An earlier case is loaded first, so the test can see a failed or cancelled open leave that
    // case in place.
    const QString before = s.loadEarlierCase(root.path());
    const QString file = root.filePath(QStringLiteral("Дело.rvb"));
    if (content.isEmpty())
        test::makeCase(file, twoItems);
    else
        writeBytes(file, content);
    // When no name is queued the file dialog returns nothing, and the "dialog cancelled" row
    // expects openCase to treat that as a cancel.
    if (chosen)
        s.dialogs.nextFileNames.push_back(file);

    QCOMPARE(s.session->openCase(), opened);
    // The broken-case message contains the full path, so the expected text is filled in with it
    // here.
    QCOMPARE(s.shownTexts(), shown.isEmpty() ? shown : shown.arg(file));
    // Open asks for a file exactly once, starting in the Равнобор folder under the documents root.
    QCOMPARE(s.dialogs.fileRequests.size(), 1);
    QCOMPARE(s.dialogs.fileRequests[0].caption, QStringLiteral("Открыть"));
    QCOMPARE(s.dialogs.fileRequests[0].directory, root.filePath(QStringLiteral("docs/Равнобор")));
    // A case that did not open leaves the case as it was.
    QCOMPARE(s.state.caseFileName, opened ? file : before);
    QCOMPARE(s.state.totalRecords, opened ? 2 : 1);
    // caseSaved stays true in every row: a refused or cancelled open keeps the earlier, unedited
    // case, and a fresh open has no edits.
    QVERIFY(s.state.caseSaved);
}

void TestCaseSession::saveNamesANewCaseAndSaveAsMovesIt() {
    QTemporaryDir root;
    Session s(root.path());
    // The template gives a case with no file of its own, so Save has to ask for a name.
    s.load(s.paths.templatePath());
    // A single insert through the writer gives the case one change to save; the readers at the end
    // count it as the only record.
    s.data.writer().insert(store::CaseTable::Property, {{QStringLiteral("Наименование"), QStringLiteral("Сейф")}});

    // A case never saved asks for a name, offering "Новый.rvb" in the documents folder.
    const QString named = root.filePath(QStringLiteral("Дело.rvb"));
    // The first Save receives the empty name, which acts as a cancel; the second Save receives the
    // real name.
    s.dialogs.nextFileNames = {QString(), named};
    s.session->save();
    QCOMPARE(s.state.caseFileName, s.paths.templatePath()); // cancelled: nothing changed
    QVERIFY(!QFile::exists(named));
    s.session->save();
    QCOMPARE(s.dialogs.fileRequests.size(), 2);
    QCOMPARE(s.dialogs.fileRequests[1].caption, QStringLiteral("Сохранить как"));
    QCOMPARE(s.dialogs.fileRequests[1].fileName, root.filePath(QStringLiteral("docs/Равнобор/Новый.rvb")));
    QCOMPARE(s.state.caseFileName, named);
    // saveDialogFileName keeps the chosen name for the next file dialog.
    QCOMPARE(s.state.saveDialogFileName, named);
    QVERIFY(s.state.caseSaved);

    // Save as proposes the case's own file and moves the case, its lock with it.
    const QString copy = root.filePath(QStringLiteral("Копия.rvb"));
    s.dialogs.nextFileNames = {copy};
    s.session->saveAs();
    QCOMPARE(s.dialogs.fileRequests[2].fileName, named);
    QCOMPARE(s.state.caseFileName, copy);
    // The lock file follows the case: it is created beside the new name and removed from the old
    // one.
    QVERIFY(QFile::exists(casefiles::lockFilePath(copy)));
    QVERIFY(!QFile::exists(casefiles::lockFilePath(named)));
    QCOMPARE(s.shownTexts(), QString());

    // Both files hold the case.
    for (const QString& file : {named, copy}) {
        // A separate session in its own folder loads each file as start-up would, so the check
        // depends only on what is on disk, not on this session's state.
        QTemporaryDir other;
        Session reader(other.path());
        reader.load(file);
        QCOMPARE(reader.state.caseFileName, file);
        QCOMPARE(reader.state.totalRecords, 1);
    }
}

// Each button of the warning, with the files it should leave behind: only Overwrite replaces the
// other program's bytes, and only Save as creates the second file.
void TestCaseSession::fileChangedElsewhereIsAskedAtSave_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("overwritten");
    QTest::addColumn<bool>("savedAs");
    QTest::newRow("overwrite") << QStringLiteral("Перезаписать") << true << false;
    QTest::newRow("save as") << QStringLiteral("Сохранить как…") << false << true;
    QTest::newRow("cancel") << QStringLiteral("Отмена") << false << false;
}

void TestCaseSession::fileChangedElsewhereIsAskedAtSave() {
    QFETCH(QString, answer);
    QFETCH(bool, overwritten);
    QFETCH(bool, savedAs);
    QTemporaryDir root;
    Session s(root.path());
    const QString file = root.filePath(QStringLiteral("Дело.rvb"));
    const QString other = root.filePath(QStringLiteral("Другое.rvb"));
    test::makeCase(file, twoItems);
    s.load(file);
    // The file is rewritten after loading, so its bytes no longer match what the session opened.
    const QByteArray theirs("записано другой программой");
    writeBytes(file, theirs);

    // Both an answer and a file name are queued. The name is used only on the Save as path, so the
    // overwrite and cancel rows must leave Другое.rvb absent.
    s.dialogs.nextChoices.push_back(answer);
    s.dialogs.nextFileNames.push_back(other);
    s.session->save();
    QCOMPARE(s.dialogs.shown.size(), 1);
    QCOMPARE(s.dialogs.shown[0].icon, QMessageBox::Warning);
    QCOMPARE(s.dialogs.shown[0].caption, QStringLiteral("Вопрос"));
    QCOMPARE(s.dialogs.shown[0].text, changedQuestion);
    QCOMPARE(s.dialogs.shown[0].buttonTexts,
             (QStringList{QStringLiteral("Перезаписать"), QStringLiteral("Сохранить как…"), QStringLiteral("Отмена")}));
    // The other program's bytes survive unless the answer was Overwrite.
    QCOMPARE(test::fileBytes(file) == theirs, !overwritten);
    QCOMPARE(QFile::exists(other), savedAs);
    QCOMPARE(s.state.caseFileName, savedAs ? other : file);
    if (overwritten) {
        // Written now, the file is this program's again: the next Save asks nothing.
        s.session->save();
        QCOMPARE(s.dialogs.shown.size(), 1);
    }
}

// The caseFile column names the case open afterwards: the chosen file, the template path (under
// which the copy's two items are loaded), or the earlier case.
void TestCaseSession::caseHeldElsewhereIsAskedAtOpen_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("caseFile"); // "file", "template" or "before"
    QTest::newRow("open") << QStringLiteral("Открыть") << "file";
    QTest::newRow("open a copy") << QStringLiteral("Открыть копию") << "template";
    QTest::newRow("cancel") << QStringLiteral("Отмена") << "before";
}

void TestCaseSession::caseHeldElsewhereIsAskedAtOpen() {
    QFETCH(QString, answer);
    QFETCH(QString, caseFile);
    QTemporaryDir root;
    Session s(root.path());
    const QString before = s.loadEarlierCase(root.path());
    const QString file = root.filePath(QStringLiteral("Дело.rvb"));
    test::makeCase(file, twoItems);
    const QString lockPath = casefiles::lockFilePath(file);
    // The lock names another host and pid 1, with no opening time.
    writeBytes(lockPath, "user=Иван\nhost=elsewhere\npid=1\n");
    // A fixed clock lets the test compare the moment written into the lock when the case is opened
    // anyway.
    const QDateTime now(QDate(2026, 3, 9), QTime(14, 5, 7));
    s.clock.set(now);

    s.dialogs.nextFileNames.push_back(file);
    s.dialogs.nextChoices.push_back(answer);
    // Only Cancel makes openCase report failure; opening the file and opening a copy both count as
    // opened.
    QCOMPARE(s.session->openCase(), caseFile != QStringLiteral("before"));
    QCOMPARE(s.dialogs.shown.size(), 1);
    QCOMPARE(s.dialogs.shown[0].icon, QMessageBox::Warning);
    QCOMPARE(s.dialogs.shown[0].text, heldQuestion);
    QCOMPARE(s.dialogs.shown[0].buttonTexts,
             (QStringList{QStringLiteral("Открыть"), QStringLiteral("Открыть копию"), QStringLiteral("Отмена")}));
    // The lock must still exist and be readable in every row; whose it is depends on the answer.
    const std::optional<casefiles::LockOwner> lock = casefiles::readLock(lockPath);
    QVERIFY(lock);
    if (caseFile == QStringLiteral("file")) {
        QCOMPARE(s.state.caseFileName, file);
        // Opened anyway: the lock names this program, since the clock's moment.
        QCOMPARE(lock->pid, QCoreApplication::applicationPid());
        // The lock stores the clock's moment in UTC.
        QCOMPARE(lock->opened, now.toUTC());
    } else {
        // Opening a copy or cancelling leaves the other user's lock untouched.
        QCOMPARE(s.state.caseFileName, caseFile == QStringLiteral("template") ? s.paths.templatePath() : before);
        QCOMPARE(lock->user, QStringLiteral("Иван"));
    }
    // Two items for the file or its copy, one for the earlier case after a cancel.
    QCOMPARE(s.state.totalRecords, caseFile == QStringLiteral("before") ? 1 : 2);
}

void TestCaseSession::recovery_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestCaseSession::recovery() {
    QFETCH(bool, yes);
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("Дело.rvb"));
    test::makeCase(file, twoItems);
    // The killed session runs in its own folder and is never closed. Its working copy, holding an
    // unsaved insert, is what a crash would leave behind.
    Session killed(root.filePath(QStringLiteral("killed")));
    killed.load(file);
    killed.data.writer().insert(store::CaseTable::Property, {{QStringLiteral("Наименование"), QStringLiteral("Сейф")}});

    // What a killed program leaves: its working copy and its record, and no live lock.
    const QString nextApp = root.filePath(QStringLiteral("next/app"));
    QDir().mkpath(nextApp);
    // Both the working copy and its .state record are copied to temp.rvb in the next program's app
    // folder. No lock is copied, so nothing marks the copy as live.
    for (const QString& suffix : {QString(), QStringLiteral(".state")})
        QVERIFY(QFile::copy(killed.state.workingCopyPath + suffix, nextApp + QStringLiteral("/temp.rvb") + suffix));
    Session next(root.filePath(QStringLiteral("next")));
    // The left-behind copy must be seen before offerRecovery asks about it.
    QVERIFY(next.session->hasLeftBehind());
    next.dialogs.nextAnswers.push_back(yes ? QMessageBox::Yes : QMessageBox::No);
    // When the offer is declined, start-up goes on as usual. No case is named here, so the
    // template is loaded.
    if (!next.session->offerRecovery())
        next.session->loadNamedCase();
    QCOMPARE(next.dialogs.shown.size(), 1);
    QCOMPARE(next.dialogs.shown[0].caption, QStringLiteral("Вопрос"));
    QCOMPARE(next.dialogs.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(
        next.dialogs.shown[0].text,
        QStringLiteral("Программа была завершена аварийно. Восстановить несохранённые изменения дела «Дело.rvb»?"));
    QVERIFY(!next.session->hasLeftBehind()); // asked once
    QCOMPARE(next.state.caseFileName, yes ? file : next.paths.templatePath());
    // Yes restores the two saved items plus the unsaved insert, 3 in all, and marks the case
    // unsaved. No starts from the empty template.
    QCOMPARE(next.state.totalRecords, yes ? 3 : 0);
    QCOMPARE(next.state.caseSaved, !yes);
}

QTEST_MAIN(TestCaseSession)
#include "tst_case_session.moc"
