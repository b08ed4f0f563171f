// "Сравнить варианты…" on a case of 100,000 items, through the program with the main window
// shown: the window opening with its summary, a move followed by the open window, and the
// compromise against the suggested division's own figures on the same case.
#include "BenchSupport.h"
#include "board/BoardListView.h"
#include "compare/TFormCompare.h"
#include "shell/TFormMain.h"
#include "store/Database.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace ravnobor;

namespace {

constexpr int Items = 100000;

// Variant 1 places each item at random; variant 2 agrees on about half of them.
void makeComparisonCase(const QString& path) {
    bench::makeCase(path, Items,
                    QStringLiteral("INSERT INTO \"Таблица\" (\"Наименование\", \"Цена 1\", \"Цена 2\", "
                                   "\"Согласованная цена\", \"1_ц1\", \"2_ц1\") VALUES (?, ?, ?, ?, ?, ?)"),
                    [random = std::mt19937_64(25)](store::Statement& insert, int i) mutable {
                        const auto place = [&] { return int(random() % 3) - 1; };
                        const int first = place();
                        const int second = random() % 2 == 0 ? first : place();
                        insert.bind(1, QStringLiteral("Предмет %1").arg(i));
                        insert.bind(2, double(1000 + random() % 999001));
                        insert.bind(3, double(1000 + random() % 999001));
                        insert.bind(4, double(1000 + random() % 999001) / 100);
                        insert.bind(5, first).bind(6, second);
                    });
}

struct Figures {
    double shownMs = 0;
    double appliedMs = 0;
    QString payment;
    QString quality;
};

// Presses the command and answers its preview with "Применить" or "Отмена", timing both.
Figures timePreview(bench::BenchProgram& harness, const std::function<void()>& press, bool apply) {
    Figures figures;
    QElapsedTimer timer;
    harness.dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        figures.shownMs = bench::msSince(timer);
        figures.payment = dialog.findChild<QLabel*>(QStringLiteral("LabelPayment"))->text();
        figures.quality = dialog.findChild<QLabel*>(QStringLiteral("LabelQuality"))->text();
        timer.start();
        return int(apply ? QDialog::Accepted : QDialog::Rejected);
    });
    timer.start();
    press();
    figures.appliedMs = bench::msSince(timer);
    return figures;
}

const char* verdict(bool met) {
    return met ? "OK" : "MISSED";
}

// Any message besides the compromise's own question, which the run answers.
bool unexpectedMessages(const ScriptedUserDialogs& dialogs) {
    return std::any_of(dialogs.shown.begin(), dialogs.shown.end(), [](const ScriptedUserDialogs::Shown& shown) {
        return shown.caption != QStringLiteral("Компромисс");
    });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bench::BenchFolder root;
    const QString casePath = root.filePath(QStringLiteral("compare.rvb"));
    makeComparisonCase(casePath);
    bench::BenchProgram harness(root);
    Program& program = harness.start({casePath});
    TFormMain& main = program.formMain();
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        std::printf("the main window was not shown\n");

    QElapsedTimer timer;
    timer.start();
    main.action(QStringLiteral("Serv_Compare"))->trigger();
    auto* window = main.findChild<TFormCompare*>(QStringLiteral("FormCompare"));
    const bool exposed = QTest::qWaitForWindowExposed(window);
    QApplication::processEvents();
    const double opened = bench::msSince(timer);
    if (!exposed)
        std::printf("the comparison window was not shown\n");
    std::printf("%d items: window opened with its summary laid out %.0f ms (goal < 1000 ms, ratio %.2f) %s\n", Items,
                opened, opened / 1000, verdict(opened < 1000));
    std::printf("  %s\n", qPrintable(window->EditCompareSummary->toPlainText().split(u'\n').first()));

    // A move on the board while the window is open: one item read again, the totals by one item.
    auto* centre = main.findChild<board::BoardListView*>(QStringLiteral("ListView1"));
    const double moved = bench::medianMs(9, [&] {
        centre->selectionModel()->select(centre->model()->index(0, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        main.action(QStringLiteral("SpeedButton1Action"))->trigger();
        QApplication::processEvents();
    });
    std::printf("a move with the window open: %.1f ms (goal < 50 ms, ratio %.2f) %s\n", moved, moved / 50,
                verdict(moved < 50));

    const double basis = bench::medianMs(3, [&] {
        window->RadioCompareBasis->button(0)->click();
        window->RadioCompareBasis->button(2)->click();
    });
    std::printf("two changes of the price basis, each reading the case: %.0f ms (goal < 2000 ms, ratio %.2f) %s\n",
                basis, basis / 2000, verdict(basis < 2000));

    // The suggested division of the same case's undistributed items, for its own figures.
    const Figures split = timePreview(
        harness, [&] { main.action(QStringLiteral("Serv_Split"))->trigger(); }, false);
    std::printf("suggested division: preview after %.0f ms; %s; %s\n", split.shownMs, qPrintable(split.payment),
                qPrintable(split.quality));

    harness.dialogs.nextChoices.push_back(QStringLiteral("Вариант 1 (") + program.state.party1Name + u')');
    const Figures compromise = timePreview(
        harness, [&] { window->ButtonCompromise->click(); }, true);
    std::printf("compromise of the disputed items: preview after %.0f ms (goal < 1000 ms, ratio %.2f, against the "
                "suggested division %.2f) %s; %s; %s\n",
                compromise.shownMs, compromise.shownMs / 1000, compromise.shownMs / std::max(split.shownMs, 1.0),
                verdict(compromise.shownMs < 1000), qPrintable(compromise.payment), qPrintable(compromise.quality));
    // The same writes of as many items, by the suggested division, after the compromise is undone.
    main.action(QStringLiteral("Edit_Undo"))->trigger();
    const Figures splitApplied = timePreview(
        harness, [&] { main.action(QStringLiteral("Serv_Split"))->trigger(); }, true);
    const double ratio = compromise.appliedMs / std::max(splitApplied.appliedMs, 1.0);
    std::printf("  Применить with the board and the window following: %.0f ms, the suggested division's %.0f ms "
                "(goal: ratio < 1.25, ratio %.2f) %s%s\n",
                compromise.appliedMs, splitApplied.appliedMs, ratio, verdict(ratio < 1.25),
                unexpectedMessages(harness.dialogs) ? "  UNEXPECTED MESSAGE" : "");
    return 0;
}
