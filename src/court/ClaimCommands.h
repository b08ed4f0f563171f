#pragma once

#include "court/VariantDivision.h"
#include "store/Money.h"

#include <QObject>
#include <QString>

class QWidget;

namespace ravnobor {

struct AppState;
struct ProgramPaths;
class UserDialogs;
class DesktopOpener;
class Clock;
class FormClaim;
class MainWindowCommands;
namespace store {
class Database;
class TDataModule1;
} // namespace store
namespace documents {
class DocumentWriter;
class WordDocument;
} // namespace documents
namespace court {
class MissingFacts;
struct CourtCase;
} // namespace court

// The "Документы" commands for the court and the notary: the claim price window with its
// calculation document, the draft division agreement, and "Исковое заявление о разделе
// имущества" and "Мировое соглашение", drafted for the plaintiff the user names (the facts
// the case lacks are named once). Each document is written as a new file in the documents
// folder and handed to the desktop, like the other documents.
class ClaimCommands final : public QObject {
    Q_OBJECT
public:
    // Connects the commands; lives as long as `owner`, the main window, which is also the window's parent.
    ClaimCommands(MainWindowCommands& commands, store::TDataModule1& data, AppState& state, UserDialogs& dialogs,
                  const ProgramPaths& paths, DesktopOpener& desktop, const Clock& clock, QWidget& owner);

    void Doc_ClaimClick();     // "Цена иска и госпошлина…"
    void Doc_AgreementClick(); // "Соглашение о разделе имущества"
    void ButtonClaimDocClick(int plaintiff, Money claimPrice, court::ClaimMethod method);
    void Doc_StatementClick();
    void Doc_SettlementClick();

private:
    void handOver(const documents::WordDocument& document, const QString& documentName);
    using Writer = void (*)(documents::DocumentWriter&, const court::CourtCase&, court::MissingFacts&);
    // 1 or 2, the claim window's plaintiff offered first; 0 when the user cancels.
    int askPlaintiff();
    // Asks for the plaintiff, writes the court paper and names what it left blank.
    void draft(Writer write, const QString& documentName);

    AppState& m_state;
    store::Database& m_db;
    UserDialogs& m_dialogs;
    const ProgramPaths& m_paths;
    DesktopOpener& m_desktop;
    const Clock& m_clock; // the claim calculation's date
    QWidget& m_owner;
    FormClaim* m_formClaim; // a child of the owner
};

} // namespace ravnobor
