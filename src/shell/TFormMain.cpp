/*
 * Builds the main window from tables and runs its commands. `Commands`, `menuLayout()` and
 * `ToolBarLayout` are turned into QActions, menus and toolbar buttons; every action is kept in
 * `m_actions` by CommandId, and each toolbar button in `m_toolBarActions`. The constructor's order
 * matters: `collectCommands` looks up actions that `buildMenu` and `buildToolBar` create, and
 * `followWriter` uses the undo and redo actions `collectCommands` found. Every user command, timer
 * tick, resize and close query runs through `guarded` with the program's dialogs, so an error
 * becomes a message box. The window follows the data module's `CaseWriter` to keep the undo and
 * redo items and the saved flag current, and a close goes first through any open modal windows,
 * then through the case session.
 */
#include "shell/TFormMain.h"

#include "services/Guarded.h"
#include "shell/CaseSession.h"
#include "shell/Program.h"
#include "store/CaseWriter.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ravnobor {

namespace {

// The banner's background colour, set on Panel1's palette in buildCentre.
const QColor BannerColour(74, 156, 255);

// Uses the desktop theme's icon of that name when the theme has one, otherwise the current style's
// standard pixmap.
QIcon themeIcon(const QString& name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(name, QApplication::style()->standardIcon(fallback));
}

// A theme icon name together with the style pixmap that stands in for it when the theme lacks it.
struct IconChoice {
    const char* themeName;
    QStyle::StandardPixmap fallback;
};

// Looks the name up in a fixed table by linear search. Every icon name used in Commands appears in
// this table.
IconChoice iconFor(const QString& name) {
    static const std::pair<const char*, IconChoice> table[] = {
        {"document-new", {"document-new", QStyle::SP_FileIcon}},
        {"document-open", {"document-open", QStyle::SP_DialogOpenButton}},
        {"document-save", {"document-save", QStyle::SP_DialogSaveButton}},
        {"document-save-as", {"document-save-as", QStyle::SP_DriveFDIcon}},
        {"view-list-details", {"view-list-details", QStyle::SP_FileDialogDetailedView}},
        {"x-office-address-book", {"x-office-address-book", QStyle::SP_DirHomeIcon}},
        {"view-choose", {"view-choose", QStyle::SP_FileDialogListView}},
        {"list-add", {"list-add", QStyle::SP_FileDialogNewFolder}},
        {"edit-undo", {"edit-undo", QStyle::SP_BrowserReload}},
        {"edit-redo", {"edit-redo", QStyle::SP_BrowserReload}},
        {"go-previous", {"go-previous", QStyle::SP_ArrowLeft}},
        {"go-down", {"go-down", QStyle::SP_ArrowDown}},
        {"go-next", {"go-next", QStyle::SP_ArrowRight}},
        {"help-contents", {"help-contents", QStyle::SP_DialogHelpButton}},
        {"application-exit", {"application-exit", QStyle::SP_DialogCloseButton}},
    };
    // Compares the QString with each Latin-1 key in turn; the first match wins.
    for (const auto& [key, choice] : table)
        if (name == QLatin1String(key))
            return choice;
    // An unknown name gives an empty theme name and SP_CustomBase.
    return {"", QStyle::SP_CustomBase};
}

// Every command of the main window, in CommandId order. The toolbar's own buttons are
// named after their button; the others after their menu item.
struct CommandEntry {
    // Must equal the row's position in Commands, because makeCommand reads `Commands[size_t(id)]`.
    CommandId id;
    // Becomes the QAction's objectName, the name collectCommands and tests search for.
    const char16_t* objectName;
    // The menu text, which is also the tooltip when the hint is empty.
    const char16_t* text;
    const char16_t* hint; // the status tip; empty for none
    const char16_t* icon; // empty for none
    const char16_t* keys; // portable text, "; " between keys
    // Plain gives a normal action. Checkable gives a toggle that starts unticked. Checked gives a
    // toggle that starts ticked. Rows that leave this out are Plain.
    enum Check { Plain, Checkable, Checked } check = Plain;
};

// Rows are looked up by index, so inserting a row or a CommandId out of step shifts every later
// lookup. For example, the action for `Help_sod` is `Commands[size_t(CommandId::Help_sod)]`.
const CommandEntry Commands[] = {
    {CommandId::File_Create, u"File_Create", u"Новый", u"Новый", u"document-new", u"Ctrl+N"},
    {CommandId::File_Open, u"File_Open", u"Открыть", u"Открыть", u"document-open", u"Ctrl+O"},
    {CommandId::File_Save, u"File_Save", u"Сохранить", u"Сохранить", u"document-save", u"Ctrl+S"},
    {CommandId::File_SaveAs, u"File_SaveAs", u"Сохранить как", u"Сохранить как", u"document-save-as", u"Ctrl+Shift+S"},
    {CommandId::File_Import, u"File_Import", u"Импорт списка имущества…", u"Импорт списка имущества", u"", u""},
    {CommandId::File_Export, u"File_Export", u"Экспорт списка имущества…", u"Экспорт списка имущества", u"", u""},
    {CommandId::File_Exit, u"File_Exit", u"Выход", u"Выход", u"application-exit", u"Ctrl+Q"},
    {CommandId::Edit_Undo, u"Edit_Undo", u"Отменить", u"Отменить", u"edit-undo", u"Ctrl+Z"},
    {CommandId::Edit_Redo, u"Edit_Redo", u"Повторить", u"Повторить", u"edit-redo", u"Ctrl+Shift+Z; Ctrl+Y"},
    {CommandId::Edit_NewItem, u"Edit_NewItem", u"Добавить новое имущество", u"Добавить новое имущество", u"list-add",
     u""},
    {CommandId::Edit_ShareItem, u"Edit_ShareItem", u"Разделить в долях…", u"Разделить в долях", u"", u""},
    {CommandId::Edit_Ownership, u"Edit_Ownership", u"Принадлежность…", u"Принадлежность", u"", u""},
    {CommandId::Edit_DebtsByShares, u"Edit_DebtsByShares", u"Разделить долги по долям дела",
     u"Разделить долги по долям дела", u"", u""},
    {CommandId::Edit_Compensation, u"Edit_Compensation", u"Компенсация по соглашению…", u"Компенсация по соглашению",
     u"", u""},
    {CommandId::View_Panel, u"View_Panel", u"Панель инструментов", u"", u"", u"", CommandEntry::Checked},
    {CommandId::View_Stat, u"View_Stat", u"Статусная строка", u"", u"", u"", CommandEntry::Checked},
    {CommandId::Serv_SI, u"Serv_SI", u"Список имущества", u"Список имущества", u"view-list-details", u"",
     CommandEntry::Checkable},
    {CommandId::Serv_Nastr, u"Serv_Nastr", u"Исходные данные", u"Исходные данные", u"x-office-address-book", u"",
     CommandEntry::Checkable},
    {CommandId::Serv_Variant, u"Serv_Variant", u"Вариант раздела", u"Вариант раздела", u"view-choose", u""},
    {CommandId::Serv_Val, u"Serv_Val", u"Валюта", u"Валюта", u"", u""},
    {CommandId::Serv_Compare, u"Serv_Compare", u"Сравнить варианты…", u"Сравнить варианты", u"", u""},
    {CommandId::Serv_FairBids, u"Serv_FairBids", u"Раздел по ценам сторон…", u"Раздел по ценам сторон", u"", u""},
    {CommandId::Serv_CaseFacts, u"Serv_CaseFacts", u"Сведения для документов…", u"Сведения для документов", u"", u""},
    {CommandId::Doc_im, u"Doc_im", u"Общий список имущества", u"", u"", u""},
    {CommandId::N11, u"N11", u"Список имущества стороны 1", u"", u"", u""},
    {CommandId::N22, u"N22", u"Список имущества стороны 2", u"", u"", u""},
    {CommandId::ToolButton14, u"ToolButton14", u"Вариант раздела имущества", u"", u"", u""},
    {CommandId::Doc_Claim, u"Doc_Claim", u"Цена иска и госпошлина…", u"", u"", u""},
    {CommandId::Doc_Agreement, u"Doc_Agreement", u"Соглашение о разделе имущества", u"", u"", u""},
    {CommandId::Doc_Statement, u"Doc_Statement", u"Исковое заявление о разделе имущества", u"", u"", u""},
    {CommandId::Doc_Settlement, u"Doc_Settlement", u"Мировое соглашение", u"", u"", u""},
    {CommandId::Help_sod, u"Help_sod", u"Содержание", u"Помощь Содержание", u"help-contents", u"F1"},
    {CommandId::Help_Internet, u"Help_Internet", u"Страница программы в Internet", u"", u"", u""},
    {CommandId::Help_pis, u"Help_pis", u"Написать письмо разработчикам", u"", u"", u""},
    {CommandId::Help_o, u"Help_o", u"О программе ...", u"", u"", u""},
    {CommandId::SB_New, u"SB_NewAction", u"Добавить новое имущество", u"Добавить новое имущество", u"list-add", u""},
    {CommandId::SpeedButton4, u"SpeedButton4Action", u"Собрать", u"Собрать", u"edit-undo", u""},
    {CommandId::SpeedButton1, u"SpeedButton1Action", u"Налево", u"Налево", u"go-previous", u""},
    {CommandId::SpeedButton2, u"SpeedButton2Action", u"Нераспределенное", u"Нераспределенное", u"go-down", u""},
    {CommandId::SpeedButton3, u"SpeedButton3Action", u"Направо", u"Направо", u"go-next", u""},
};
// Checks only that the number of rows matches CommandCount, not that rows are in the right order.
static_assert(std::size(Commands) == size_t(CommandCount));

// The toolbar's own buttons come last; they stand on the toolbar only.
bool ownToolButton(CommandId id) {
    // Holds because SB_New and the four SpeedButton rows are the last five rows of Commands; any
    // command added after them would count as toolbar-only.
    return id >= CommandId::SB_New;
}

// A separator in the menu and toolbar layouts below.
constexpr CommandId Separator = CommandId(-1);

// One top-level menu: its objectName, its title, and its items with Separator where a divider
// goes.
struct MenuLayout {
    const char16_t* objectName;
    const char16_t* title;
    std::vector<CommandId> items;
};

// Builds a fresh vector on each call; buildMenu calls it once. The toolbar-only commands appear in
// no menu.
std::vector<MenuLayout> menuLayout() {
    using C = CommandId;
    return {
        {u"MenuFile",
         u"Файл",
         {C::File_Create, C::File_Open, Separator, C::File_Save, C::File_SaveAs, Separator, C::File_Import,
          C::File_Export, Separator, C::File_Exit}},
        {u"MenuEdit",
         u"Правка",
         {C::Edit_Undo, C::Edit_Redo, Separator, C::Edit_NewItem, C::Edit_ShareItem, C::Edit_Ownership,
          C::Edit_DebtsByShares, C::Edit_Compensation}},
        {u"MenuView", u"Вид", {C::View_Panel, C::View_Stat}},
        {u"MenuServ",
         u"Сервис",
         {C::Serv_SI, C::Serv_Nastr, C::Serv_Variant, C::Serv_FairBids, C::Serv_Compare, C::Serv_CaseFacts, Separator,
          C::Serv_Val}},
        {u"MenuDoc",
         u"Документы",
         {C::Doc_im, C::N11, C::N22, C::ToolButton14, Separator, C::Doc_Claim, C::Doc_Agreement, C::Doc_Statement,
          C::Doc_Settlement}},
        {u"MenuHelp", u"Помощь", {C::Help_sod, Separator, C::Help_Internet, C::Help_pis, Separator, C::Help_o}},
    };
}

// The toolbar from left to right: a menu command's button or one of the toolbar's own.
struct ToolBarEntry {
    // Either a command or Separator; a Separator entry carries no name or width.
    CommandId id;
    // Becomes the toolbar button widget's objectName. For a menu command's copy, the copied
    // action's name is this plus "Action", e.g. "TB_Serv_Nastr" gives "TB_Serv_NastrAction".
    const char16_t* buttonName = nullptr;
    // A width in pixels forced on the button; 0 leaves the style's own width.
    int fixedWidth = 0;
};

// Read left to right by buildToolBar. Separator entries are skipped before `buttonName` is read,
// so its null value is never converted.
const ToolBarEntry ToolBarLayout[] = {
    {CommandId::File_Create, u"TB_File_Create"},
    {CommandId::File_Open, u"TB_File_Open"},
    {Separator},
    {CommandId::File_Save, u"TB_File_Save"},
    {CommandId::File_SaveAs, u"TB_File_SaveAs"},
    {Separator},
    {CommandId::Serv_Variant, u"TB_Serv_Variant"},
    {CommandId::Serv_SI, u"TB_Serv_SI"},
    {CommandId::Serv_Nastr, u"TB_Serv_Nastr"},
    {Separator},
    {CommandId::SB_New, u"SB_New", 32},
    {Separator},
    {CommandId::SpeedButton4, u"SpeedButton4"},
    {Separator},
    {CommandId::SpeedButton1, u"SpeedButton1"},
    {CommandId::SpeedButton2, u"SpeedButton2"},
    {CommandId::SpeedButton3, u"SpeedButton3"},
    {Separator},
    {CommandId::Help_sod, u"TB_Help_sod"},
    {Separator},
    {CommandId::File_Exit, u"TB_File_Exit"},
    {Separator},
};

// Converts a null-terminated UTF-16 literal from the tables into a QString.
QString text(const char16_t* utf16) {
    return QString::fromUtf16(utf16);
}

} // namespace

