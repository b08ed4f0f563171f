// Two programs on one case file: the lock file beside an open case, the question when
// another running program holds it, and the question at Save when another program has
// written the file since it was loaded.
#include "shell/CaseFileStamp.h"
#include "shell/CaseLock.h"
#include "shell/TFormMain.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"
#include "support/DataFiles.h"
#include "support/Strings.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utime.h>

using namespace ravnobor;
using casefiles::CaseFileStamp;
using casefiles::CaseLock;
using casefiles::LockOwner;
using namespace ravnobor::test;
using test::ItemRow;
using test::makeCase;
using test::TestProgram;

namespace {

QList<ItemRow> threeItems() {
    return {{u8("Квартира"), 100.0, 120.0, 110.0, 1, -1},
            {u8("Гараж"), 10.0, 12.0, QVariant(), 0, 1},
            {u8("Лодка"), 5.0, QVariant(), QVariant(), -1, 0}};
}

qint64 lockPid(const QString& caseFile) {
    const auto owner = casefiles::readLock(casefiles::lockFilePath(caseFile));
    return owner ? owner->pid : 0;
}

void openCase(TestProgram& tp, const QString& path) {
    tp.dialogs.nextFileNames.push_back(path);
    trigger(tp.program(), "File_Open");
}

// The built program, started on the case as a user starts it, in a home of its own. It
// runs from a link in that home, as an installed program does, so its working copy goes
// to the home's data folder and a kill leaves nothing behind in the build.
class SecondProgram {
public:
    SecondProgram(const QString& caseFile, const QString& home) {
        QDir().mkpath(home + u8("/bin"));
        const QString built = QStringLiteral(RAVNOBOR_BIN_DIR "/ravnobor");
        const QString program = home + u8("/bin/ravnobor");
        if (::link(QFile::encodeName(built).constData(), QFile::encodeName(program).constData()) != 0)
            QFile::copy(built, program);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u8("QT_QPA_PLATFORM"), u8("offscreen"));
        environment.insert(u8("HOME"), home);
        environment.insert(u8("XDG_DATA_HOME"), home + u8("/data"));
        environment.insert(u8("XDG_CONFIG_HOME"), home + u8("/config"));
        m_process.setProcessEnvironment(environment);
        m_process.start(program, {caseFile});
    }
    ~SecondProgram() { stop(); }
    qint64 pid() const { return m_process.processId(); }
    // Killed, as by a crash: its lock stays behind.
    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
};

