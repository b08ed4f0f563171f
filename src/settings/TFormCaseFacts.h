#pragma once

#include "services/HelpBook.h"
#include "settings/PartyNames.h"
#include "store/CaseFacts.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ravnobor {

class MainWindowCommands;
class UserDialogs;
namespace store {
class TDataModule1;
}

// "Сведения для документов": what the documents say of the parties, the marriage and the
// court, kept with the case. Closing it with OK is one step of the case's history.
class TFormCaseFacts final : public QDialog {
    Q_OBJECT
public:
    TFormCaseFacts(MainWindowCommands& commands, store::TDataModule1& data, UserDialogs& dialogs, HelpBook help,
                   QWidget* parent);

    // The main window's command: shows the case's facts and stores what OK accepts.
    void Serv_CaseFactsClick();

    // The facts as typed; an Error names a field whose text is no date.
    store::CaseFacts typedFacts() const;

    struct PartyControls {
        QComboBox* sex = nullptr; // 0: not given (the patronymic's guess shown), 1 male, 2 female
        QLineEdit* birthDate = nullptr;
        QLineEdit* birthPlace = nullptr;
        QLineEdit* document = nullptr;
        QLineEdit* ogrn = nullptr;
    };
    std::array<PartyControls, 2> Party;
    QLineEdit* Edit_MarriageDate = nullptr;
    QLineEdit* Edit_MarriageRecord = nullptr;
    QLineEdit* Edit_DivorceDate = nullptr;
    QLineEdit* Edit_SeparationDate = nullptr;
    QPlainTextEdit* Memo_Children = nullptr;
    QCheckBox* CheckBox_Contract = nullptr;
    QLineEdit* Edit_Place = nullptr;
    QLineEdit* Edit_Court = nullptr;
    QLineEdit* Edit_CaseNumber = nullptr;
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Отмена

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPartyPage(int party);
    QWidget* buildCasePage();
    void showFacts(const store::CaseFacts& facts, const std::array<settings::PartyIdentity, 2>& identity);
    // Keeps the window open with a message when a date is wrong.
    void tryAccept();

    MainWindowCommands& m_commands;
    store::TDataModule1& m_data;
    UserDialogs& m_dialogs;
    store::CaseFacts m_accepted;
};

} // namespace ravnobor
