#include "shell/CaseFileStamp.h"

#include "shell/CaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

#include <algorithm>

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
// more than the read of a large case. Only the stretches that hold data are read, each
// hashed with where it starts, so a mostly empty sparse file is stamped as fast as its data.
std::optional<size_t> CaseFileStamp::hashOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    size_t hash = qHash(size);
    QByteArray chunk(ReadChunk, Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        const auto [start, end] = nextData(file.handle(), at, size);
        if (start >= size)
            break;
        if (!file.seek(start))
            return std::nullopt;
        hash = qHash(start, hash);
        for (at = start; at < end;) {
            const qint64 got = file.read(chunk.data(), std::min<qint64>(chunk.size(), end - at));
            if (got <= 0)
                return std::nullopt;
            hash = qHashBits(chunk.constData(), size_t(got), hash);
            at += got;
        }
    }
    return hash;
}

std::optional<CaseFileStamp> CaseFileStamp::of(const QString& path) {
    CaseFileStamp stamp;
    // As the user gave it, links and all: a link put in its place later leads elsewhere.
    stamp.m_path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The status first: a write that comes between the two shows at the next look.
    const std::optional<Status> status = statusOf(stamp.m_path);
    if (!status)
        return std::nullopt;
    const std::optional<size_t> hash = hashOf(stamp.m_path);
    if (!hash)
        return std::nullopt;
    stamp.m_status = *status;
    stamp.m_hash = *hash;
    return stamp;
}

bool CaseFileStamp::isOf(const QString& path) const {
    if (QDir::cleanPath(QFileInfo(path).absoluteFilePath()) == m_path)
        return true;
    const std::optional<Status> status = statusOf(path);
    return status && status->sameFileAs(m_status);
}

bool CaseFileStamp::changedOnDisk() const {
    const std::optional<Status> status = statusOf(m_path);
    if (!status || *status == m_status)
        return false;
    // Another file stands under the name now (moved there, or a link put in its place).
    if (!status->sameFileAs(m_status))
        return true;
    // Unreadable now: the Save's own write will say what is wrong.
    const std::optional<size_t> hash = hashOf(m_path);
    return hash && *hash != m_hash;
}

} // namespace ravnobor::casefiles
