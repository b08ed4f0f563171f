// Opening a case of the Windows program: "Большое.rvb" (20,000 items, a Jet 4 file) opened by the
// main window's "Открыть" until its totals show, less the same for the empty Windows case
// "Пустое.rvb" (what every such opening costs: starting the reader, the checks, the window), against
// the baseline measured in the same run:
//   mdb-export Большое.rvb Таблица > /dev/null; mdb-export Большое.rvb Поля > /dev/null
// Goal: at most 2x the baseline.
#include "BenchSupport.h"
#include "shell/Program.h"
#include "shell/TFormMain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>

#include <cstdio>

using namespace ravnobor;

namespace {

constexpr int Runs = 5;

QString shippedCase(const char* name) {
    return QStringLiteral(RAVNOBOR_SOURCE_DIR "/tests/data/jet/") + QString::fromUtf8(name);
}

void exportTable(const QString& file, const QString& table) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("mdb-export"), {file, table});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "bench_jet: mdb-export failed (is the package mdbtools installed?)\n");
        std::exit(1);
    }
}

// Clicks "Открыть" and answers its file dialog with the file; the totals are shown when it returns.
void openByClick(bench::BenchProgram& harness, Program& program, const QString& path, int items) {
    harness.dialogs.nextFileNames.push_back(path);
    program.formMain().findChild<QAction*>(QStringLiteral("File_Open"))->trigger();
    QApplication::processEvents();
    const auto* total = program.formMain().findChild<QLineEdit*>(QStringLiteral("Edit17"));
    if (program.state.caseFileName != path || program.state.totalRecords != items || !total ||
        total->text().isEmpty()) {
        std::fprintf(stderr, "bench_jet: %s did not open\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::BenchFolder root;
    const QString big = root.filePath(QStringLiteral("Большое.rvb"));
    const QString empty = root.filePath(QStringLiteral("Пустое.rvb"));
    QFile::copy(shippedCase("Большое.rvb"), big);
    QFile::copy(shippedCase("Пустое.rvb"), empty);

    bench::BenchProgram harness(root);
    Program& program = harness.start();
    program.formMain().show();
    QApplication::processEvents();

    const double baseline = bench::medianMs(Runs, [&] {
        exportTable(big, QStringLiteral("Таблица"));
        exportTable(big, QStringLiteral("Поля"));
    });
    const double emptyOpen = bench::medianMs(Runs, [&] { openByClick(harness, program, empty, 0); });
    const double bigOpen = bench::medianMs(Runs, [&] { openByClick(harness, program, big, 20000); });
    const double content = bigOpen - emptyOpen;
    std::printf("open of the empty Windows case: %.1f ms\n", emptyOpen);
    std::printf(
        "open of the Windows case of 20,000 items until its totals show: %.1f ms, %.1f ms above the empty one\n",
        bigOpen, content);
    std::printf("mdb-export of its two tables: %.1f ms, ratio %.2f\n", baseline, content / baseline);
    std::printf("goal: at most 2x mdb-export: %s\n", content <= 2 * baseline ? "met" : "NOT met");
    return 0;
}
