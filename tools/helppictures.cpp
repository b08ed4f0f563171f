// Draws the help book's pictures at build time: the program's own windows, opened offscreen
// on the example case and saved as PNG beside the pages, so a picture never shows a window
// as it used to be.
//     helppictures <folder of the built program> <output folder> [picture.png...]
//     helppictures --list
// With no pictures named, all are drawn. Every picture named is written or the run fails.
#include "services/DesktopOpener.h"
#include "services/UserDialogs.h"
#include "shell/Application.h"
#include "shell/Program.h"
#include "shell/TFormMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace ravnobor;

namespace {

// Row keys of the example case (data/example.sql), in the order of its rows.
constexpr qint64 Flat = 1;
// Row keys selected on the board before windows that act on a single item.
constexpr qint64 Garage = 3;
constexpr qint64 Dacha = 5;

// Runs pending events three times, so events posted while earlier ones were handled are also
// delivered before a window is grabbed.
void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The user's part, played by the pictures: each modal window is drawn instead of waited for.
class PictureDialogs final : public UserDialogs {
public:
    // What to do with a window shown modally, by its objectName; it returns the result.
    std::map<QString, std::function<int(QDialog&)>> onWindow;
    // Returned for every open-file request; importWindow sets it to the sample list.
    QString nextFileName;
    // Returned for every choice request, whatever the options are.
    int nextChoice = 0;
    // Never cleared, so once a warning is recorded every later draw fails.
    QStringList unexpected; // messages nobody asked for: the run fails on them

    // Only Critical and Warning texts are recorded as unexpected. Every message, of any icon, is
    // answered No.
    QMessageBox::StandardButton message(QWidget*, QMessageBox::Icon icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons, QMessageBox::StandardButton) override {
        if (icon == QMessageBox::Critical || icon == QMessageBox::Warning)
            unexpected << text;
        return QMessageBox::No; // never recover an earlier run's case
    }
    int choose(QWidget*, QMessageBox::Icon, const QString&, const QString&, const QStringList&, int) override {
        return nextChoice;
    }
    QString openFileName(QWidget*, const FileDialogRequest&) override { return nextFileName; }
    // Every save request is answered with an empty name.
    QString saveFileName(QWidget*, const FileDialogRequest&) override { return {}; }
    // A window with no handler under its objectName is rejected without being shown. Otherwise the
    // dialog is shown and settled so it is laid out before the handler grabs it. It is hidden
    // afterwards, and the handler's return value is what exec reports.
    int exec(QDialog& dialog) override {
        const auto handler = onWindow.find(dialog.objectName());
        if (handler == onWindow.end())
            return QDialog::Rejected;
        dialog.show();
        settle();
        const int result = handler->second(dialog);
        dialog.hide();
        return result;
    }
};

// Reports every URL as opened without opening anything.
class NoDesktop final : public DesktopOpener {
public:
    bool openUrl(const QUrl&) override { return true; }
};

// A small list as a client brings it, for the import window.
const char ImportSample[] = "Наименование;Цена 1 стороны;Цена 2 стороны;Примечание\n"
                            "Лодка ПВХ с мотором;85 000;70 000;\n"
                            "Кофемашина DeLonghi;32 500;28 000;на кухне\n"
                            "Картина «Зимний лес»;12 тыс.;15 000;оценить\n"
                            "Мультиварка Redmond;6 900;6 000;\n";

// Builds the program over copies of the built files in a temporary root, with app, docs and data
// folders inside it, and draws pictures on that one running instance. m_dialogs and m_desktop are
// declared before m_program, so they are destroyed after it.
class Pictures {
public:
    Pictures(const QString& builtDir, const QString& outDir) : m_outDir(outDir) {
        const QString app = m_root.path() + QStringLiteral("/app");
        QDir().mkpath(app);
        for (const QString& file : {QStringLiteral("default.mdb"), QStringLiteral("Пример.rvb")})
            QFile::copy(builtDir + u'/' + file, app + u'/' + file);
        ProgramPaths paths{app, m_root.path() + QStringLiteral("/docs"), m_root.path() + QStringLiteral("/data")};
        m_program = createProgram(paths, m_dialogs, m_desktop);
        // The example as a new user meets it: the copy in the documents folder.
        m_program->startUp({paths.documentsFolder() + QStringLiteral("/Пример.rvb")});
        TFormMain& main = m_program->formMain();
        // A fixed size keeps the main window's picture the same from build to build.
        main.resize(900, 560);
        main.show();
        settle();
        main.FormActivate();
        settle();
    }

