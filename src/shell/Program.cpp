/*
 * Builds and wires the whole program. The data module, the case session and the main window are
 * owned here. Every form and command object after them is made with the main window as its Qt
 * parent and goes with it. Signals then connect the session's installs, the forms' requests and
 * the party names to the windows that react. startUp is called once after construction; it loads
 * the first case and runs the settings form's activate and deactivate handlers.
 */
#include "shell/Program.h"

#include "compare/TFormCompare.h"
#include "court/ClaimCommands.h"
#include "documents/DocumentCommands.h"
#include "editor/TFormNewZap.h"
#include "editor/TFormPT.h"
#include "editor/TOKBottomDlg.h"
#include "fair/TFormCompensation.h"
#include "fair/TFormFairBids.h"
#include "help/HelpCommands.h"
#include "help/TForm_O.h"
#include "services/Guarded.h"
#include "settings/TFormCaseFacts.h"
#include "settings/TFormNstr.h"
#include "settings/TFormVal.h"
#include "settings/TFormVariant.h"
#include "sheets/SheetCommands.h"
#include "shell/CaseSession.h"
#include "shell/TFormMain.h"
#include "split/LawCommands.h"
#include "split/TFormItemShare.h"
#include "split/TFormSplit.h"
#include "store/TDataModule1.h"

