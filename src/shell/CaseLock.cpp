#include "shell/CaseLock.h"

#include "shell/CaseFiles.h"
#include "store/QuotedText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravnobor::casefiles {

namespace {

const QByteArray UserKey = "user=";
const QByteArray HostKey = "host=";
const QByteArray PidKey = "pid=";
const QByteArray StartedKey = "started=";
const QByteArray OpenedKey = "opened=";

// One line each: a value never breaks the file's lines.
QByteArray lineValue(const QString& value) {
    QString flat = value;
    flat.replace(u'\n', u' ').replace(u'\r', u' ');
    return flat.toUtf8();
}

QString userName() {
    if (const passwd* entry = ::getpwuid(::getuid())) {
        // The full name is the first field of the comment.
        const QString fullName = QString::fromLocal8Bit(entry->pw_gecos).section(u',', 0, 0).trimmed();
        if (!fullName.isEmpty())
            return fullName;
        if (entry->pw_name && *entry->pw_name)
            return QString::fromLocal8Bit(entry->pw_name);
    }
    return qEnvironmentVariable("USER");
}

// kill with no signal tells whether the process exists; one of another user exists too.
bool processLives(qint64 pid) {
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// A process id is used again once its process is gone: the one now running under it is
// the lock's only when it started when the lock's did.
bool lockedByLiveProcess(const LockOwner& owner) {
    if (!processLives(owner.pid))
        return false;
    const qint64 started = processStart(owner.pid);
    return owner.started == 0 || started == 0 || started == owner.started;
}

bool isThisProgram(const LockOwner& owner) {
    return owner.host == QSysInfo::machineHostName() && owner.pid == QCoreApplication::applicationPid();
}

bool sameLock(const LockOwner& a, const LockOwner& b) {
    return a.known && b.known && a.host == b.host && a.pid == b.pid && a.opened == b.opened;
}

LockOwner unknownOwner() {
    LockOwner owner;
    owner.known = false;
    return owner;
}

// A lock holds five short lines; more is not a lock of this program.
constexpr qsizetype LongestLock = 4096;

// The text of an open lock, checked once more to be a regular file (it may have been
// replaced since it was looked at); nothing when it cannot be read.
std::optional<QByteArray> readLockText(int handle) {
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    QByteArray text(LongestLock, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < text.size()) {
        const ssize_t part = ::read(handle, text.data() + got, size_t(text.size() - got));
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            return std::nullopt;
        if (part == 0)
            break;
        got += part;
    }
    text.truncate(got);
    return text;
}

std::optional<LockOwner> parseLock(const QByteArray& text) {
    LockOwner owner;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(UserKey))
            owner.user = QString::fromUtf8(line.mid(UserKey.size()));
        else if (line.startsWith(HostKey))
            owner.host = QString::fromUtf8(line.mid(HostKey.size()));
        else if (line.startsWith(PidKey))
            owner.pid = line.mid(PidKey.size()).toLongLong();
        else if (line.startsWith(StartedKey))
            owner.started = line.mid(StartedKey.size()).toLongLong();
        else if (line.startsWith(OpenedKey))
            owner.opened = QDateTime::fromString(QString::fromLatin1(line.mid(OpenedKey.size())), Qt::ISODate);
    }
    if (owner.host.isEmpty() || owner.pid <= 0)
        return std::nullopt;
    return owner;
}

bool writeAll(int handle, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t part = ::write(handle, bytes.constData() + done, size_t(bytes.size() - done));
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            return false;
        done += part;
    }
    return true;
}

