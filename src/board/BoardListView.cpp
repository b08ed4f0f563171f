/*
 * Shows one board column as a table over its own BoardColumnModel, with the base colour it is
 * given. The selection highlight appears only while the list has the focus or a popup has taken
 * it. Tab and Backtab jump to the neighbouring lists set by setNeighbours, and the menu key opens
 * the popup menu at the selected item. A drag starts from the selected row with the model's
 * payload, and every drag enter, move and drop asks the BoardDropHandler, which makes the move
 * itself. Inserted or removed rows record the lowest row touched, so that the next layout repaints
 * only from there down, while a model reset repaints everything.
 */
#include "board/BoardListView.h"

#include "board/DesignScale.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ravnobor::board {

namespace {

// A personal item is shown but not divided: its cells are greyed and slanted, yet dark
// enough on the list's colour to be read (the disabled text colour is not, on a tinted list).
class PersonalGreyDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(BoardColumnModel::PersonalRole).toBool())
            return;
        // The text colour moves 30% of the way toward the base colour: black text (0) on a base of
        // 200 becomes 60 in each channel.
        const QColor text = option->palette.color(QPalette::Text);
        const QColor base = option->palette.color(QPalette::Base);
        constexpr double TowardBase = 0.3;
        const auto mixed = [&](int from, int to) { return int(from + (to - from) * TowardBase); };
        option->palette.setColor(
            QPalette::Text,
            QColor(mixed(text.red(), base.red()), mixed(text.green(), base.green()), mixed(text.blue(), base.blue())));
        option->font.setItalic(true);
    }
};

} // namespace

BoardListView::BoardListView(const QString& objectName, int tag, const QColor& colour, BoardDropHandler& drops,
                             QWidget* parent)
    : QTableView(parent), m_model(new BoardColumnModel(tag, this)), m_drops(drops) {
    setObjectName(objectName);
    setModel(m_model);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The rows have a fixed height of one font line plus 2 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
    setShowGrid(true);
    setWordWrap(false);
    setSortingEnabled(false);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(DragDrop);
    setDropIndicatorShown(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setTabKeyNavigation(false); // Tab goes to the next list, not the next cell
    setMinimumWidth(155);
    setItemDelegate(new PersonalGreyDelegate(this));

    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->resizeSection(BoardColumnModel::NameColumn, scaledWidth(fontMetrics(), 80));
    horizontalHeader()->resizeSection(BoardColumnModel::PriceColumn, scaledWidth(fontMetrics(), 70));

    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    // The active highlight colours are saved before showSelection(false) replaces them with the
    // base colours, so that showSelection(true) can bring them back.
    m_highlight = p.color(QPalette::Active, QPalette::Highlight);
    m_highlightedText = p.color(QPalette::Active, QPalette::HighlightedText);
    setPalette(p);
    showSelection(false);
}

// Hiding paints the highlight in the base colour and the highlighted text in the text colour, for
// both the active and the inactive group, so the selected row looks like the others.
void BoardListView::showSelection(bool visible) {
    QPalette p = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, visible ? m_highlight : p.color(group, QPalette::Base));
        p.setColor(group, QPalette::HighlightedText, visible ? m_highlightedText : p.color(group, QPalette::Text));
    }
    setPalette(p);
}

void BoardListView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // Only a Tab or Backtab entry selects a row here; a mouse click makes its own selection.
    showSelection(true);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectCurrentRow();
}