// The build steps depend on each other: menus and toolbar need the actions from buildActions,
// collectCommands needs the toolbar's copied actions, and followWriter needs the undo and redo
// actions that collectCommands found.
TFormMain::TFormMain(Program& program) : m_program(program), m_state(program.state) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Равнобор"));
    buildActions();
    buildMenu();
    buildToolBar();
    buildCentre();
    buildStatusBar();
    collectCommands();
    connectCommands();
    buildBoard();
    followWriter();

    // The designed outer size is 678 x 498; the window manager adds its own frame.
    resize(670, 464);
    // Centres the window on the primary screen's free area; without a primary screen it stays
    // where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Parented to the window, so it is deleted with it. Every 100 ms it runs Timer1Timer inside
    // the error guard.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { runCommand([this] { Timer1Timer(); }); });
    Timer1->start();
}

TFormMain::~TFormMain() = default;

QAction* TFormMain::makeAction(const QString& objectName, const QString& text, const QString& hint,
                               const QString& iconName) {
    // Parented to the window, so `action()` and `findChild` can find it by objectName.
    auto* act = new QAction(text, this);
    act->setObjectName(objectName);
    act->setStatusTip(hint);
    // With an empty hint the tooltip falls back to the text. For example, View_Panel, whose hint
    // is "", shows "Панель инструментов".
    act->setToolTip(hint.isEmpty() ? text : hint);
    if (!iconName.isEmpty()) {
        const IconChoice choice = iconFor(iconName);
        act->setIcon(themeIcon(QString::fromLatin1(choice.themeName), choice.fallback));
    }
    return act;
}

