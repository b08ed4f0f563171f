// Help pages, the web and mail links, the about box and the standard shortcuts.
#include "help/Help.h"
#include "help/HelpLinks.h"
#include "help/TForm_O.h"
#include "shell/TFormMain.h"
#include "support/LaidOut.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

using namespace ravnobor;

namespace {

// The exact escaped form expected from the web-page link. It is compared byte for byte with
// QUrl::toEncoded output, so any difference in escaping fails the comparison.
const QByteArray ExpectedWebUrl = "https://example.org/ravnobor/";
// "Программа Равнобор" in UTF-8, every byte escaped, the blank as %20.
const QByteArray ExpectedMailUrl = "mailto:rb@example.org?subject="
                                   "%D0%9F%D1%80%D0%BE%D0%B3%D1%80%D0%B0%D0%BC%D0%BC%D0%B0"
                                   "%20"
                                   "%D0%A0%D0%B0%D0%B2%D0%BD%D0%BE%D0%B1%D0%BE%D1%80";

// Link colours are checked only through this palette role, so a colour change that does not reach
// the label's WindowText entry is invisible to these tests.
QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// What a label needs to show its whole text at its width.
// A point of the box where no element lies, found from its lower right corner.
QPoint freeArea(const QWidget& box) {
    // Scans upward in rows 3 pixels apart, starting 2 pixels inside the lower right corner, and
    // goes right to left along each row. It returns the first point where childAt finds no child.
    // For a 300×200 box it tries (298,198), then (295,198), and so on. Row 0 and column 0 are
    // never tried.
    for (int y = box.height() - 2; y > 0; y -= 3)
        for (int x = box.width() - 2; x > 0; x -= 3)
            if (!box.childAt(x, y))
                return {x, y};
    // When every probed point hits a child, the result is a null QPoint, which is the box's
    // top-left corner, whatever lies there.
    return {};
}

} // namespace

// QtTest calls init before each test slot and cleanup after it, so every test starts with a
// freshly started program: no URLs handed to the desktop and no messages shown. A slot ending in
// _data supplies the rows for the slot of the same name.
class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void topicOpensItsPageBesideTheExecutable();
    void contentsOpensTheIndexPage();
    void failureToOpenIsShown_data();
    void failureToOpenIsShown();
    void missingTopicPageIsShown();
    void menuHandsOverTheWebAndMailLinks();
    void mailSubjectIsPercentEncodedUtf8();
    void helpCommandsAreEnabled();
    void standardShortcuts_data();
    void standardShortcuts();
    void shortcutKeysReachTheirCommands();
    void programIconIsSet();

    void aboutBoxIsShownFromTheMenu();
    void aboutBoxFrame();
    void aboutBoxElements_data();
    void aboutBoxElements();
    void aboutBoxLinkLooks();
    void aboutBoxTextIsNotClippedAndDoesNotOverlap();
    void aboutBoxOkIsTheDefaultButton();
    void aboutBoxLinksOpenTheirAddresses();
    void linkColoursFollowTheMouse();
    void linkColoursAreKeptBetweenShowings();

    void helpPagesLinkToPagesThatExist();

private:
    // Owns the test program. m_program points into the object that start() returned, so it is
    // valid only while m_test lives.
    std::unique_ptr<test::TestProgram> m_test;
    Program* m_program = nullptr;
    // Tests show, hide and inspect this object directly. aboutBoxIsShownFromTheMenu checks that it
    // is the main form's child named Form_O.
    TForm_O& aboutBox() { return m_program->formO(); }
    // Looks an action up by its object name, such as "Help_sod", in the main form.
    QAction* action(const char* name) { return m_program->formMain().action(QString::fromLatin1(name)); }
    QList<QByteArray> openedUrls() const;
};

// Starting the program here, not per test, gives every slot the same starting state.
void TestHelp::init() {
    m_test = std::make_unique<test::TestProgram>();
    m_program = &m_test->start();
}

// The pointer is cleared before the reset because it refers into the object that the reset
// destroys.
void TestHelp::cleanup() {
    m_program = nullptr;
    m_test.reset();
}

