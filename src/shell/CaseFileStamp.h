#pragma once

#include <QString>

#include <optional>

// What a case file was when this program last read or wrote it, so that a Save can tell
// whether another program has written the file since. No windows.
namespace ravnobor::casefiles {

class CaseFileStamp {
public:
    // The file as it is now; nothing when it cannot be read.
    static std::optional<CaseFileStamp> of(const QString& path);

    // Whether this stamp is of that path, or of the file that path leads to now.
    bool isOf(const QString& path) const;
    // True when the file the stamped path leads to is no longer the stamped one: another
    // file (by device and inode) stands there now, or the same file holds another content.
    // One stat; only when it differs is the file read, so a file touched or copied back
    // unchanged in place is still the same. A file that is gone is not changed: the Save
    // simply writes it again.
    bool changedOnDisk() const;

private:
    struct Status {
        qint64 device = 0;
        qint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds
        qint64 changed = 0;  // nanoseconds
        bool operator==(const Status&) const = default;
        bool sameFileAs(const Status& other) const { return device == other.device && inode == other.inode; }
    };
    static std::optional<Status> statusOf(const QString& path);
    static std::optional<size_t> hashOf(const QString& path);

    QString m_path; // absolute, its links not resolved
    Status m_status;
    size_t m_hash = 0;
};

} // namespace ravnobor::casefiles