// Searches all descendants recursively and returns null when no action has that name.
QAction* TFormMain::action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

QToolButton* TFormMain::toolButton(const QString& objectName) const {
    return findChild<QToolButton*>(objectName);
}

// Must run after buildToolBar: "TB_Serv_NastrAction" and the own buttons' "…Action" names exist
// only once the toolbar is built. A name that matches nothing leaves that member null.
void TFormMain::collectCommands() {
    const auto a = [this](const char* name) { return action(QString::fromLatin1(name)); };
    MainCommands& c = m_commands;
    c.File_Create = a("File_Create");
    c.File_Open = a("File_Open");
    c.File_Save = a("File_Save");
    c.File_SaveAs = a("File_SaveAs");
    c.File_Import = a("File_Import");
    c.File_Export = a("File_Export");
    c.File_Exit = a("File_Exit");
    c.Edit_Undo = a("Edit_Undo");
    c.Edit_Redo = a("Edit_Redo");
    c.Edit_NewItem = a("Edit_NewItem");
    c.Edit_ShareItem = a("Edit_ShareItem");
    c.Serv_SI = a("Serv_SI");
    c.Serv_Nastr = a("Serv_Nastr");
    c.Serv_Variant = a("Serv_Variant");
    c.Serv_Val = a("Serv_Val");
    c.Doc_im = a("Doc_im");
    c.N11 = a("N11");
    c.N22 = a("N22");
    c.ToolButton14 = a("ToolButton14");
    c.Help_sod = a("Help_sod");
    c.Help_Internet = a("Help_Internet");
    c.Help_pis = a("Help_pis");
    c.Help_o = a("Help_o");
    c.SB_New = a("SB_NewAction");
    c.SpeedButton1 = a("SpeedButton1Action");
    c.SpeedButton2 = a("SpeedButton2Action");
    c.SpeedButton3 = a("SpeedButton3Action");
    c.SpeedButton4 = a("SpeedButton4Action");
    c.TB_Serv_Nastr = a("TB_Serv_NastrAction");
    // The menus carry the objectNames that buildMenu gave them from menuLayout.
    c.MenuEdit = findChild<QMenu*>(QStringLiteral("MenuEdit"));
    c.MenuServ = findChild<QMenu*>(QStringLiteral("MenuServ"));
}

