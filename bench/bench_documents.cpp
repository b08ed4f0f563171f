// The general property list of 1,000 / 10,000 / 100,000 items: time from the items to the
// finished .docx file, against zipping the same document.xml with the `zip` command.
#include "BenchSupport.h"
#include "documents/DocumentData.h"
#include "documents/Documents.h"
#include "services/DocumentFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

#include <sys/resource.h>

using namespace ravnobor;
using namespace ravnobor::documents;

namespace {

// Items are named from 1, and the first price is 1,000 + i. Every third item, starting at item 0,
// has a null second value, and every fifth has a note with & and <, characters the XML must
// escape. The fourth field is i / 8, so item index 12 gets 1.5.
std::vector<PropertyListItem> items(int count) {
    std::vector<PropertyListItem> list;
    list.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        list.push_back({QStringLiteral("Предмет имущества № %1").arg(i + 1), 1000.0 + i,
                        i % 3 ? QVariant(250.5 + i) : QVariant(), double(i) / 8, QStringLiteral("Оценщик"),
                        i % 5 ? QVariant() : QVariant(QStringLiteral("Заметка & <примечание>"))});
    }
    return list;
}

// Processor time, which other work on a shared machine does not inflate.
double ownCpuSeconds() {
    // CLOCK_PROCESS_CPUTIME_ID counts processor time of all this process's threads, but not of
    // child processes.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
double childrenCpuSeconds() {
    // RUSAGE_CHILDREN counts only children that have ended and been waited for, which is why the
    // delta is taken after waitForFinished.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& v) { return double(v.tv_sec) + double(v.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Any QLocale made by default while the list is filled follows Russian conventions.
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    const QString templatePath = bench::builtFile(ListTemplateFile);
    QTemporaryDir dir;

    std::printf("%-8s %11s %9s %7s %12s %10s %9s %12s %8s\n", "items", "document s", "zip s", "ratio", "document cpu",
                "zip cpu", "cpu ratio", "us cpu/item", "xml MB");
    double previousPerItem = 0;
    for (int count : {1000, 10000, 100000}) {
        GeneralListData data;
        data.party1Name = QStringLiteral("Иванов И.И.");
        data.party2Name = QStringLiteral("Петрова А.С.");
        data.currencySuffix = QStringLiteral("руб.");
        data.items = items(count);

        QElapsedTimer timer;
        timer.start();
        // Wall and processor time both cover loading the template, filling it, packing the .docx
        // and saving it.
        const double cpuStart = ownCpuSeconds();
        WordDocument document = WordDocument::fromTemplate(templatePath);
        fillGeneralList(document, data);
        const QString path = saveAsNewDocument(document.toDocx(), dir.path(), GeneralListName);
        const double ours = bench::msSince(timer) / 1000;
        const double oursCpu = ownCpuSeconds() - cpuStart;

        // The same main part, zipped alone by the zip command.
        const QString xmlDir = dir.filePath(QStringLiteral("xml%1").arg(count));
        QDir().mkpath(xmlDir + QStringLiteral("/word"));
        QFile xml(xmlDir + QStringLiteral("/word/document.xml"));
        // The zip baseline compresses exactly the document.xml bytes the program produced, written
        // to word/document.xml. A failed or short write ends the program with 1.
        const QByteArray bytes = document.documentXml();
        if (!xml.open(QIODevice::WriteOnly) || xml.write(bytes) != bytes.size())
            return 1;
        xml.close();
        QProcess zip;
        zip.setWorkingDirectory(xmlDir);
        timer.restart();
        const double childStart = childrenCpuSeconds();
        zip.start(QStringLiteral("zip"),
                  {QStringLiteral("-q"), QStringLiteral("out.zip"), QStringLiteral("word/document.xml")});
        // There is no timeout, so the wait lasts as long as zip runs. A failure to finish or a
        // non-zero exit ends the program with 1.
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0) {
            std::fprintf(stderr, "zip failed: %s\n", qPrintable(zip.errorString()));
            return 1;
        }
        const double zipped = bench::msSince(timer) / 1000;
        const double zippedCpu = childrenCpuSeconds() - childStart;
        // Processor microseconds per item: 0.5 s for 100,000 items gives 5 µs.
        const double perItem = oursCpu / count * 1e6;
        std::printf("%-8d %11.3f %9.3f %6.2fx %12.3f %10.3f %8.2fx %12.2f %8.1f\n", count, ours, zipped, ours / zipped,
                    oursCpu, zippedCpu, oursCpu / zippedCpu, perItem, double(bytes.size()) / 1e6);
        // The first size has no earlier figure. After that, a ratio near 1 means time grows in
        // line with the item count.
        if (previousPerItem > 0)
            std::printf("%-8s processor time per item against the size before: %.2fx\n", "", perItem / previousPerItem);
        previousPerItem = perItem;
        QFile::remove(path);
    }
    std::printf("goal: at most 3x the zip command at 100000 items, time per item about constant (linear growth)\n");
    return 0;
}
