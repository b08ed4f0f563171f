#include "shell/CaseLock.h"

#include "shell/CaseFiles.h"
#include "store/SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>

#include <pwd.h>
#include <signal.h>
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
    return a.host == b.host && a.pid == b.pid && a.opened == b.opened;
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
    // Whole seconds, as the file keeps them, so the program knows its own lock again.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    owner.opened = now.addMSecs(-now.time().msec());
    return owner;
}

std::optional<LockOwner> readLock(const QString& lockPath) {
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    LockOwner owner;
    for (const QByteArray& line : file.read(64 * 1024).split('\n')) {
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

std::optional<LockOwner> otherHolder(const QString& caseFile) {
    std::optional<LockOwner> owner = readLock(lockFilePath(caseFile));
    if (!owner || isThisProgram(*owner))
        return std::nullopt;
    if (owner->host == QSysInfo::machineHostName() && !lockedByLiveProcess(*owner))
        return std::nullopt;
    return owner;
}

QString heldElsewhereQuestion(const QString& caseFile, const LockOwner& owner, const QLocale& locale) {
    const QString since = owner.opened.isValid() ? locale.toString(owner.opened.toLocalTime(), QLocale::ShortFormat)
                                                 : QStringLiteral("неизвестного времени");
    return QStringLiteral("Дело «%1» уже открыто: %2, %3, с %4. Открыть его всё равно? Изменения одной из программ "
                          "могут быть потеряны.")
        .arg(QFileInfo(caseFile).fileName(), owner.user, owner.host, since);
}

CaseLock::CaseLock(const QString& caseFile)
    : m_caseFile(caseFile), m_lockPath(lockFilePath(caseFile)), m_owner(thisProgram()) {
    try {
        store::SafeFile file(m_lockPath);
        file.open();
        file.write(UserKey + lineValue(m_owner.user) + '\n' + HostKey + lineValue(m_owner.host) + '\n' + PidKey +
                   QByteArray::number(m_owner.pid) + '\n' + StartedKey + QByteArray::number(m_owner.started) + '\n' +
                   OpenedKey + m_owner.opened.toString(Qt::ISODate).toLatin1() + '\n');
        m_written = file.commit();
    } catch (const store::FileWriteError&) {
        // A folder without write access: the case opens unlocked.
    }
}

CaseLock::~CaseLock() {
    if (!m_written)
        return;
    // A program the user opened the file in anyway holds the lock now: it stays.
    const std::optional<LockOwner> owner = readLock(m_lockPath);
    if (owner && sameLock(*owner, m_owner))
        QFile::remove(m_lockPath);
}

} // namespace ravnobor::casefiles