// Returns the encoded bytes in the order the URLs were handed over, so comparisons check both the
// order and the exact percent-escaping, not just QUrl equality.
QList<QByteArray> TestHelp::openedUrls() const {
    QList<QByteArray> urls;
    for (const QUrl& url : m_test->desktop.opened)
        urls.append(url.toEncoded());
    return urls;
}

// Switches to an empty temporary folder before asking for topic 780. A page looked up relative to
// the working directory would then be missed, so the test passes only if the path is built from
// the executable's folder. The previous directory is restored before any further check can fail.
void TestHelp::topicOpensItsPageBesideTheExecutable() {
    const QString page = m_test->appDir() + QStringLiteral("/help/780.html");
    QVERIFY2(QFileInfo::exists(page), "the build places help/780.html beside the executable");

    const QString previous = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    ShowHelpTopic(m_program->helpAccess(), 780);
    QDir::setCurrent(previous);

    // Exactly one URL must be handed over. It must be an absolute local file path that exists.
    QCOMPARE(m_test->desktop.opened.size(), 1);
    const QUrl opened = m_test->desktop.opened.first();
    QCOMPARE(opened, QUrl::fromLocalFile(page));
    QCOMPARE(opened.scheme(), QStringLiteral("file"));
    QVERIFY(QFileInfo(opened.toLocalFile()).isAbsolute());
    QVERIFY(QFileInfo(opened.toLocalFile()).isFile());
}

// The help path the program starts with must already be the index inside the executable's help
// folder. Triggering Help_sod from another working directory must open exactly that page without
// showing any message.
void TestHelp::contentsOpensTheIndexPage() {
    const QString index = m_test->appDir() + QStringLiteral("/help/index.html");
    QCOMPARE(m_program->state.helpFilePath, index);

    const QString previous = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    action("Help_sod")->trigger();
    QDir::setCurrent(previous);

    QCOMPARE(m_test->desktop.opened, QList<QUrl>{QUrl::fromLocalFile(index)});
    QVERIFY(QFileInfo(index).isFile());
    QVERIFY(m_test->dialogs.shown.isEmpty());
}

// pageMissing points the help path at a folder that does not exist. handedOver counts URLs that
// reach the desktop: 0 when the page is missing, because the file check stops the request first,
// and 1 when the desktop refuses the URL. A %1 in the warning is filled with the missing path.
void TestHelp::failureToOpenIsShown_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("pageMissing");
    QTest::addColumn<int>("handedOver");
    QTest::addColumn<QString>("warning");
    const QString noBrowser = QStringLiteral("не найдена программа для просмотра страниц.");
    QTest::newRow("help, no browser") << "Help_sod" << false << 1
                                      << QStringLiteral("Не удалось открыть справку: ") + noBrowser;
    QTest::newRow("help, no page") << "Help_sod" << true << 0
                                   << QStringLiteral("Не удалось открыть справку: нет файла «%1».");
    QTest::newRow("web page") << "Help_Internet" << false << 1
                              << QStringLiteral("Не удалось открыть страницу программы: ") + noBrowser;
    QTest::newRow("mail") << "Help_pis" << false << 1
                          << QStringLiteral("Не удалось открыть письмо разработчикам: не найдена почтовая программа.");
}

void TestHelp::failureToOpenIsShown() {
    QFETCH(QString, command);
    QFETCH(bool, pageMissing);
    QFETCH(int, handedOver);
    QFETCH(QString, warning);
    m_test->desktop.result = false; // the desktop has no program for it
    if (pageMissing) {
        m_program->state.helpFilePath = m_test->path(QStringLiteral("нет/index.html"));
        // The expected message carries the path exactly as stored in the state.
        warning = warning.arg(m_program->state.helpFilePath);
    }
    m_program->formMain().action(command)->trigger();
    QCOMPARE(m_test->desktop.opened.size(), handedOver);
    QCOMPARE(m_test->dialogs.shown.size(), 1);
    QCOMPARE(m_test->dialogs.shown.first().icon, QMessageBox::Warning);
    QCOMPARE(m_test->dialogs.shown.first().text, warning);
}