namespace ravnobor {

Program::Program(ProgramPaths programPaths, UserDialogs& userDialogs, DesktopOpener& desktopOpener,
                 const Clock* givenClock)
    : paths(std::move(programPaths)), dialogs(userDialogs), desktop(desktopOpener),
      clock(givenClock ? *givenClock : m_systemClock) {
    // Order: the session needs the data module, the window needs this Program, and the dialog
    // parent can be set only once the window exists.
    m_dataModule = std::make_unique<store::TDataModule1>();
    m_caseSession = std::make_unique<CaseSession>(*m_dataModule, state, paths, dialogs, clock);
    m_formMain = std::make_unique<TFormMain>(*this);
    m_caseSession->setDialogParent(m_formMain.get());
    TFormMain& main = *m_formMain;
    store::TDataModule1& data = *m_dataModule;
    // Each object below is parented to the main window and destroyed with it.
    m_okBottomDlg = new TOKBottomDlg(&main);
    m_formPT = new TFormPT(main, data, state, dialogs, &main);
    m_formNstr = new TFormNstr(main, data, state, dialogs, &main);
    m_formVariant = new TFormVariant(main, state, dialogs, &main);
    m_formNewZap = new TFormNewZap(main, data, state, dialogs, helpBook(), &main);
    m_formVal = new TFormVal(main, state, dialogs, &main);
    m_helpCommands = new HelpCommands(main, helpAccess(), main);
    // The commands below are owned by the main window.
    new DocumentCommands(main, main, data, state, paths, desktop, &main);
    new TFormItemShare(main, main, data, state, dialogs, helpBook(), &main);
    new LawCommands(main, main, data, state, dialogs, helpBook(), &main);
    new TFormSplit(main, data, state, dialogs, helpBook(), &main);
    new TFormCompensation(main, data, state, dialogs, helpBook(), &main);
    new TFormFairBids(main, data, state, paths, dialogs, desktop, helpBook(), &main);
    m_sheetCommands = new sheets::SheetCommands(main, data, state, paths, dialogs, helpBook(), main);
    new ClaimCommands(main, data, state, dialogs, paths, desktop, clock, main);
    new TFormCaseFacts(main, data, dialogs, helpBook(), &main);
    m_formCompare = new TFormCompare(main, data, state, paths, dialogs, desktop, &main);
    connectWindows();
    connectCompare();
    followPartyNames();
}

void Program::connectWindows() {
    TFormMain* main = m_formMain.get();
    QObject::connect(m_caseSession.get(), &CaseSession::caseInstalled, main, &TFormMain::InsertDann);
    QObject::connect(main, &TFormMain::variantWanted, m_formVariant, &TFormVariant::selectVariant);
    QObject::connect(main, &TFormMain::settingsToRead, m_formNstr, &TFormNstr::NewName_all);
    // Runs the settings form's activate and deactivate handlers in turn, the same pair startUp
    // runs after the first load.
    QObject::connect(main, &TFormMain::caseOpened, m_formNstr, [this] {
        m_formNstr->FormActivate();
        m_formNstr->FormDeactivate();
    });
    QObject::connect(main, &TFormMain::clockTicked, m_formPT, &TFormPT::updatePositionBox);
    QObject::connect(m_formVal, &TFormVal::currencyChanged, main, &TFormMain::SummStr);
    QObject::connect(m_formVariant, &TFormVariant::variantChanged, main, [this] {
        m_formMain->InsertDann();
        m_formNstr->NewName_all();
    });
    QObject::connect(m_formPT, &TFormPT::recordEntryWanted, m_formNewZap, &TFormNewZap::runEntry);
    QObject::connect(m_formPT, &TFormPT::headingEditWanted, m_okBottomDlg,
                     [this](QString& heading, bool& accepted) { accepted = m_okBottomDlg->edit(dialogs, heading); });
    QObject::connect(m_formPT, &TFormPT::undoWanted, main, &TFormMain::undoStep);
    QObject::connect(m_formPT, &TFormPT::redoWanted, main, &TFormMain::redoStep);
    QObject::connect(m_formPT, &TFormPT::cellsPasted, m_sheetCommands, [this](const QString& text) {
        // guarded(...) returns a callable that is invoked at once; the paste runs inside it, with
        // dialogs and the grid form passed along.
        guarded(dialogs, m_formPT, [this, text] { m_sheetCommands->pasteCells(text, m_formPT); })();
    });
}

void Program::followPartyNames() {
    // One change of names reaches the grid, the entry form, the variant form and the main window.
    QObject::connect(m_formNstr, &TFormNstr::namesChanged, m_formMain.get(),
                     [this](const QString& party1, const QString& party2) {
                         m_formPT->setPartyNames(party1, party2);
                         m_formNewZap->setPartyNames(party1, party2);
                         m_formVariant->setPartyNames(party1, party2);
                         m_formMain->showPartyNames();
                     });
}

// "Сравнить варианты…" shows its item on the board and names the parties anew.
void Program::connectCompare() {
    QObject::connect(m_formCompare, &TFormCompare::itemChosen, m_formMain.get(),
                     [this](qint64 key) { m_formMain->selectBoardItem(key); });
    QObject::connect(m_formNstr, &TFormNstr::namesChanged, m_formCompare, [this] { m_formCompare->showPartyNames(); });
}

// The main window goes first, with every child form and command, then the session, then the data
// module both refer to.
Program::~Program() {
    m_formMain.reset();
    m_caseSession.reset();
    m_dataModule.reset();
}

TForm_O& Program::formO() {
    return m_helpCommands->aboutBox();
}

void Program::startUp(const QStringList& arguments) {
    m_caseSession->start();
    formO(); // the about box exists from the start, hidden
    // Recovered changes win over a case named on the command line.
    if (!m_formMain->offerRecovery()) {
        m_caseSession->takeCommandLine(arguments);
        m_caseSession->loadNamedCase();
    }
    m_formNstr->FormActivate();
    m_formNstr->FormDeactivate();
}

std::unique_ptr<Program> createProgram(ProgramPaths paths, UserDialogs& dialogs, DesktopOpener& desktop) {
    // Without a clock, the program uses its own system clock.
    return std::make_unique<Program>(std::move(paths), dialogs, desktop);
}

std::unique_ptr<Program> createProgram(ProgramPaths paths, UserDialogs& dialogs, DesktopOpener& desktop,
                                       const Clock& clock) {
    return std::make_unique<Program>(std::move(paths), dialogs, desktop, &clock);
}

} // namespace ravnobor