void TFormMain::buildActions() {
    // Toolbar-only commands are skipped here; addOwnToolButton creates them while the toolbar is
    // built. Only after both steps is every slot of m_actions filled.
    for (const CommandEntry& entry : Commands)
        if (!ownToolButton(entry.id))
            makeCommand(entry.id);
}

QAction* TFormMain::makeCommand(CommandId id) {
    const CommandEntry& entry = Commands[size_t(id)];
    QAction* act = makeAction(text(entry.objectName), text(entry.text), text(entry.hint), text(entry.icon));
    // Commands with no keys get no shortcut. "Ctrl+Shift+Z; Ctrl+Y" gives two shortcuts, and the
    // first is the one menus display.
    if (entry.keys[0] != u'\0')
        act->setShortcuts(QKeySequence::listFromString(text(entry.keys), QKeySequence::PortableText));
    // Checkable and Checked both make a toggle; only Checked starts ticked.
    act->setCheckable(entry.check != CommandEntry::Plain);
    act->setChecked(entry.check == CommandEntry::Checked);
    // Records the action under its CommandId for `command()`.
    m_actions[size_t(id)] = act;
    return act;
}

void TFormMain::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuLayout& layout : menuLayout()) {
        QMenu* menu = bar->addMenu(text(layout.title));
        menu->setObjectName(text(layout.objectName));
        for (CommandId id : layout.items) {
            if (id == Separator)
                menu->addSeparator();
            else
                menu->addAction(command(id));
        }
    }
}

