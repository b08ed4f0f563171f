#pragma once

#include "store/Error.h"

#include <QFileDevice>
#include <QString>

#include <memory>

class QSaveFile;
class QTemporaryFile;

namespace ravnobor::store {

// Why a file could not be written: the system's cause as it stood at the failing call,
// and the file layer's own account for when the system gave none.
class FileWriteError : public Error {
public:
    FileWriteError(int systemError, QFileDevice::FileError fileError, const QString& fileErrorText);
    int systemError() const noexcept { return m_systemError; }
    QFileDevice::FileError fileError() const noexcept { return m_fileError; }
    const QString& fileErrorText() const noexcept { return m_fileErrorText; }
    // The system's cause in plain Russian when it gave one, else the file layer's text.
    QString reason() const;

private:
    int m_systemError;
    QFileDevice::FileError m_fileError;
    QString m_fileErrorText;
};

// Writes a file whole or not at all: the content goes to a temporary file beside the
// target, is synced to the disk and only then takes the target's name, so neither a
// failure nor a crash leaves a half-written file under it. A new file gets the mode the
// user's umask gives ordinary files; a replaced one keeps its own. Each call that fails
// throws a FileWriteError, and the temporary goes.
class SafeFile {
public:
    enum class Existing {
        Replace, // a file that bears the name is replaced
        Keep,    // never overwritten: commit() declines a name that is taken
    };
    explicit SafeFile(const QString& target, Existing existing = Existing::Replace);
    ~SafeFile(); // throws the temporary away unless committed
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    void open();
    void write(const QByteArray& chunk);
    // The content takes the target's name. Keeping existing files, false when a file
    // bears it already; the content then stays ready for commitAs() another name.
    bool commit();
    bool commitAs(const QString& target);

private:
    [[noreturn]] void fail(const QFileDevice& file, int systemError);

    QString m_target;
    Existing m_existing;
    std::unique_ptr<QSaveFile> m_replacing;
    std::unique_ptr<QTemporaryFile> m_keeping;
    bool m_synced = false;
};

} // namespace ravnobor::store