// No help page exists for topic 4321. Nothing may be handed to the desktop, and the single message
// must name the full path the program looked for.
void TestHelp::missingTopicPageIsShown() {
    ShowHelpTopic(m_program->helpAccess(), 4321);
    QVERIFY(m_test->desktop.opened.isEmpty());
    QCOMPARE(m_test->dialogs.shown.size(), 1);
    QCOMPARE(m_test->dialogs.shown.first().text, QStringLiteral("Не удалось открыть справку: нет файла «%1».")
                                                     .arg(m_test->appDir() + QStringLiteral("/help/4321.html")));
}

// The web link is triggered before the mail link, and openedUrls keeps that order.
void TestHelp::menuHandsOverTheWebAndMailLinks() {
    action("Help_Internet")->trigger();
    action("Help_pis")->trigger();
    QCOMPARE(openedUrls(), (QList<QByteArray>{ExpectedWebUrl, ExpectedMailUrl}));
}

// The blank in the subject must come out as %20. Decoding the query item must give the original
// subject back, and the mailto path must be the bare address.
void TestHelp::mailSubjectIsPercentEncodedUtf8() {
    const QUrl mail = links::mailUrl();
    QCOMPARE(mail.toEncoded(), ExpectedMailUrl);
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QCOMPARE(mail.path(), QStringLiteral("rb@example.org"));
    // A '+' anywhere in the encoded text would mean a blank was written as '+' instead of %20.
    QVERIFY(!mail.toEncoded().contains('+'));
    QCOMPARE(QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Программа Равнобор"));
    QCOMPARE(links::webPageUrl().toEncoded(), ExpectedWebUrl);
}

// Covers the four help actions and the contents button on the toolbar.
void TestHelp::helpCommandsAreEnabled() {
    for (const char* name : {"Help_sod", "Help_Internet", "Help_pis", "Help_o"})
        QVERIFY2(action(name)->isEnabled(), name);
    QVERIFY(m_program->formMain().toolButton(QStringLiteral("TB_Help_sod"))->isEnabled());
}

// Each row pairs an action's object name with the key sequence it must carry.
void TestHelp::standardShortcuts_data() {
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("new") << "File_Create" << QKeySequence(QStringLiteral("Ctrl+N"));
    QTest::newRow("open") << "File_Open" << QKeySequence(QStringLiteral("Ctrl+O"));
    QTest::newRow("save") << "File_Save" << QKeySequence(QStringLiteral("Ctrl+S"));
    QTest::newRow("save as") << "File_SaveAs" << QKeySequence(QStringLiteral("Ctrl+Shift+S"));
    QTest::newRow("exit") << "File_Exit" << QKeySequence(QStringLiteral("Ctrl+Q"));
    QTest::newRow("contents") << "Help_sod" << QKeySequence(QStringLiteral("F1"));
}

// QAction::shortcut returns only the primary shortcut, so any extra shortcuts are not checked
// here.
void TestHelp::standardShortcuts() {
    QFETCH(QString, actionName);
    QFETCH(QKeySequence, key);
    QCOMPARE(m_program->formMain().action(actionName)->shortcut(), key);
}

// The window is shown and activated so that key clicks go through real shortcut handling rather
// than direct action triggers. F1 must open the index. Ctrl+Q must ask the exit question, and
// answering No keeps the window visible. The toolbar button must then open the same index a second
// time.
void TestHelp::shortcutKeysReachTheirCommands() {
    TFormMain& window = m_program->formMain();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(m_test->desktop.opened,
             QList<QUrl>{QUrl::fromLocalFile(m_test->appDir() + QStringLiteral("/help/index.html"))});

    // The queued answer is consumed by the next question shown, which is the exit question raised
    // by Ctrl+Q.
    m_test->dialogs.nextAnswers.push_back(QMessageBox::No);
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(m_test->dialogs.shown.size(), 1);
    QCOMPARE(m_test->dialogs.shown.first().text, QStringLiteral("Вы хотите выйти из программы?"));
    QVERIFY(window.isVisible());

    window.toolButton(QStringLiteral("TB_Help_sod"))->click();
    QCOMPARE(m_test->desktop.opened.size(), 2);
    QCOMPARE(m_test->desktop.opened.last(), m_test->desktop.opened.first());
    window.hide();
}

// Checks the window and application icons and the desktop file name. It then checks that the about
// box picture has an opaque centre and a fully transparent top-left pixel.
void TestHelp::programIconIsSet() {
    QVERIFY(!m_program->formMain().windowIcon().isNull());
    QVERIFY(!QApplication::windowIcon().isNull());
    // The desktop entry's name without ".desktop": a Wayland desktop matches the windows to it.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.ravnobor"));
    const QImage image = aboutBox().Image1->pixmap().toImage();
    QVERIFY(!image.isNull());
    // The tile fills the picture's middle and leaves its very corner transparent.
    QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

// The queued lambda runs in place of the dialog's own event loop. It records the caption and
// returns Accepted. dialogsShown lists the object names of the dialogs run this way.
void TestHelp::aboutBoxIsShownFromTheMenu() {
    QString shownCaption;
    m_test->dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        shownCaption = dialog.windowTitle();
        return int(QDialog::Accepted);
    });
    action("Help_o")->trigger();
    QCOMPARE(m_test->dialogs.dialogsShown, QStringList{QStringLiteral("Form_O")});
    QCOMPARE(shownCaption, QStringLiteral("О программе"));
    QCOMPARE(&aboutBox(), m_program->formMain().findChild<TForm_O*>(QStringLiteral("Form_O")));
}

