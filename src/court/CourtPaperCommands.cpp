/*
 * Turns the two document commands of the main window into finished court papers. Each click asks
 * who the plaintiff is, reads the case from the database for that side, lets the chosen writer
 * fill a draft document, hands it over as a docx and then reports any facts the writer had to
 * leave blank. The claim window supplies only its current plaintiff and claim method; the rest
 * comes from the application state.
 */
#include "court/CourtPaperCommands.h"

#include "court/CourtCase.h"
#include "court/FormClaim.h"
#include "court/SettlementAgreement.h"
#include "court/StatementOfClaim.h"
#include "services/AppState.h"
#include "services/DocumentHandOver.h"
#include "services/MainWindowCommands.h"
#include "services/UserDialogs.h"
#include "store/TDataModule1.h"

namespace ravnobor {

using namespace court;

// Parented to the owner widget, which deletes it along with itself.
CourtPaperCommands::CourtPaperCommands(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state,
                                       UserDialogs& dialogs, const ProgramPaths& paths, DesktopOpener& desktop,
                                       QWidget& owner, const FormClaim& formClaim)
    : QObject(&owner), m_db(data.connection()), m_state(state), m_dialogs(dialogs), m_paths(paths), m_desktop(desktop),
      m_owner(owner), m_formClaim(formClaim) {
    commands.onTriggered(CommandId::Doc_Statement, [this] { Doc_StatementClick(); });
    commands.onTriggered(CommandId::Doc_Settlement, [this] { Doc_SettlementClick(); });
}

int CourtPaperCommands::askPlaintiff() {
    const int answer = m_dialogs.choose(
        &m_owner, QMessageBox::Question, QStringLiteral("Вопрос"), QStringLiteral("Кто истец?"),
        {m_state.party1Name, m_state.party2Name, QStringLiteral("Отмена")}, m_formClaim.plaintiff() == 2 ? 1 : 0);
    // Button 0 is party 1 and button 1 is party 2, so picking the second name gives 2. "Отмена"
    // (index 2) or any other answer gives 0.
    return answer == 0 || answer == 1 ? answer + 1 : 0;
}

void CourtPaperCommands::draft(Writer write, const QString& documentName) {
    const int plaintiff = askPlaintiff();
    if (plaintiff == 0)
        return;
    const CourtCaseSource source{m_state.priceBasis, m_state.divisionVariant, m_state.share,       m_state.party1Name,
                                 m_state.party2Name, m_state.currencySuffix,  m_formClaim.method()};
    const CourtCase courtCase = readCourtCase(m_db, source, plaintiff);
    DraftDocument document;
    MissingFacts missing;
    write(document, courtCase, missing);
    // The file is handed over before the warning, so the user gets the document even while being
    // told what is missing. The message appears only when a blank was written.
    handOverDocument(document.toWordDocument().toDocx(), documentName, m_state, m_paths, m_desktop);
    if (!missing.empty())
        m_dialogs.message(&m_owner, QMessageBox::Information, QStringLiteral("Внимание!"), missing.message(),
                          QMessageBox::Ok);
}

void CourtPaperCommands::Doc_StatementClick() {
    draft(writeStatementOfClaim, StatementName);
}

void CourtPaperCommands::Doc_SettlementClick() {
    draft(writeSettlement, SettlementName);
}

} // namespace ravnobor
