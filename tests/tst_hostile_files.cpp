// A case in a folder that others can write in: links in place of the case or its lock,
// pipes, devices and folders where a lock should be, locks that cannot be read. Nothing
// is written through a link, nothing waits for ever, and the user is asked or told.
#include "shell/CaseLock.h"
#include "shell/TFormMain.h"
#include "store/TDataModule1.h"
#include "support/DataFiles.h"
#include "support/Strings.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace ravnobor;
using casefiles::LockOwner;
using namespace ravnobor::test;
using test::ItemRow;
using test::makeCase;
using test::TestProgram;

namespace {

QList<ItemRow> twoItems() {
    return {{u8("Квартира"), 100.0, 120.0, 110.0, 1, -1}, {u8("Гараж"), 10.0, 12.0, QVariant(), 0, 1}};
}

// Creates a symbolic link named link that points at target, with both names passed through
// QFile::encodeName. symlink does not need the target to exist, so this also makes dangling links
// and rings of links. It returns false when the call fails, for instance when link already exists.
bool makeLink(const QString& target, const QString& link) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// The exact question expected when a lock stands at the case's place but its holder cannot be
// read. The case name goes into both placeholders, so for Дело.rvb the lock it names is
// .~lock.Дело.rvb#, the same name the tests use as lockPath.
QString unknownHolderQuestion(const QString& caseName) {
    return u8("Дело «%1» уже открыто: кем — неизвестно, файл блокировки «.~lock.%1#» не удалось прочитать. Открыть его "
              "всё равно? Изменения одной из программ могут быть потеряны.")
        .arg(caseName);
}

// What stands at the lock's place.
enum LockKind { LinkToFile, DanglingLink, Pipe, Folder, Device };

// Makes it; false when this user cannot (a device needs root).
bool makeLockOfKind(int kind, const QString& lockPath, const QString& elsewhere) {
    // Encoded once for the POSIX calls below; the link cases pass the plain QString because
    // makeLink encodes its own arguments.
    const QByteArray path = QFile::encodeName(lockPath);
    // LinkToFile and DanglingLink make the same link and differ only in whether elsewhere exists:
    // the caller writes it first for LinkToFile and leaves it absent for DanglingLink.
    switch (kind) {
    case LinkToFile:
    case DanglingLink:
        return makeLink(elsewhere, lockPath);
    case Pipe:
        // A FIFO opened for reading blocks until a writer opens it, so a program that tried to
        // read this lock would hang at start-up.
        return ::mkfifo(path.constData(), 0644) == 0;
    case Folder:
        return QDir().mkdir(lockPath);
    case Device:
        // Making a character device fails for a user without the right to do so, and the false
        // returned here makes the test skip that row.
        return ::mknod(path.constData(), S_IFCHR | 0644, makedev(1, 3)) == 0; // as /dev/null
    }
    // Reached only for a kind outside LockKind.
    return false;
}

// A folder others may look into, as a shared one is.
bool openToOthers(const QString& folder) {
    // The owner may read, write and enter the folder; others may read and enter it but not write;
    // the group gets nothing. A foreign user can therefore reach the files inside, and each file's
    // own mode alone decides whether it can read them.
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                             QFile::ExeOther);
}

// While it lives this thread reads and writes files as a user with no rights of its own,
// so a file of mode 0600 cannot be read even when the test runs as root.
class StrangerToFiles {
public:
    // setfsgid and setfsuid each return the id in force before the call, and those are kept for
    // the destructor. The group is switched first and restored last, so the destructor undoes the
    // two changes in reverse order.
    StrangerToFiles() : m_groupBefore(::setfsgid(Nobody)), m_before(::setfsuid(Nobody)) {}
    ~StrangerToFiles() {
        ::setfsuid(m_before);
        ::setfsgid(m_groupBefore);
    }
    // Copies are refused because each copy's destructor would restore the ids again.
    StrangerToFiles(const StrangerToFiles&) = delete;
    StrangerToFiles& operator=(const StrangerToFiles&) = delete;
    // Used as both the file-system user id and group id.
    static constexpr uid_t Nobody = 65534;

private:
    // The ids returned by the calls in the constructor, that is, the ones that were in force
    // before it ran.
    int m_groupBefore;
    int m_before;
};

} // namespace