// A folder this test cannot write in, whoever runs it: without write permission, and for
// root also immutable. Undone when it goes.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : m_path(path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        if (::access(QFile::encodeName(path).constData(), W_OK) == 0)
            m_immutable = setImmutable(true);
    }
    ~ReadOnlyFolder() {
        if (m_immutable)
            setImmutable(false);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool holds() const { return ::access(QFile::encodeName(m_path).constData(), W_OK) != 0 || m_immutable; }

private:
    bool setImmutable(bool on) {
        const int handle = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (handle < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(handle, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(handle);
        return done;
    }
    QString m_path;
    bool m_immutable = false;
};

} // namespace

class TestCaseLock : public QObject {
    Q_OBJECT
private slots:
    void lockNamesThisProgramAndGoesWithIt();
    void staleByProcess_data();
    void staleByProcess();
    void questionSaysWhoSinceWhen();
    void stampSeesOnlyAnotherContent();
    void stampOfSparseFile();
    void secondProgramIsAsked_data();
    void secondProgramIsAsked();
    void readOnlyFolderOpensWithoutLock();
    void lockFollowsTheCase();
    void fileWrittenElsewhereIsAskedAtSave_data();
    void fileWrittenElsewhereIsAskedAtSave();
    void removedFileIsWrittenAgain();
};

// The lock file sits beside the case in the same folder: the case's own name with ".~lock." before
// it and "#" after it. CaseLock writes the lock when it is constructed and, as the checks after
// each block show, removes it when destroyed.
void TestCaseLock::lockNamesThisProgramAndGoesWithIt() {
    QTemporaryDir dir;
    const QString caseFile = dir.filePath(u8("Дело.rvb"));
    writeBytes(caseFile, "x");
    const QString lockPath = dir.filePath(u8(".~lock.Дело.rvb#"));
    QCOMPARE(casefiles::lockFilePath(caseFile), lockPath);
    // This is one second early, so an opened time written with whole seconds, as in the lock
    // format used below, still falls at or after it.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const SystemClock clock;
    {
        CaseLock lock(caseFile, clock);
        QVERIFY(lock.written());
        const auto owner = casefiles::readLock(lockPath);
        QVERIFY(owner);
        QCOMPARE(owner->pid, QCoreApplication::applicationPid());
        QCOMPARE(owner->host, QSysInfo::machineHostName());
        QCOMPARE(owner->user, casefiles::thisProgram().user);
        QVERIFY(!owner->user.isEmpty());
        QVERIFY(owner->opened >= before && owner->opened <= QDateTime::currentDateTimeUtc());
        QVERIFY(!casefiles::otherHolder(caseFile)); // this program's own lock holds no one back
    }
    // Leaving the block destroyed the CaseLock, and that removed its lock file.
    QVERIFY(!QFileInfo::exists(lockPath));

    // A lock another program wrote over this one's stays when this one lets go.
    {
        CaseLock lock(caseFile, clock);
        // The lock is overwritten with one naming another host and user while this CaseLock is
        // still alive. Its destructor then leaves the file in place, because the file no longer
        // names this program.
        writeBytes(lockPath, "user=Иван\nhost=elsewhere\npid=1\nopened=2026-01-02T03:04:05Z\n");
    }
    QVERIFY(QFileInfo::exists(lockPath));
    const auto other = casefiles::otherHolder(caseFile);
    QVERIFY(other); // another host cannot be checked: its lock holds
    QCOMPARE(other->user, u8("Иван"));
}

// Each row pairs a pid with a recorded process start. A live pid holds the lock only if no start
// was written or the written start matches that process's real start.
void TestCaseLock::staleByProcess_data() {
    QTest::addColumn<qint64>("pid");
    QTest::addColumn<qint64>("started");
    QTest::addColumn<bool>("holds");
    const qint64 parent = ::getppid(); // lives, and is not this program
    QTest::newRow("live process") << parent << casefiles::processStart(parent) << true;
    // A start of 0 means the lock recorded none, so only whether the pid is running is checked.
    QTest::newRow("live process, start not written") << parent << qint64(0) << true;
    // A start one less than the real one stands for a lock written by an earlier process whose id
    // was later reused. The mismatch makes the lock stale.
    QTest::newRow("its id taken by a later process") << parent << casefiles::processStart(parent) - 1 << false;
    // The row named "gone" expects no holder for this id, with no start written.
    QTest::newRow("gone") << qint64(0x3ffffff0) << qint64(0) << false;
}

void TestCaseLock::staleByProcess() {
    QFETCH(qint64, pid);
    QFETCH(qint64, started);
    QFETCH(bool, holds);
    // This guards the premise the rows rest on: that processStart reads a nonzero start for a
    // running process on this system.
    QVERIFY(casefiles::processStart(::getpid()) > 0);
    QTemporaryDir dir;
    const QString caseFile = dir.filePath(u8("Дело.rvb"));
    writeBytes(caseFile, "x");
    // The lock names this host, so otherHolder checks the pid and start locally. A lock from
    // another host is kept as held, as the first test shows.
    writeBytes(casefiles::lockFilePath(caseFile),
               "user=Иван\nhost=" + QSysInfo::machineHostName().toUtf8() + "\npid=" + QByteArray::number(pid) +
                   "\nstarted=" + QByteArray::number(started) + "\nopened=2026-01-02T03:04:05Z\n");
    QCOMPARE(casefiles::otherHolder(caseFile).has_value(), holds);
}

void TestCaseLock::questionSaysWhoSinceWhen() {
    LockOwner owner;
    owner.user = u8("Мария Котова");
    owner.host = u8("office-2");
    // The time is built in local time and then converted to UTC. The question shows it in local
    // time, so the expected wall-clock text is the same in any time zone.
    owner.opened = QDateTime(QDate(2026, 3, 9), QTime(14, 5), Qt::LocalTime).toUTC();
    // The expected question holds only the file name, without its folder, then the user, the host
    // and the opening time in the Russian locale's short format.
    QCOMPARE(casefiles::heldElsewhereQuestion(u8("/home/m/Дела/Котовы.rvb"), owner, QLocale(QLocale::Russian)),
             u8("Дело «Котовы.rvb» уже открыто: Мария Котова, office-2, с 09.03.2026 14:05. Открыть его всё равно? "
                "Изменения одной из программ могут быть потеряны."));
}

void TestCaseLock::stampSeesOnlyAnotherContent() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u8("Дело.rvb"));
    writeBytes(path, "первое");
    const auto stamp = CaseFileStamp::of(path);
    QVERIFY(stamp);
    // isOf accepts the same file named through a "./" segment.
    QVERIFY(stamp->isOf(dir.filePath(u8("./Дело.rvb"))));
    QVERIFY(!stamp->changedOnDisk());
    // Setting both file times to a fixed past value changes the modification time but not the
    // content. changedOnDisk stays false, so the stamp goes by content and not by time.
    utimbuf times{1000000, 1000000};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
    QVERIFY(!stamp->changedOnDisk()); // touched, same content
    // Both words are six Cyrillic letters, 12 bytes in UTF-8, so size alone cannot tell them
    // apart.
    writeBytes(path, "другое");       // of the same size
    QVERIFY(stamp->changedOnDisk());
    QFile::remove(path);
    QVERIFY(!stamp->changedOnDisk()); // gone: simply written again
}

