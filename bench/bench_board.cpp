// The board at 1,000, 10,000 and 100,000 items: loading a case until the lists and
// the totals show, one move (median of 100), and "Собрать"; with the ratios against
// a case of 100 items; and the case of 100,000 items again with 10,000 liens and 1,000
// personal items, against the same case without them.
#include "BenchSupport.h"
#include "shell/Program.h"
#include "shell/TFormMain.h"
#include "store/Database.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>

#include <cstdio>
#include <vector>

using namespace ravnobor;

namespace {

// With `law` false the case has only names, the two party prices, an empty agreed price and
// "1_ц1". With `law` true, three more columns are added and filled afterwards through a separate
// read-write connection.
void makeCase(const QString& path, int items, bool law) {
    bench::makeCase(path, items,
                    QStringLiteral("INSERT INTO \"Таблица\" (\"Наименование\", \"Цена 1\", \"Цена 2\", "
                                   "\"Согласованная цена\", \"1_ц1\") VALUES (?, ?, ?, ?, ?)"),
                    [](store::Statement& insert, int i) {
                        // The inventory number is i × 7919 modulo 100,000, so neighbouring items
                        // get distant numbers: item 13 gets 102,947 % 100,000 = 2,947.
                        insert.bind(
                            1, QStringLiteral("Имущество № %1, инвентарный номер %2").arg(i).arg(i * 7919 % 100000));
                        // The first price cycles every 977 items in steps of 12.25, so item 1,000
                        // gets 1,000 + 23 × 12.25 = 1,281.75. The second price cycles every 13
                        // items, and the agreed price is bound as null.
                        insert.bind(2, 1000.0 + (i % 977) * 12.25).bind(3, 2000.5 + i % 13).bind(4, QVariant());
                        // "1_ц1" repeats -1, 0, 1 over items 0, 1, 2 and onward.
                        insert.bind(5, qint64(i % 3 - 1));
                    });
    if (!law)
        return;
    // Every tenth item carries a lien, one in a hundred is personal property of either party.
    store::Database db(path, store::Database::Mode::ReadWrite);
    // Out of 100,000 rows, rowid % 10 = 0 picks 10,000 rows for "Обременение" and rowid % 20 = 0
    // picks 5,000 for "Не делится". The condition rowid % 100 = 1 picks 1,000 rows whose "1_ц1" is
    // set to 0.
    for (const char* sql : {"ALTER TABLE \"Таблица\" ADD COLUMN \"Принадлежность\" INTEGER",
                            "ALTER TABLE \"Таблица\" ADD COLUMN \"Обременение\" REAL",
                            "ALTER TABLE \"Таблица\" ADD COLUMN \"Не делится\" TEXT",
                            "UPDATE \"Таблица\" SET \"Обременение\" = 500.5 WHERE rowid % 10 = 0",
                            "UPDATE \"Таблица\" SET \"Не делится\" = '1/10' WHERE rowid % 20 = 0",
                            "UPDATE \"Таблица\" SET \"Принадлежность\" = 1 + rowid % 2, \"1_ц1\" = 0 "
                            "WHERE rowid % 100 = 1"})
        db.execute(QString::fromUtf8(sql));
}

// The last row of the list that is not a personal item, which a move may take.
int lastCommonRow(QTableView* list) {
    int row = list->model()->rowCount() - 1;
    // Walks up past rows whose Qt::UserRole + 1 data is true, but stops at row 0 whatever its
    // flag.
    while (row > 0 && list->model()->index(row, 0).data(Qt::UserRole + 1).toBool())
        --row;
    return row;
}

struct Figures {
    int items;
    double load;
    double reload;
    double move;
    double moveCommand; // the command alone, before the lists repaint
    double gather;
    double totals;
};

// Each call builds its own case file, for example case100000law.rvb, and starts a new program over
// the shared folder.
Figures measure(int items, const bench::BenchFolder& root, bool law = false) {
    const QString casePath =
        root.filePath(QStringLiteral("case%1%2.rvb").arg(items).arg(law ? QStringLiteral("law") : QString()));
    makeCase(casePath, items, law);

    bench::BenchProgram harness(root);
    Program& program = harness.start();
    TFormMain& form = program.formMain();
    form.show();
    // Events are processed before timing so the first paint of the empty window is not counted in
    // the load.
    QApplication::processEvents();

    Figures f{items, 0, 0, 0, 0, 0, 0};
    QElapsedTimer timer;
    // Open the case: working copy, reconnect, count, headings, board, totals, painted.
    program.state.caseFileName = casePath;
    timer.start();
    form.NewFile();
    QApplication::processEvents();
    f.load = bench::msSince(timer);

    timer.start();
    form.InsertDann();
    QApplication::processEvents();
    f.reload = bench::msSince(timer);

    auto* centre = form.findChild<QTableView*>(QStringLiteral("ListView1"));
    auto* left = form.findChild<QTableView*>(QStringLiteral("ListView2"));
    QAction* toLeft = form.findChild<QAction*>(QStringLiteral("SpeedButton1Action"));
    QAction* toCentre = form.findChild<QAction*>(QStringLiteral("SpeedButton2Action"));
    std::vector<double> moves;
    std::vector<double> commands;
    // Even passes move the middle row of the centre list to the left. Odd passes move the last
    // non-personal row of the left list back, so each list keeps about the same size.
    for (int i = 0; i < 100; ++i) {
        // From the middle of one list to the end of the other, and back again.
        QTableView* source = i % 2 == 0 ? centre : left;
        const int row = i % 2 == 0 ? source->model()->rowCount() / 2 : lastCommonRow(source);
        source->selectionModel()->select(source->model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QApplication::processEvents();
        timer.start();
        (i % 2 == 0 ? toLeft : toCentre)->trigger();
        // The command time is read before events are processed and the move time after. Each move
        // therefore includes repainting and is never less than its command.
        commands.push_back(bench::msSince(timer));
        QApplication::processEvents();
        moves.push_back(bench::msSince(timer));
    }
    f.move = bench::median(moves);
    f.moveCommand = bench::median(commands);
    // Only the first unexpected message is printed.
    if (!harness.dialogs.shown.isEmpty())
        std::printf("unexpected message: %s\n", qPrintable(harness.dialogs.shown.first().text));

    f.totals = bench::medianMs(100, [&] { form.SummStr(); });

    timer.start();
    form.findChild<QAction*>(QStringLiteral("SpeedButton4Action"))->trigger();
    QApplication::processEvents();
    f.gather = bench::msSince(timer);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bench::BenchFolder root;

    std::vector<Figures> all;
    for (int items : {100, 1000, 10000, 100000})
        all.push_back(measure(items, root));
    // The 100-item case comes first and serves as the base of every ratio.
    const Figures& base = all.front();
    std::printf("%8s %10s %12s %10s %14s %11s %11s\n", "items", "load, ms", "InsertDann", "move, ms", "move command",
                "gather, ms", "move ratio");
    for (const Figures& f : all)
        std::printf("%8d %10.2f %12.2f %10.3f %14.3f %11.2f %11.2f\n", f.items, f.load, f.reload, f.move, f.moveCommand,
                    f.gather, f.move / base.move);
    const Figures& largest = all.back();
    std::printf("goals: move at 100000 within 2x of 100 items: %s (%.2fx); under 5 ms: %s; load under 1 s: %s\n",
                largest.move <= 2 * base.move ? "yes" : "NO", largest.move / base.move, largest.move < 5 ? "yes" : "NO",
                largest.load < 1000 ? "yes" : "NO");

    // The same 100,000 items with the law columns, compared against the plain 100,000-item run.
    // The ratio helper gives 0 when the plain figure is 0, and the verdict checks load and move
    // only.
    const Figures law = measure(100000, root, true);
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("\n100000 items, 10000 with a lien, 1000 personal: load %.2f ms, move %.3f ms, totals %.4f ms\n",
                law.load, law.move, law.totals);
    std::printf("against the same case without them: load %.2fx, move %.2fx, totals %.2fx; within 1.2x: %s\n",
                ratio(law.load, largest.load), ratio(law.move, largest.move), ratio(law.totals, largest.totals),
                law.load <= 1.2 * largest.load && law.move <= 1.2 * largest.move ? "yes" : "NO");
    return 0;
}
