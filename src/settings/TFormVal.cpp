/*
 * Builds the currency dialog: one radio group listing settings::Currencies, preselected from
 * AppState's currencyIndex. Choosing an item runs RadioGroup1Click through runGuarded; that
 * handler records the index and suffix in AppState and emits currencyChanged. The Serv_Val command
 * shows the dialog modally.
 */
#include "settings/TFormVal.h"

#include "services/AppState.h"
#include "services/Centred.h"
#include "services/MainWindowCommands.h"
#include "services/OkButton.h"
#include "services/RadioGroup.h"
#include "services/UserDialogs.h"
#include "settings/PartyNames.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ravnobor {

TFormVal::TFormVal(MainWindowCommands& commands, AppState& state, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_commands(commands), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("FormVal"));
    setWindowTitle(QStringLiteral("Валюта"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    QStringList items;
    for (const settings::Currency& currency : settings::Currencies)
        items << currency.itemText;
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QString(), items, this);
    // The preselection happens before the connection below, so it cannot reach RadioGroup1Click.
    RadioGroup1->setItemIndex(m_state.currencyIndex);
    connect(RadioGroup1, &RadioGroup::itemChosen, this,
            [this] { m_commands.runGuarded([this] { RadioGroup1Click(); }); });

    QPushButton* ok = createOkButton(*this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    column->addWidget(RadioGroup1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // The dialog is not resizable; it grows past 116 by 139 only where the layout needs more room.
    setFixedSize(QSize(116, 139).expandedTo(minimumSizeHint()));

    commands.onTriggered(CommandId::Serv_Val, [this] { Serv_ValClick(); });
}

void TFormVal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

void TFormVal::Serv_ValClick() {
    m_dialogs.exec(*this);
}

void TFormVal::RadioGroup1Click() {
    AppState& state = m_state;
    const int index = RadioGroup1->itemIndex();
    // An index outside the list, for example -1 with nothing chosen, or an index equal to the
    // current one, leaves the state alone and emits nothing. So choosing the same currency again
    // does not rewrite the totals.
    if (index < 0 || index >= int(settings::Currencies.size()) || index == state.currencyIndex)
        return;
    state.currencyIndex = index;
    state.currencySuffix = settings::Currencies[size_t(index)].suffix;
    emit currencyChanged();
}

} // namespace ravnobor