// Only a sparse file's data is read for its stamp; a change in data behind a hole still shows.
void TestCaseLock::stampOfSparseFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u8("Дело.rvb"));
    // 64 << 20 is 67,108,864 bytes. Writing at that offset leaves a hole between the first word
    // and the last, so the file is large but holds little data.
    const qint64 tail = qint64(64) << 20;
    // ReadWrite keeps existing content and creates the file if it is missing. Seeking past the end
    // and writing there is what makes the hole.
    const auto writeAt = [&](qint64 at, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(at));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    writeAt(0, "начало");
    writeAt(tail, "конец");
    const auto stamp = CaseFileStamp::of(path);
    QVERIFY(stamp);
    utimbuf times{1000000, 1000000};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
    QVERIFY(!stamp->changedOnDisk());
    // "конец" and "КОНЕЦ" are both 10 bytes, written at the same offset behind the hole. The stamp
    // must still notice the change.
    writeAt(tail, "КОНЕЦ");
    QVERIFY(stamp->changedOnDisk());
}

void TestCaseLock::secondProgramIsAsked_data() {
    QTest::addColumn<QString>("answer");
    // There is one row per button of the held-elsewhere question, named by the button's text.
    for (const QString& answer : HeldAnswers)
        QTest::newRow(answer.toUtf8().constData()) << answer;
}

void TestCaseLock::secondProgramIsAsked() {
    QFETCH(QString, answer);
    TestProgram tp;
    const QString path = tp.path(u8("Дело.rvb"));
    makeCase(path, threeItems());
    // The first holder is a real separate process running the built program, started on the same
    // case file.
    SecondProgram first(path, tp.path(u8("home")));
    // This waits up to a minute until the lock names that process, which shows it has opened the
    // case and written its lock.
    QTRY_COMPARE_WITH_TIMEOUT(lockPid(path), first.pid(), 60000);
    // The holder's lock is read for its opened time, which the question has to show.
    const auto holder = casefiles::readLock(casefiles::lockFilePath(path));

    Program& p = tp.start();
    // This is the file name the program keeps when no case file is open, as the checks below
    // compare.
    const QString templatePath = tp.appDir() + u8("/default.mdb");
    // The answer is queued before File_Open, so the question it raises takes this answer.
    tp.dialogs.nextChoices.push_back(answer);
    openCase(tp, path);
    QCOMPARE(tp.dialogs.shown.size(), 1);
    QCOMPARE(tp.dialogs.shown[0].buttonTexts, HeldAnswers);
    QCOMPARE(tp.dialogs.shown[0].caption, u8("Вопрос"));
    QCOMPARE(tp.dialogs.shown[0].text,
             u8("Дело «Дело.rvb» уже открыто: %1, %2, с %3. Открыть его всё равно? Изменения одной из программ "
                "могут быть потеряны.")
                 .arg(casefiles::thisProgram().user, QSysInfo::machineHostName(),
                      QLocale().toString(holder->opened.toLocalTime(), QLocale::ShortFormat)));
    if (answer == u8("Открыть")) {
        QCOMPARE(p.state.caseFileName, path);
        QCOMPARE(p.state.totalRecords, 3);
        QCOMPARE(lockPid(path), QCoreApplication::applicationPid()); // the lock names the last to open it
    } else if (answer == u8("Открыть копию")) {
        QCOMPARE(p.state.caseFileName, templatePath); // no name: Save asks for one
        QCOMPARE(p.state.totalRecords, 3);
        QCOMPARE(lockPid(path), first.pid());
        tp.dialogs.nextFileNames.push_back(QString()); // the Save's file dialog, cancelled
        trigger(p, "File_Save");
        // The cancelled Save made a second file request, after the one made by File_Open.
        QCOMPARE(tp.dialogs.fileRequests.size(), 2);
    } else {
        QCOMPARE(p.state.caseFileName, templatePath); // the previous case stays
        QCOMPARE(p.state.totalRecords, 0);
        QCOMPARE(lockPid(path), first.pid());
    }

    // The first program is gone: its lock is stale and replaced without a word.
    first.stop();
    // Clearing the dialogs makes the count below cover only this second open.
    tp.dialogs.shown.clear();
    openCase(tp, path);
    // No question is shown: the dead process's lock is stale and is replaced silently.
    QCOMPARE(tp.dialogs.shown.size(), 0);
    QCOMPARE(p.state.caseFileName, path);
    QCOMPARE(lockPid(path), QCoreApplication::applicationPid());
}