// Used for commands that also stand in a menu. The copy is not checkable, so the button never
// stays pressed, but triggering it triggers the menu action, which toggles the tick of Serv_SI or
// Serv_Nastr.
QAction* TFormMain::addToolButton(QAction* menuAction, const QString& objectName) {
    // The button does what its menu item does, the item's tick included, but is
    // not itself a toggle button.
    auto* act = new QAction(menuAction->icon(), menuAction->text(), this);
    act->setObjectName(objectName + QStringLiteral("Action"));
    act->setStatusTip(menuAction->statusTip());
    act->setToolTip(menuAction->toolTip());
    act->setEnabled(menuAction->isEnabled());
    // Keeps the button's enabled state equal to the menu action's from now on. Icon, text and tips
    // are copied once, here.
    connect(menuAction, &QAction::enabledChanged, act, &QAction::setEnabled);
    connect(act, &QAction::triggered, menuAction, [menuAction] { menuAction->trigger(); });
    ToolBar1->addAction(act);
    // widgetForAction returns the QToolButton the toolbar made for the action; naming it lets
    // `toolButton()` find it.
    ToolBar1->widgetForAction(act)->setObjectName(objectName);
    return act;
}

// Toolbar-only commands have no menu item, so their own action, stored in m_actions by
// makeCommand, goes straight onto the toolbar.
QAction* TFormMain::addOwnToolButton(CommandId id, const QString& objectName) {
    QAction* act = makeCommand(id);
    ToolBar1->addAction(act);
    ToolBar1->widgetForAction(act)->setObjectName(objectName);
    return act;
}