// The finished lock takes its name without ever opening what bears it: link() makes a
// new name only, and a rename replaces the name itself, never what a link leads to.
bool placeLock(const QByteArray& temporary, const QByteArray& target) {
    if (::link(temporary.constData(), target.constData()) == 0)
        return true;
    // A name that is taken by anything but a regular file (a link, a pipe, a folder)
    // is someone else's and stays as it is: the case opens unlocked.
    struct stat status {};
    if (::lstat(target.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return false;
    // A stale lock, one the user chose to open past, or a file system without hard links.
    return ::rename(temporary.constData(), target.constData()) == 0;
}

// Written whole under a temporary name in the case's folder, then put in place. Readable
// by every user whatever the umask: another user's program must read it to warn its user,
// and it holds no secret.
bool writeLockFile(const QString& lockPath, const QByteArray& content) {
    const QByteArray target = QFile::encodeName(lockPath);
    QByteArray temporary = target + ".XXXXXX";
    const int handle = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (handle < 0)
        return false;
    bool written = ::fchmod(handle, 0644) == 0 && writeAll(handle, content);
    written = ::close(handle) == 0 && written;
    written = written && placeLock(temporary, target);
    ::unlink(temporary.constData());
    return written;
}

} // namespace

qint64 processStart(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The name in parentheses may hold blanks; the fields after it are plain, and the start
    // is the 22nd field of the line, the 20th after the name.
    const QByteArray line = file.read(4096);
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields[19].toLongLong() : 0;
}

QString lockFilePath(const QString& caseFile) {
    const QFileInfo file(canonicalTarget(caseFile));
    return file.path() + QStringLiteral("/.~lock.") + file.fileName() + u'#';
}

LockOwner thisProgram() {
    LockOwner owner;
    owner.user = userName();
    owner.host = QSysInfo::machineHostName();
    owner.pid = QCoreApplication::applicationPid();
    owner.started = processStart(owner.pid);
    return owner;
}

std::optional<LockOwner> readLock(const QString& lockPath) {
    const QByteArray path = QFile::encodeName(lockPath);
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? std::nullopt : std::optional(unknownOwner());
    // A link, a pipe, a device or a folder is never opened: it would lead elsewhere, wait
    // for a writer or never end.
    if (!S_ISREG(status.st_mode))
        return unknownOwner();
    const int handle = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return errno == ENOENT ? std::nullopt : std::optional(unknownOwner());
    const std::optional<QByteArray> text = readLockText(handle);
    ::close(handle);
    if (!text)
        return unknownOwner();
    return parseLock(*text);
}

std::optional<LockOwner> otherHolder(const QString& caseFile) {
    std::optional<LockOwner> owner = readLock(lockFilePath(caseFile));
    if (owner && !owner->known)
        return owner; // who holds it cannot be told, so it holds
    if (!owner || isThisProgram(*owner))
        return std::nullopt;
    if (owner->host == QSysInfo::machineHostName() && !lockedByLiveProcess(*owner))
        return std::nullopt;
    return owner;
}

QString heldElsewhereQuestion(const QString& caseFile, const LockOwner& owner, const QLocale& locale) {
    const QString file = store::quotedText(QFileInfo(caseFile).fileName());
    const QString risk = QStringLiteral("Открыть его всё равно? Изменения одной из программ могут быть потеряны.");
    if (!owner.known)
        return QStringLiteral("Дело «%1» уже открыто: кем — неизвестно, файл блокировки «%2» не удалось прочитать. %3")
            .arg(file, store::quotedText(QFileInfo(lockFilePath(caseFile)).fileName()), risk);
    const QString since = owner.opened.isValid() ? locale.toString(owner.opened.toLocalTime(), QLocale::ShortFormat)
                                                 : QStringLiteral("неизвестного времени");
    return QStringLiteral("Дело «%1» уже открыто: %2, %3, с %4. %5")
        .arg(file, store::quotedText(owner.user), store::quotedText(owner.host), since, risk);
}

CaseLock::CaseLock(const QString& caseFile, const Clock& clock)
    : m_caseFile(caseFile), m_lockPath(lockFilePath(caseFile)), m_owner(thisProgram()) {
    // Whole seconds, as the file keeps them, so the program knows its own lock again.
    const QDateTime now = clock.nowUtc();
    m_owner.opened = now.addMSecs(-now.time().msec());
    // A folder without write access leaves the case unlocked.
    m_written = writeLockFile(m_lockPath, UserKey + lineValue(m_owner.user) + '\n' + HostKey + lineValue(m_owner.host) +
                                              '\n' + PidKey + QByteArray::number(m_owner.pid) + '\n' + StartedKey +
                                              QByteArray::number(m_owner.started) + '\n' + OpenedKey +
                                              m_owner.opened.toString(Qt::ISODate).toLatin1() + '\n');
}

CaseLock::~CaseLock() {
    if (!m_written)
        return;
    // A program the user opened the file in anyway holds the lock now: it stays, and so
    // does anything that is no longer a regular file naming this program.
    const std::optional<LockOwner> owner = readLock(m_lockPath);
    if (owner && sameLock(*owner, m_owner))
        QFile::remove(m_lockPath);
}

} // namespace ravnobor::casefiles
