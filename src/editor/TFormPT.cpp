/*
 * Runs the property list window, a modal dialog with a toolbar, an editable grid with a footer and
 * its own scroll bar, a strip holding the position box and OK, a context menu and the valuation
 * drop-down. Every command goes through run, and most first commit the cell being typed through
 * prepareCommand or commandRow, stopping when the grid refuses the value. Serv_SIClick opens the
 * model, shows the window modally and closes the model again. A key filter on every control
 * catches Ctrl+Delete, Escape and pasted cells before the controls see them. The record dialog,
 * the heading dialog and undo or redo are requested through signals, and changes reported by the
 * data module's writer are passed on to the model.
 */
#include "editor/TFormPT.h"

#include "editor/BandedHeader.h"
#include "editor/DBGridEh3.h"
#include "editor/PropertyListModel.h"
#include "services/AppState.h"
#include "services/Guarded.h"
#include "services/MainWindowCommands.h"
#include "services/MenuText.h"
#include "services/UserDialogs.h"
#include "sheets/DelimitedText.h"
#include "store/CaseWriter.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ravnobor {

using editor::GridColumnCount;

namespace {

// The heading being renamed is painted apart; the colour goes back however the dialog ends.
struct HighlightWhileRenaming {
    // Both copy operations are deleted, so exactly one object clears the highlight, even on the
    // early return when the heading dialog is cancelled.
    HighlightWhileRenaming(editor::BandedHeader* header, int column) : m_header(header) {
        m_header->setHighlightedSection(column);
    }
    // Passing -1 turns the highlight off.
    ~HighlightWhileRenaming() { m_header->setHighlightedSection(-1); }
    HighlightWhileRenaming(const HighlightWhileRenaming&) = delete;
    HighlightWhileRenaming& operator=(const HighlightWhileRenaming&) = delete;
    editor::BandedHeader* m_header;
};

} // namespace

