/*
 * A modal dialog that previews a fair division of the current variant before anything is written.
 * Serv_FairBidsClick loads the items and party names into the model, divides them by the chosen
 * method and runs the dialog. The writing happens only after exec returns Accepted. The model
 * holds the items, the names and the result; the summary, the apply step and the document all read
 * them from it. Choosing another method recomputes the result, and the apply button is enabled
 * only for an applicable result.
 */
#include "fair/TFormFairBids.h"

#include "documents/DocumentFile.h"
#include "documents/WordDocument.h"
#include "fair/FairBidsModel.h"
#include "fair/FairDocument.h"
#include "fair/FairStore.h"
#include "services/AppState.h"
#include "services/DesktopOpener.h"
#include "services/DialogButton.h"
#include "services/HelpButton.h"
#include "services/MainWindowCommands.h"
#include "services/ProgramPaths.h"
#include "services/RadioGroup.h"
#include "services/UserDialogs.h"
#include "store/Error.h"
#include "store/TDataModule1.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace ravnobor {

TFormFairBids::TFormFairBids(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state,
                             const ProgramPaths& paths, UserDialogs& dialogs, DesktopOpener& desktop, HelpBook help,
                             QWidget* parent)
    : QDialog(parent), m_commands(commands), m_data(data), m_state(state), m_paths(paths), m_dialogs(dialogs),
      m_desktop(desktop) {
    setObjectName(QStringLiteral("FormFairBids"));
    setWindowTitle(QStringLiteral("Раздел по ценам сторон"));
    setModal(true);
    buildWindow(help);
    // The command is registered once, so the same dialog serves every invocation.
    m_commands.onTriggered(CommandId::Serv_FairBids, [this] { Serv_FairBidsClick(); });
}

void TFormFairBids::buildWindow(HelpBook help) {
    auto* column = new QVBoxLayout(this);
    RadioFairMethod = new RadioGroup(
        QStringLiteral("RadioFairMethod"), QStringLiteral("Способ"),
        {QStringLiteral("с денежной компенсацией"), QStringLiteral("без компенсации, одна вещь в долях")}, this);
    // With-money is the method preselected when the dialog is built.
    RadioFairMethod->setItemIndex(0);
    column->addWidget(RadioFairMethod);

    m_model = new fair::FairBidsModel(this);
    GridFairBids = new QTableView(this);
    GridFairBids->setObjectName(QStringLiteral("GridFairBids"));
    GridFairBids->setModel(m_model);
    GridFairBids->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridFairBids->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row height is fixed to the font height plus 6 pixels, so rows are not sized from their
    // contents.
    GridFairBids->verticalHeader()->setDefaultSectionSize(GridFairBids->fontMetrics().height() + 6);
    GridFairBids->horizontalHeader()->setStretchLastSection(true);
    // Fixed widths: measuring the contents would walk every row of a large case.
    GridFairBids->horizontalHeader()->resizeSection(fair::FairBidsModel::NameColumn, 220);
    GridFairBids->horizontalHeader()->resizeSection(fair::FairBidsModel::Price1Column, 160);
    GridFairBids->horizontalHeader()->resizeSection(fair::FairBidsModel::Price2Column, 160);
    column->addWidget(GridFairBids, 2);

    EditFairSummary = new QPlainTextEdit(this);
    EditFairSummary->setObjectName(QStringLiteral("EditFairSummary"));
    EditFairSummary->setReadOnly(true);
    column->addWidget(EditFairSummary, 1);

    ButtonFairApply = dialogButton(QStringLiteral("ButtonFairApply"), QStringLiteral("Применить к варианту"), this);
    ButtonFairDoc = dialogButton(QStringLiteral("ButtonFairDoc"), QStringLiteral("Документ"), this);
    ButtonClose = dialogButton(QStringLiteral("ButtonClose"), QStringLiteral("Закрыть"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonFairApply);
    buttons->addWidget(ButtonFairDoc);
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);
    buttons->addWidget(addHelpButton(*this, help, 260));
    column->addLayout(buttons);

    // Apply only closes the dialog as Accepted. Serv_FairBidsClick then calls apply after exec
    // returns.
    connect(ButtonFairApply, &QPushButton::clicked, this, &QDialog::accept);
    // ButtonFairDocClick can throw Error, so both this handler and the method change run inside
    // the commands' runGuarded wrapper instead of directly.
    connect(ButtonFairDoc, &QPushButton::clicked, this,
            [this] { m_commands.runGuarded([this] { ButtonFairDocClick(); }); });
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(RadioFairMethod, &RadioGroup::itemChosen, this,
            [this] { m_commands.runGuarded([this] { RadioFairMethodClick(); }); });
    resize(820, 560);
}

void TFormFairBids::Serv_FairBidsClick() {
    if (!m_data.isConnected())
        return;
    // Items are reloaded at every opening, so the table reflects the variant as it stands now.
    m_model->setItems(fair::loadFairItems(m_data.connection(), m_state.divisionVariant),
                      {m_state.party1Name, m_state.party2Name, m_state.currencySuffix});
    // The result is computed before the dialog is shown, so the summary and the apply button
    // already match the loaded items.
    RadioFairMethodClick();
    // Clears the result left over from the previous showing.
    setResult(0);
    if (m_dialogs.exec(*this) == QDialog::Accepted)
        apply();
}

void TFormFairBids::RadioFairMethodClick() {
    const fair::FairMethod method =
        RadioFairMethod->itemIndex() == 1 ? fair::FairMethod::WithoutMoney : fair::FairMethod::WithMoney;
    // The division uses the case's shares from the application state. The new result replaces the
    // one the model held.
    m_model->setResult(fair::divide(method, m_model->items(), m_state.share));
    const fair::FairResult& result = m_model->result();
    EditFairSummary->setPlainText(fair::summaryLines(m_model->items(), result, m_model->names()).join(u'\n'));
    // Apply is disabled when a party has no price above zero.
    ButtonFairApply->setEnabled(fair::applicable(result));
}

void TFormFairBids::apply() {
    // The board, the totals and the compensation line follow the writer's announcement.
    fair::applyFairResult(m_data.connection(), m_data.writer(), m_state.divisionVariant, m_model->items(),
                          m_model->result());
}

QString TFormFairBids::savedCaseFile() const {
    const QString& caseFile = m_state.caseFileName;
    // A case still named by the template path or by the sentinel counts as never saved, and then
    // gets an empty name.
    const bool neverSaved = caseFile == m_paths.templatePath() || caseFile == AppState::NoCaseSentinel;
    return neverSaved ? QString() : caseFile;
}

void TFormFairBids::ButtonFairDocClick() {
    // The document is built from the same items and result the dialog shows.
    const documents::WordDocument document = fair::fairDocument(m_model->items(), m_model->result(), m_model->names());
    const QString path =
        documents::saveAsNewDocument(document.toDocx(), m_state.documentsFolder,
                                     documents::documentFileName(savedCaseFile(), fair::FairDocumentName));
    // When the desktop cannot open the file, it stays saved and the Error gives its path with
    // native separators.
    if (!m_desktop.openUrl(QUrl::fromLocalFile(path)))
        throw Error(QStringLiteral("Документ сохранён в файле «%1», но открыть его не удалось. "
                                   "Откройте этот файл в текстовом редакторе")
                        .arg(QDir::toNativeSeparators(path)));
}

} // namespace ravnobor
