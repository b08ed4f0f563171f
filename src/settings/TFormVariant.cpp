/*
 * Builds the division-variant dialog from two radio groups preset from AppState. One group holds
 * the variant (either party); the other holds the price basis (either party or the agreed price
 * entry). A choice in either group runs RadioGroup1Click, which reads both groups; if either
 * differs from AppState, it stores both and emits variantChanged. setPartyNames rewrites the first
 * two items of both groups and refits the dialog's fixed size. selectVariant picks a variant the
 * way a click would.
 */
#include "settings/TFormVariant.h"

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

namespace {

// Smallest fixed size; fitToItems grows it when the item texts need more room.
const QSize DesignedClientSize(395, 98);
constexpr int MaximumNameWidth = 200; // longer names end in an ellipsis

} // namespace

TFormVariant::TFormVariant(MainWindowCommands& commands, AppState& state, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_commands(commands), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("FormVariant"));
    setWindowTitle(QStringLiteral("Выбор варианта раздела"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    const QStringList parties{QStringLiteral("Сторона 1"), QStringLiteral("Сторона 2")};
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("Вариант"), parties, this);
    RadioGroup2 = new RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("По цене"),
                                 parties + QStringList{settings::AgreedPriceEntry}, this);
    RadioGroup1->setItemIndex(m_state.divisionVariant);
    RadioGroup2->setItemIndex(m_state.priceBasis);
    // Both groups call the same handler, which covers a change in either because it reads both
    // indices.
    for (RadioGroup* group : {RadioGroup1, RadioGroup2}) {
        group->setMaximumTextWidth(MaximumNameWidth);
        connect(group, &RadioGroup::itemChosen, this,
                [this] { m_commands.runGuarded([this] { RadioGroup1Click(); }); });
    }

    QPushButton* ok = createOkButton(*this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 8);
    row->setSpacing(8);
    row->addWidget(RadioGroup1, 1);
    row->addWidget(RadioGroup2, 1);
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addStretch(1);
    buttonColumn->addWidget(ok);
    row->addLayout(buttonColumn);
    fitToItems();

    commands.onTriggered(CommandId::Serv_Variant, [this] { Serv_VariantClick(); });
}

void TFormVariant::setVisible(bool visible) {
    // Sized before it appears: the names may have changed since it was last shown.
    if (visible)
        fitToItems();
    QDialog::setVisible(visible);
}

void TFormVariant::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

void TFormVariant::Serv_VariantClick() {
    m_dialogs.exec(*this);
}

void TFormVariant::RadioGroup1Click() {
    AppState& state = m_state;
    const int variant = RadioGroup1->itemIndex();
    const int basis = RadioGroup2->itemIndex();
    // Example: with stored variant 0 and basis 2, choosing 0 and 2 returns at once; changing only
    // the basis to 1 stores both values and emits once.
    if (variant == state.divisionVariant && basis == state.priceBasis)
        return;
    state.divisionVariant = variant;
    state.priceBasis = basis;
    emit variantChanged();
}

void TFormVariant::selectVariant(int variant) {
    RadioGroup1->setItemIndex(variant);
    // Calling this with the variant already stored does nothing, because of the equality check in
    // RadioGroup1Click.
    RadioGroup1Click(); // in case the group tells only a click
}

void TFormVariant::setPartyNames(const QString& party1, const QString& party2) {
    for (RadioGroup* group : {RadioGroup1, RadioGroup2}) {
        group->setItemText(0, party1);
        group->setItemText(1, party2);
    }
    // Longer names can need a wider window, hence the refit.
    fitToItems();
}

void TFormVariant::fitToItems() {
    // Fixed size, but wide enough that no party's name is clipped.
    ensurePolished();
    layout()->invalidate();
    const QSize fitting = DesignedClientSize.expandedTo(minimumSizeHint());
    // The fixed size is reset only when it differs, so a show with unchanged names does not resize
    // the dialog.
    if (minimumSize() != fitting || maximumSize() != fitting)
        setFixedSize(fitting);
}

} // namespace ravnobor