void TFormMain::buildToolBar() {
    ToolBar1 = addToolBar(QStringLiteral("Панель инструментов"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(20, 20));
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    // The toolbar's own show/hide toggle is disabled and its context menu suppressed, so only
    // View_Panel hides or shows it.
    ToolBar1->toggleViewAction()->setEnabled(false);
    ToolBar1->setStyleSheet(QStringLiteral("QToolButton { min-width: 23px; min-height: 22px; }"));

    for (const ToolBarEntry& entry : ToolBarLayout) {
        if (entry.id == Separator) {
            ToolBar1->addSeparator();
            continue;
        }
        const QString name = text(entry.buttonName);
        QAction* act =
            ownToolButton(entry.id) ? addOwnToolButton(entry.id, name) : addToolButton(command(entry.id), name);
        // Commands with no toolbar button leave their slot null. insertCommand reads these slots.
        m_toolBarActions[size_t(entry.id)] = act;
        // Only SB_New has a fixed width, 32 pixels.
        if (entry.fixedWidth > 0)
            ToolBar1->widgetForAction(act)->setFixedWidth(entry.fixedWidth);
    }
}

// The central widget is a column, top to bottom: the banner, Panel8 with the variant line and the
// two party names, the board area, and the totals in Panel7.
void TFormMain::buildCentre() {
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("FormMainClient"));
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel1 = new QLabel(centre);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setTextFormat(Qt::PlainText);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFixedHeight(26);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    QPalette banner = Panel1->palette();
    banner.setColor(QPalette::Window, BannerColour);
    Panel1->setPalette(banner);
    QFont bannerFont = Panel1->font();
    bannerFont.setPixelSize(13);
    Panel1->setFont(bannerFont);
    column->addWidget(Panel1);

    Panel8 = new QWidget(centre);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->setFixedHeight(43);
    Label3 = new QLabel(QStringLiteral("Вариант раздела"), Panel8);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setTextFormat(Qt::PlainText);
    // Panel8 has no layout; its labels sit at fixed pixel positions.
    Label3->setGeometry(0, 2, 660, 18);
    // Loops over the addresses of the two members, so one body creates and names both labels.
    for (QLabel** label : {&Label1, &Label2}) {
        *label = new QLabel(label == &Label1 ? QStringLiteral("Наименование стороны 1")
                                             : QStringLiteral("Наименование стороны 2"),
                            Panel8);
        (*label)->setObjectName(label == &Label1 ? QStringLiteral("Label1") : QStringLiteral("Label2"));
        (*label)->setTextFormat(Qt::PlainText);
        QFont bold = (*label)->font();
        bold.setBold(true);
        (*label)->setFont(bold);
    }
    // Party 1's name is on the left and party 2's on the right, right-aligned.
    Label1->setGeometry(5, 22, 216, 18);
    Label2->setGeometry(449, 22, 216, 18);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(Panel8);

    boardArea = new QWidget(centre);
    boardArea->setObjectName(QStringLiteral("boardArea"));
    // Stretch 1 gives the board area all the height that the fixed-height panels leave.
    column->addWidget(boardArea, 1);

    Panel7 = new QFrame(centre);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setFixedHeight(119);
    column->addWidget(Panel7);

    setCentralWidget(centre);
}

void TFormMain::buildStatusBar() {
    StBarMain = new QStatusBar(this);
    StBarMain->setObjectName(QStringLiteral("StBarMain"));
    StBarMain->setSizeGripEnabled(true);
    // Panel 0 takes what the others leave; they keep their designed widths unless the
    // user's font needs more for the text.
    const int widths[4] = {232, 300, 70, 70};
    // Panel 0's minimum width is 0 and its horizontal size policy Ignored, so a long hint cannot
    // widen the window. It also gets stretch 1.
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(StBarMain);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        panel->setMinimumWidth(i == 0 ? 0 : widths[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i == 0)
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (i == 2)
            panel->setAlignment(Qt::AlignCenter);
        StBarMain->addWidget(panel, i == 0 ? 1 : 0);
        // ApplicationHint writes to panel 0; the other panels are filled through `statusPanels`
        // elsewhere.
        statusPanels[size_t(i)] = panel;
    }
    setStatusBar(StBarMain);
}

// `guarded` builds a wrapped callable, which is called at once; the command's errors go to the
// program's dialogs.
void TFormMain::runCommand(const std::function<void()>& command) {
    guarded(m_program.dialogs, this, command)();
}