// QTest runs each private slot as one test. A slot ending in _data supplies rows, and the slot of
// the same name runs once per row, fetching its columns with QFETCH.
class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void ringOfLinksIsRefused_data();
    void ringOfLinksIsRefused();
    void lockThatIsNoFileIsNeverOpened_data();
    void lockThatIsNoFileIsNeverOpened();
    void unreadableLockHoldsTheCase();
    void lockIsReadableByOthersWhateverTheUmask();
    void lockOfAnotherProgramIsQuotedSafely();
    void linkPutInPlaceOfTheCaseIsAskedAtSave_data();
    void linkPutInPlaceOfTheCaseIsAskedAtSave();
};

// With links 1 the case's name is a link to itself; with links 2 it and a second name point at
// each other. byOpen chooses between giving the path on the command line and picking it in the
// Open dialog.
void TestHostileFiles::ringOfLinksIsRefused_data() {
    QTest::addColumn<int>("links");
    QTest::addColumn<bool>("byOpen");
    QTest::newRow("a link to itself, on the command line") << 1 << false;
    QTest::newRow("a link to itself, through Open") << 1 << true;
    QTest::newRow("two links to each other, on the command line") << 2 << false;
    QTest::newRow("two links to each other, through Open") << 2 << true;
}

void TestHostileFiles::ringOfLinksIsRefused() {
    QFETCH(int, links);
    QFETCH(bool, byOpen);
    TestProgram tp;
    const QString path = tp.path(u8("Петля.rvb"));
    const QString other = tp.path(u8("Другая.rvb"));
    // With one link, path points to itself; with two, path points to other, and the next line
    // closes the ring by pointing other back at path.
    QVERIFY(makeLink(links == 1 ? path : other, path));
    if (links == 2)
        QVERIFY(makeLink(path, other));
    // With byOpen the program starts with no argument, so it must show nothing until File_Open
    // takes the queued name from nextFileNames.
    Program& p = tp.start(byOpen ? QStringList() : QStringList{path});
    if (byOpen) {
        QCOMPARE(tp.dialogs.shown.size(), 0);
        tp.dialogs.nextFileNames.push_back(path);
        trigger(p, "File_Open");
    }
    // Both routes show exactly one warning, and the program falls back to default.mdb in its own
    // folder instead of keeping the looped name.
    QCOMPARE(tp.dialogs.shown.size(), 1);
    QCOMPARE(tp.dialogs.shown[0].caption, u8("Внимание!"));
    QCOMPARE(tp.dialogs.shown[0].text,
             u8("Ошибка открытия файла\nФайл «%1» не удалось прочитать: ссылки на него замыкаются в круг.").arg(path));
    QCOMPARE(p.state.caseFileName, tp.appDir() + u8("/default.mdb"));
    // QFileInfo::exists follows links and is false for a dangling one, so the following isSymLink
    // check is what proves that no link was left beside the looped name either.
    QVERIFY(!QFileInfo::exists(tp.path(u8(".~lock.Петля.rvb#"))));
    QVERIFY(!QFileInfo(tp.path(u8(".~lock.Петля.rvb#"))).isSymLink());
}

// answer is the button pressed in the question about an unknown holder. The test expects the
// case's own name only for Открыть; Открыть копию still loads the two items but under the template
// name, and Отмена loads nothing.
void TestHostileFiles::lockThatIsNoFileIsNeverOpened_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("answer");
    QTest::newRow("a link to another file, Открыть") << int(LinkToFile) << u8("Открыть");
    QTest::newRow("a link to another file, Отмена") << int(LinkToFile) << u8("Отмена");
    QTest::newRow("a dangling link, Открыть") << int(DanglingLink) << u8("Открыть");
    QTest::newRow("a named pipe, Открыть") << int(Pipe) << u8("Открыть");
    QTest::newRow("a named pipe, Открыть копию") << int(Pipe) << u8("Открыть копию");
    QTest::newRow("a folder, Открыть") << int(Folder) << u8("Открыть");
    QTest::newRow("a device, Открыть") << int(Device) << u8("Открыть");
}

