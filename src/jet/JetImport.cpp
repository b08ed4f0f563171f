/*
 * Runs the reader program as a child process with limits on CPU time, address space, file size and
 * core dumps. It checks the input's size and the program first, starts the reader with null input
 * and error streams, and waits within the time limit, killing the reader if it runs over. Any
 * failure removes the case file and throws an Error that names the Jet file. On success, the
 * tab-separated lines of the reader's output become the dropped-column list.
 */
#include "jet/JetImport.h"

#include "jet/JetFile.h"
#include "jet/ReaderProtocol.h"
#include "store/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>
#include <sys/stat.h>

namespace ravnobor::jet {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// A reader built with AddressSanitizer reserves terabytes of address space for its shadow
// memory and could not start under a limit on it: time alone limits it.
constexpr bool LimitAddressSpace = false;
#else
constexpr bool LimitAddressSpace = true;
#endif

[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw Error(QStringLiteral("Файл «%1» — дело программы для Windows, но открыть его нельзя: %2").arg(path, reason));
}

// The soft and hard limits are set to the same value, so the reader cannot raise them again.
void limitTo(int resource, rlim_t value) {
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

// A crash is checked first. A refusal uses the reader's own message from its output; when that is
// empty, it falls through to the general message with the exit code.
QString reasonOf(const QProcess& process, const QByteArray& output) {
    if (process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("чтение файла прервалось аварийно; вероятно, файл повреждён.");
    switch (process.exitCode()) {
    case protocol::Refused: {
        const QString reason = QString::fromUtf8(output).trimmed();
        if (!reason.isEmpty())
            return reason;
        break;
    }
    case protocol::Usage:
        return QStringLiteral("программа чтения файлов Windows вызвана неправильно.");
    default:
        break;
    }
    // A reader that ran out of time or memory is killed by its limits, or fails on its own.
    return QStringLiteral("чтение файла прервалось (код %1); вероятно, файл повреждён или слишком велик.")
        .arg(process.exitCode());
}

} // namespace

QString installedReaderProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ravnobor-jet");
}

// Empty when nothing was dropped; otherwise the column entries joined by commas and ending in a
// period.
QString JetImportResult::notice() const {
    if (droppedColumns.isEmpty())
        return {};
    return QStringLiteral("Не перенесены столбцы: ") + droppedColumns.join(QStringLiteral(", ")) + u'.';
}

QString aceRefusal(const QString& path) {
    return QStringLiteral("Файл «%1» — база данных Access 2007 или более поздней версии (формат ACE). Программа для "
                          "Windows работала только с файлами Jet (Access 97–2003), поэтому такой файл не может быть "
                          "её делом.")
        .arg(path);
}

JetImportResult importJetCase(const JetReader& reader, const QString& jetFile, const QString& casePath) {
    // A stale file from an earlier run must not pass the final isFile check as the reader's
    // output.
    QFile::remove(casePath);
    const QFileInfo info(jetFile);
    if (info.size() > reader.largestFile)
        refuse(jetFile, QStringLiteral("он больше 2 ГБ, а файлы этого формата не бывают больше 2 ГБ."));
    if (!QFileInfo(reader.program).isExecutable())
        refuse(jetFile, QStringLiteral("не найдена программа чтения файлов Windows «%1».").arg(reader.program));

    QProcess process;
    // Captured by value, so the child never refers to the caller's object.
    const JetReader limits = reader;
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([limits] {
        limitTo(RLIMIT_CPU, rlim_t(limits.seconds));
        if (LimitAddressSpace)
            limitTo(RLIMIT_AS, rlim_t(limits.memoryBytes));
        limitTo(RLIMIT_FSIZE, rlim_t(limits.largestFile));
        limitTo(RLIMIT_CORE, 0);
        umask(077); // the case it writes holds the parties' names and property
    });
    // The library's own complaints about a damaged file could be endless: they are not kept.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(reader.program, {jetFile, casePath});
    // Waits in milliseconds. Example: 30 seconds give 30000.
    if (!process.waitForStarted(reader.seconds * 1000)) {
        refuse(jetFile, QStringLiteral("программа чтения файлов Windows «%1» не запустилась: %2.")
                            .arg(reader.program, process.errorString()));
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(reader.seconds * 1000)) {
        process.kill();
        // Waits without a limit so the killed reader has exited before its case file is removed.
        process.waitForFinished(-1);
        QFile::remove(casePath);
        refuse(jetFile,
               QStringLiteral("чтение файла не закончилось за %1 с; вероятно, файл повреждён.").arg(reader.seconds));
    }
    // Only the first OutputLimit bytes are kept.
    const QByteArray output = process.readAllStandardOutput().left(protocol::OutputLimit);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != protocol::Done) {
        QFile::remove(casePath);
        refuse(jetFile, reasonOf(process, output));
    }
    JetImportResult result;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // A dropped column is a line of exactly three tab-separated fields: the tag, the table,
        // then the column; other lines are ignored.
        if (fields.size() == 3 && fields[0] == protocol::DroppedColumn)
            result.droppedColumns << QStringLiteral("«%1» (таблица «%2»)")
                                         .arg(QString::fromUtf8(fields[2]), QString::fromUtf8(fields[1]));
    }
    // A reader that exits with Done but writes no case file is still refused.
    if (!QFileInfo(casePath).isFile())
        refuse(jetFile, QStringLiteral("программа чтения файлов Windows не записала дело."));
    return result;
}

} // namespace ravnobor::jet
