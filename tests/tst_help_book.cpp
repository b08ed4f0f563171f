// The help book as the build makes it: well-formed pages that reach each other and their
// pictures, a page for every command and key, the pictures the program draws of itself, and
// each newer window's "Справка" opening that window's own page.
#include "court/CourtFees.h"
#include "shell/TFormMain.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>

using namespace ravnobor;

namespace {

// RAVNOBOR_BIN_DIR is fixed when the test is compiled, so these checks read the help folder the
// build produced.
QDir builtHelp() {
    return QDir(QStringLiteral(RAVNOBOR_BIN_DIR) + QStringLiteral("/help"));
}

// The picture tool sits in the tools folder next to the binary folder.
QString toolPath() {
    return QStringLiteral(RAVNOBOR_BIN_DIR) + QStringLiteral("/../tools/ravnobor_helppictures");
}

// Returns an empty text when the page cannot be opened, so checks on a missing page fail on its
// content rather than aborting.
QString pageText(const QString& name) {
    QFile file(builtHelp().filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Sorted by name, so failures are reported in a stable order.
QStringList pageNames() {
    return builtHelp().entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// What a reader sees of a page: the text without markup, entities read, blanks made single.
QString readableText(const QString& html) {
    // simplified turns every run of whitespace into one blank, so a command name broken across
    // source lines still matches.
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// Local targets of the links and pictures of a page: "page.html#part" as {"page.html", "part"}.
QList<std::pair<QString, QString>> references(const QString& html, const QString& attribute) {
    QList<std::pair<QString, QString>> found;
    const QRegularExpression reference(attribute + QStringLiteral("=\"([^\"]*)\""));
    for (auto match = reference.globalMatch(html); match.hasNext();) {
        const QString target = match.next().captured(1);
        if (target.contains(u':'))
            continue; // a web or mail address
        found.append({target.section(u'#', 0, 0), target.section(u'#', 1)});
    }
    return found;
}

// Why the tags of a page do not nest, or an empty text.
QString nestingProblem(const QString& html) {
    // Keeps a stack of open tag names. Void elements are skipped. A closing tag must match the
    // most recently opened one: for "<p><b></p>", takeLast gives "b" rather than "p" and a problem
    // is reported. A doctype or comment never matches the tag pattern, because a letter must
    // follow '<' or '</'.
    static const QStringList voidElements = {QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("img"),
                                             QStringLiteral("br"), QStringLiteral("hr")};
    static const QRegularExpression tag(QStringLiteral(R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)\b[^>]*>)"));
    QStringList open;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        const QString name = m.captured(2).toLower();
        if (voidElements.contains(name))
            continue;
        if (m.captured(1).isEmpty()) {
            open.append(name);
        } else if (open.isEmpty() || open.takeLast() != name) {
            // The reported number is the character offset of the closing tag within the page text.
            return QStringLiteral("</%1> at %2 closes nothing open").arg(name).arg(m.capturedStart());
        }
    }
    // Any names still on the stack are tags never closed, listed from the outermost.
    return open.isEmpty() ? QString() : QStringLiteral("left open: ") + open.join(u' ');
}

// A key as the keys page writes it: arrows as arrows.
QString keyAsWritten(const QKeySequence& key) {
    // PortableText gives keys in English, such as "Ctrl+Left". After the replacements, that
    // becomes "Ctrl+←", the form the keys page uses.
    QString text = key.toString(QKeySequence::PortableText);
    text.replace(QStringLiteral("Left"), QStringLiteral("←"));
    text.replace(QStringLiteral("Right"), QStringLiteral("→"));
    text.replace(QStringLiteral("Down"), QStringLiteral("↓"));
    text.replace(QStringLiteral("Up"), QStringLiteral("↑"));
    return text;
}

// A menu item as a page names it: no accelerator mark, no trailing dots.
QString menuTextAsWritten(QString text) {
    // For example, "&Save As..." loses the ampersand and then the trailing dots, giving "Save As".
    text.remove(u'&');
    while (text.endsWith(u'…') || text.endsWith(u'.') || text.endsWith(u' '))
        text.chop(1);
    return text;
}

// exitCode stays -1 when the tool fails to start, runs past the time limit or crashes.
struct Run {
    int exitCode = -1;
    QString output;
};

Run runTool(const QStringList& arguments) {
    QProcess process;
    // Merged channels put messages from both stdout and stderr into the output that the tests
    // search.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(toolPath(), arguments);
    Run result;
    // Waits up to 10 seconds for the tool to start and 2 minutes for it to finish.
    if (!process.waitForStarted(10000) || !process.waitForFinished(120000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// The example's row keys: the flat, the inherited garage, the dacha in halves.
constexpr qint64 Garage = 3;
// newerWindowsOpenTheirOwnPage selects these rows before the commands that act on a chosen item. A
// key of 0 there means no row is selected.
constexpr qint64 Dacha = 5;

} // namespace

// No init or cleanup is used. Tests that need a running program start their own TestProgram, and
// the page checks read the built help folder directly.
class TestHelpBook : public QObject {
    Q_OBJECT
private slots:
    void everyPageIsWellFormed();
    void everyLinkAndPictureResolves();
    void contentsListsEveryPage();
    void everyMenuCommandIsOnSomePage();
    void keysPageListsEveryShortcut();
    void feePageNamesTheScaleInForce();

    void picturesAreDrawnAsNamed();
    void aPictureThatCannotBeDrawnFailsTheBuild();

    void newerWindowsOpenTheirOwnPage_data();
    void newerWindowsOpenTheirOwnPage();
    void missingPageOfAWindowIsShown();
};

// Every page must begin with the exact doctype and Russian html line, declare UTF-8, have exactly
// one h1 and a title in the book's pattern, nest its tags and contain no bare ampersand. Only
// lowercase named entities and decimal numeric references count as escaped.
void TestHelpBook::everyPageIsWellFormed() {
    const QStringList pages = pageNames();
    QVERIFY(pages.size() >= 27);
    for (const QString& page : pages) {
        const QString html = pageText(page);
        QVERIFY2(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\">")), qPrintable(page));
        QVERIFY2(html.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(page));
        QVERIFY2(html.count(QStringLiteral("<h1>")) == 1, qPrintable(page));
        QVERIFY2(html.contains(QRegularExpression(QStringLiteral("<title>[^<]+ — Справка Равнобор</title>"))),
                 qPrintable(page));
        const QString problem = nestingProblem(html);
        QVERIFY2(problem.isEmpty(), qPrintable(page + QStringLiteral(": ") + problem));
        // A bare ampersand or angle bracket in the text would be read as markup.
        QVERIFY2(!html.contains(QRegularExpression(QStringLiteral("&(?![a-z]+;|#[0-9]+;)"))), qPrintable(page));
    }
}

// An empty file part means a link within the same page. A non-empty part requires an element with
// that id in the target page. Only PNG pictures are opened and counted: each must be at least
// 200×80, and at least ten are needed across all pages, counting repeats.
void TestHelpBook::everyLinkAndPictureResolves() {
    const QDir help = builtHelp();
    int pictures = 0;
    for (const QString& page : pageNames()) {
        const QString html = pageText(page);
        for (const auto& [file, part] : references(html, QStringLiteral("href"))) {
            const QString target = file.isEmpty() ? page : file;
            QVERIFY2(help.exists(target), qPrintable(page + QStringLiteral(" links to missing ") + target));
            if (!part.isEmpty())
                QVERIFY2(pageText(target).contains(QStringLiteral("id=\"%1\"").arg(part)),
                         qPrintable(page + QStringLiteral(" links to a missing part ") + target + u'#' + part));
        }
        for (const auto& [file, part] : references(html, QStringLiteral("src"))) {
            QVERIFY2(help.exists(file), qPrintable(page + QStringLiteral(" shows missing ") + file));
            if (!file.endsWith(QStringLiteral(".png")))
                continue;
            const QImage image(help.filePath(file));
            QVERIFY2(!image.isNull() && image.width() >= 200 && image.height() >= 80, qPrintable(file));
            ++pictures;
        }
    }
    QVERIFY(pictures >= 10);
}

// Every page except the index must be the file of some link in the index, whatever the part. Every
// page must also hold at least four local links, counting repeats.
void TestHelpBook::contentsListsEveryPage() {
    const QString contents = pageText(QStringLiteral("index.html"));
    QStringList listed;
    for (const auto& [file, part] : references(contents, QStringLiteral("href")))
        listed << file;
    for (const QString& page : pageNames()) {
        if (page == QStringLiteral("index.html"))
            continue;
        QVERIFY2(listed.contains(page), qPrintable(page + QStringLiteral(" is not in the contents")));
        // Every page leads back to the contents and on to related pages.
        const auto links = references(pageText(page), QStringLiteral("href"));
        QVERIFY2(links.size() >= 4, qPrintable(page));
    }
}

// The readable text of all pages is joined into one book, so a command may be named on any page.
// Each menu title and each non-separator item must appear there in the written form. At least 6
// menus and 30 commands are required.
void TestHelpBook::everyMenuCommandIsOnSomePage() {
    QString book;
    for (const QString& page : pageNames())
        book += readableText(pageText(page)) + u'\n';
    test::TestProgram tp;
    Program& program = tp.start();
    const QList<QAction*> menus = program.formMain().menuBar()->actions();
    QVERIFY(menus.size() >= 6);
    int commands = 0;
    for (QAction* menu : menus) {
        QVERIFY2(book.contains(menuTextAsWritten(menu->text())), qPrintable(menu->text()));
        for (QAction* command : menu->menu()->actions()) {
            if (command->isSeparator())
                continue;
            QVERIFY2(book.contains(menuTextAsWritten(command->text())), qPrintable(command->text()));
            ++commands;
        }
    }
    QVERIFY(commands >= 30);
}

// Collects every shortcut of every action, not just the primary one, together with the keys of
// standalone QShortcut objects under the main form. Each must appear on 700.html in written form.
// Duplicates count toward the minimum of 15.
void TestHelpBook::keysPageListsEveryShortcut() {
    const QString keysPage = readableText(pageText(QStringLiteral("700.html")));
    test::TestProgram tp;
    Program& program = tp.start();
    QList<QKeySequence> keys;
    for (QAction* action : program.formMain().findChildren<QAction*>())
        keys += action->shortcuts();
    for (QShortcut* shortcut : program.formMain().findChildren<QShortcut*>())
        keys += shortcut->keys();
    QVERIFY(keys.size() >= 15);
    for (const QKeySequence& key : keys)
        QVERIFY2(keysPage.contains(keyAsWritten(key)), qPrintable(keyAsWritten(key)));
}

// The scale's start date is written as day.month.year with two-digit day and month.
void TestHelpBook::feePageNamesTheScaleInForce() {
    // When the law changes, the fee table in the code and the page change together.
    const QString page = readableText(pageText(QStringLiteral("510.html")));
    QVERIFY(page.contains(court::courtFeeScale().inForce.toString(QStringLiteral("dd.MM.yyyy"))));
}

// The tool's --list output gives one picture name per line. The built folder must hold exactly
// those PNG files, so a stray or missing picture fails. One picture is then drawn again into a
// temporary folder and must match the built picture's size.
void TestHelpBook::picturesAreDrawnAsNamed() {
    const Run list = runTool({QStringLiteral("--list")});
    QCOMPARE(list.exitCode, 0);
    const QStringList named = list.output.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(named.size() >= 10);
    // The build drew every picture the tool names, and no other.
    QStringList sorted = named;
    sorted.sort();
    QCOMPARE(builtHelp().entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name), sorted);
    for (const QString& name : named) {
        const QImage picture(builtHelp().filePath(name));
        QVERIFY2(!picture.isNull(), qPrintable(name));
        QVERIFY2(picture.width() >= 200 && picture.height() >= 80, qPrintable(name));
    }

    // Drawn anew into another folder, a picture comes out the same size.
    QTemporaryDir out;
    const Run one = runTool({QStringLiteral(RAVNOBOR_BIN_DIR), out.path(), QStringLiteral("ownership.png")});
    QVERIFY2(one.exitCode == 0, qPrintable(one.output));
    QCOMPARE(QImage(out.filePath(QStringLiteral("ownership.png"))).size(),
             QImage(builtHelp().filePath(QStringLiteral("ownership.png"))).size());
}

// Given an unknown picture name, the tool must exit with code 1, name the picture in its output
// and write no file.
void TestHelpBook::aPictureThatCannotBeDrawnFailsTheBuild() {
    QTemporaryDir out;
    const Run run = runTool({QStringLiteral(RAVNOBOR_BIN_DIR), out.path(), QStringLiteral("nosuch.png")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.output.contains(QStringLiteral("nosuch.png")));
    QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("nosuch.png"))));
}

// Every window gets two rows, one for its Справка button and one for F1. Several windows share a
// page.
void TestHelpBook::newerWindowsOpenTheirOwnPage_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("byKey"); // F1 inside the window instead of the button
    const std::pair<const char*, const char*> windows[] = {
        {"FormClaim", "510.html"},        {"FormCompare", "250.html"},   {"FormCompromise", "250.html"},
        {"FormItemShare", "230.html"},    {"FormSplit", "240.html"},     {"FormImport", "630.html"},
        {"FormMaternity", "320.html"},    {"FormOwnership", "310.html"}, {"FormFairBids", "260.html"},
        {"FormCompensation", "260.html"},
    };
    for (const auto& [window, page] : windows) {
        QTest::addRow("%s, button", window) << QString::fromLatin1(window) << QString::fromLatin1(page) << false;
        QTest::addRow("%s, F1", window) << QString::fromLatin1(window) << QString::fromLatin1(page) << true;
    }
}