void TestHostileFiles::lockThatIsNoFileIsNeverOpened() {
    QFETCH(int, kind);
    QFETCH(QString, answer);
    TestProgram tp;
    const QString path = tp.path(u8("Дело.rvb"));
    const QString lockPath = tp.path(u8(".~lock.Дело.rvb#"));
    const QString elsewhere = tp.path(u8("bashrc"));
    makeCase(path, twoItems());
    // The contents of the file the link leads to; they are compared afterwards to show that
    // nothing was written through the link.
    const QByteArray theirs = "export PATH=/usr/bin\n";
    if (kind == LinkToFile)
        writeBytes(elsewhere, theirs);
    if (!makeLockOfKind(kind, lockPath, elsewhere))
        QSKIP("this user cannot make a device");

    tp.dialogs.nextChoices.push_back(answer);
    // Start-up is timed and must finish within 10000 ms, so a program that waits on the pipe or
    // device at the lock's place fails this check.
    QElapsedTimer started;
    started.start();
    Program& p = tp.start({path});
    QVERIFY2(started.elapsed() < 10000, qPrintable(QString::number(started.elapsed())));
    // A lock that is not a regular file is treated like an unreadable one: a single question
    // worded for an unknown holder, offering the HeldAnswers buttons.
    QCOMPARE(tp.dialogs.shown.size(), 1);
    QCOMPARE(tp.dialogs.shown[0].caption, u8("Вопрос"));
    QCOMPARE(tp.dialogs.shown[0].text, unknownHolderQuestion(u8("Дело.rvb")));
    QCOMPARE(tp.dialogs.shown[0].buttonTexts, HeldAnswers);
    const QString templatePath = tp.appDir() + u8("/default.mdb");
    // Only Открыть keeps the case's own name. Открыть копию and Отмена both leave the template
    // name, and only Отмена leaves zero records.
    QCOMPARE(p.state.caseFileName, answer == u8("Открыть") ? path : templatePath);
    QCOMPARE(p.state.totalRecords, answer == u8("Отмена") ? 0 : 2);

    // Opened past it or not, the thing at the lock's place stays as it was, and so does
    // what it leads to; a dangling link made nothing.
    const auto stands = [&] {
        const QFileInfo lock(lockPath);
        switch (kind) {
        case LinkToFile:
            return lock.isSymLink() && fileBytes(elsewhere) == theirs;
        case DanglingLink:
            return lock.isSymLink() && !QFileInfo::exists(elsewhere);
        case Pipe:
        case Device:
            // QFileInfo has no test of its own for pipes or devices, so they are recognised as
            // something that exists yet is neither a regular file, a folder nor a link.
            return lock.exists() && !lock.isFile() && !lock.isDir() && !lock.isSymLink();
        case Folder:
            return lock.isDir() && QDir(lockPath).isEmpty();
        }
        return false;
    };
    QVERIFY(stands());
    // After Открыть, saving must still work past the foreign lock, and the case file must then
    // equal the working copy byte for byte.
    if (answer == u8("Открыть")) {
        addItem(p, u8("Шкаф"));
        trigger(p, "File_Save");
        QVERIFY(p.state.caseSaved);
        QCOMPARE(fileBytes(path), fileBytes(p.state.workingCopyPath));
    }
    QVERIFY(p.formMain().close());
    QVERIFY(stands());
    // After close, exactly one entry in the folder matches .~lock.*, and it is the one that was
    // there before. Hidden and System are needed for entryList to list dot-files, pipes, devices
    // and dangling links.
    QCOMPARE(QDir(tp.path(QString())).entryList({u8(".~lock.*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
             QStringList{u8(".~lock.Дело.rvb#")});
}

void TestHostileFiles::unreadableLockHoldsTheCase() {
    QTemporaryDir dir;
    QVERIFY(openToOthers(dir.path()));
    const QString caseFile = dir.filePath(u8("Дело.rvb"));
    // The lock's path is taken from casefiles::lockFilePath rather than written out, so it is the
    // same path otherHolder looks at.
    const QString lockPath = casefiles::lockFilePath(caseFile);
    writeBytes(caseFile, "x");
    // A live program of another host, which this one cannot check: it holds when it can be read.
    writeBytes(lockPath, "user=Иван\nhost=elsewhere\npid=1\nopened=2026-01-02T03:04:05Z\n");
    // Mode 0600: only the owner can read the lock, and the stranger below is not the owner.
    QVERIFY(QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::WriteOwner));
    std::optional<LockOwner> holder;
    {
        // Only the read runs under the foreign ids. The block ends before the checks, so the rest
        // of the test runs with the test's own ids again.
        StrangerToFiles stranger;
        holder = casefiles::otherHolder(caseFile);
    }
    // An unreadable lock still counts as a holder, but as an unknown one, so the question names no
    // user.
    QVERIFY(holder);
    QVERIFY(!holder->known);
    QCOMPARE(casefiles::heldElsewhereQuestion(caseFile, *holder, QLocale(QLocale::Russian)),
             unknownHolderQuestion(u8("Дело.rvb")));

    // Readable, the same lock names its owner.
    holder = casefiles::otherHolder(caseFile);
    QVERIFY(holder);
    QVERIFY(holder->known);
    QCOMPARE(holder->user, u8("Иван"));
}

void TestHostileFiles::lockIsReadableByOthersWhateverTheUmask() {
    QTemporaryDir dir;
    QVERIFY(openToOthers(dir.path()));
    const QString caseFile = dir.filePath(u8("Дело.rvb"));
    writeBytes(caseFile, "x");
    const SystemClock clock;
    // Under umask 077 a newly made file would give group and others no rights at all, yet the lock
    // must still come out as 0644. The old mask is put back right after the lock is made, so later
    // files in the test are not affected.
    const mode_t before = ::umask(077);
    {
        casefiles::CaseLock lock(caseFile, clock);
        ::umask(before);
        QVERIFY(lock.written());
        struct stat status {};
        // lstat does not follow links, so S_ISREG here proves the lock is a regular file and not a
        // link to one.
        QCOMPARE(::lstat(QFile::encodeName(casefiles::lockFilePath(caseFile)).constData(), &status), 0);
        QVERIFY(S_ISREG(status.st_mode));
        // Masking with 07777 keeps the permission bits together with setuid, setgid and sticky,
        // and drops the file-type bits.
        QCOMPARE(status.st_mode & 07777, mode_t(0644));
        // Another user reads it and is warned.
        StrangerToFiles stranger;
        const auto owner = casefiles::readLock(casefiles::lockFilePath(caseFile));
        QVERIFY(owner);
        QVERIFY(owner->known);
        // The pid read back is this process's, which shows that the foreign user read the lock's
        // full contents.
        QCOMPARE(owner->pid, QCoreApplication::applicationPid());
    }
    // Once CaseLock goes out of scope only the case is left in the folder, so the lock was removed
    // along with it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u8("Дело.rvb")});
}

void TestHostileFiles::lockOfAnotherProgramIsQuotedSafely() {
    LockOwner owner;
    // A user name of 30000 characters appears in the question as its first 60 characters followed
    // by an ellipsis.
    owner.user = QString(30000, u'я');
    owner.host = u8("office\u202Eexe.txt");
    // Built in local time and stored as UTC; the question must show the same local day and time
    // again, formatted for the Russian locale.
    owner.opened = QDateTime(QDate(2026, 3, 9), QTime(14, 5), Qt::LocalTime).toUTC();
    QCOMPARE(casefiles::heldElsewhereQuestion(u8("/home/m/Дела/Котовы.rvb"), owner, QLocale(QLocale::Russian)),
             u8("Дело «Котовы.rvb» уже открыто: %1…, office\\u202Eexe.txt, с 09.03.2026 14:05. Открыть его всё "
                "равно? Изменения одной из программ могут быть потеряны.")
                 .arg(QString(60, u'я')));

    // A lock longer than any this program writes is read only as far as its first 4 KB.
    QTemporaryDir dir;
    const QString lockPath = dir.filePath(u8(".~lock.Дело.rvb#"));
    // 21 bytes of host and pid lines, then 8192 spaces, then the user line, which therefore starts
    // at byte 8214. That lies past the 4 KB read limit, so pid 7 is read but the user stays empty.
    writeBytes(lockPath, "host=elsewhere\npid=7\n" + QByteArray(8192, ' ') + "\nuser=Иван\n");
    const auto read = casefiles::readLock(lockPath);
    QVERIFY(read);
    QCOMPARE(read->pid, 7);
    QCOMPARE(read->user, QString());
}

// One row per button in ChangedAnswers, named after the button's text.
void TestHostileFiles::linkPutInPlaceOfTheCaseIsAskedAtSave_data() {
    QTest::addColumn<QString>("answer");
    for (const QString& answer : ChangedAnswers)
        QTest::newRow(answer.toUtf8().constData()) << answer;
}

void TestHostileFiles::linkPutInPlaceOfTheCaseIsAskedAtSave() {
    QFETCH(QString, answer);
    TestProgram tp;
    const QString path = tp.path(u8("Дело.rvb"));
    const QString other = tp.path(u8("Другое.rvb"));
    const QString chosen = tp.path(u8("Моё.rvb"));
    makeCase(path, twoItems());
    // other holds only the second item, so its bytes differ from the case and any overwrite would
    // show.
    makeCase(other, {twoItems()[1]});
    // Kept so the test can later prove that other was never written through the link.
    const QByteArray others = fileBytes(other);
    Program& p = tp.start({path});
    addItem(p, u8("Шкаф"));
    // The case moved away and a link to another case put in its place.
    QVERIFY(QFile::rename(path, tp.path(u8("old.rvb"))));
    QVERIFY(makeLink(other, path));

    tp.dialogs.nextChoices.push_back(answer);
    if (answer == u8("Сохранить как…"))
        tp.dialogs.nextFileNames.push_back(chosen);
    trigger(p, "File_Save");
    // Because of the swap, File_Save asks exactly once, with the question about a change by
    // another program and the ChangedAnswers buttons.
    QCOMPARE(tp.dialogs.shown.size(), 1);
    QCOMPARE(tp.dialogs.shown[0].text, u8("Файл «Дело.rvb» изменён другой программой после того, как дело было "
                                          "открыто или сохранено. Перезаписать его?"));
    QCOMPARE(tp.dialogs.shown[0].buttonTexts, ChangedAnswers);
    // Перезаписать saves to the case's name, which then reads back equal to the working copy. The
    // checks on other and on the link that follow apply only to the other answers.
    if (answer == u8("Перезаписать")) {
        QVERIFY(p.state.caseSaved); // the user's own choice
        QCOMPARE(fileBytes(path), fileBytes(p.state.workingCopyPath));
        return;
    }
    // For every answer except Перезаписать, other is byte for byte as before and the case's name
    // is still a link.
    QCOMPARE(fileBytes(other), others);
    QVERIFY(QFileInfo(path).isSymLink());
    // Сохранить как… writes the case to the name queued in nextFileNames; any other answer leaves
    // the case unsaved.
    if (answer == u8("Сохранить как…")) {
        QVERIFY(p.state.caseSaved);
        QCOMPARE(fileBytes(chosen), fileBytes(p.state.workingCopyPath));
    } else {
        QVERIFY(!p.state.caseSaved);
    }
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