// The order matters: the grid needs both models, the menus need the grid, and previewKeys comes
// last because it filters only the child widgets that exist when it runs.
TFormPT::TFormPT(MainWindowCommands& commands, store::TDataModule1& data, AppState& state, UserDialogs& dialogs,
                 QWidget* parent)
    : QDialog(parent), m_data(data), m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("FormPT"));
    setWindowTitle(QStringLiteral("Список имущества"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(696, 480);

    // The model wraps the list dataset and the headings held in the shared state. The footer model
    // is built on it for the price sums.
    m_model = std::make_unique<editor::PropertyListModel>(data.ADODataSet1(), state.headings);
    m_model->setPartyNames(state.party1Name, state.party2Name);
    m_footerModel = std::make_unique<editor::PropertyFooterModel>(*m_model);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildToolBar();
    column->addWidget(ToolBar1);
    buildGrid();
    column->addWidget(DBGridEh3, 1);
    column->addWidget(DBGridEh3->footer());
    column->addWidget(DBGridEh3->bottomScrollBar());
    buildBottomStrip();
    buildMenus();
    previewKeys();

    // Alt+S works anywhere in the window and switches between the list view and the summary view.
    auto* viewKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    viewKey->setObjectName(QStringLiteral("ViewShortcut"));
    viewKey->setContext(Qt::WindowShortcut);
    connect(viewKey, &QShortcut::activated, this, [this] { run([this] { FormKeyDown(); }); });

    buildUndoKeys();
    connect(&data.writer(), &store::CaseWriter::changed, this,
            [this](const store::CaseChange& change) { followChange(change); });

    // The main window's Serv_SI command is what opens this window.
    commands.onTriggered(CommandId::Serv_SI, [this] { Serv_SIClick(); });
}

TFormPT::~TFormPT() {
    // The unique_ptr members, the models among them, are destroyed only after this body returns,
    // so the grid is deleted before them.
    delete DBGridEh3; // its editors go while the models they write to still exist
}

// Ctrl+Z, and both Ctrl+Shift+Z and Ctrl+Y, are bound to window-wide actions that call the member
// through run, like every other command of the window.
void TFormPT::buildUndoKeys() {
    // The window is modal, so the main window's actions do not reach it; the keys work
    // on the same history. A cell's own editor takes them first for its text.
    const auto add = [this](const QString& name, const QList<QKeySequence>& keys, void (TFormPT::*command)()) {
        auto* act = new QAction(this);
        act->setObjectName(name);
        act->setShortcuts(keys);
        act->setShortcutContext(Qt::WindowShortcut);
        addAction(act);
        connect(act, &QAction::triggered, this, [this, command] { run([this, command] { (this->*command)(); }); });
    };
    add(QStringLiteral("PT_Undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &TFormPT::undoClick);
    add(QStringLiteral("PT_Redo"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        &TFormPT::redoClick);
}

void TFormPT::undoClick() {
    // Nothing is emitted when the grid refuses the typed value. Otherwise the cell and any new row
    // are settled first, so the history holds them.
    if (prepareCommand())
        emit undoWanted();
}

void TFormPT::redoClick() {
    if (prepareCommand())
        emit redoWanted();
}

void TFormPT::followChange(const store::CaseChange& change) {
    // While the list is closed, between FormDeactivate and the next FormActivate, there is no
    // model state to update.
    if (!m_model->isOpen())
        return;
    m_model->follow(change);
    // A replayed settings change from undo or redo can bring back old headings, so every column is
    // refreshed and the header repainted.
    if (change.settings && change.replayed) {
        for (int c = 0; c < GridColumnCount; ++c)
            m_model->headingChanged(c);
        DBGridEh3->bandedHeader()->viewport()->update();
    }
    updatePositionBox();
}

void TFormPT::run(const std::function<void()>& command) {
    // guarded builds a callable from the command, and it is called at once.
    guarded(m_dialogs, this, command)();
}

void TFormPT::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar1->setIconSize(QSize(16, 16));
    // Each action is named after its button plus "Action", and the toolbar's button takes the bare
    // name, so both can be found by name.
    const auto add = [this](const char* name, const QString& text, const char* icon, void (TFormPT::*command)()) {
        auto* act = new QAction(QIcon::fromTheme(QString::fromLatin1(icon)), text, this);
        act->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
        ToolBar1->addAction(act);
        ToolBar1->widgetForAction(act)->setObjectName(QString::fromLatin1(name));
        connect(act, &QAction::triggered, this, [this, command] { run([this, command] { (this->*command)(); }); });
    };
    add("SpeedButton1", QStringLiteral("Добавить"), "list-add", &TFormPT::SpeedButton1Click);
    add("SpeedButton2", QStringLiteral("Редактировать"), "document-edit", &TFormPT::SpeedButton2Click);
    add("SpeedButton3", QStringLiteral("Удалить"), "list-remove", &TFormPT::SpeedButton3Click);
    ToolBar1->addSeparator();
    add("SpeedButton4", QStringLiteral("Первая"), "go-first", &TFormPT::SpeedButton4Click);
    add("SpeedButton5", QStringLiteral("Последняя"), "go-last", &TFormPT::SpeedButton5Click);
}

void TFormPT::buildGrid() {
    DBGridEh3 = new editor::DBGridEh3(this);
    DBGridEh3->setModels(m_model.get(), m_footerModel.get());
    // The grid starts in the list view. FormKeyDown later toggles the columns that the view key
    // switches.
    for (int c = 0; c < GridColumnCount; ++c)
        DBGridEh3->setColumnShown(c, editor::shownInListView(c));
    DBGridEh3->reportRefusal = [this](const QString& message) { m_dialogs.showError(this, message); };
    // Cell editors pass their keys through the delegate to the same windowKey that the event
    // filter uses.
    DBGridEh3->gridDelegate()->keyPreview = [this](QObject* watched, QEvent* event) {
        return windowKey(watched, event);
    };
    connect(DBGridEh3, &editor::DBGridEh3::currentRowChanged, this,
            [this](int row) { run([this, row] { m_model->setCurrentRow(row); }); });
    // After rows come or go the dataset's cursor follows the grid's current row again.
    const auto followGrid = [this] { m_model->followCurrentRow(DBGridEh3->currentIndex().row()); };
    connect(m_model.get(), &QAbstractItemModel::rowsRemoved, this, followGrid);
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, followGrid);
    connect(DBGridEh3, &editor::DBGridEh3::titleClicked, this,
            [this](int column) { run([this, column] { DBGridEh3TitleBtnClick(column); }); });
    connect(DBGridEh3->gridDelegate(), &editor::GridDelegate::valuationDropDown, this,
            [this](const QModelIndex& index, QLineEdit* editor) {
                run([this, index, editor] { openValuationPopup(index, editor); });
            });
}

void TFormPT::buildBottomStrip() {
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 5, 6, 5);
    Edit1 = new QLineEdit(strip);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    // The position box is for display only and takes no focus, so Tab passes over it.
    // updatePositionBox fills it.
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->setFixedWidth(180);
    row->addWidget(Edit1);
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), strip);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    // OK is the default button and calls accept, which goes through the done override below.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    // layout() is the column built in the constructor, so the strip sits below the scroll bar.
    layout()->addWidget(strip);
}

