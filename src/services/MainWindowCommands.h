#pragma once

#include <QString>

#include <functional>

class QAction;

namespace ravnobor {

// The main window's commands, named by the objectName of their menu item or toolbar button.
enum class CommandId {
    File_Create,
    File_Open,
    File_Save,
    File_SaveAs,
    File_Import,
    File_Export,
    File_Exit,
    Edit_Undo,
    Edit_Redo,
    Edit_NewItem,
    Edit_ShareItem,
    Edit_Ownership,
    Edit_DebtsByShares,
    Edit_Compensation,
    View_Panel,
    View_Stat,
    Serv_SI,
    Serv_Nastr,
    Serv_Variant,
    Serv_Val,
    Serv_Compare,
    Serv_FairBids,
    Serv_CaseFacts,
    Doc_im,
    N11,
    N22,
    ToolButton14,
    Doc_Claim,
    Doc_Agreement,
    Doc_Statement,
    Doc_Settlement,
    Help_sod,
    Help_Internet,
    Help_pis,
    Help_o,
    // The toolbar's own buttons, which no menu carries.
    SB_New,
    SpeedButton4,
    SpeedButton1,
    SpeedButton2,
    SpeedButton3,
};
inline constexpr int CommandCount = int(CommandId::SpeedButton3) + 1;

// What a feature may ask of the main window: its commands, the guard around them, and
// the two things every window may make it show. The main window implements it; the
// features get it in their constructors and register their handlers through it.
class MainWindowCommands {
public:
    virtual QAction* command(CommandId id) const = 0;
    virtual void enable(CommandId id, bool enabled) = 0;
    // Runs the handler on each trigger of the command, with the general error box around it.
    virtual void onTriggered(CommandId id, std::function<void()> handler) = 0;
    // The same for a feature's own action (a popup menu item, a command the feature adds).
    virtual void onTriggered(QAction* action, std::function<void()> handler) = 0;
    // Runs the handler now, with the general error box around it.
    virtual void runGuarded(const std::function<void()>& handler) = 0;
    // Places a feature's own command in the menu after one command and on the toolbar
    // after another's button; the new button gets that objectName.
    virtual void insertCommand(QAction* action, CommandId afterInMenu, CommandId afterOnToolBar,
                               const QString& buttonName) = 0;
    // The banner, the party labels, the variant line, the totals and the board's menus
    // name the parties and the case again.
    virtual void showPartyNames() = 0;
    // Shows that division variant on the board, as a choice in the variant dialog would.
    virtual void selectVariant(int variant) = 0;

protected:
    ~MainWindowCommands() = default;
};

} // namespace ravnobor
