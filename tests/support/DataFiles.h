#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace ravnobor::test {

// A file the tests ship in tests/data, such as a spreadsheet saved by another program.
inline QString dataFile(const char* name) {
    return QStringLiteral(RAVNOBOR_SOURCE_DIR "/tests/data/") + QString::fromLatin1(name);
}

// Every byte of a file as it stands; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes as the whole file, in place of what stood there.
inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path + u' ' + file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace ravnobor::test