// The box must be fixed in size, show only a close button and use an 8-point sans-serif font. Once
// shown, its frame must be centred on the primary screen's available area. The 1-pixel tolerance
// absorbs rounding of integer centres.
void TestHelp::aboutBoxFrame() {
    TForm_O& box = aboutBox();
    QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
    // A box of fixed size: the user cannot stretch it.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.size(), box.minimumSize());
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QCOMPARE(box.font().pointSize(), 8);
    QCOMPARE(box.font().styleHint(), QFont::SansSerif);

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(box.frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(box.frameGeometry().center().y() - screen.center().y()) <= 1);
    box.hide();
}

// A null text means the element's text is not compared. A null hint still requires an empty
// tooltip, because a null QString compares equal to an empty one. handCursor marks the clickable
// elements.
void TestHelp::aboutBoxElements_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("handCursor");
    QTest::newRow("Image1") << "Image1" << QString() << QString() << false;
    QTest::newRow("Label1") << "Label1"
                            << "Равнобор" << QString() << false;
    QTest::newRow("Label3") << "Label3"
                            << "Версия 1.0" << QString() << false;
    QTest::newRow("Label8") << "Label8"
                            << "example.org"
                            << "Посетить сайт разработчиков" << true;
    QTest::newRow("Panel3") << "Panel3"
                            << "e-mail: rb@example.org"
                            << "Написать письмо..." << true;
    QTest::newRow("lRek") << "lRek" << QString() << QString() << true;
    QTest::newRow("Label12") << "Label12"
                             << "Следите за обновлениями!" << QString() << false;
    QTest::newRow("Shape1") << "Shape1" << QString() << QString() << false;
    QTest::newRow("BitBtn1") << "BitBtn1"
                             << "OK" << QString() << false;
}