void TFormPT::buildMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* insertRow = PopupMenu1->addAction(QStringLiteral("Вставить запись"));
    insertRow->setObjectName(QStringLiteral("N1"));
    QAction* deleteRow = PopupMenu1->addAction(QStringLiteral("Удалить запись"));
    deleteRow->setObjectName(QStringLiteral("N2"));
    connect(insertRow, &QAction::triggered, this, [this] { run([this] { N1Click(); }); });
    connect(deleteRow, &QAction::triggered, this, [this] { run([this] { N2Click(); }); });
    // The menu's items are enabled or disabled each time it is about to show.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { run([this] { PopupMenu1Popup(); }); });
    DBGridEh3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGridEh3->viewport()->mapToGlobal(at)); });

    // The valuation popup has no parent widget. This unique_ptr owns it.
    m_valuationPopup = std::make_unique<QMenu>();
    m_valuationPopup->setObjectName(QStringLiteral("PopupMenu1"));
    const QString captions[] = {QStringLiteral("Сторона1"), QStringLiteral("Сторона2"), QStringLiteral("Риэлтер"),
                                QStringLiteral("Эксперт")};
    // There are four valuers. setPartyNames later replaces the text and data of the first two.
    for (int i = 0; i < 4; ++i) {
        QAction* item = m_valuationPopup->addAction(menuText(captions[i]));
        item->setObjectName(QStringLiteral("N%1").arg(i + 1));
        // The data keeps the bare caption and the text goes through menuText. The data is the
        // value written to the cell.
        item->setData(captions[i]);
    }
    connect(m_valuationPopup.get(), &QMenu::triggered, this, [this](QAction* item) {
        const QString valuation = item->data().toString();
        run([this, valuation] { ValuationN1Click(valuation); });
    });
}

void TFormPT::previewKeys() {
    // Keys reach the window before its controls: every control of this window
    // (editors get the same through the grid's delegate).
    for (QWidget* child : findChildren<QWidget*>())
        if (child->window() == this)
            child->installEventFilter(this);
}

