/*
 * The comparison window: a table of items with their place in both variants, a summary under it,
 * and buttons for a compromise and a document. It loads the whole comparison on reload. After that
 * it follows the case writer's change announcements item by item and falls back to a full reload
 * for large changes. While hidden it only marks itself stale and reads the case again when shown.
 * A compromise is planned from the model's items, previewed in a dialog and written through the
 * writer, whose announcement then updates this window like any other change.
 */
#include "compare/TFormCompare.h"

#include "compare/CompareDocument.h"
#include "compare/Compromise.h"
#include "documents/DocumentText.h"
#include "documents/WordDocument.h"
#include "services/AppState.h"
#include "services/DesktopOpener.h"
#include "services/DocumentHandOver.h"
#include "services/Guarded.h"
#include "services/HelpButton.h"
#include "services/MainWindowCommands.h"
#include "services/ProgramPaths.h"
#include "services/TextLinesBox.h"
#include "services/UserDialogs.h"
#include "services/WaitCursor.h"
#include "split/SplitPreview.h"
#include "split/SplitStore.h"
#include "store/CaseWriter.h"
#include "store/Compensation.h"
#include "store/Database.h"
#include "store/TDataModule1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ravnobor {

namespace {

const QString Caption = QStringLiteral("Сравнение вариантов");
const QStringList BasisTexts = {QStringLiteral("цена стороны 1"), QStringLiteral("цена стороны 2"),
                                QStringLiteral("согласованная")};
// The id of "согласованная" in BasisTexts and in the button group. It is checked at start, and its
// id 2 is the basis passed to the loads.
constexpr int AgreedBasis = 2;
// A change of more rows than this reads the whole case again, as the board does.
constexpr int RowsFollowedOneByOne = 256;

// What the compromise gives, in the suggested division's words, before anything is written.
class CompromisePreview final : public QDialog {
public:
    // The preview lines come from split::previewLines. Apply accepts and Cancel rejects, and the
    // caller writes only when the dialog is accepted.
    CompromisePreview(const split::SplitPreview& preview, const QString& variantName, HelpBook help, QWidget* parent)
        : QDialog(parent) {
        setObjectName(QStringLiteral("FormCompromise"));
        setWindowTitle(QStringLiteral("Компромисс: ") + variantName);
        auto* column = new QVBoxLayout(this);
        auto* box = new TextLinesBox(QStringLiteral("Что получится"), split::PreviewLineNames, this);
        box->setLines(split::previewLines(preview));
        column->addWidget(box, 1);
        auto* apply = new QPushButton(QStringLiteral("Применить"), this);
        apply->setObjectName(QStringLiteral("ButtonApply"));
        apply->setDefault(true);
        auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
        cancel->setObjectName(QStringLiteral("ButtonCancel"));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(addHelpButton(*this, help, 250));
        buttons->addStretch(1);
        buttons->addWidget(apply);
        buttons->addWidget(cancel);
        column->addLayout(buttons);
        connect(apply, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        setMinimumWidth(540);
    }
};

} // namespace

// buildWindow runs before the writer's signals are connected, so the model and table exist before
// followChange or reload can run.
TFormCompare::TFormCompare(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state,
                           const ProgramPaths& paths, UserDialogs& dialogs, DesktopOpener& desktop, QWidget* parent)
    : QDialog(parent), m_data(data), m_state(state), m_paths(paths), m_dialogs(dialogs), m_desktop(desktop) {
    setObjectName(QStringLiteral("FormCompare"));
    setWindowTitle(Caption);
    setModal(false);
    buildWindow();
    commands.onTriggered(CommandId::Serv_Compare, [this] { Serv_CompareClick(); });
    // Every change is followed inside guarded, as every command of the window is.
    connect(&data.writer(), &store::CaseWriter::changed, this,
            [this](const store::CaseChange& change) { guarded([&] { followChange(change); }); });
    // A case opened or made anew starts a history of its own.
    connect(&data.writer(), &store::CaseWriter::historyChanged, this, [this] {
        // A history change that leaves steps is ignored here; only a fresh history reloads.
        if (m_data.writer().stepCount() == 0)
            guarded([this] { reload(); });
    });
}

void TFormCompare::buildWindow() {
    auto* column = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout;
    auto* basisBox = new QGroupBox(QStringLiteral("Цена"), this);
    auto* basisRow = new QHBoxLayout(basisBox);
    // Button ids equal indexes into BasisTexts. priceBasis returns the id and basisText looks it
    // up.
    RadioCompareBasis = new QButtonGroup(this);
    RadioCompareBasis->setObjectName(QStringLiteral("RadioCompareBasis"));
    for (int i = 0; i < BasisTexts.size(); ++i) {
        auto* button = new QRadioButton(BasisTexts[i], basisBox);
        button->setObjectName(QStringLiteral("RadioCompareBasisItem%1").arg(i));
        RadioCompareBasis->addButton(button, i);
        basisRow->addWidget(button);
    }
    // The agreed basis is checked before the idToggled connection below exists, so construction
    // triggers no reload.
    RadioCompareBasis->button(AgreedBasis)->setChecked(true);
    controls->addWidget(basisBox);
    controls->addStretch(1);
    controls->addWidget(new QLabel(QStringLiteral("Показать:"), this));
    ComboCompareFilter = new QComboBox(this);
    ComboCompareFilter->setObjectName(QStringLiteral("ComboCompareFilter"));
    ComboCompareFilter->addItems({QStringLiteral("все"), QStringLiteral("согласованные"), QStringLiteral("спорные")});
    controls->addWidget(ComboCompareFilter);
    column->addLayout(controls);

    // The model holds references to m_state's names and sees renames at the next repaint. m_state
    // must outlive this window.
    m_model = new compare::CompareModel(m_state.party1Name, m_state.party2Name, this);
    m_filter = new compare::CompareFilterModel(this);
    m_filter->setSourceModel(m_model);
    GridCompare = new QTableView(this);
    GridCompare->setObjectName(QStringLiteral("GridCompare"));
    // The view shows the filter proxy, so its rows are not the model's. The double-click handler
    // maps back with mapToSource.
    GridCompare->setModel(m_filter);
    GridCompare->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCompare->setSelectionMode(QAbstractItemView::SingleSelection);
    GridCompare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCompare->verticalHeader()->hide();
    // Fixed row heights and widths: a list of 100,000 items is never measured row by row.
    GridCompare->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridCompare->verticalHeader()->setDefaultSectionSize(GridCompare->fontMetrics().height() + 6);
    GridCompare->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    GridCompare->horizontalHeader()->setStretchLastSection(true);
    // Six widths, one per column in Column order.
    const int widths[] = {50, 240, 200, 200, 100, 120};
    for (int i = 0; i < compare::CompareModel::ColumnCount; ++i)
        GridCompare->setColumnWidth(i, widths[i]);
    column->addWidget(GridCompare, 1);

    EditCompareSummary = new QPlainTextEdit(this);
    EditCompareSummary->setObjectName(QStringLiteral("EditCompareSummary"));
    EditCompareSummary->setReadOnly(true);
    // The summary has seven lines: four of counts and sums, one per variant, and the closing line.
    // The height allows nine.
    EditCompareSummary->setMaximumHeight(EditCompareSummary->fontMetrics().height() * 9);
    column->addWidget(EditCompareSummary);

    ButtonCompromise = new QPushButton(QStringLiteral("Компромисс…"), this);
    ButtonCompromise->setObjectName(QStringLiteral("ButtonCompromise"));
    ButtonCompareDoc = new QPushButton(QStringLiteral("Документ"), this);
    ButtonCompareDoc->setObjectName(QStringLiteral("ButtonCompareDoc"));
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("ButtonClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonCompromise);
    buttons->addWidget(ButtonCompareDoc);
    buttons->addWidget(addHelpButton(*this, help(), 250));
    buttons->addStretch(1);
    buttons->addWidget(close);
    column->addLayout(buttons);

    // Switching basis fires idToggled twice, once for the button turned off and once for the one
    // turned on. Only the second reloads.
    connect(RadioCompareBasis, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            guarded([this] { reload(); });
    });
    connect(ComboCompareFilter, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_filter->setFilter(compare::CompareFilter(index)); });
    connect(GridCompare, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit itemChosen(m_model->item(m_filter->mapToSource(index).row()).key);
    });
    connect(ButtonCompromise, &QPushButton::clicked, this, [this] { guarded([this] { ButtonCompromiseClick(); }); });
    connect(ButtonCompareDoc, &QPushButton::clicked, this, [this] { guarded([this] { ButtonCompareDocClick(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    resize(960, 640);
}

template <typename Command> void TFormCompare::guarded(Command command) {
    // ravnobor::guarded returns a callable, which is invoked at once.
    ravnobor::guarded(m_dialogs, this, std::move(command))();
}

int TFormCompare::priceBasis() const {
    // One button is checked from the start, so the id is 0, 1 or 2.
    return RadioCompareBasis->checkedId();
}

QString TFormCompare::basisText() const {
    // QStringList::value gives an empty string for an id outside the list.
    return BasisTexts.value(priceBasis());
}

void TFormCompare::Serv_CompareClick() {
    // Without a case the window is not shown.
    if (!m_data.isConnected())
        return;
    show(); // a window shown anew reads the case when it changed meanwhile
    raise();
    activateWindow();
}

void TFormCompare::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A change while hidden set m_stale, so the first show after it reads the case afresh.
    if (m_stale)
        guarded([this] { reload(); });
}

void TFormCompare::reload() {
    // Called while hidden, reload only marks the window stale and loads nothing. showEvent calls
    // it again.
    m_stale = !isVisible();
    if (m_stale || !m_data.isConnected())
        return;
    const WaitCursor wait;
    // The whole model is replaced and its totals are counted afresh.
    m_model->setItems(compare::loadCompareItems(m_data.connection(), priceBasis()));
    showSummary();
}

void TFormCompare::followChange(const store::CaseChange& change) {
    // While hidden or without a case, changes are not followed one by one. The window marks itself
    // stale and reloads when shown.
    if (!isVisible() || !m_data.isConnected()) {
        m_stale = true;
        return;
    }
    // A change of 300 rows reloads the whole case; one of 256 is followed row by row.
    if (change.rowCount() > RowsFollowedOneByOne) {
        reload();
        return;
    }
    if (change.settings)
        GridCompare->viewport()->update(); // the table reads the names as it paints
    store::Database& db = m_data.connection();
    // Removals go first. Updates and inserts are then each read again from the case, and refresh
    // inserts a key the model lacks, so an updated item missing from the model appears.
    for (qint64 key : change.removed)
        m_model->remove(key);
    for (const std::vector<qint64>* keys : {&change.updated, &change.inserted})
        for (qint64 key : *keys)
            m_model->refresh(db, key, priceBasis());
    // The totals come from the model, kept item by item. The case share and agreed compensations
    // are read anew in summary.
    showSummary();
}

void TFormCompare::showPartyNames() {
    if (!isVisible() || !m_data.isConnected())
        return;
    // The table reads the names by reference, so a repaint is all it needs to show new names.
    GridCompare->viewport()->update();
    guarded([this] { showSummary(); });
}

QStringList TFormCompare::summary() const {
    store::Database& db = m_data.connection();
    // The case share and both variants' agreed compensations are read from the database on each
    // call, not kept.
    return compare::summaryLines(m_model->totals(), split::caseShare(db),
                                 {m_state.party1Name, m_state.party2Name, m_state.currencySuffix}, QLocale(),
                                 {store::agreedCompensation(db, 0), store::agreedCompensation(db, 1)});
}

void TFormCompare::showSummary() {
    EditCompareSummary->setPlainText(summary().join(u'\n'));
}

void TFormCompare::ButtonCompromiseClick() {
    if (!m_data.isConnected())
        return;
    const QString caption = QStringLiteral("Компромисс");
    // With nothing disputed there is nothing to plan, and the user is told so.
    if (m_model->totals().disputed == 0) {
        m_dialogs.message(this, QMessageBox::Information, caption,
                          QStringLiteral("Спорных предметов нет: оба варианта размещают всё имущество одинаково."),
                          QMessageBox::Ok);
        return;
    }
    // Each choice names the variant and a party, for example "Вариант 1 (Иванов)".
    const QStringList variants = {compare::variantCaption(0) + QStringLiteral(" (") + m_state.party1Name + u')',
                                  compare::variantCaption(1) + QStringLiteral(" (") + m_state.party2Name + u')'};
    const int variant = m_dialogs.choose(
        this, QMessageBox::Question, caption,
        QStringLiteral("В какой вариант записать компромисс: «%1» или «%2»? Согласованное останется на местах, "
                       "спорное имущество будет распределено с наименьшей доплатой.")
            .arg(variants[0], variants[1]),
        {variants[0], variants[1], QStringLiteral("Отмена")}, 0);
    // Cancel, at index 2, or any other value outside 0 and 1 ends here without planning.
    if (variant < 0 || variant > 1)
        return;
    compare::Compromise compromise;
    {
        const WaitCursor wait;
        // The plan uses the model's items, so the values it weighs follow the price basis chosen
        // in the window.
        compromise = compare::planCompromise(m_model->items(), variant, split::caseShare(m_data.connection()));
    }
    const split::SplitPreview preview =
        split::splitPreview(compromise.plan, {m_state.party1Name, m_state.party2Name, m_state.currencySuffix});
    CompromisePreview dialog(preview, variants[variant], help(), this);
    if (m_dialogs.exec(dialog) == QDialog::Accepted)
        compare::applyCompromise(m_data.writer(), compromise); // every window follows the announcement
}

void TFormCompare::ButtonCompareDocClick() {
    if (!m_data.isConnected())
        return;
    compare::CompareDocumentData data;
    data.party1Name = m_state.party1Name;
    data.party2Name = m_state.party2Name;
    data.basisText = basisText();
    // The pointer is used only during the compareDocumentText call below, while the model's items
    // stay unchanged.
    data.items = &m_model->items();
    // The document carries the same summary lines as the window.
    data.summary = summary();
    const documents::WordDocument document = compare::compareDocumentText(data).toWordDocument();
    handOverDocument(document.toDocx(), compare::CompareDocumentName, m_state, m_paths, m_desktop);
}

} // namespace ravnobor