// findChild searches all descendants, so the next check also requires the about box to be the
// element's direct parent. Elements that are not labels are read as push buttons.
void TestHelp::aboutBoxElements() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, handCursor);
    auto* widget = aboutBox().findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &aboutBox());
    if (!text.isNull()) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), text);
    }
    QCOMPARE(widget->toolTip(), hint);
    // Elements without their own cursor report the default arrow shape.
    QCOMPARE(widget->cursor().shape(), handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Fixes the resting looks of the link elements: palette colours, the underline on Label8, Panel3
// as a borderless filled strip 17 pixels high and at least 122 wide, the centred wrapped text of
// lRek, and the title and separator styles.
void TestHelp::aboutBoxLinkLooks() {
    TForm_O& box = aboutBox();
    QCOMPARE(textColour(box.Label8), QColor(0, 0, 255));
    QVERIFY(box.Label8->font().underline());
    QCOMPARE(textColour(box.Panel3), QColor(128, 0, 0));
    QVERIFY(box.Panel3->autoFillBackground());
    QCOMPARE(box.Panel3->height(), 17);
    QVERIFY(box.Panel3->width() >= 122);
    QVERIFY(box.Panel3->alignment() & Qt::AlignLeft);
    QCOMPARE(box.Panel3->frameShape(), QFrame::NoFrame);
    QCOMPARE(textColour(box.lRek), QColor(0, 0, 128));
    QVERIFY(box.lRek->wordWrap());
    QVERIFY(box.lRek->alignment() & Qt::AlignHCenter);
    QVERIFY(!box.lRek->text().isEmpty());
    QVERIFY(box.Label12->alignment() & Qt::AlignHCenter);
    QVERIFY(box.Label1->font().bold());
    QCOMPARE(box.Label1->font().pixelSize(), 13);
    QCOMPARE(box.Label3->font().pointSize(), 8);
    QCOMPARE(box.Shape1->frameShape(), QFrame::HLine);
}

// layoutProblem returns an empty text when no element is clipped or overlaps another, and
// otherwise the reason, which is printed on failure. All elements are direct children, so their
// geometries share one coordinate system for the order checks below.
void TestHelp::aboutBoxTextIsNotClippedAndDoesNotOverlap() {
    TForm_O& box = aboutBox();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QList<QWidget*> elements = {box.Image1, box.Label1,  box.Label3, box.Label8, box.Panel3,
                                      box.lRek,   box.Label12, box.Shape1, box.BitBtn1};
    const QString problem = test::layoutProblem(box, elements);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The picture at the left of the name, OK at the right, the line under the last text.
    QVERIFY(box.Image1->geometry().right() < box.Label1->geometry().left());
    QVERIFY(box.BitBtn1->geometry().left() > box.Label1->geometry().right());
    QVERIFY(box.Shape1->geometry().top() > box.Label12->geometry().bottom());
    box.hide();
}

// Return must activate the default OK button and accept the box. Before the mouse click, the
// result is set to Rejected, so Accepted afterwards proves that the click itself set it.
void TestHelp::aboutBoxOkIsTheDefaultButton() {
    TForm_O& box = aboutBox();
    QVERIFY(box.BitBtn1->isDefault());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Return);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setResult(QDialog::Rejected);
    QTest::mouseClick(box.BitBtn1, Qt::LeftButton);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

// Clicks are made in order on the web label, the mail strip, lRek, a plain label and an empty
// spot. Three URLs are expected, so lRek also opens the web page, and the last two clicks open
// nothing.
void TestHelp::aboutBoxLinksOpenTheirAddresses() {
    TForm_O& box = aboutBox();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.Label8, Qt::LeftButton);
    QTest::mouseClick(box.Panel3, Qt::LeftButton);
    QTest::mouseClick(box.lRek, Qt::LeftButton);
    QTest::mouseClick(box.Label12, Qt::LeftButton); // not a link
    QTest::mouseClick(&box, Qt::LeftButton, {}, freeArea(box));
    QCOMPARE(openedUrls(), (QList<QByteArray>{ExpectedWebUrl, ExpectedMailUrl, ExpectedWebUrl}));
    QVERIFY2(box.isVisible(), "the links leave the box open");
    box.hide();
}

