/*
 * Builds the dialog that edits the case description and both parties' data, and moves that data
 * between its eleven line edits and the current row of the data module's second dataset.
 * FormActivate opens that dataset for editing, loads every edit and the share field, and sets each
 * party's option with signals blocked. FormDeactivate writes back only what changed, posts,
 * closes, stores the share under one history step, and then calls NewName_all. NewName_all
 * rebuilds the party names and description in AppState and emits namesChanged. Serv_NastrClick
 * runs the modal window between those two steps, and the radio options decide which edits are
 * enabled.
 */
#include "settings/TFormNstr.h"

#include "services/AppState.h"
#include "services/Centred.h"
#include "services/MainWindowCommands.h"
#include "services/RadioGroup.h"
#include "services/UserDialogs.h"
#include "settings/ColumnLengthValidator.h"
#include "settings/PartyNames.h"
#include "settings/ShareField.h"
#include "split/SplitStore.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ravnobor {

namespace {

// Base colour of an edit that does not apply to the party's chosen kind; an edit that applies
// takes the application palette's Base colour instead.
const QColor NotApplicableColour(229, 229, 229);
// Smallest fixed size of the window; buildWindow grows it to the layout's minimumSizeHint in each
// dimension where that is larger.
const QSize DesignedClientSize(502, 325);
constexpr int LineEditLimit = 32767; // QLineEdit's own default maximum

// Edits and their columns, in the order of their names DBEdit1..DBEdit11.
const std::array<const QString*, 11> EditColumns = {&layout::Description, &layout::Surname1,    &layout::Surname2,
                                                    &layout::FirstName1,  &layout::Patronymic1, &layout::FirstName2,
                                                    &layout::Patronymic2, &layout::Entity1,     &layout::Entity2,
                                                    &layout::Address1,    &layout::Address2};

// A null field shows as an empty string and any other value goes through toString, so a null field
// the user leaves empty is not counted as a change later.
QString storedText(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

// Enables or disables the edit and sets its Base colour to match, so an edit that does not apply
// is both inactive and grey.
void paintApplicable(QLineEdit* edit, bool applies) {
    edit->setEnabled(applies);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base,
                     applies ? QApplication::palette().color(QPalette::Active, QPalette::Base) : NotApplicableColour);
    edit->setPalette(palette);
}

} // namespace

// Only builds the controls; no data is read until FormActivate. The Serv_Nastr command is bound
// last, after buildWindow has created every control that Serv_NastrClick touches.
TFormNstr::TFormNstr(MainWindowCommands& commands, store::TDataModule1& data, AppState& state, UserDialogs& dialogs,
                     QWidget* parent)
    : QDialog(parent), m_commands(commands), m_data(data), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("FormNstr"));
    setWindowTitle(QStringLiteral("Исходные данные"));
    // The custom hints leave a title and a close button as the only title bar parts.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildWindow();

    commands.onTriggered(CommandId::Serv_Nastr, [this] { Serv_NastrClick(); });
}

