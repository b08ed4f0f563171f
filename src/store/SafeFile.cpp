#include "store/SafeFile.h"

#include "store/FileError.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace ravnobor::store {

namespace {

// The mode an ordinary new file of the user gets. The umask can only be read by setting
// it for a moment, so it is asked once, with the first file written.
mode_t newFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

// The system's cause when it gave one, else the file layer's words.
QString plainReason(int systemError, const QString& fileErrorText) {
    const QString words = fileSystemReason(systemError);
    return words.isEmpty() ? fileErrorText : words;
}

} // namespace

FileWriteError::FileWriteError(int systemError, QFileDevice::FileError fileError, const QString& fileErrorText)
    : Error(plainReason(systemError, fileErrorText)), m_systemError(systemError), m_fileError(fileError),
      m_fileErrorText(fileErrorText) {}

QString FileWriteError::reason() const {
    return message();
}

SafeFile::SafeFile(const QString& target, Existing existing) : m_target(target), m_existing(existing) {}

SafeFile::~SafeFile() = default;

void SafeFile::fail(const QFileDevice& file, int systemError) {
    const FileWriteError error(systemError, file.error(), file.errorString());
    if (m_replacing)
        m_replacing->cancelWriting();
    m_replacing.reset();
    m_keeping.reset();
    throw error;
}

void SafeFile::open() {
    errno = 0;
    if (m_existing == Existing::Replace) {
        m_replacing = std::make_unique<QSaveFile>(m_target);
        // Unbuffered, so that a write the disk refuses fails at once, with the system's cause.
        if (!m_replacing->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            fail(*m_replacing, errno);
        return;
    }
    // A hidden name, so only a complete file ever bears a name the user sees.
    const QFileInfo target(m_target);
    m_keeping = std::make_unique<QTemporaryFile>(target.path() + QStringLiteral("/.") + target.completeBaseName() +
                                                 QStringLiteral("-XXXXXX.part"));
    if (!m_keeping->open())
        fail(*m_keeping, errno);
}

void SafeFile::write(const QByteArray& chunk) {
    QFileDevice& file = m_replacing ? static_cast<QFileDevice&>(*m_replacing) : *m_keeping;
    errno = 0;
    if (file.write(chunk) != chunk.size())
        fail(file, errno);
}

bool SafeFile::commit() {
    return commitAs(m_target);
}

bool SafeFile::commitAs(const QString& target) {
    errno = 0;
    if (m_replacing) {
        // QSaveFile syncs the temporary to the disk before it takes the name.
        if (!m_replacing->commit())
            fail(*m_replacing, errno);
        m_replacing.reset();
        return true;
    }
    QTemporaryFile& file = *m_keeping;
    if (!m_synced) {
        if (!file.flush() || ::fsync(file.handle()) != 0 || ::fchmod(file.handle(), newFileMode()) != 0)
            fail(file, errno);
        m_synced = true;
    }
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    // The rename refuses to replace a file that appeared meanwhile.
    if (!file.rename(target)) {
        if (QFileInfo::exists(target))
            return false;
        fail(file, errno);
    }
    file.setAutoRemove(false);
    m_keeping.reset();
    return true;
}

} // namespace ravnobor::store
