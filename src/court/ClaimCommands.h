#pragma once

#include "store/Money.h"

#include <QObject>
#include <QString>

class QWidget;

namespace ravnobor {

struct AppState;
class UserDialogs;
class DesktopOpener;
class FormClaim;
namespace store {
class Database;
}
namespace documents {
class WordDocument;
}

// The "Документы" commands for the court and the notary: the claim price window with its
// calculation document, and the draft division agreement. Each document is written as a
// new file in the documents folder and handed to the desktop, like the other documents.
class ClaimCommands final : public QObject {
    Q_OBJECT
public:
    // `caseTemplate` is the file a never-saved case comes from; the window's parent is `owner`.
    ClaimCommands(AppState& state, store::Database& db, UserDialogs& dialogs, DesktopOpener& desktop,
                  QString caseTemplate, QWidget& owner);

    void Doc_ClaimClick();     // "Цена иска и госпошлина…"
    void Doc_AgreementClick(); // "Соглашение о разделе имущества"
    void ButtonClaimDocClick(int plaintiff, Money claimPrice);

    FormClaim& formClaim() { return *m_formClaim; }

private:
    QString savedCaseFile() const;
    void handOver(const documents::WordDocument& document, const QString& documentName);

    AppState& m_state;
    store::Database& m_db;
    UserDialogs& m_dialogs;
    DesktopOpener& m_desktop;
    const QString m_caseTemplate;
    QWidget& m_owner;
    FormClaim* m_formClaim; // a child of the owner
};

} // namespace ravnobor