bool TFormPT::eventFilter(QObject* watched, QEvent* event) {
    // A key that windowKey handles is consumed. Every other event goes on as usual.
    if (event->type() == QEvent::KeyPress && windowKey(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TFormPT::windowKey(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys from widgets of other windows are left alone.
    if (!widget || widget->window() != this || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier is dropped, so Ctrl with the keypad's Delete also deletes rows.
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        run([this] { deleteSelectedRows(); });
        return true;
    }
    if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        // Escape rejects the dialog, and the done override still commits the cell first.
        reject();
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        const QString text = QGuiApplication::clipboard()->text();
        // Only text that looks like spreadsheet cells is taken for the import. Any other paste
        // goes to the focused control.
        if (sheets::looksLikeCells(text)) {
            emit cellsPasted(text);
            return true;
        }
    }
    return false;
}

void TFormPT::setPartyNames(const QString& party1, const QString& party2) {
    m_model->setPartyNames(party1, party2);
    // Items 0 and 1 are the party entries added by buildMenus, so this needs the popup built
    // first.
    const QList<QAction*> items = m_valuationPopup->actions();
    items.at(0)->setText(menuText(party1));
    items.at(0)->setData(party1);
    items.at(1)->setText(menuText(party2));
    items.at(1)->setData(party2);
}

bool TFormPT::isListOpen() const {
    return m_data.ADODataSet1().isOpen();
}

void TFormPT::updatePositionBox() {
    const auto& list = m_data.ADODataSet1();
    if (!list.isOpen())
        return;
    m_state.totalRecords = list.recordCount();
    const int position = list.recNo();
    // recNo is -1 when there are no records. For example, recNo 3 with 10 records shows "Запись: 3
    // из 10".
    Edit1->setText(position == -1 ? QStringLiteral(" нет записей")
                                  : QStringLiteral("Запись: %1 из %2").arg(position).arg(list.recordCount()));
}

bool TFormPT::isSummaryView() const {
    // The first allocation column is visible only in the summary view.
    return DBGridEh3->isColumnShown(editor::GridFirstAllocation);
}

void TFormPT::Serv_SIClick() {
    FormActivate();
    m_dialogs.exec(*this);
    // Runs after the modal loop ends, however the window was closed.
    FormDeactivate();
}

void TFormPT::FormActivate() {
    m_model->open();
    // The window is centred only on its first opening. After that it reopens where the user left
    // it.
    if (!m_centred) {
        m_centred = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    if (m_model->itemCount() > 0)
        selectRow(0);
    // Column widths are refitted on every opening, because the other view or the data may have
    // changed.
    DBGridEh3->fitColumns();
    DBGridEh3->setFocus();
    updatePositionBox();
}

void TFormPT::FormDeactivate() {
    DBGridEh3->commitEditor(); // a refused value has been told; the row keeps its own
    // A touched new row counts as a record. For example, 5 stored items and a typed new row give
    // 6.
    m_state.totalRecords = m_model->itemCount() + (m_model->isNewRowTouched() ? 1 : 0);
    m_model->close();
}

void TFormPT::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Widths depend on the real viewport size, which is known only once the window is shown.
    DBGridEh3->fitColumns();
    DBGridEh3->ensureEditor();
}

void TFormPT::done(int result) {
    // Whatever closes the window, what the user typed is kept first.
    if (!DBGridEh3->commitEditor())
        return;
    run([this] { m_model->settleNewRow(); });
    QDialog::done(result);
}

bool TFormPT::prepareCommand() {
    if (!DBGridEh3->commitEditor())
        return false;
    m_model->settleNewRow();
    return true;
}

std::optional<int> TFormPT::commandRow() {
    if (!DBGridEh3->commitEditor())
        return std::nullopt;
    // A touched new row is posted first, so it becomes a stored row that can be edited or deleted.
    if (m_model->hasNewRow()) {
        if (!m_model->isNewRowTouched())
            return std::nullopt; // a blank new row is no row to edit or delete
        m_model->postNewRow();
    }
    const int row = DBGridEh3->currentIndex().row();
    // Rows that are not stored, such as a new row left untouched, give no row.
    if (!m_model->isStoredRow(row))
        return std::nullopt;
    return row;
}

void TFormPT::selectRow(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The column of the current index is kept, or column 0 when there is none. A hidden column
    // falls back to the name column.
    int column = std::max(DBGridEh3->currentIndex().column(), 0);
    if (DBGridEh3->isColumnHidden(column))
        column = editor::GridName;
    const QModelIndex at = m_model->index(row, column);
    // The whole row is selected as the current index is set.
    DBGridEh3->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    DBGridEh3->scrollTo(at);
}

void TFormPT::SpeedButton1Click() {
    if (!prepareCommand())
        return;
    // added is read only after emit returns and stays -1 when the dialog is cancelled. This relies
    // on the receiver running the dialog within the emit.
    int added = -1;
    emit recordEntryWanted(editor::itemForAdding(), QStringLiteral("Введите новую запись"),
                           [this, &added](const editor::ItemFields& item) { added = m_model->addItem(item); });
    if (added >= 0)
        selectRow(added);
}

void TFormPT::SpeedButton2Click() {
    const std::optional<int> row = commandRow();
    if (!row)
        return;
    // row is captured by value, so the write goes to the row that was current when the dialog
    // opened.
    emit recordEntryWanted(m_model->item(*row), QStringLiteral("Редактирование записи"),
                           [this, row](const editor::ItemFields& item) { m_model->updateItem(*row, item); });
}

void TFormPT::SpeedButton3Click() {
    const std::optional<int> row = commandRow();
    if (!row)
        return;
    const auto answer = m_dialogs.message(this, QMessageBox::Question, QStringLiteral("Вопрос"),
                                          QStringLiteral("Вы действительно хотите удалить запись из таблицы?"),
                                          QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    m_model->removeItem(*row);
    // The removal is written to the data source through the batch update.
    m_model->dataset().updateBatch();
}

void TFormPT::SpeedButton4Click() {
    if (prepareCommand())
        selectRow(0);
}

void TFormPT::SpeedButton5Click() {
    // On an empty list this asks for row -1, which selectRow ignores.
    if (prepareCommand())
        selectRow(m_model->itemCount() - 1);
}

void TFormPT::N1Click() {
    // A new row can be started only while the model is open.
    if (!prepareCommand() || !m_model->isOpen())
        return;
    m_model->startNewRow();
    selectRow(m_model->newRowIndex());
    DBGridEh3->setFocus();
    // An editor opens on the new row so the user can start typing straight away.
    DBGridEh3->ensureEditor();
}

void TFormPT::N2Click() {
    const std::optional<int> row = commandRow();
    if (!row)
        return;
    const auto answer = m_dialogs.message(this, QMessageBox::Question, QStringLiteral("Вопрос"),
                                          QStringLiteral("Delete record?"), QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return;
    m_model->removeItem(*row);
}

void TFormPT::PopupMenu1Popup() {
    const bool open = m_model->isOpen();
    PopupMenu1->findChild<QAction*>(QStringLiteral("N1"))->setEnabled(open);
    // Deleting needs at least one item.
    PopupMenu1->findChild<QAction*>(QStringLiteral("N2"))->setEnabled(open && m_model->itemCount() > 0);
}

void TFormPT::deleteSelectedRows() {
    if (!prepareCommand())
        return;
    std::vector<int> rows;
    // Only stored rows are taken from the selection. With none selected, the current row is used
    // when it is stored.
    for (const QModelIndex& index : DBGridEh3->selectionModel()->selectedRows())
        if (m_model->isStoredRow(index.row()))
            rows.push_back(index.row());
    if (rows.empty() && m_model->isStoredRow(DBGridEh3->currentIndex().row()))
        rows.push_back(DBGridEh3->currentIndex().row());
    if (rows.empty())
        return;
    const QString question =
        rows.size() > 1 ? QStringLiteral("Delete all selected records?") : QStringLiteral("Delete record?");
    const auto answer = m_dialogs.message(this, QMessageBox::Question, QStringLiteral("Вопрос"), question,
                                          QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    // Rows are removed from the highest index down, so each removal leaves the lower indexes
    // valid. For example, rows 2 and 5 are removed as 5, then 2.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    // Several rows go as one step of the history.
    store::CaseWriter::Step step(m_data.writer(), QStringLiteral("удаление (%1)").arg(rows.size()), -1,
                                 &m_model->dataset());
    // The step is committed only after every row is removed and the batch is updated, so the whole
    // deletion undoes as one step.
    for (int row : rows)
        m_model->removeItem(row);
    m_model->dataset().updateBatch();
    step.commit();
}

void TFormPT::DBGridEh3TitleBtnClick(int column) {
    // Only columns that have a title button, within the grid's range, can be renamed.
    if (!editor::hasTitleButton(column) || column < 0 || column >= GridColumnCount)
        return;
    if (!DBGridEh3->commitEditor())
        return;
    editor::BandedHeader* header = DBGridEh3->bandedHeader();
    // This is a reference into the shared headings. It changes only after the dialog is accepted
    // and the settings are written.
    QString& heading = m_state.headings[size_t(column)];
    const HighlightWhileRenaming highlight(header, column);
    QString text = heading;
    bool accepted = false;
    // The dialog edits a copy, so cancelling leaves the heading as it was.
    emit headingEditWanted(text, accepted);
    if (!accepted)
        return;
    store::CaseWriter& writer = m_data.writer();
    // Each column's heading is kept in its own settings column, counted from FirstHeading. Column
    // 3, for example, is stored at FirstHeading + 3.
    writer.updateSettings({{writer.columnName(store::CaseTable::Settings, layout::FirstHeading + column), text}},
                          QStringLiteral("заголовок"));
    heading = text;
    m_model->headingChanged(column);
    header->viewport()->update(); // the neighbours' bands change with it
}

void TFormPT::FormKeyDown() {
    if (!DBGridEh3->commitEditor())
        return;
    for (int c = 0; c < GridColumnCount; ++c)
        if (editor::switchedByViewKey(c))
            DBGridEh3->setColumnShown(c, !DBGridEh3->isColumnShown(c));
    DBGridEh3->fitColumns();
    const QModelIndex current = DBGridEh3->currentIndex();
    // If the current cell's column is now hidden, the cursor moves to the name column of the same
    // row.
    if (current.isValid() && DBGridEh3->isColumnHidden(current.column()))
        DBGridEh3->setCurrentIndex(m_model->index(current.row(), editor::GridName));
}

void TFormPT::openValuationPopup(const QModelIndex& index, QLineEdit* editor) {
    if (!index.isValid() || !DBGridEh3->commitEditor())
        return;
    // The popup opens below the cell editor's bottom-left corner.
    m_valuationPopup->popup(editor->mapToGlobal(QPoint(0, editor->height())));
}

void TFormPT::ValuationN1Click(const QString& valuation) {
    if (!DBGridEh3->commitEditor())
        return;
    const int row = DBGridEh3->currentIndex().row();
    // The row is checked again because committing the editor may have changed the rows.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_model->writeValuation(row, valuation);
}

} // namespace ravnobor
