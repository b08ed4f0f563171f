/*
 * Wires the four document commands of the main window to handlers that read the current case from
 * the database and AppState, build a document and hand it over as a .docx through
 * handOverDocument. The claim command only fills and shows the claim window; the window's
 * documentRequested signal then reaches ButtonClaimDocClick, which reuses the division the window
 * was prepared with. The statement and settlement commands share draft, which asks for the
 * plaintiff first and reports the facts the writer left blank only after the document is handed
 * over.
 */
#include "court/ClaimCommands.h"

#include "court/CourtCase.h"
#include "court/CourtDocuments.h"
#include "court/FormClaim.h"
#include "court/SettlementAgreement.h"
#include "court/StatementOfClaim.h"
#include "services/AppState.h"
#include "services/Clock.h"
#include "services/DocumentHandOver.h"
#include "services/Guarded.h"
#include "services/MainWindowCommands.h"
#include "services/UserDialogs.h"
#include "store/TDataModule1.h"

namespace ravnobor {

using namespace court;

// The FormClaim is created once, parented to the owner, and reused by every later command, so the
// plaintiff and method last chosen in it carry over into askPlaintiff and draft.
ClaimCommands::ClaimCommands(MainWindowCommands& commands, store::TDataModule1& data, AppState& state,
                             UserDialogs& dialogs, const ProgramPaths& paths, DesktopOpener& desktop,
                             const Clock& clock, QWidget& owner)
    : QObject(&owner), m_state(state), m_db(data.connection()), m_dialogs(dialogs), m_paths(paths), m_desktop(desktop),
      m_clock(clock), m_owner(owner), m_formClaim(new FormClaim(HelpBook(paths, dialogs, desktop), &owner)) {
    commands.onTriggered(CommandId::Doc_Claim, [this] { Doc_ClaimClick(); });
    commands.onTriggered(CommandId::Doc_Agreement, [this] { Doc_AgreementClick(); });
    commands.onTriggered(CommandId::Doc_Statement, [this] { Doc_StatementClick(); });
    commands.onTriggered(CommandId::Doc_Settlement, [this] { Doc_SettlementClick(); });
    // The guarded wrapper is built and called at once inside the slot, so capturing the signal's
    // arguments by reference never outlives them.
    connect(m_formClaim, &FormClaim::documentRequested, this, [this](int plaintiff, Money price, ClaimMethod method) {
        guarded(m_dialogs, m_formClaim, [&] { ButtonClaimDocClick(plaintiff, price, method); })();
    });
}

void ClaimCommands::handOver(const documents::WordDocument& document, const QString& documentName) {
    handOverDocument(document.toDocx(), documentName, m_state, m_paths, m_desktop);
}

void ClaimCommands::Doc_ClaimClick() {
    // The division is read afresh from the current price basis, variant and share each time the
    // window opens, so the window starts from the case as it stands at that moment.
    m_formClaim->prepare(readVariantDivision(m_db, m_state.priceBasis, m_state.divisionVariant, m_state.share),
                         m_state.party1Name, m_state.party2Name, m_state.currencySuffix, m_state.share);
    m_dialogs.exec(*m_formClaim);
}

void ClaimCommands::ButtonClaimDocClick(int plaintiff, Money claimPrice, ClaimMethod method) {
    ClaimCalculationData data;
    data.parties = readCaseParties(m_db, m_state.party1Name, m_state.party2Name);
    data.plaintiff = plaintiff;
    // Taken from the form rather than read again, so the document shows the same division the user
    // saw in the window.
    data.division = m_formClaim->division();
    data.claimPrice = claimPrice;
    data.method = method;
    data.caseShare = m_state.share;
    data.currencySuffix = m_state.currencySuffix;
    data.date = m_clock.today();
    handOver(claimCalculationText(data).toWordDocument(), ClaimCalculationName);
}

void ClaimCommands::Doc_AgreementClick() {
    AgreementData data;
    data.parties = readCaseParties(m_db, m_state.party1Name, m_state.party2Name);
    data.division = readVariantDivision(m_db, m_state.priceBasis, m_state.divisionVariant, m_state.share);
    data.currencySuffix = m_state.currencySuffix;
    handOver(agreementText(data).toWordDocument(), AgreementName);
    // The notice comes after the hand-over, so the agreement is already written; the number shown
    // is the count of undistributed entries.
    if (data.division.hasUndistributed())
        m_dialogs.message(&m_owner, QMessageBox::Information, QStringLiteral("Внимание!"),
                          QStringLiteral("В варианте раздела осталось нераспределённое имущество (%1): в проекте "
                                         "соглашения оно названо в пункте «Имущество, не вошедшее в раздел».")
                              .arg(data.division.undistributed.size()),
                          QMessageBox::Ok);
}

int ClaimCommands::askPlaintiff() {
    const int answer = m_dialogs.choose(
        &m_owner, QMessageBox::Question, QStringLiteral("Вопрос"), QStringLiteral("Кто истец?"),
        {m_state.party1Name, m_state.party2Name, QStringLiteral("Отмена")}, m_formClaim->plaintiff() == 2 ? 1 : 0);
    // Maps the button index to a party number, 0 to 1 and 1 to 2; the cancel button (index 2) or
    // any other return gives 0.
    return answer == 0 || answer == 1 ? answer + 1 : 0;
}

void ClaimCommands::draft(Writer write, const QString& documentName) {
    const int plaintiff = askPlaintiff();
    // Cancelling stops before anything is read from the database or written.
    if (plaintiff == 0)
        return;
    const CourtCaseSource source{m_state.priceBasis, m_state.divisionVariant, m_state.share,        m_state.party1Name,
                                 m_state.party2Name, m_state.currencySuffix,  m_formClaim->method()};
    const CourtCase courtCase = readCourtCase(m_db, source, plaintiff);
    documents::DocumentWriter document;
    MissingFacts missing;
    // The writer fills the document and the list of blanks together; the list becomes a single
    // message shown after the hand-over.
    write(document, courtCase, missing);
    handOver(document.toWordDocument(), documentName);
    if (!missing.empty())
        m_dialogs.message(&m_owner, QMessageBox::Information, QStringLiteral("Внимание!"), missing.message(),
                          QMessageBox::Ok);
}

void ClaimCommands::Doc_StatementClick() {
    draft(writeStatementOfClaim, StatementName);
}

void ClaimCommands::Doc_SettlementClick() {
    draft(writeSettlement, SettlementName);
}

} // namespace ravnobor