void TFormNstr::buildWindow() {
    // Edits are created in EditColumns order, so edit i+1 is bound to EditColumns[i]. DBEdit(n)
    // and the party tables below depend on this numbering.
    for (size_t i = 0; i < EditColumns.size(); ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("DBEdit%1").arg(i + 1));
        // Each validator caps the text at the column's settings text length; it is parented to its
        // edit.
        auto* limit = new ColumnLengthValidator(layout::settingsTextLength(*EditColumns[i]), edit);
        edit->setValidator(limit);
        // shownText starts empty and is filled by loadEdits.
        m_edits.push_back({edit, limit, *EditColumns[i], QString()});
    }
    // Party 0 uses edits 2, 4 and 5 (Surname1, FirstName1, Patronymic1), entity edit 8 and address
    // edit 10; party 1 uses the matching second-party columns 3, 6, 7, 9 and 11. kind stays null
    // until buildPartyGroup creates it.
    m_parties[0] = {nullptr, layout::Legal1, {2, 4, 5}, 8, 10};
    m_parties[1] = {nullptr, layout::Legal2, {3, 6, 7}, 9, 11};

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 8);
    column->setSpacing(4);
    auto* descriptionLabel = new QLabel(QStringLiteral("Описание предмета спора"), this);
    descriptionLabel->setBuddy(DBEdit(1));
    column->addWidget(descriptionLabel);
    column->addWidget(DBEdit(1));
    auto* groups = new QHBoxLayout;
    groups->setSpacing(8);
    // These calls must come after the party tables are filled, because buildPartyGroup reads their
    // edit numbers. Stretch 1 on both makes the two groups share the width equally.
    groups->addWidget(buildPartyGroup(0, QStringLiteral("Первая сторона")), 1);
    groups->addWidget(buildPartyGroup(1, QStringLiteral("Вторая сторона")), 1);
    column->addLayout(groups, 1);
    m_share = new settings::ShareField(*this);
    column->addLayout(m_share->row());

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    // Enter accepts through OK; accept reaches done, where the share can keep the window open.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    ok->setMinimumWidth(75);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // The public RadioGroup1 and RadioGroup2 pointers alias the button groups that buildPartyGroup
    // made.
    RadioGroup1 = m_parties[0].kind;
    RadioGroup2 = m_parties[1].kind;

    // Description, then each party: option, surname, first name, patronymic, entity, address; then OK.
    QList<QWidget*> order{DBEdit(1)};
    for (const PartyControls& party : m_parties) {
        order << party.kind->button(0) << party.kind->button(1);
        for (int number : party.personEdits)
            order << DBEdit(number);
        order << DBEdit(party.entityEdit) << DBEdit(party.addressEdit);
    }
    order << m_share->EditShare1 << ok;
    // Chains each widget to the next, so Tab visits the description, then party one's options and
    // edits, then party two's, then the share edit and OK.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    setFixedSize(DesignedClientSize.expandedTo(minimumSizeHint()));
}