// Starts with the example document so the item commands have rows to act on. askHelp runs in place
// of the window's event loop. It records whether the expected window arrived, asks for help by F1
// or by the button, then hides the window and returns Rejected. Each branch reaches its window by
// a different path, queuing in order whatever the path asks for first.
void TestHelpBook::newerWindowsOpenTheirOwnPage() {
    QFETCH(QString, window);
    QFETCH(QString, page);
    QFETCH(bool, byKey);
    test::TestProgram tp;
    Program& program = tp.start({tp.documentsRoot() + QStringLiteral("/Равнобор/Пример.rvb")});
    TFormMain& main = program.formMain();
    const auto trigger = [&](const char* name) { main.action(QString::fromLatin1(name))->trigger(); };

    bool reached = false;
    QString buttonText;
    const auto askHelp = [&](QDialog& dialog) -> int {
        reached = dialog.objectName() == window;
        if (byKey) {
            dialog.show();
            dialog.activateWindow();
            // If the window never becomes active, no F1 is sent and the URL check below fails.
            if (QTest::qWaitForWindowActive(&dialog))
                QTest::keyClick(&dialog, Qt::Key_F1);
        } else if (auto* button = dialog.findChild<QPushButton*>(QStringLiteral("ButtonHelp"))) {
            buttonText = button->text();
            button->click();
        }
        dialog.hide();
        return int(QDialog::Rejected);
    };
    // The choice offered for the compromise is the first variant, labelled with the first party's
    // name.
    const QString example = QStringLiteral("Вариант 1 (") + program.state.party1Name + u')';
    // The compare window is found visible right after the command, without a queued dialog, so
    // askHelp is called on it directly.
    if (window == u"FormCompare") {
        trigger("Serv_Compare");
        auto* compare = main.findChild<QDialog*>(window);
        QVERIFY(compare && compare->isVisible());
        askHelp(*compare);
    } else if (window == u"FormCompromise") {
        trigger("Serv_Compare");
        tp.dialogs.nextChoices.push_back(example);
        tp.dialogs.nextDialogs.push_back(askHelp);
        main.findChild<QDialog*>(QStringLiteral("FormCompare"))
            ->findChild<QPushButton*>(QStringLiteral("ButtonCompromise"))
            ->click();
    } else if (window == u"FormMaternity") {
        // The maternity window opens from a button in the record window, so the record lambda is
        // queued first and askHelp second.
        tp.dialogs.nextDialogs.push_back([](QDialog& record) {
            record.findChild<QPushButton*>(QStringLiteral("Button_Maternity"))->click();
            return int(QDialog::Rejected);
        });
        tp.dialogs.nextDialogs.push_back(askHelp);
        trigger("Edit_NewItem");
    } else if (window == u"FormImport") {
        const QString list = tp.path(QStringLiteral("Опись.csv"));
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A one-item list in semicolon-separated form, with a header row, for the import window to
        // read.
        file.write("Наименование;Цена\nЛодка;85000\n");
        file.close();
        tp.dialogs.nextFileNames.push_back(list);
        tp.dialogs.nextDialogs.push_back(askHelp);
        trigger("File_Import");
    } else {
        // Maps each remaining window to its command and the row to select first. 0 means no
        // selection.
        const std::map<QString, std::pair<const char*, qint64>> commands = {
            {QStringLiteral("FormClaim"), {"Doc_Claim", 0}},
            {QStringLiteral("FormItemShare"), {"Edit_ShareItem", Dacha}},
            {QStringLiteral("FormSplit"), {"Serv_Split", 0}},
            {QStringLiteral("FormFairBids"), {"Serv_FairBids", 0}},
            {QStringLiteral("FormCompensation"), {"Edit_Compensation", 0}},
            {QStringLiteral("FormOwnership"), {"Edit_Ownership", Garage}},
        };
        // std::map::at throws for a window missing from this table.
        const auto& [command, item] = commands.at(window);
        if (item != 0)
            main.selectBoardItem(item);
        tp.dialogs.nextDialogs.push_back(askHelp);
        trigger(command);
    }

    QVERIFY2(reached, "the window was shown");
    if (!byKey)
        QCOMPARE(buttonText, QStringLiteral("Справка"));
    const QString expected = tp.appDir() + QStringLiteral("/help/") + page;
    QVERIFY(QFileInfo(expected).isFile());
    QCOMPARE(tp.desktop.opened, QList<QUrl>{QUrl::fromLocalFile(expected)});
    // The compromise path may show its own question. No other message may appear.
    QVERIFY(tp.dialogs.shown.size() <= 1); // at most the compromise's own question
}

// Deletes the claim window's page from the program's help folder. Its help button must then hand
// nothing to the desktop and show one warning with the standard caption, naming the missing path
// in native separators.
void TestHelpBook::missingPageOfAWindowIsShown() {
    test::TestProgram tp;
    Program& program = tp.start();
    const QString page = tp.appDir() + QStringLiteral("/help/510.html");
    QVERIFY(QFile::remove(page));
    tp.dialogs.nextDialogs.push_back([](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("ButtonHelp"))->click();
        return int(QDialog::Rejected);
    });
    program.formMain().action(QStringLiteral("Doc_Claim"))->trigger();
    QVERIFY(tp.desktop.opened.isEmpty());
    QCOMPARE(tp.dialogs.shown.size(), 1);
    QCOMPARE(tp.dialogs.shown.first().icon, QMessageBox::Warning);
    QCOMPARE(tp.dialogs.shown.first().caption, QStringLiteral("Внимание!"));
    QCOMPARE(tp.dialogs.shown.first().text,
             QStringLiteral("Не удалось открыть справку: нет файла «%1».").arg(QDir::toNativeSeparators(page)));
}

QTEST_MAIN(TestHelpBook)
#include "tst_help_book.moc"
