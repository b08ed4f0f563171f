/*
 * Shows the case facts window: two party pages and a marriage-and-case page, filled from the
 * stored facts and read back when OK is pressed. The main window's Serv_CaseFacts command drives
 * the round: read the stored facts and the parties' identity, show them, run the window modally,
 * and write the typed facts only when OK was accepted and they differ. OK passes through
 * tryAccept, which parses the dates and keeps the window open on a bad one; m_accepted carries the
 * parsed facts from there to the write.
 */
#include "settings/TFormCaseFacts.h"

#include "services/Centred.h"
#include "services/HelpButton.h"
#include "services/MainWindowCommands.h"
#include "services/UserDialogs.h"
#include "store/Error.h"
#include "store/TDataModule1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ravnobor {

namespace {

// The edit is created without a parent; addRow hands it to the form's page. The text length
// defaults to 255 characters.
QLineEdit* addLine(QFormLayout& form, const QString& objectName, const QString& label, int maxLength = 255) {
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    form.addRow(label, edit);
    return edit;
}

QLineEdit* addDate(QFormLayout& form, const QString& objectName, const QString& label) {
    QLineEdit* edit = addLine(form, objectName, label, 40);
    // The placeholder is a fixed sample date written in the user's date format, so an empty field
    // shows the form dates are expected in.
    edit->setPlaceholderText(store::userDateText(QDate(2020, 12, 25)));
    return edit;
}

// The fields' labels, which the message about a bad date names.
const QString BirthDateLabel = QStringLiteral("Дата рождения");
const QString MarriageDateLabel = QStringLiteral("Дата регистрации брака");
const QString DivorceDateLabel = QStringLiteral("Дата расторжения брака");
const QString SeparationDateLabel = QStringLiteral("Дата прекращения семейных отношений");

// Maps the sex combo's index to a stored sex: 1 male, 2 female, and 0 or any other index none;
// choiceOfSex is the inverse, so a round trip keeps the value.
std::optional<store::Sex> sexOfChoice(int index) {
    if (index == 1)
        return store::Sex::Male;
    if (index == 2)
        return store::Sex::Female;
    return std::nullopt;
}

int choiceOfSex(const std::optional<store::Sex>& sex) {
    if (sex == store::Sex::Male)
        return 1;
    if (sex == store::Sex::Female)
        return 2;
    return 0;
}

} // namespace

TFormCaseFacts::TFormCaseFacts(MainWindowCommands& commands, store::TDataModule1& data, UserDialogs& dialogs,
                               HelpBook help, QWidget* parent)
    : QDialog(parent), m_commands(commands), m_data(data), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("FormCaseFacts"));
    setWindowTitle(QStringLiteral("Сведения для документов"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->addTab(buildPartyPage(1), QStringLiteral("Сторона 1"));
    tabs->addTab(buildPartyPage(2), QStringLiteral("Сторона 2"));
    tabs->addTab(buildCasePage(), QStringLiteral("Брак и дело"));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // OK goes through tryAccept rather than accept, so a bad date keeps the window open and
    // m_accepted is set only from facts that parsed.
    connect(Button1, &QPushButton::clicked, this, [this] { tryAccept(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addHelpButton(*this, help, 530));
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    column->addLayout(buttons);
    resize(520, 400);

    // The main window's case-facts command reaches this window through the handler registered
    // here.
    commands.onTriggered(CommandId::Serv_CaseFacts, [this] { Serv_CaseFactsClick(); });
}

QWidget* TFormCaseFacts::buildPartyPage(int party) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // party is 1 or 2 and selects Party[0] or Party[1]; its number is appended to each object
    // name, e.g. "Edit_BirthDate2" for party 2.
    PartyControls& c = Party[size_t(party - 1)];
    const QString k = QString::number(party);
    c.sex = new QComboBox;
    c.sex->setObjectName(QStringLiteral("ComboBox_Sex") + k);
    // Item 0 starts empty; showFacts writes the guessed sex into it, so the "not given" choice
    // still shows the guess.
    c.sex->addItems({QString(), QStringLiteral("мужской"), QStringLiteral("женский")});
    form->addRow(QStringLiteral("Пол"), c.sex);
    c.birthDate = addDate(*form, QStringLiteral("Edit_BirthDate") + k, BirthDateLabel);
    c.birthPlace = addLine(*form, QStringLiteral("Edit_BirthPlace") + k, QStringLiteral("Место рождения"));
    c.document = addLine(*form, QStringLiteral("Edit_Document") + k, QStringLiteral("Документ"));
    c.document->setPlaceholderText(QStringLiteral("паспорт: серия, номер, кем и когда выдан, код; или СНИЛС, ИНН"));
    c.ogrn = addLine(*form, QStringLiteral("Edit_Ogrn") + k, QStringLiteral("ОГРН (для организации)"), 40);
    return page;
}

QWidget* TFormCaseFacts::buildCasePage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    Edit_MarriageDate = addDate(*form, QStringLiteral("Edit_MarriageDate"), MarriageDateLabel);
    Edit_MarriageRecord = addLine(*form, QStringLiteral("Edit_MarriageRecord"), QStringLiteral("Запись акта о браке"));
    Edit_MarriageRecord->setPlaceholderText(QStringLiteral("орган ЗАГС, номер записи"));
    Edit_DivorceDate = addDate(*form, QStringLiteral("Edit_DivorceDate"), DivorceDateLabel);
    Edit_DivorceDate->setToolTip(QStringLiteral("Пусто, если брак не расторгнут"));
    Edit_SeparationDate = addDate(*form, QStringLiteral("Edit_SeparationDate"), SeparationDateLabel);
    Memo_Children = new QPlainTextEdit;
    Memo_Children->setObjectName(QStringLiteral("Memo_Children"));
    Memo_Children->setPlaceholderText(QStringLiteral("по одному в строке: фамилия, имя, отчество, дата рождения"));
    // Tab leaves the children field instead of typing a tab character into it.
    Memo_Children->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Дети"), Memo_Children);
    CheckBox_Contract = new QCheckBox(QStringLiteral("Брачный договор заключён"));
    CheckBox_Contract->setObjectName(QStringLiteral("CheckBox_Contract"));
    form->addRow(QString(), CheckBox_Contract);
    Edit_Place = addLine(*form, QStringLiteral("Edit_Place"), QStringLiteral("Место составления"));
    Edit_Place->setPlaceholderText(QStringLiteral("город"));
    Edit_Court = addLine(*form, QStringLiteral("Edit_Court"), QStringLiteral("Суд"));
    Edit_Court->setPlaceholderText(QStringLiteral("наименование и адрес"));
    Edit_CaseNumber = addLine(*form, QStringLiteral("Edit_CaseNumber"), QStringLiteral("Номер дела"), 100);
    return page;
}

void TFormCaseFacts::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred after the base handling, on every showing, since the same window object is run again
    // for each command.
    centreOnScreen(*this);
}