// The mouse starts on an empty spot so that no link is hovered. Moving onto a link gives it its
// hover colour. Moving straight from one element to another keeps any earlier link's hover colour,
// so both links end up highlighted. Only returning to empty space in the box restores both resting
// colours.
void TestHelp::linkColoursFollowTheMouse() {
    TForm_O& box = aboutBox();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint free = freeArea(box);
    const QColor web(0, 0, 255), webHover(22, 130, 248), mail(128, 0, 0), mailHover(255, 0, 0);

    QTest::mouseMove(&box, free);
    QTest::mouseMove(box.Label8, box.Label8->rect().center());
    QCOMPARE(textColour(box.Label8), webHover);
    QCOMPARE(textColour(box.Panel3), mail);

    QTest::mouseMove(box.Panel3, box.Panel3->rect().center());
    QCOMPARE(textColour(box.Label8), webHover); // straight onto another element: kept
    QCOMPARE(textColour(box.Panel3), mailHover);

    QTest::mouseMove(box.lRek, box.lRek->rect().center());
    QTest::mouseMove(box.Label12, box.Label12->rect().center());
    QCOMPARE(textColour(box.Label8), webHover);
    QCOMPARE(textColour(box.Panel3), mailHover);

    QTest::mouseMove(&box, free);
    QCOMPARE(textColour(box.Label8), web);
    QCOMPARE(textColour(box.Panel3), mail);
    box.hide();
}

// Each queued lambda runs one showing in place of the dialog's event loop. The second lambda reads
// the colours right after show. Both hover colours are expected, so closing with OK does not reset
// the colours left by the first showing.
void TestHelp::linkColoursAreKeptBetweenShowings() {
    // First showing: the mouse leaves the box over the mail link.
    m_test->dialogs.nextDialogs.push_back([](QDialog& dialog) {
        auto& box = static_cast<TForm_O&>(dialog);
        box.show();
        QTest::mouseMove(&box, freeArea(box));
        QTest::mouseMove(box.Label8, box.Label8->rect().center());
        QTest::mouseMove(box.Panel3, box.Panel3->rect().center());
        QTest::mouseClick(box.BitBtn1, Qt::LeftButton);
        return box.result();
    });
    QColor webAtReopen, mailAtReopen;
    m_test->dialogs.nextDialogs.push_back([&](QDialog& dialog) {
        auto& box = static_cast<TForm_O&>(dialog);
        box.show();
        webAtReopen = textColour(box.Label8);
        mailAtReopen = textColour(box.Panel3);
        box.accept();
        return box.result();
    });
    action("Help_o")->trigger();
    // After the first run returns, the box has been closed by its OK click.
    QVERIFY(!aboutBox().isVisible());
    action("Help_o")->trigger();
    QCOMPARE(webAtReopen, QColor(22, 130, 248));
    QCOMPARE(mailAtReopen, QColor(255, 0, 0));
    QCOMPARE(m_test->dialogs.dialogsShown, (QStringList{QStringLiteral("Form_O"), QStringLiteral("Form_O")}));
}

// The pattern takes href and src values up to any '#'. Values containing ':' never match, so web
// and mail addresses are skipped. For href="310.html#part" the captured target is 310.html. Each
// page must also declare UTF-8, use style.css and the Russian language, and every page except the
// index must link back to the index.
void TestHelp::helpPagesLinkToPagesThatExist() {
    const QDir help(m_test->appDir() + QStringLiteral("/help"));
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    QVERIFY(pages.contains(QStringLiteral("780.html")));
    // At least eight pages, including the index and topic 780.
    QVERIFY(pages.size() >= 8);
    const QRegularExpression reference(QStringLiteral(R"((?:href|src)="([^"#:]+)(?:#[^"]*)?")"));
    for (const QString& page : pages) {
        QFile file(help.filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY2(html.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(page));
        QVERIFY2(html.contains(QStringLiteral("href=\"style.css\"")), qPrintable(page));
        QVERIFY2(html.contains(QStringLiteral("<html lang=\"ru\">")), qPrintable(page));
        for (auto match = reference.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            QVERIFY2(help.exists(target), qPrintable(page + QStringLiteral(" refers to missing ") + target));
        }
        if (page != QStringLiteral("index.html"))
            QVERIFY2(html.contains(QStringLiteral("href=\"index.html\"")), qPrintable(page));
    }
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
