#include "shell/CaseFileStamp.h"

#include "shell/CaseFiles.h"

#include <QFile>
#include <QHashFunctions>

#include <sys/stat.h>

namespace ravnobor::casefiles {

namespace {

constexpr qsizetype ReadChunk = 1 << 20;

qint64 nanoseconds(const timespec& time) {
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

std::optional<CaseFileStamp::Status> CaseFileStamp::statusOf(const QString& path) {
    struct stat info {};
    // Only a regular file: reading a pipe would wait for a writer.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return Status{qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size), nanoseconds(info.st_mtim),
                  nanoseconds(info.st_ctim)};
}

// It only tells one content from another, against no adversary: the fast hash of the
// hash tables, each part's seeded with the hash of the parts before it, costs little
// more than the read of a large case.
std::optional<size_t> CaseFileStamp::hashOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    size_t hash = 0;
    QByteArray chunk(ReadChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return hash;
        hash = qHashBits(chunk.constData(), size_t(got), hash);
    }
}

std::optional<CaseFileStamp> CaseFileStamp::of(const QString& path) {
    CaseFileStamp stamp;
    stamp.m_canonicalPath = canonicalTarget(path);
    // The status first: a write that comes between the two shows at the next look.
    const std::optional<Status> status = statusOf(stamp.m_canonicalPath);
    if (!status)
        return std::nullopt;
    const std::optional<size_t> hash = hashOf(stamp.m_canonicalPath);
    if (!hash)
        return std::nullopt;
    stamp.m_status = *status;
    stamp.m_hash = *hash;
    return stamp;
}

bool CaseFileStamp::isOf(const QString& path) const {
    return canonicalTarget(path) == m_canonicalPath;
}

bool CaseFileStamp::changedOnDisk() const {
    const std::optional<Status> status = statusOf(m_canonicalPath);
    if (!status || *status == m_status)
        return false;
    // Unreadable now: the Save's own write will say what is wrong.
    const std::optional<size_t> hash = hashOf(m_canonicalPath);
    return hash && *hash != m_hash;
}

} // namespace ravnobor::casefiles
