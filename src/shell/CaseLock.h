#pragma once

#include "services/Clock.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// The lock file beside a case file that a program has open, so that a second program
// opening the same file can warn its user before two people's changes overwrite each
// other. No windows.
namespace ravnobor::casefiles {

// Who holds a case file open, as the lock file says.
struct LockOwner {
    QString user;
    QString host;
    qint64 pid = 0;
    qint64 started = 0; // the process's start in the system's clock ticks since boot; 0 when unknown
    QDateTime opened;   // UTC
    // False for a lock that cannot be read: a link, a pipe, a device, a folder, a file
    // without read permission. Someone holds the case, who cannot be told.
    bool known = true;
};

// ".~lock.<file name>#" beside the case file: the name office suites give their lock
// files, so the user knows it. Beside the file itself when the path is a link.
QString lockFilePath(const QString& caseFile);

// This running program, as its lock names it: the user's full name (the login without
// one), the host and the process; the lock adds the moment it was opened.
LockOwner thisProgram();

// The start of a process of this host as /proc tells it; 0 when it cannot.
qint64 processStart(qint64 pid);

// What a lock file says; nothing when there is none or it is a regular file that names no
// program, an owner not known when there is one that cannot be read. Only a regular file
// is opened, never through a link, without waiting, and only its first 4 KB are read.
std::optional<LockOwner> readLock(const QString& lockPath);

// The program other than this one that holds the case file open now. A lock of a process
// that is gone from this host is stale and names no one, and so is one whose process id
// now belongs to a process started later; a lock of another host cannot be checked, so it
// holds.
std::optional<LockOwner> otherHolder(const QString& caseFile);

// "Дело «<file>» уже открыто: <user>, <host>, с <time>. ..." with the time in the
// locale's short date and time; for an owner not known, that it cannot be told who. The
// lock's words are quoted as any file's text in a message.
QString heldElsewhereQuestion(const QString& caseFile, const LockOwner& owner, const QLocale& locale);

// The lock this program holds on a case file while the case is loaded: written when
// made (over a stale lock, or one the user chose to open past), removed when destroyed
// if it is still a regular file naming this program. It is made as a new file, never
// through a link and never over anything but a regular file. A folder that takes no
// file leaves the case unlocked, which is no error: the case opens as before.
class CaseLock {
public:
    // The clock gives the time the lock says the case was opened.
    CaseLock(const QString& caseFile, const Clock& clock);
    ~CaseLock();
    CaseLock(const CaseLock&) = delete;
    CaseLock& operator=(const CaseLock&) = delete;

    const QString& caseFile() const { return m_caseFile; }
    bool written() const { return m_written; }

private:
    QString m_caseFile;
    QString m_lockPath;
    LockOwner m_owner;
    bool m_written = false;
};

} // namespace ravnobor::casefiles