void TestCaseLock::readOnlyFolderOpensWithoutLock() {
    TestProgram tp;
    const QString folder = tp.path(u8("архив"));
    QDir().mkpath(folder);
    const QString path = folder + u8("/Дело.rvb");
    makeCase(path, threeItems());
    // The folder is locked only after makeCase, so the case exists before writes are refused.
    ReadOnlyFolder readOnly(folder);
    if (!readOnly.holds())
        QSKIP("this file system keeps no folder from being written");
    // The case is passed on the command line rather than through File_Open.
    Program& p = tp.start({path});
    QCOMPARE(tp.dialogs.shown.size(), 0);
    QCOMPARE(p.state.caseFileName, path);
    QCOMPARE(p.state.totalRecords, 3);
    // Hidden files are listed too, so only the case is there and no lock file. The program opened
    // the case without asking, even though its lock could not be written.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u8("Дело.rvb")});
}

void TestCaseLock::lockFollowsTheCase() {
    TestProgram tp;
    const QString path = tp.path(u8("Дело.rvb"));
    const QString other = tp.path(u8("Другое.rvb"));
    const QString moved = tp.path(u8("Копия.rvb"));
    makeCase(path, threeItems());
    makeCase(other, threeItems());
    Program& p = tp.start({path});
    const qint64 me = QCoreApplication::applicationPid();
    QCOMPARE(lockPid(path), me);

    // Save as takes the lock along.
    tp.dialogs.nextFileNames.push_back(moved);
    // Save As moves the lock: the old case's lock is removed, and the new file's lock names this
    // process.
    trigger(p, "File_SaveAs");
    QCOMPARE(p.state.caseFileName, moved);
    QVERIFY(!QFileInfo::exists(casefiles::lockFilePath(path)));
    QCOMPARE(lockPid(moved), me);

    // Open of another file lets go of the first; New lets go of any.
    openCase(tp, other);
    QVERIFY(!QFileInfo::exists(casefiles::lockFilePath(moved)));
    QCOMPARE(lockPid(other), me);
    // File_Create leaves no case file open, so no lock of this program remains.
    trigger(p, "File_Create");
    QVERIFY(!QFileInfo::exists(casefiles::lockFilePath(other)));

    // Exit lets go too.
    openCase(tp, path);
    QCOMPARE(lockPid(path), me);
    // close must be accepted. Through the whole sequence no question was shown, as the last check
    // confirms.
    QVERIFY(p.formMain().close());
    QVERIFY(!QFileInfo::exists(casefiles::lockFilePath(path)));
    QCOMPARE(tp.dialogs.shown.size(), 0);
}

// Each answer of the changed-file question is tried through Save. Two more rows reach the same
// question by closing the window.
void TestCaseLock::fileWrittenElsewhereIsAskedAtSave_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("byExit");
    for (const QString& answer : ChangedAnswers)
        QTest::newRow(answer.toUtf8().constData()) << answer << false;
    QTest::newRow("exit, Отмена") << u8("Отмена") << true;
    QTest::newRow("exit, Перезаписать") << u8("Перезаписать") << true;
}

