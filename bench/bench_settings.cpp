// Switching the division variant and the price basis at 1,000, 10,000 and 100,000
// items: the board reload, the totals and the names, until the lists have repainted;
// and the name refresh alone.
// Goal: under 200 ms at 100,000 items.
#include "BenchSupport.h"
#include "services/RadioGroup.h"
#include "settings/TFormNstr.h"
#include "settings/TFormVariant.h"
#include "shell/Program.h"
#include "shell/TFormMain.h"
#include "store/Database.h"

#include <QApplication>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace ravnobor;

namespace {

// Fills a new case file with `items` rows through the shared helper; the statement's six
// placeholders are bound per row by the lambda, with `i` as the row number.
void makeCase(const QString& path, int items) {
    bench::makeCase(
        path, items,
        QStringLiteral("INSERT INTO \"Таблица\" (\"Наименование\", \"Цена 1\", \"Цена 2\", \"Согласованная цена\", "
                       "\"1_ц1\", \"2_ц1\") VALUES (?, ?, ?, ?, ?, ?)"),
        [](store::Statement& insert, int i) {
            // Names differ only by the number, so every row has a name of its own.
            insert.bind(1, QStringLiteral("Имущество № %1").arg(i));
            // The prices vary by row so the totals are not trivial: for i = 1000, "Цена 1" is 1000
            // + 23 * 12.25 = 1281.75, "Цена 2" is 2000.5 + 12 = 2012.5 and the agreed price is
            // 1500.75 + 6 = 1506.75.
            insert.bind(2, 1000.0 + (i % 977) * 12.25).bind(3, 2000.5 + i % 13).bind(4, 1500.75 + i % 7);
            // Both allocation columns cycle through -1, 0 and 1. The second is shifted by one row,
            // so switching the variant puts most items in another list. For i = 0 they are -1 and
            // 0.
            insert.bind(5, qint64(i % 3 - 1)).bind(6, qint64((i + 1) % 3 - 1));
        });
}

// Median milliseconds of each measured action for one case size.
struct Figures {
    int items;
    double variant;
    double basis;
    double names; // the name refresh alone, which also recomputes the totals
};

// Clicks one item of a group of the variant dialog and waits for the repaint.
double clickMs(QRadioButton* button) {
    // One processEvents round after the click is what the timing counts as "repainted".
    QElapsedTimer timer;
    timer.start();
    button->click();
    QApplication::processEvents();
    return bench::msSince(timer);
}

// Builds its own case, starts a program on it and shows the main window. The first layout is
// flushed before any timing starts. Five rounds give 10 variant samples and 15 basis samples.
// Within a round, each click picks another button than the one clicked just before it.
Figures measure(int items, const bench::BenchFolder& root) {
    const QString casePath = root.filePath(QStringLiteral("case%1.rvb").arg(items));
    makeCase(casePath, items);
    bench::BenchProgram harness(root);
    Program& program = harness.start({casePath});
    program.formMain().show();
    QApplication::processEvents();

    // The dialog's radio groups are clicked directly, without opening the dialog.
    TFormVariant& dialog = program.formVariant();
    std::vector<double> variant, basis;
    for (int round = 0; round < 5; ++round) {
        variant.push_back(clickMs(dialog.RadioGroup1->button(1)));
        variant.push_back(clickMs(dialog.RadioGroup1->button(0)));
        basis.push_back(clickMs(dialog.RadioGroup2->button(1)));
        basis.push_back(clickMs(dialog.RadioGroup2->button(2)));
        basis.push_back(clickMs(dialog.RadioGroup2->button(0)));
    }
    std::vector<double> names;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Timed on its own, after all the switches.
        program.formNstr().NewName_all();
        names.push_back(bench::msSince(timer));
    }
    // Medians, so a single slow round from other work on the machine does not move the figure.
    return {items, bench::median(variant), bench::median(basis), bench::median(names)};
}

} // namespace

// Sizes run in ascending order: front() is the 1,000-item case and back() the 100,000-item one.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bench::BenchFolder root;

    std::vector<Figures> all;
    for (int items : {1000, 10000, 100000})
        all.push_back(measure(items, root));
    std::printf("%10s %14s %14s %14s\n", "items", "variant, ms", "basis, ms", "names, ms");
    for (const Figures& f : all)
        std::printf("%10d %14.1f %14.1f %14.1f\n", f.items, f.variant, f.basis, f.names);
    const Figures& small = all.front();
    const Figures& large = all.back();
    // A ratio near 100 means the cost grows in step with the item count.
    std::printf("ratio 100,000 / 1,000: variant %.1f, basis %.1f (items ratio 100)\n", large.variant / small.variant,
                large.basis / small.basis);
    std::printf("goal at 100,000 items: under 200 ms; %s\n",
                std::max(large.variant, large.basis) < 200 ? "met" : "NOT met");
    return 0;
}
