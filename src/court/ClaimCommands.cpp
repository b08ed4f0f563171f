#include "court/ClaimCommands.h"

#include "court/CourtDocuments.h"
#include "court/FormClaim.h"
#include "documents/DocumentFile.h"
#include "shell/AppState.h"
#include "shell/DesktopOpener.h"
#include "shell/Guarded.h"
#include "shell/UserDialogs.h"
#include "store/Error.h"

#include <QDir>
#include <QUrl>

namespace ravnobor {

using namespace court;

ClaimCommands::ClaimCommands(AppState& state, store::Database& db, UserDialogs& dialogs, DesktopOpener& desktop,
                             QString caseTemplate, QWidget& owner)
    : QObject(&owner), m_state(state), m_db(db), m_dialogs(dialogs), m_desktop(desktop),
      m_caseTemplate(std::move(caseTemplate)), m_owner(owner), m_formClaim(new FormClaim(&owner)) {
    connect(m_formClaim, &FormClaim::documentRequested, this, [this](int plaintiff, Money price) {
        guarded(m_dialogs, m_formClaim, [&] { ButtonClaimDocClick(plaintiff, price); })();
    });
}

QString ClaimCommands::savedCaseFile() const {
    const QString& caseFile = m_state.caseFileName;
    return caseFile == m_caseTemplate || caseFile == AppState::NoCaseSentinel ? QString() : caseFile;
}

void ClaimCommands::handOver(const documents::WordDocument& document, const QString& documentName) {
    const QString path = documents::saveAsNewDocument(document.toDocx(), m_state.documentsFolder,
                                                      documents::documentFileName(savedCaseFile(), documentName));
    if (!m_desktop.openUrl(QUrl::fromLocalFile(path)))
        throw Error(QStringLiteral("Документ сохранён в файле «%1», но открыть его не удалось. "
                                   "Откройте этот файл в текстовом редакторе")
                        .arg(QDir::toNativeSeparators(path)));
}

void ClaimCommands::Doc_ClaimClick() {
    m_formClaim->prepare(readVariantDivision(m_db, m_state.priceBasis, m_state.divisionVariant, m_state.share),
                         m_state.party1Name, m_state.party2Name, m_state.currencySuffix);
    m_dialogs.exec(*m_formClaim);
}

void ClaimCommands::ButtonClaimDocClick(int plaintiff, Money claimPrice) {
    ClaimCalculationData data;
    data.parties = readCaseParties(m_db, m_state.party1Name, m_state.party2Name);
    data.plaintiff = plaintiff;
    data.division = m_formClaim->division();
    data.claimPrice = claimPrice;
    data.currencySuffix = m_state.currencySuffix;
    data.date = QDate::currentDate();
    documents::WordDocument document = claimCalculationDocument();
    fillClaimCalculation(document, data);
    handOver(document, ClaimCalculationName);
}

void ClaimCommands::Doc_AgreementClick() {
    AgreementData data;
    data.parties = readCaseParties(m_db, m_state.party1Name, m_state.party2Name);
    data.division = readVariantDivision(m_db, m_state.priceBasis, m_state.divisionVariant, m_state.share);
    data.currencySuffix = m_state.currencySuffix;
    documents::WordDocument document = documents::WordDocument::blank();
    fillAgreement(document, data);
    handOver(document, AgreementName);
    if (data.division.hasUndistributed())
        m_dialogs.message(&m_owner, QMessageBox::Information, QStringLiteral("Внимание!"),
                          QStringLiteral("В варианте раздела осталось нераспределённое имущество (%1): в проекте "
                                         "соглашения оно названо в пункте «Имущество, не вошедшее в раздел».")
                              .arg(data.division.undistributed.size()),
                          QMessageBox::Ok);
}

} // namespace ravnobor
