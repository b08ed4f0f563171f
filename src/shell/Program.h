#pragma once

#include "help/Help.h"
#include "services/AppState.h"
#include "services/Clock.h"
#include "services/DesktopOpener.h"
#include "services/HelpBook.h"
#include "services/ProgramPaths.h"
#include "services/UserDialogs.h"

#include <QStringList>

#include <memory>

namespace ravnobor {

namespace store {
class TDataModule1;
}
class CaseSession;
class TFormMain;
class TOKBottomDlg;
class TFormPT;
class TFormNstr;
class TFormVariant;
class TFormNewZap;
class TFormVal;
class TFormCompare;
class TForm_O;
class HelpCommands;
namespace sheets {
class SheetCommands;
}

// The whole program: its state, its data module and every window, created once in
// the start-up order. Tests build one in-process without running the message loop.
class Program {
    // The time of a program that is given no clock of its own.
    const SystemClock m_systemClock;

public:
    // No clock: the system's.
    Program(ProgramPaths paths, UserDialogs& dialogs, DesktopOpener& desktop, const Clock* clock = nullptr);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start, the command line, the first load and the silent parties refresh.
    void startUp(const QStringList& arguments);

    AppState state;
    const ProgramPaths paths;
    UserDialogs& dialogs;
    DesktopOpener& desktop;
    const Clock& clock; // every "now" the program reads

    store::TDataModule1& dataModule() { return *m_dataModule; }
    CaseSession& caseSession() { return *m_caseSession; }
    TFormMain& formMain() { return *m_formMain; }
    TOKBottomDlg& okBottomDlg() { return *m_okBottomDlg; }
    TFormPT& formPT() { return *m_formPT; }
    TFormNstr& formNstr() { return *m_formNstr; }
    TFormVariant& formVariant() { return *m_formVariant; }
    TFormNewZap& formNewZap() { return *m_formNewZap; }
    TFormVal& formVal() { return *m_formVal; }
    TForm_O& formO();
    // What the help commands need: the help book and the contents page the case names.
    HelpAccess helpAccess() const { return {paths, state, dialogs, desktop}; }
    // The help book the windows' "Справка" buttons open.
    HelpBook helpBook() const { return {paths, dialogs, desktop}; }

private:
    // The windows talk to each other only through these connections.
    void connectWindows();
    void connectCompare();
    void followPartyNames();

    std::unique_ptr<store::TDataModule1> m_dataModule;
    std::unique_ptr<CaseSession> m_caseSession;
    std::unique_ptr<TFormMain> m_formMain;
    // The windows below are children of the main window, which deletes them.
    TOKBottomDlg* m_okBottomDlg = nullptr;
    TFormPT* m_formPT = nullptr;
    TFormNstr* m_formNstr = nullptr;
    TFormVariant* m_formVariant = nullptr;
    TFormNewZap* m_formNewZap = nullptr;
    TFormVal* m_formVal = nullptr;
    HelpCommands* m_helpCommands = nullptr;
    sheets::SheetCommands* m_sheetCommands = nullptr;
    TFormCompare* m_formCompare = nullptr;
};

// The program on the system's clock, or on the clock given (a test's).
std::unique_ptr<Program> createProgram(ProgramPaths paths, UserDialogs& dialogs, DesktopOpener& desktop);
std::unique_ptr<Program> createProgram(ProgramPaths paths, UserDialogs& dialogs, DesktopOpener& desktop,
                                       const Clock& clock);

} // namespace ravnobor