void BoardListView::selectCurrentRow() {
    // An empty list selects nothing; otherwise the selected row is used, else the current row,
    // else row 0.
    if (m_model->count() == 0)
        return;
    const int selected = selectedRow();
    const int row = selected >= 0 ? selected : (currentIndex().isValid() ? currentIndex().row() : 0);
    const QModelIndex index = m_model->index(row, BoardColumnModel::NameColumn);
    // Selected anew, so that the moves act on the list the focus is in.
    clearSelectionQuietly();
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void BoardListView::setNeighbours(BoardListView* previous, BoardListView* next) {
    m_previous = previous;
    m_next = next;
}

bool BoardListView::focusNextPrevChild(bool next) {
    // Without a neighbour Qt's own focus chain is used; with one, the Tab reason is passed on so
    // that the receiving list selects a row.
    BoardListView* to = next ? m_next : m_previous;
    if (!to)
        return QTableView::focusNextPrevChild(next);
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void BoardListView::keyPressEvent(QKeyEvent* event) {
    // The Menu key and Shift+F10 open the popup menu at the item; every other key goes to the
    // table.
    const bool menuKey =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!menuKey) {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
    openMenuAtSelection();
}

bool BoardListView::event(QEvent* event) {
    // The desktop's own menu key event points at the text cursor; the menu belongs at the item.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        openMenuAtSelection();
        return true;
    }
    return QTableView::event(event);
}

void BoardListView::openMenuAtSelection() {
    // The menu opens at the centre of the selected row's name cell, or at the corner (0, 0) when
    // no row is selected.
    const int row = selectedRow();
    const QRect rect = row >= 0 ? visualRect(m_model->index(row, BoardColumnModel::NameColumn)) : QRect();
    emit customContextMenuRequested(row >= 0 ? rect.center() : QPoint(0, 0));
}

void BoardListView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    // A popup menu over the list leaves the item it acts on in sight.
    if (event->reason() != Qt::PopupFocusReason)
        showSelection(false);
}

int BoardListView::selectedRow() const {
    // The selection mode is single, so at most one row is selected; -1 means none.
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void BoardListView::clearSelectionQuietly() {
    const QSignalBlocker blocker(selectionModel());
    selectionModel()->clear();
}

void BoardListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTableView::rowsInserted(parent, start, end);
    // m_movedFrom keeps the lowest row where rows were inserted or removed since the last layout.
    m_movedFrom = std::min(m_movedFrom, start);
}

void BoardListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QTableView::rowsAboutToBeRemoved(parent, start, end);
    m_movedFrom = std::min(m_movedFrom, start);
}

void BoardListView::reset() {
    // A whole-model reset lays out and repaints the whole list.
    m_repaintAll = true;
    QTableView::reset();
}

void BoardListView::doItemsLayout() {
    // Both markers are read and cleared first, so the next change starts from a clean state.
    const int movedFrom = m_movedFrom;
    const bool repaintAll = m_repaintAll;
    m_movedFrom = NoRowMoved;
    m_repaintAll = false;
    if (repaintAll || movedFrom == NoRowMoved) {
        QTableView::doItemsLayout();
        return;
    }
    // As the table lays itself out after rows come or go, but repainting only the rows
    // that moved: an item added at the end of a long list, out of sight, repaints nothing.
    updateGeometries();
    if (!verticalHeader()->updatesEnabled())
        verticalHeader()->setUpdatesEnabled(true);
    repaintFrom(movedFrom);
}

void BoardListView::repaintFrom(int row) {
    const int rows = model()->rowCount();
    int top = 0;
    // When the moved row lies past the end, as after the last row is removed, repainting starts
    // under the new last row: with 3 rows left, it starts at the bottom of row 2. An empty list
    // repaints from the top, and a negative position is raised to 0.
    if (row < rows)
        top = rowViewportPosition(row);
    else if (rows > 0)
        top = rowViewportPosition(rows - 1) + rowHeight(rows - 1);
    top = std::max(top, 0);
    const QRect below(0, top, viewport()->width(), viewport()->height() - top);
    if (below.height() > 0)
        viewport()->update(below);
}

void BoardListView::startDrag(Qt::DropActions) {
    // Only the selected row is dragged, and the offered actions are ignored: the drag is always a
    // move.
    const int row = selectedRow();
    if (row < 0)
        return;
    QMimeData* mime = m_model->mimeData({m_model->index(row, BoardColumnModel::NameColumn)});
    if (!mime)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // The drop handler has already made the move; nothing is left to do here.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

// Drag enter and drag move share this check, so the cursor shows a drop only where the handler
// would accept it.
void BoardListView::answerDrag(QDropEvent* event) {
    if (m_drops.acceptsDrop(*this, *event)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void BoardListView::dragEnterEvent(QDragEnterEvent* event) {
    answerDrag(event);
}

void BoardListView::dragMoveEvent(QDragMoveEvent* event) {
    answerDrag(event);
}

void BoardListView::dropEvent(QDropEvent* event) {
    // The handler is asked again at the drop itself, and the event is accepted before the move is
    // made.
    if (!m_drops.acceptsDrop(*this, *event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    m_drops.drop(*this, *event);
}

} // namespace ravnobor::board
