// "Раздел по ценам сторон" at 100,000 items, through the program with the main window shown:
// the window open with its summary, "Применить к варианту" with the board reloaded, for both
// methods; and a case with an agreed compensation loaded and moved against one without.
#include "BenchSupport.h"
#include "shell/TFormMain.h"
#include "store/Database.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <random>

using namespace ravnobor;

namespace {

constexpr int Items = 100000;

// Undistributed items with whole-rouble prices from 1,000 to 1,000,000 by each party, one in
// ten priced the same by both; with `agreed`, variant 1 has a compensation the parties agreed.
void makeCase(const QString& path, bool agreed) {
    // Prices are 1,000 plus a draw modulo 999,001, so they run from 1,000 to 1,000,000. "1_ц1" is
    // 0 for every row through the insert statement itself.
    bench::makeCase(path, Items,
                    QStringLiteral("INSERT INTO \"Таблица\" (\"Наименование\", \"Цена 1\", \"Цена 2\", \"1_ц1\") "
                                   "VALUES (?, ?, ?, 0)"),
                    [random = std::mt19937_64(11)](store::Statement& insert, int i) mutable {
                        // The fixed seed 11 makes both case files identical apart from the
                        // compensation. Every tenth item, from item 0, skips the second draw and
                        // copies the first price.
                        const double price1 = double(1000 + random() % 999001);
                        insert.bind(1, QStringLiteral("Предмет %1").arg(i));
                        insert.bind(2, price1);
                        insert.bind(3, i % 10 == 0 ? price1 : double(1000 + random() % 999001));
                    });
    if (!agreed)
        return;
    store::Database db(path);
    // The column is added to "Поля", and the update sets the same text value on every row of that
    // table.
    db.execute(QStringLiteral("ALTER TABLE \"Поля\" ADD COLUMN \"Компенсация 1\" TEXT"));
    db.execute(QStringLiteral("UPDATE \"Поля\" SET \"Компенсация 1\" = '-1234567.89'"));
}

// Holds milliseconds to the painted window and to the end of Применить, and one line of the
// window's summary.
struct WindowFigures {
    double shown = 0;
    double applied = 0;
    QString summaryEnd;
};

// Each method gets a fresh program, which opens the case through its start-up arguments.
WindowFigures runWindow(const bench::BenchFolder& root, const QString& casePath, int method) {
    bench::BenchProgram harness(root);
    Program& program = harness.start({casePath});
    TFormMain& form = program.formMain();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::printf("the main window was not shown\n");
    WindowFigures f;
    QElapsedTimer timer;
    // This script answers the next dialog the program opens. For method 1 it picks the item radio
    // button; for method 0 it leaves the default choice.
    harness.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        if (method == 1)
            dialog.findChild<QRadioButton*>(QStringLiteral("RadioFairMethodItem1"))->click();
        // Showing the dialog and waiting for it to be exposed makes `shown` span from the trigger
        // to the painted window.
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            std::printf("the window was not shown\n");
        f.shown = bench::msSince(timer);
        f.summaryEnd =
            dialog.findChild<QPlainTextEdit*>(QStringLiteral("EditFairSummary"))->toPlainText().split(u'\n').value(3);
        // The timer restarts here, so `applied` covers the apply click and everything until the
        // command returns and pending events are handled.
        timer.start();
        dialog.findChild<QPushButton*>(QStringLiteral("ButtonFairApply"))->click();
        dialog.hide();
        // The dialog's result, as left by the apply button, is handed back as its answer.
        return dialog.result();
    });
    timer.start();
    form.action(QStringLiteral("Serv_FairBids"))->trigger();
    QApplication::processEvents();
    f.applied = bench::msSince(timer);
    if (!harness.dialogs.shown.isEmpty())
        std::printf("unexpected message: %s\n", qPrintable(harness.dialogs.shown.first().text));
    return f;
}

struct BoardFigures {
    double load = 0;
    double move = 0;
};

// The case opened as File → Open does it, painted; then moves there and back.
BoardFigures runBoard(const bench::BenchFolder& root, const QString& casePath) {
    bench::BenchProgram harness(root);
    Program& program = harness.start();
    TFormMain& form = program.formMain();
    form.show();
    QApplication::processEvents();
    BoardFigures f;
    std::vector<double> loads;
    // Three openings of the same case are timed, and the median keeps the middle one of the three.
    for (int i = 0; i < 3; ++i) {
        program.state.caseFileName = casePath;
        QElapsedTimer timer;
        timer.start();
        form.NewFile();
        QApplication::processEvents();
        loads.push_back(bench::msSince(timer));
    }
    f.load = bench::median(loads);
    auto* centre = form.findChild<QTableView*>(QStringLiteral("ListView1"));
    auto* left = form.findChild<QTableView*>(QStringLiteral("ListView2"));
    QAction* toLeft = form.findChild<QAction*>(QStringLiteral("SpeedButton1Action"));
    QAction* toCentre = form.findChild<QAction*>(QStringLiteral("SpeedButton2Action"));
    std::vector<double> moves;
    for (int i = 0; i < 100; ++i) {
        QTableView* source = i % 2 == 0 ? centre : left;
        // Odd passes take the last row of the left list without skipping any.
        const int row = i % 2 == 0 ? source->model()->rowCount() / 2 : source->model()->rowCount() - 1;
        source->selectionModel()->select(source->model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        (i % 2 == 0 ? toLeft : toCentre)->trigger();
        QApplication::processEvents();
        // Each move's time includes the repaint done by processEvents.
        moves.push_back(bench::msSince(timer));
    }
    f.move = bench::median(moves);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bench::BenchFolder root;
    const QString plain = root.filePath(QStringLiteral("plain.rvb"));
    const QString agreed = root.filePath(QStringLiteral("agreed.rvb"));
    makeCase(plain, false);
    makeCase(agreed, true);

    std::printf("Раздел по ценам сторон, %d items (goal: window with its summary < 1000 ms, "
                "Применить < 1000 ms)\n",
                Items);
    // Index 0 leaves the dialog's default method and index 1 picks RadioFairMethodItem1. The
    // labels are printed in that index order.
    const char* methods[] = {"с денежной компенсацией", "без компенсации"};
    for (int method = 0; method < 2; ++method) {
        const WindowFigures f = runWindow(root, plain, method);
        std::printf("  %-24s window %7.0f ms (%s)  Применить %7.0f ms (%s)  %s\n", methods[method], f.shown,
                    f.shown < 1000 ? "OK" : "MISSED", f.applied, f.applied < 1000 ? "OK" : "MISSED",
                    qPrintable(f.summaryEnd));
    }

    const BoardFigures without = runBoard(root, plain);
    const BoardFigures with = runBoard(root, agreed);
    // A ratio above 1 means the case with the agreed compensation was slower. The goal allows up
    // to 1.2, for example 120 ms against 100 ms.
    const double loadRatio = with.load / without.load;
    const double moveRatio = with.move / without.move;
    std::printf("Board at %d items (goal: with an agreed compensation within 1.2x of without)\n", Items);
    std::printf("  load  %8.1f ms without, %8.1f ms with, ratio %.2f %s\n", without.load, with.load, loadRatio,
                loadRatio <= 1.2 ? "OK" : "MISSED");
    std::printf("  move  %8.3f ms without, %8.3f ms with, ratio %.2f %s\n", without.move, with.move, moveRatio,
                moveRatio <= 1.2 ? "OK" : "MISSED");
    return 0;
}