void TFormCaseFacts::showFacts(const store::CaseFacts& facts, const std::array<settings::PartyIdentity, 2>& identity) {
    for (size_t p = 0; p < 2; ++p) {
        const PartyControls& c = Party[p];
        const store::PartyFacts& party = facts.parties[p];
        // For a legal entity item 0 says it is an organisation; for a person it shows the sex
        // derived from the patronymic read by readPartyIdentity.
        const QString guess = identity[p].legalEntity
                                  ? QStringLiteral("не указан (организация)")
                                  : QStringLiteral("не указан (по отчеству: %1)")
                                        .arg(store::sexText(store::sexFromPatronymic(identity[p].patronymic)));
        c.sex->setItemText(0, guess);
        // A stored sex of none selects index 0, the guess item.
        c.sex->setCurrentIndex(choiceOfSex(party.sex));
        c.birthDate->setText(store::userDateText(party.birthDate));
        c.birthPlace->setText(party.birthPlace);
        c.document->setText(party.document);
        c.ogrn->setText(party.ogrn);
    }
    Edit_MarriageDate->setText(store::userDateText(facts.marriageDate));
    Edit_MarriageRecord->setText(facts.marriageRecord);
    Edit_DivorceDate->setText(store::userDateText(facts.divorceDate));
    Edit_SeparationDate->setText(store::userDateText(facts.separationDate));
    Memo_Children->setPlainText(facts.children);
    CheckBox_Contract->setChecked(facts.marriageContract);
    Edit_Place->setText(facts.draftingPlace);
    Edit_Court->setText(facts.court);
    Edit_CaseNumber->setText(facts.caseNumber);
}

store::CaseFacts TFormCaseFacts::typedFacts() const {
    store::CaseFacts facts;
    for (size_t p = 0; p < 2; ++p) {
        const PartyControls& c = Party[p];
        store::PartyFacts& party = facts.parties[p];
        party.sex = sexOfChoice(c.sex->currentIndex());
        // dateFromUser names the given label in its Error; the party number is added so the two
        // birth-date fields are told apart, e.g. "Дата рождения (сторона 2)".
        party.birthDate =
            store::dateFromUser(c.birthDate->text(), QStringLiteral("%1 (сторона %2)").arg(BirthDateLabel).arg(p + 1));
        party.birthPlace = c.birthPlace->text().trimmed();
        party.document = c.document->text().trimmed();
        party.ogrn = c.ogrn->text().trimmed();
    }
    facts.marriageDate = store::dateFromUser(Edit_MarriageDate->text(), MarriageDateLabel);
    facts.marriageRecord = Edit_MarriageRecord->text().trimmed();
    facts.divorceDate = store::dateFromUser(Edit_DivorceDate->text(), DivorceDateLabel);
    facts.separationDate = store::dateFromUser(Edit_SeparationDate->text(), SeparationDateLabel);
    // Blank lines are dropped and each remaining line trimmed: "  Иван\n\n Пётр " is stored as
    // "Иван\nПётр".
    QStringList children;
    for (const QString& line : Memo_Children->toPlainText().split(u'\n'))
        if (!line.trimmed().isEmpty())
            children << line.trimmed();
    facts.children = children.join(u'\n');
    facts.marriageContract = CheckBox_Contract->isChecked();
    facts.draftingPlace = Edit_Place->text().trimmed();
    facts.court = Edit_Court->text().trimmed();
    facts.caseNumber = Edit_CaseNumber->text().trimmed();
    return facts;
}

void TFormCaseFacts::tryAccept() {
    try {
        // All dates are parsed before m_accepted is assigned, so a throw leaves its previous value
        // and the window stays open behind the warning.
        m_accepted = typedFacts();
    } catch (const Error& e) {
        m_dialogs.message(this, QMessageBox::Warning, QStringLiteral("Внимание!"), e.message(), QMessageBox::Ok);
        return;
    }
    accept();
}

void TFormCaseFacts::Serv_CaseFactsClick() {
    // Without an open case there is nothing to show, and the window is not run.
    if (!m_data.isConnected())
        return;
    store::Database& db = m_data.connection();
    const store::CaseFacts stored = store::readCaseFacts(db);
    showFacts(stored, settings::readPartyIdentity(db));
    // A cancelled window, or OK with facts equal to the stored ones, writes nothing, so no empty
    // step enters the case's history.
    if (m_dialogs.exec(*this) != QDialog::Accepted || m_accepted == stored)
        return;
    store::writeCaseFacts(m_data.writer(), m_accepted);
}

} // namespace ravnobor