    // Every picture the book has, by file name.
    static QStringList names() {
        // Used for --list and when no names are given. Every entry needs a matching key in draw's
        // map, or draw reports it as unknown.
        return {QStringLiteral("main.png"),         QStringLiteral("itemshare.png"),  QStringLiteral("split.png"),
                QStringLiteral("compare.png"),      QStringLiteral("compromise.png"), QStringLiteral("ownership.png"),
                QStringLiteral("maternity.png"),    QStringLiteral("claim.png"),      QStringLiteral("import.png"),
                QStringLiteral("propertylist.png"), QStringLiteral("lawcolumns.png"), QStringLiteral("fairbids.png"),
                QStringLiteral("casefacts.png")};
    }

    bool draw(const QString& name) {
        // Reset so that an earlier picture's success cannot count for this one.
        m_saved = false;
        const std::map<QString, std::function<void()>> ways = {
            {QStringLiteral("main.png"), [&] { save(m_program->formMain(), name); }},
            {QStringLiteral("itemshare.png"), [&] { viaWindow(u"FormItemShare", "Edit_ShareItem", Dacha, name); }},
            {QStringLiteral("split.png"), [&] { viaWindow(u"FormSplit", "Serv_Split", 0, name); }},
            {QStringLiteral("compare.png"), [&] { compareWindow(name, false); }},
            {QStringLiteral("compromise.png"), [&] { compareWindow(name, true); }},
            {QStringLiteral("ownership.png"), [&] { viaWindow(u"FormOwnership", "Edit_Ownership", Garage, name); }},
            {QStringLiteral("maternity.png"), [&] { maternityWindow(name); }},
            {QStringLiteral("claim.png"), [&] { viaWindow(u"FormClaim", "Doc_Claim", 0, name); }},
            {QStringLiteral("import.png"), [&] { importWindow(name); }},
            {QStringLiteral("propertylist.png"), [&] { propertyList(name, false); }},
            {QStringLiteral("lawcolumns.png"), [&] { propertyList(name, true); }},
            {QStringLiteral("fairbids.png"), [&] { viaWindow(u"FormFairBids", "Serv_FairBids", 0, name); }},
            {QStringLiteral("casefacts.png"), [&] { caseFactsWindow(name); }},
        };
        const auto way = ways.find(name);
        if (way == ways.end()) {
            std::fprintf(stderr, "helppictures: no picture named %s\n", qPrintable(name));
            return false;
        }
        // Runs the way synchronously: modal windows are answered through m_dialogs.exec inside the
        // triggered command.
        way->second();
        if (!m_dialogs.unexpected.isEmpty()) {
            std::fprintf(stderr, "helppictures: %s: %s\n", qPrintable(name),
                         qPrintable(m_dialogs.unexpected.join(u' ')));
            return false;
        }
        // Covers a way that returned without saving, for example when its window was not found or
        // the sample list could not be written.
        if (!m_saved)
            std::fprintf(stderr, "helppictures: %s was not drawn\n", qPrintable(name));
        return m_saved;
    }

private:
    // Looks up the main window's action by name; command names are Latin-1.
    QAction* action(const char* name) const { return m_program->formMain().action(QString::fromLatin1(name)); }

    void save(QWidget& window, const QString& name) {
        settle();
        const QString path = m_outDir + u'/' + name;
        // grab renders the widget even on the offscreen platform. m_saved reflects whether the PNG
        // file was written.
        m_saved = window.grab().save(path, "PNG");
        if (!m_saved)
            std::fprintf(stderr, "helppictures: cannot write %s\n", qPrintable(path));
    }

    // Selects the item on the board, triggers the command and draws the window it opens.
    void viaWindow(const char16_t* window, const char* command, qint64 item, const QString& name) {
        // An item of 0 leaves the board's selection as it is.
        if (item != 0)
            m_program->formMain().selectBoardItem(item);
        // The handler must be in place before the trigger, because exec is reached during trigger.
        // It is cleared afterwards so that later modal windows are not grabbed under this
        // picture's name.
        m_dialogs.onWindow[QString::fromUtf16(window)] = [this, name](QDialog& dialog) {
            save(dialog, name);
            return int(QDialog::Rejected);
        };
        action(command)->trigger();
        m_dialogs.onWindow.clear();
    }

    // The comparison window is not run through exec, so it is found as a child of the main window
    // after its command. It is null when absent.
    QWidget* compareWindow() const { return m_program->formMain().findChild<QDialog*>(QStringLiteral("FormCompare")); }

    void compareWindow(const QString& name, bool compromise) {
        action("Serv_Compare")->trigger();
        QWidget* window = compareWindow();
        if (!window)
            return;
        settle();
        if (!compromise) {
            save(*window, name);
        } else {
            // Answers any choice asked on the way with the first option.
            m_dialogs.nextChoice = 0;
            m_dialogs.onWindow[QStringLiteral("FormCompromise")] = [this, name](QDialog& dialog) {
                save(dialog, name);
                return int(QDialog::Rejected);
            };
            window->findChild<QPushButton*>(QStringLiteral("ButtonCompromise"))->click();
            m_dialogs.onWindow.clear();
        }
        // Hidden so it does not stay open over the following pictures.
        window->hide();
    }

