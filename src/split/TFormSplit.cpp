/*
 * A dialog that proposes a division of the current variant's items and previews the result before
 * anything is written. The constructor builds the window and installs a menu and toolbar command.
 * Serv_SplitClick loads the items into m_items once per opening, computes a plan and runs the
 * dialog. Each change of method or of the keep-placed box recomputes m_plan from the same m_items
 * and refreshes the preview. "Применить" writes only the items whose place differs, so m_items and
 * m_plan must stay paired by index.
 */
#include "split/TFormSplit.h"

#include "services/AppState.h"
#include "services/HelpButton.h"
#include "services/MainWindowCommands.h"
#include "services/TextLinesBox.h"
#include "services/UserDialogs.h"
#include "services/WaitCursor.h"
#include "split/SplitPreview.h"
#include "split/SplitStore.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ravnobor {

namespace {

// A pair of scales, drawn so that the button looks the same on every desktop.
QIcon scalesIcon() {
    // The icon is a 20×20 pixmap on a transparent background, with a post, a base and a beam.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 70, 140), 1.6));
    painter.drawLine(QPointF(10, 3), QPointF(10, 17));
    painter.drawLine(QPointF(6, 17), QPointF(14, 17));
    painter.drawLine(QPointF(3, 6), QPointF(17, 6));
    painter.setBrush(QColor(167, 191, 237));
    // Chord angles are in sixteenths of a degree: a start of 180° and a span of 180° draw the
    // lower half of the circle, which forms the bowl of each pan.
    painter.drawChord(QRectF(0.5, 6, 6, 6), 180 * 16, 180 * 16);
    painter.drawChord(QRectF(13.5, 6, 6, 6), 180 * 16, 180 * 16);
    return QIcon(pixmap);
}

} // namespace

TFormSplit::TFormSplit(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state,
                       UserDialogs& dialogs, HelpBook help, QWidget* parent)
    : QDialog(parent), m_commands(commands), m_data(data), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("FormSplit"));
    setWindowTitle(QStringLiteral("Предложить раздел"));
    setModal(true);
    buildWindow(help);
    installCommand();
}

void TFormSplit::buildWindow(HelpBook help) {
    auto* column = new QVBoxLayout(this);
    auto* methods = new QGroupBox(QStringLiteral("Способ"), this);
    auto* methodColumn = new QVBoxLayout(methods);
    RadioGroup1 = new QButtonGroup(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    const QString captions[2] = {QStringLiteral("Наименьшая доплата"), QStringLiteral("По ценам сторон")};
    // The ids 0 and 1 are the values that RadioGroup1Click reads through checkedId.
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(captions[i], methods);
        button->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        RadioGroup1->addButton(button, i);
        methodColumn->addWidget(button);
    }
    // The default is set before the signals are connected, so building the window starts no
    // computation.
    RadioGroup1->button(0)->setChecked(true);
    column->addWidget(methods);

    CheckBox1 = new QCheckBox(QStringLiteral("Оставить распределённое на местах"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    column->addWidget(CheckBox1);

    // The labels are taken by index from a box built from PreviewLineNames, whose order matches
    // previewLines.
    m_preview = new TextLinesBox(QStringLiteral("Что получится"), split::PreviewLineNames, this);
    LabelParty1 = m_preview->line(0);
    LabelParty2 = m_preview->line(1);
    LabelPayment = m_preview->line(2);
    LabelOwn1 = m_preview->line(3);
    LabelOwn2 = m_preview->line(4);
    LabelQuality = m_preview->line(5);
    LabelChanged = m_preview->line(6);
    column->addWidget(m_preview, 1);

    ButtonApply = new QPushButton(QStringLiteral("Применить"), this);
    ButtonApply->setObjectName(QStringLiteral("ButtonApply"));
    ButtonApply->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addHelpButton(*this, help, 240));
    buttons->addStretch(1);
    buttons->addWidget(ButtonApply);
    buttons->addWidget(ButtonCancel);
    column->addLayout(buttons);

    connect(ButtonApply, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    const auto reweigh = [this] { m_commands.runGuarded([this] { RadioGroup1Click(); }); };
    // idToggled fires for the button turned off and for the one turned on, so recomputing only on
    // checked weighs each switch once.
    connect(RadioGroup1, &QButtonGroup::idToggled, this, [reweigh](int, bool checked) {
        if (checked)
            reweigh();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, reweigh);
    setMinimumWidth(540);
}

// The command stands after "Вариант раздела" in "Сервис" and after "Исходные данные" on the toolbar.
void TFormSplit::installCommand() {
    // The action is parented to the dialog's parent widget rather than to the dialog.
    auto* command = new QAction(scalesIcon(), QStringLiteral("Предложить раздел"), parentWidget());
    command->setObjectName(QStringLiteral("Serv_Split"));
    command->setStatusTip(QStringLiteral("Предложить раздел"));
    command->setToolTip(QStringLiteral("Предложить раздел"));
    m_commands.onTriggered(command, [this] { Serv_SplitClick(); });
    m_commands.insertCommand(command, CommandId::Serv_Variant, CommandId::Serv_Nastr, QStringLiteral("TB_Serv_Split"));
}

void TFormSplit::Serv_SplitClick() {
    // Without an open case the command does nothing.
    if (!m_data.isConnected())
        return;
    const AppState& state = m_state;
    // The items are reloaded on every opening, so edits made since the last opening are seen.
    m_items = split::loadSplitItems(m_data.connection(), state.divisionVariant, state.priceBasis);
    // The plan is computed before exec, so the preview is already filled when the window appears.
    RadioGroup1Click();
    if (m_dialogs.exec(*this) == QDialog::Accepted)
        apply();
}

void TFormSplit::RadioGroup1Click() {
    const AppState& state = m_state;
    const bool keepPlaced = CheckBox1->isChecked();
    {
        // The wait cursor covers only the planning, not the building of the preview.
        const WaitCursor wait;
        // Id 1 selects own prices; any other id, including none checked, selects the minimal
        // payment.
        m_plan = RadioGroup1->checkedId() == 1 ? split::planByOwnPrices(m_items, state.share, keepPlaced)
                                               : split::planMinimalPayment(m_items, state.share, keepPlaced);
    }
    const split::SplitPreview preview =
        split::splitPreview(m_plan, {state.party1Name, state.party2Name, state.currencySuffix});
    m_preview->setLines(split::previewLines(preview));
}

void TFormSplit::apply() {
    // The board follows the writer's announcement of the new places.
    split::applySplitPlan(m_data.writer(), m_state.divisionVariant, m_items, m_plan);
}

} // namespace ravnobor
