#pragma once

#include "services/BoardView.h"
#include "services/MainWindowCommands.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace ravnobor {

class CaseSession;
class Program;
struct AppState;
namespace board {
class Board;
}

// The main window's actions by name, for the window itself and the tests; features reach
// them through MainWindowCommands.
struct MainCommands {
    QAction* File_Create = nullptr;
    QAction* File_Open = nullptr;
    QAction* File_Save = nullptr;
    QAction* File_SaveAs = nullptr;
    QAction* File_Import = nullptr;
    QAction* File_Export = nullptr;
    QAction* File_Exit = nullptr;
    QAction* Edit_Undo = nullptr;
    QAction* Edit_Redo = nullptr;
    QAction* Edit_NewItem = nullptr;
    QAction* Edit_ShareItem = nullptr;
    QAction* Serv_SI = nullptr;
    QAction* Serv_Nastr = nullptr;
    QAction* Serv_Variant = nullptr;
    QAction* Serv_Val = nullptr;
    QAction* Doc_im = nullptr;
    QAction* N11 = nullptr;
    QAction* N22 = nullptr;
    QAction* ToolButton14 = nullptr;
    QAction* Help_sod = nullptr;
    QAction* Help_Internet = nullptr;
    QAction* Help_pis = nullptr;
    QAction* Help_o = nullptr;
    // The toolbar's own buttons, and its copy of "Исходные данные".
    QAction* SB_New = nullptr;
    QAction* SpeedButton1 = nullptr;
    QAction* SpeedButton2 = nullptr;
    QAction* SpeedButton3 = nullptr;
    QAction* SpeedButton4 = nullptr;
    QAction* TB_Serv_Nastr = nullptr;
    QMenu* MenuEdit = nullptr;
    QMenu* MenuServ = nullptr;
};

// The main window: frame, menu, toolbar, banner, board area, totals area and status line.
class TFormMain final : public QMainWindow, public MainWindowCommands, public BoardView {
    Q_OBJECT
public:
    explicit TFormMain(Program& program);
    ~TFormMain() override;

    // Cases, through the case session.
    // Offers the unsaved changes of a program that was killed; true when they were taken.
    bool offerRecovery();
    void NewFile();

    // Board and totals.
    void InsertDann();
    void ClearDann();
    void SummStr();
    void FormResize();
    int boardCount(int tag) const; // items in the column of that allocation tag
    std::vector<ItemText> boardItems(int tag) const override;
    std::optional<qint64> selectedBoardKey() const override;
    // Shows the item selected on the board, in the window's front.
    void selectBoardItem(qint64 key);
    QString variantLine() const override;
    QByteArray shareChartPng(int width, int height) const override;
    void showPartyNames() override;

    // Commands.
    void File_CreateClick();
    void File_OpenClick();
    void File_SaveClick();
    void File_SaveAsClick();
    void File_ExitClick();
    void View_PanelClick();
    void View_StatClick();
    void ApplicationHint(const QString& hint);
    void Timer1Timer();
    void FormActivate();
    // Undo and redo of the case's history, from the menu or any window's keys.
    void undoStep();
    void redoStep();

    // Named parts, for the windows and commands that fill them.
    const MainCommands& commands() const { return m_commands; }
    QAction* action(const QString& objectName) const; // by objectName, for tests
    QToolButton* toolButton(const QString& objectName) const;
    QToolBar* ToolBar1 = nullptr;
    QLabel* Panel1 = nullptr;
    QWidget* Panel8 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QWidget* boardArea = nullptr; // holds the three board columns
    QFrame* Panel7 = nullptr;     // the totals
    QStatusBar* StBarMain = nullptr;
    std::array<QLabel*, 4> statusPanels{};
    QTimer* Timer1 = nullptr;

    // Runs a command with the general error box around it.
    void runCommand(const std::function<void()>& command);
    void connectCommand(QAction* action, std::function<void()> command);

    // The commands as the features see them.
    QAction* command(CommandId id) const override;
    void enable(CommandId id, bool enabled) override;
    void onTriggered(CommandId id, std::function<void()> handler) override;
    void onTriggered(QAction* action, std::function<void()> handler) override;
    void runGuarded(const std::function<void()>& handler) override;
    void insertCommand(QAction* action, CommandId afterInMenu, CommandId afterOnToolBar,
                       const QString& buttonName) override;
    void selectVariant(int variant) override;

signals:
    // What other windows do for the main window; Program connects them.
    void variantWanted(int variant); // the board shows the variant of an undone step
    void settingsToRead();           // the settings of the case changed under the windows
    void caseOpened();               // a case was opened by the user
    void clockTicked();              // the status line is refreshed

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildActions();
    void buildMenu();
    void buildToolBar();
    void buildCentre();
    void buildStatusBar();
    void connectCommands();
    void buildBoard(); // the board's lists, menus and totals (src/board)
    void collectCommands();
    QAction* makeAction(const QString& objectName, const QString& text, const QString& hint,
                        const QString& iconName = {});
    QAction* addToolButton(QAction* menuAction, const QString& objectName);
    QAction* makeCommand(CommandId id);
    QAction* addOwnToolButton(CommandId id, const QString& objectName);
    bool FormCloseQuery();
    // Closes open modal windows the way their close boxes do; false when one stays open.
    bool closeModalWindows();
    void followWriter();
    void showHistory();
    void showVariantOfStep(int variant);

    CaseSession& session(); // the case files' commands and questions (TFormMainFiles.cpp)

    Program& m_program;
    AppState& m_state;
    bool m_activated = false;
    board::Board* m_board = nullptr; // a child of the window
    MainCommands m_commands;
    std::array<QAction*, CommandCount> m_actions{};        // by CommandId
    std::array<QAction*, CommandCount> m_toolBarActions{}; // the command's toolbar button, if any
};

} // namespace ravnobor