// Builds one party's group box and creates that party's button group. It places the edits that
// buildWindow made into the group's grid.
QWidget* TFormNstr::buildPartyGroup(int party, const QString& caption) {
    PartyControls& controls = m_parties[size_t(party)];
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(QStringLiteral("GroupBox%1").arg(party + 1));
    controls.kind = new QButtonGroup(this);
    controls.kind->setObjectName(QStringLiteral("RadioGroup%1").arg(party + 1));
    // For party 0 the options are named RadioGroup1Item0 and RadioGroup1Item1; id 0 means a person
    // and id 1 an entity.
    const QString itemName = controls.kind->objectName() + QStringLiteral("Item%1");
    auto* person = new QRadioButton(QStringLiteral("Физическое лицо"), group);
    auto* entity = new QRadioButton(QStringLiteral("Юридическое лицо"), group);
    person->setObjectName(itemName.arg(0));
    entity->setObjectName(itemName.arg(1));
    for (QRadioButton* option : {person, entity})
        option->setMinimumWidth(option->sizeHint().width());
    controls.kind->addButton(person, 0);
    controls.kind->addButton(entity, 1);
    keepTabStopOnChosen(*controls.kind);
    // idToggled fires for the option turned off as well as the one turned on. Reacting only to
    // checked runs the party's click handler once per switch, through runGuarded.
    connect(controls.kind, &QButtonGroup::idToggled, this, [this, party](int, bool checked) {
        if (checked)
            m_commands.runGuarded([this, party] { party == 0 ? RadioGroup1Click() : RadioGroup2Click(); });
    });

    // Grid rows: 0 person option, 1 to 3 labelled person edits, 4 entity option, 5 entity edit, 6
    // spacer, 7 address. Column 2 and row 8 take the spare space.
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->setColumnMinimumWidth(0, 12);
    grid->addWidget(person, 0, 0, 1, 3);
    const QString personLabels[3] = {QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество")};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(personLabels[i], group);
        label->setBuddy(DBEdit(controls.personEdits[size_t(i)]));
        grid->addWidget(label, i + 1, 1);
        grid->addWidget(DBEdit(controls.personEdits[size_t(i)]), i + 1, 2);
    }
    // The entity's name goes under its option: beside it the edit would be too narrow
    // for a name with this toolkit's fonts.
    grid->addWidget(entity, 4, 0, 1, 3);
    grid->addWidget(DBEdit(controls.entityEdit), 5, 1, 1, 2);
    grid->setRowMinimumHeight(6, 4);
    auto* addressLabel = new QLabel(QStringLiteral("Адрес"), group);
    addressLabel->setBuddy(DBEdit(controls.addressEdit));
    grid->addWidget(addressLabel, 7, 0, 1, 2);
    grid->addWidget(DBEdit(controls.addressEdit), 7, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(8, 1);
    return group;
}

void TFormNstr::showEvent(QShowEvent* event) {
    // Centres on every show, after the base class has handled the event.
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

// OK, Escape and the close button all end in done. When acceptable returns false the base done is
// skipped, so exec keeps running.
void TFormNstr::done(int result) {
    if (m_share->acceptable(m_dialogs, this))
        QDialog::done(result);
}

// FormDeactivate runs after a normal return, and also before the rethrow when exec throws, so the
// edits are written back and the dataset is closed in both cases.
void TFormNstr::Serv_NastrClick() {
    FormActivate();
    try {
        m_dialogs.exec(*this);
    } catch (...) {
        FormDeactivate();
        throw;
    }
    FormDeactivate();
}

void TFormNstr::FormActivate() {
    // The dataset stays open and in edit mode until FormDeactivate, which uses isOpen to decide
    // whether anything is to be written.
    auto& settings = m_data.ADODataSet2();
    settings.open();
    settings.edit();
    try {
        loadEdits();
        m_share->load(m_data.connection());
        for (size_t p = 0; p < m_parties.size(); ++p) {
            // The loaded flags are kept so that writeBackChanges can tell which party kinds the
            // user changed.
            m_storedLegal[p] = settings::storedFlag(settings.fieldByName(m_parties[p].legalColumn));
            // Blocking signals keeps setChecked from running the click handlers here; both
            // handlers run once after the loop instead.
            const QSignalBlocker quiet(m_parties[p].kind);
            m_parties[p].kind->button(m_storedLegal[p] ? 1 : 0)->setChecked(true);
        }
    } catch (...) {
        settings.cancel();
        settings.close();
        throw;
    }
    // Repaints both parties' edits for the loaded kinds, which the blocked signals did not do.
    RadioGroup1Click();
    RadioGroup2Click();
}

void TFormNstr::loadEdits() {
    const auto& settings = m_data.ADODataSet2();
    for (BoundEdit& bound : m_edits) {
        bound.shownText = storedText(settings.fieldByName(bound.column));
        // setText would cut a text longer than the edit's own limit: let it stand whole.
        bound.edit->setMaxLength(std::max(LineEditLimit, int(bound.shownText.size())));
        // The edit runs its validator on setText too, so the limit must know first.
        bound.limit->allowStoredLength(int(bound.shownText.size()));
        bound.edit->setText(bound.shownText);
        // Moving the cursor to the start makes a long text show its beginning.
        bound.edit->setCursorPosition(0);
    }
}

void TFormNstr::applyPartyKind(const PartyControls& party) {
    // checkedId is 1 only for the entity option. With the person option, or with none checked
    // (-1), the person edits apply and the entity edit does not.
    const bool legalEntity = party.kind->checkedId() == 1;
    for (int number : party.personEdits)
        paintApplicable(DBEdit(number), !legalEntity);
    paintApplicable(DBEdit(party.entityEdit), legalEntity);
}

void TFormNstr::RadioGroup1Click() {
    applyPartyKind(m_parties[0]);
}

void TFormNstr::RadioGroup2Click() {
    applyPartyKind(m_parties[1]);
}

// Writing happens only after a FormActivate that succeeded, since only that leaves the dataset
// open. Otherwise only the names are rebuilt.
void TFormNstr::FormDeactivate() {
    auto& settings = m_data.ADODataSet2();
    if (settings.isOpen()) {
        // Every field and the share together are one step of the history; the silent
        // refresh after a load writes nothing new and so makes none.
        store::CaseWriter::Step step(m_data.writer(), QStringLiteral("исходные данные"), -1, this);
        try {
            writeBackChanges();
            // If writing or posting fails, the edit is cancelled, the dataset closed and the
            // exception propagates before the share is stored, leaving the step uncommitted.
            settings.post();
        } catch (...) {
            settings.cancel();
            settings.close();
            throw;
        }
        settings.close();
        // The share is stored after the row is closed, using the current price basis from
        // AppState; the step commits only after this.
        m_share->store(m_data.connection(), m_data.writer(), m_dialogs, this, m_state.priceBasis);
        step.commit();
    }
    // Runs even when the dataset was not open, so the names are rebuilt from whatever the row
    // holds.
    NewName_all();
}

// Returns whether any text or legal flag differs from what was loaded.
bool TFormNstr::writeBackChanges() {
    auto& settings = m_data.ADODataSet2();
    bool changed = false;
    // Only what the user changed goes back, so a stored value is never rewritten or cut.
    for (const BoundEdit& bound : m_edits) {
        if (bound.edit->text() != bound.shownText) {
            settings.setFieldByName(bound.column, bound.edit->text());
            changed = true;
        }
    }
    // On a new row (Insert state) both flags are written even when unchanged, so each flag column
    // gets an explicit 0 or 1.
    const bool creatingRow = settings.state() == store::Dataset::State::Insert;
    for (size_t p = 0; p < m_parties.size(); ++p) {
        const bool legalEntity = m_parties[p].kind->checkedId() == 1;
        if (legalEntity != m_storedLegal[p] || creatingRow)
            settings.setFieldByName(m_parties[p].legalColumn, legalEntity ? 1 : 0);
        // A flag written only because the row is new does not count as a change.
        changed = changed || legalEntity != m_storedLegal[p];
    }
    return changed;
}

// Works whether or not the dataset is open. It opens the dataset only when it is closed, and
// closes only what it opened, also when it throws.
void TFormNstr::NewName_all() {
    auto& settings = m_data.ADODataSet2();
    const bool openedHere = !settings.isOpen();
    if (openedHere)
        settings.open();
    // A row exists when the dataset is editing or inserting, or when it is browsing and holds
    // records. Without a row every text is empty and neither party counts as legal.
    const bool hasRow = settings.state() != store::Dataset::State::Browse || settings.recordCount() > 0;
    const auto text = [&](const QString& column) {
        return hasRow ? storedText(settings.fieldByName(column)) : QString();
    };
    const auto party = [&](const QString& legal, const QString& surname, const QString& firstName,
                           const QString& patronymic, const QString& entity) {
        return settings::PartyFields{hasRow && settings::storedFlag(settings.fieldByName(legal)), text(surname),
                                     text(firstName), text(patronymic), text(entity)};
    };
    AppState& state = m_state;
    try {
        state.party1Name = settings::composePartyName(
            party(layout::Legal1, layout::Surname1, layout::FirstName1, layout::Patronymic1, layout::Entity1));
        state.party2Name = settings::composePartyName(
            party(layout::Legal2, layout::Surname2, layout::FirstName2, layout::Patronymic2, layout::Entity2));
        state.caseDescription = text(layout::Description);
    } catch (...) {
        if (openedHere)
            settings.close();
        throw;
    }
    if (openedHere)
        settings.close();
    // The share is read from the connection once the dataset is closed. namesChanged comes last,
    // when AppState already holds the new names.
    state.share = split::caseShare(m_data.connection());
    emit namesChanged(state.party1Name, state.party2Name);
}

} // namespace ravnobor