void TestCaseLock::fileWrittenElsewhereIsAskedAtSave() {
    QFETCH(QString, answer);
    QFETCH(bool, byExit);
    TestProgram tp;
    const QString path = tp.path(u8("Дело.rvb"));
    const QString elsewhere = tp.path(u8("чужое.rvb"));
    const QString chosen = tp.path(u8("Моё.rvb"));
    makeCase(path, threeItems());
    Program& p = tp.start({path});
    // Adding an item leaves the case unsaved, so both Save and closing have something to write.
    addItem(p, u8("Шкаф"));
    QVERIFY(!p.state.caseSaved);
    // Another program saves the file: written beside it and renamed over it.
    makeCase(elsewhere, {threeItems()[0]});
    const QByteArray theirs = fileBytes(elsewhere);
    // QFile::rename refuses an existing target, so the fallback removes path first. Either way,
    // path now holds different content.
    QVERIFY(QFile::rename(elsewhere, path) || (QFile::remove(path) && QFile::rename(elsewhere, path)));

    tp.dialogs.nextChoices.push_back(answer);
    // Save As needs a file name queued for its dialog.
    if (answer == u8("Сохранить как…"))
        tp.dialogs.nextFileNames.push_back(chosen);
    bool closed = false;
    if (byExit) {
        // Closing first asks whether to save. Yes leads into Save, which then raises the
        // changed-file question.
        tp.dialogs.nextAnswers.push_back(QMessageBox::Yes); // "Сохранить файл?"
        closed = p.formMain().close();
    } else {
        trigger(p, "File_Save");
    }
    // On close the changed-file question comes after the save question, so it is the last one
    // shown.
    QVERIFY(!tp.dialogs.shown.isEmpty());
    const auto& question = tp.dialogs.shown.constLast();
    QCOMPARE(question.text, u8("Файл «Дело.rvb» изменён другой программой после того, как дело было открыто или "
                               "сохранено. Перезаписать его?"));
    QCOMPARE(question.buttonTexts, ChangedAnswers);
    if (answer == u8("Перезаписать")) {
        // With this answer the window closes when the question came from closing, and closed stays
        // false on the Save rows.
        QCOMPARE(closed, byExit);
        QVERIFY(p.state.caseSaved);
        QVERIFY(fileBytes(path) != theirs);
        // Save writes the working copy's bytes to the case file.
        QCOMPARE(fileBytes(path), fileBytes(p.state.workingCopyPath));
    } else if (answer == u8("Сохранить как…")) {
        QVERIFY(p.state.caseSaved);
        QCOMPARE(p.state.caseFileName, chosen);
        // The other program's file is left as it was. The working copy goes to the chosen file,
        // and the lock moves with it.
        QCOMPARE(fileBytes(path), theirs);
        QCOMPARE(fileBytes(chosen), fileBytes(p.state.workingCopyPath));
        QCOMPARE(lockPid(chosen), QCoreApplication::applicationPid());
    } else {
        QVERIFY(!closed); // the window stays open, as after a failed Save
        QVERIFY(!p.state.caseSaved);
        QCOMPARE(p.state.caseFileName, path);
        QCOMPARE(fileBytes(path), theirs);
    }
    // Only Save rows that ended saved are checked here, since after closing there is no window to
    // trigger.
    if (p.state.caseSaved && !byExit) {
        // Saved: the file is this program's again, and the next Save asks nothing.
        const qsizetype shown = tp.dialogs.shown.size();
        trigger(p, "File_Save");
        // No new dialog appears, because saving made the stamp match the file again.
        QCOMPARE(tp.dialogs.shown.size(), shown);
    }
}

void TestCaseLock::removedFileIsWrittenAgain() {
    TestProgram tp;
    const QString path = tp.path(u8("Дело.rvb"));
    makeCase(path, threeItems());
    Program& p = tp.start({path});
    addItem(p, u8("Шкаф"));
    // The case file is removed while the case is open. Save then neither asks nor fails; it writes
    // the working copy to the same path again.
    QVERIFY(QFile::remove(path));
    trigger(p, "File_Save");
    QCOMPARE(tp.dialogs.shown.size(), 0);
    QVERIFY(p.state.caseSaved);
    QCOMPARE(fileBytes(path), fileBytes(p.state.workingCopyPath));
}

QTEST_MAIN(TestCaseLock)
#include "tst_caselock.moc"