// The window is the connection's context, so the guarded slot is disconnected when the window is
// destroyed.
void TFormMain::connectCommand(QAction* act, std::function<void()> command) {
    connect(act, &QAction::triggered, this, guarded(m_program.dialogs, this, std::move(command)));
}

// The nine commands the window handles itself.
void TFormMain::connectCommands() {
    onTriggered(CommandId::File_Create, [this] { File_CreateClick(); });
    onTriggered(CommandId::File_Open, [this] { File_OpenClick(); });
    onTriggered(CommandId::File_Save, [this] { File_SaveClick(); });
    onTriggered(CommandId::File_SaveAs, [this] { File_SaveAsClick(); });
    onTriggered(CommandId::File_Exit, [this] { File_ExitClick(); });
    onTriggered(CommandId::View_Panel, [this] { View_PanelClick(); });
    onTriggered(CommandId::View_Stat, [this] { View_StatClick(); });
    onTriggered(CommandId::Edit_Undo, [this] { undoStep(); });
    onTriggered(CommandId::Edit_Redo, [this] { redoStep(); });
}

// Returns the menu action, or the own action for toolbar-only commands. Until buildToolBar has
// run, the toolbar-only slots are null.
QAction* TFormMain::command(CommandId id) const {
    return m_actions[size_t(id)];
}

// Enables or disables the menu action; its toolbar copy follows through the enabledChanged
// connection.
void TFormMain::enable(CommandId id, bool enabled) {
    command(id)->setEnabled(enabled);
}

void TFormMain::onTriggered(CommandId id, std::function<void()> handler) {
    connectCommand(command(id), std::move(handler));
}

void TFormMain::onTriggered(QAction* act, std::function<void()> handler) {
    connectCommand(act, std::move(handler));
}

// The same guard as runCommand, offered through the MainWindowCommands interface.
void TFormMain::runGuarded(const std::function<void()>& handler) {
    runCommand(handler);
}

