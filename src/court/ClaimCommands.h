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
class WordDocument;
}

// The "Документы" commands for the court and the notary: the claim price window with its
// calculation document, and the draft division agreement. Each document is written as a
// new file in the documents folder and handed to the desktop, like the other documents.
class ClaimCommands final : public QObject {
    Q_OBJECT
public:
    // Connects the two commands; lives as long as `owner`, the main window, which is also the window's parent.
    ClaimCommands(MainWindowCommands& commands, store::TDataModule1& data, AppState& state, UserDialogs& dialogs,
                  const ProgramPaths& paths, DesktopOpener& desktop, const Clock& clock, QWidget& owner);

    void Doc_ClaimClick();     // "Цена иска и госпошлина…"
    void Doc_AgreementClick(); // "Соглашение о разделе имущества"
    void ButtonClaimDocClick(int plaintiff, Money claimPrice, court::ClaimMethod method);

    FormClaim& formClaim() { return *m_formClaim; }

private:
    void handOver(const documents::WordDocument& document, const QString& documentName);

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