    void maternityWindow(const QString& name) {
        // The windows are nested: the record window's handler clicks the button that opens
        // FormMaternity through exec, and that window is filled in and grabbed before both are
        // rejected.
        m_dialogs.onWindow[QStringLiteral("FormNewZap")] = [](QDialog& record) {
            record.findChild<QPushButton*>(QStringLiteral("Button_Maternity"))->click();
            return int(QDialog::Rejected);
        };
        m_dialogs.onWindow[QStringLiteral("FormMaternity")] = [this, name](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit_Capital"))->setText(QStringLiteral("341000"));
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit_PurchasePrice"))->setText(QStringLiteral("3700000"));
            save(dialog, name);
            return int(QDialog::Rejected);
        };
        action("Edit_NewItem")->trigger();
        m_dialogs.onWindow.clear();
    }

    // The page of the marriage and the case, as a user fills it in; nothing is kept.
    void caseFactsWindow(const QString& name) {
        m_dialogs.onWindow[QStringLiteral("FormCaseFacts")] = [this, name](QDialog& dialog) {
            const std::map<QString, QString> typed = {
                {QStringLiteral("Edit_MarriageDate"), QStringLiteral("21.06.2008")},
                {QStringLiteral("Edit_MarriageRecord"), QStringLiteral("Отдел ЗАГС № 1, запись № 1234")},
                {QStringLiteral("Edit_SeparationDate"), QStringLiteral("01.09.2023")},
                {QStringLiteral("Edit_Place"), QStringLiteral("г. Москва")},
            };
            for (const auto& [field, text] : typed) {
                auto* edit = dialog.findChild<QLineEdit*>(field);
                edit->setText(text);
                // Putting the cursor at 0 shows the start of each text in the picture.
                edit->setCursorPosition(0);
            }
            dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo_Children"))
                ->setPlainText(QStringLiteral("Иванов Пётр Сергеевич, 03.04.2012"));
            dialog.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
            save(dialog, name);
            return int(QDialog::Rejected);
        };
        action("Serv_CaseFacts")->trigger();
        m_dialogs.onWindow.clear();
    }

    void importWindow(const QString& name) {
        const QString sample = m_root.path() + QStringLiteral("/Опись.csv");
        QFile file(sample);
        // If the sample cannot be written, nothing is saved, and draw reports the picture as not
        // drawn.
        if (!file.open(QIODevice::WriteOnly) || file.write(ImportSample) < 0)
            return;
        file.close();
        // The import command's open-file dialog is answered with this sample.
        m_dialogs.nextFileName = sample;
        m_dialogs.onWindow[QStringLiteral("FormImport")] = [this, name](QDialog& dialog) {
            dialog.resize(760, 560);
            save(dialog, name);
            return int(QDialog::Rejected);
        };
        action("File_Import")->trigger();
        m_dialogs.onWindow.clear();
    }

    // The grid as it opens, or scrolled to its last columns: what the law makes of each item.
    void propertyList(const QString& name, bool lastColumns) {
        m_dialogs.onWindow[QStringLiteral("FormPT")] = [this, name, lastColumns](QDialog& dialog) {
            dialog.resize(1000, 520);
            // Events are settled after the resize, so the scroll bar's maximum matches the final
            // width before scrolling.
            settle();
            if (lastColumns)
                for (QTableView* grid : dialog.findChildren<QTableView*>())
                    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
            save(dialog, name);
            return int(QDialog::Rejected);
        };
        action("Serv_SI")->trigger();
        m_dialogs.onWindow.clear();
    }

    QTemporaryDir m_root;
    QString m_outDir;
    PictureDialogs m_dialogs;
    NoDesktop m_desktop;
    // Created in the constructor body, after the paths it is given have been set up.
    std::unique_ptr<Program> m_program;
    bool m_saved = false;
};

} // namespace

int main(int argc, char** argv) {
    // --list is recognised only as the single argument.
    if (argc == 2 && QByteArray(argv[1]) == "--list") {
        for (const QString& name : Pictures::names())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: helppictures <built program folder> <output folder> [picture.png...]\n");
        return 2;
    }
    // The windows are drawn offscreen, in Russian, with a comma in the amounts, whatever the build's
    // environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application::loadRussianTranslations(app);
    // The Russian default makes amounts show with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString builtDir = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "helppictures: cannot make %s\n", argv[2]);
        return 1;
    }
    QStringList wanted;
    for (int i = 3; i < argc; ++i)
        wanted << QString::fromLocal8Bit(argv[i]);
    if (wanted.isEmpty())
        wanted = Pictures::names();
    Pictures pictures(builtDir, outDir);
    // Pictures are drawn in the order given, and the run stops with 1 at the first one that fails.
    for (const QString& name : wanted)
        if (!pictures.draw(name))
            return 1;
    return 0;
}