// Puts `act` after `afterInMenu` in every top-level menu that holds that command, and after the
// toolbar button of `afterOnToolBar`.
void TFormMain::insertCommand(QAction* act, CommandId afterInMenu, CommandId afterOnToolBar,
                              const QString& buttonName) {
    const auto insertAfter = [act](QWidget& holder, QAction* before) {
        const QList<QAction*> entries = holder.actions();
        const qsizetype at = entries.indexOf(before);
        // When `before` is missing or last, `insertAction(nullptr, …)` appends at the end. A null
        // toolbar slot has index -1, so the button is appended.
        holder.insertAction(at >= 0 && at + 1 < entries.size() ? entries.at(at + 1) : nullptr, act);
    };
    for (QMenu* menu : menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        if (menu->actions().contains(command(afterInMenu)))
            insertAfter(*menu, command(afterInMenu));
    insertAfter(*ToolBar1, m_toolBarActions[size_t(afterOnToolBar)]);
    // `act` is on the toolbar now, so widgetForAction gives its new button.
    ToolBar1->widgetForAction(act)->setObjectName(buttonName);
}

void TFormMain::selectVariant(int variant) {
    emit variantWanted(variant);
}

void TFormMain::followWriter() {
    store::CaseWriter& writer = m_program.dataModule().writer();
    connect(&writer, &store::CaseWriter::historyChanged, this, [this] {
        // The case counts as saved exactly when the writer reports its history clean, including
        // after undoing back to the saved point.
        m_state.caseSaved = m_program.dataModule().writer().isClean();
        showHistory();
    });
    connect(&writer, &store::CaseWriter::changed, this, [this](const store::CaseChange& change) {
        // Rows are recounted only when a change inserts or removes records; edits of existing rows
        // do not trigger it.
        if (!change.inserted.empty() || !change.removed.empty())
            session().recountRecords();
        // A change of the settings made by a window is shown by that window; one that
        // comes back by undo or redo is read again.
        if (change.settings && change.replayed) {
            session().loadHeadings();
            emit settingsToRead();
        }
    });
    // Sets the undo and redo items once for the history the writer already has.
    showHistory();
}

void TFormMain::showHistory() {
    const store::CaseWriter& writer = m_program.dataModule().writer();
    QAction* undo = m_commands.Edit_Undo;
    QAction* redo = m_commands.Edit_Redo;
    undo->setEnabled(writer.canUndo());
    redo->setEnabled(writer.canRedo());
    // The item names the step, e.g. "Отменить: " followed by the writer's undo name; with nothing
    // to undo it shows plain "Отменить" and is disabled.
    undo->setText(writer.canUndo() ? QStringLiteral("Отменить: ") + writer.undoName() : QStringLiteral("Отменить"));
    redo->setText(writer.canRedo() ? QStringLiteral("Повторить: ") + writer.redoName() : QStringLiteral("Повторить"));
}

void TFormMain::undoStep() {
    store::CaseWriter& writer = m_program.dataModule().writer();
    // Keys in other windows can call this when undo is not possible, so the check is repeated
    // here.
    if (!writer.canUndo())
        return;
    // The board switches to the step's variant before the undo, so the user sees the change happen
    // on that variant.
    showVariantOfStep(writer.undoVariant());
    writer.undo();
}

void TFormMain::redoStep() {
    store::CaseWriter& writer = m_program.dataModule().writer();
    if (!writer.canRedo())
        return;
    showVariantOfStep(writer.redoVariant());
    writer.redo();
}

void TFormMain::showVariantOfStep(int variant) {
    // The user sees the board the step changes.
    if (variant >= 0 && variant != m_state.divisionVariant)
        selectVariant(variant);
}

void TFormMain::View_PanelClick() {
    // The action's tick has already flipped when `triggered` arrives, so the toolbar follows the
    // new state.
    ToolBar1->setVisible(action(QStringLiteral("View_Panel"))->isChecked());
}

void TFormMain::View_StatClick() {
    StBarMain->setVisible(action(QStringLiteral("View_Stat"))->isChecked());
}

void TFormMain::ApplicationHint(const QString& hint) {
    // The two leading spaces indent the hint inside the sunken panel.
    statusPanels[0]->setText(QStringLiteral("  ") + hint);
}

void TFormMain::File_ExitClick() {
    const auto answer =
        m_program.dialogs.message(this, QMessageBox::Question, QStringLiteral("Вопрос"),
                                  QStringLiteral("Вы хотите выйти из программы?"), QMessageBox::Yes | QMessageBox::No);
    // `close()` goes through closeEvent, which can still refuse.
    if (answer == QMessageBox::Yes)
        close();
}

bool TFormMain::event(QEvent* event) {
    // Status tips are shown in panel 0. Returning true keeps QMainWindow from also showing them in
    // its status bar.
    if (event->type() == QEvent::StatusTip) {
        ApplicationHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    // `m_activated` makes FormActivate run on the first activation only.
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        runCommand([this] { FormActivate(); });
    }
    return QMainWindow::event(event);
}

void TFormMain::FormActivate() {
    // Lays out the board before the totals and data are filled.
    FormResize();
    SummStr();
    InsertDann();
}

void TFormMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The base class handles the resize first; FormResize then runs inside the error guard.
    runCommand([this] { FormResize(); });
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // A close event is accepted by default; accept it only when the case is safe.
    event->ignore();
    // When a modal window refuses to close, this window stays open too.
    if (!closeModalWindows())
        return;
    bool mayClose = false;
    // mayClose stays false unless FormCloseQuery returns, so a failure inside the guard keeps the
    // window open.
    runCommand([&] { mayClose = FormCloseQuery(); });
    if (mayClose)
        event->accept();
}

bool TFormMain::closeModalWindows() {
    // A session's end or a window manager may close this window under a modal one:
    // that window closes first, as its close box would, so it keeps what it commits
    // while the case is still open.
    QWidget* modal = QApplication::activeModalWidget();
    // Stops when no modal window is left or when this window is itself the active modal one.
    while (modal && modal != this) {
        if (!modal->close())
            return false;
        QWidget* next = QApplication::activeModalWidget();
        // If the same window is still the active modal one after closing, returning false stops
        // the loop from spinning on it.
        if (next == modal)
            return false;
        modal = next;
    }
    return true;
}

bool TFormMain::FormCloseQuery() {
    // The case session decides whether the case may close.
    return session().closeCase();
}

} // namespace ravnobor
