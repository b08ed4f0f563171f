/*
 * Runs the three lists of the main window, party 1 on the left, undistributed in the centre and
 * party 2 on the right, and keeps them and the totals panel in step with the stored case.
 * InsertDann loads every row at once. ListView1DragDrop writes a move through the case writer
 * first and then carries the row between the column models itself. followChange patches single
 * rows or reloads the board when another writer changes the case. The last selection reported by
 * any list is what menus, toolbar buttons, keys and drops act on, and SummStr recomputes every
 * total after each change of rows.
 */
#include "board/Board.h"

#include "board/BoardLayout.h"
#include "services/AppState.h"
#include "services/MainWindowCommands.h"
#include "store/BoardStore.h"
#include "store/Compensation.h"
#include "store/ItemLaw.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace ravnobor::board {

namespace {

// Shared by both side lists; the centre list is white.
const QColor SideListColour(167, 191, 237);

// Doubling '&' keeps a party name literal in a menu caption: "A & B" becomes "A && B", not a
// mnemonic.
QString menuCaption(QString name) {
    return name.replace(u'&', QStringLiteral("&&"));
}

} // namespace

// Lists come before menus and the toolbar, which refer to them. The totals panel is built before
// the writer is followed, since followChange ends in SummStr. The drag token is random per board,
// so sourceOfDrop refuses drags that carry another board's token.
Board::Board(const BoardFrame& frame, MainWindowCommands& commands, store::TDataModule1& data, AppState& state)
    : QObject(frame.window), m_frame(frame), m_commands(commands), m_data(data), m_state(state),
      m_dragToken(QUuid::createUuid().toByteArray(QUuid::WithoutBraces)) {
    setObjectName(QStringLiteral("Board"));
    buildLists();
    buildMenus();
    connectToolbar();
    m_totals = std::make_unique<TotalsPanel>(*frame.totals, m_state.party1Name, m_state.party2Name);
    letWindowDecideWidths();
    connect(&data.writer(), &store::CaseWriter::changed, this,
            [this](const store::CaseChange& change) { followChange(change); });
}

void Board::letWindowDecideWidths() {
    // The totals and the first status panel are clipped by a narrow window rather
    // than widen it: their widths follow the window, never the other way round.
    m_frame.totals->setSizePolicy(QSizePolicy::Ignored, m_frame.totals->sizePolicy().verticalPolicy());
    QLabel* panel0 = m_frame.statusPanels[0];
    // A zero minimum lets the panel shrink to nothing in a narrow window.
    panel0->setMinimumWidth(0);
    panel0->setSizePolicy(QSizePolicy::Ignored, panel0->sizePolicy().verticalPolicy());
    // Stretched, so that it gets the width FormResize gives it whenever there is room.
    m_frame.statusBar->removeWidget(panel0);
    m_frame.statusBar->insertWidget(0, panel0, 1);
    panel0->show();
}

// The centre list takes all spare width; the side lists get fixed widths later from FormResize.
// Each list's selection changes feed ListView2SelectItem: a non-empty selection marks that list as
// holding the chosen item, and a pure deselection clears the mark.
void Board::buildLists() {
    QWidget* area = m_frame.area;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_left = new BoardListView(QStringLiteral("ListView2"), layout::ToParty1, SideListColour, *this, area);
    m_centre = new BoardListView(QStringLiteral("ListView1"), layout::Undistributed, Qt::white, *this, area);
    m_right = new BoardListView(QStringLiteral("ListView3"), layout::ToParty2, SideListColour, *this, area);
    row->addWidget(m_left);
    row->addWidget(m_centre, 1);
    row->addWidget(m_right);
    area->setMinimumWidth(minimumClientWidth());
    m_left->setNeighbours(m_right, m_centre);
    m_centre->setNeighbours(m_left, m_right);
    m_right->setNeighbours(m_centre, m_left);
    for (BoardListView* view : {m_left, m_centre, m_right}) {
        view->columnModel().setDragToken(m_dragToken);
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, view](const QItemSelection& selected, const QItemSelection& deselected) {
                    if (!selected.isEmpty())
                        ListView2SelectItem(*view, true);
                    else if (!deselected.isEmpty())
                        ListView2SelectItem(*view, false);
                });
    }
}

// The menu belongs to the window and opens where the list was right-clicked, mapped from viewport
// to screen coordinates.
QMenu* Board::popupMenu(const QString& objectName, BoardListView& list) {
    auto* menu = new QMenu(m_frame.window);
    menu->setObjectName(objectName);
    connect(&list, &QWidget::customContextMenuRequested, menu,
            [menu, &list](const QPoint& pos) { menu->popup(list.viewport()->mapToGlobal(pos)); });
    return menu;
}

// The action moves the source list's selected row to `target`. It does nothing unless the last
// selection reported was a selection and the source still has rows.
QAction* Board::menuItem(QMenu* menu, const QString& objectName, const QString& caption, BoardListView& source,
                         BoardListView& target) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(objectName);
    m_commands.onTriggered(item, [this, &source, &target] {
        if (m_itemSelected && source.columnModel().count() > 0)
            ListView1DragDrop(target, source);
    });
    return item;
}

// Each list's menu offers the other two lists as targets. The four actions captioned with party
// names are kept for setPartyNames; the "Нераспределенное" ones never change caption. All three
// menus share the same ownership and share commands.
void Board::buildMenus() {
    const QString undistributed = QStringLiteral("Нераспределенное");
    QMenu* menu1 = popupMenu(QStringLiteral("PopupMenu1"), *m_left);
    m_N21 = menuItem(menu1, QStringLiteral("N21"), QStringLiteral("Стороне 2"), *m_left, *m_right);
    menuItem(menu1, QStringLiteral("N1"), undistributed, *m_left, *m_centre);
    QMenu* menu2 = popupMenu(QStringLiteral("PopupMenu2"), *m_centre);
    m_MenuItem1 = menuItem(menu2, QStringLiteral("MenuItem1"), QStringLiteral("Стороне 1"), *m_centre, *m_left);
    m_MenuItem2 = menuItem(menu2, QStringLiteral("MenuItem2"), QStringLiteral("Стороне 2"), *m_centre, *m_right);
    QMenu* menu3 = popupMenu(QStringLiteral("PopupMenu3"), *m_right);
    m_MenuItem4 = menuItem(menu3, QStringLiteral("MenuItem4"), QStringLiteral("Стороне 1"), *m_right, *m_left);
    menuItem(menu3, QStringLiteral("MenuItem6"), undistributed, *m_right, *m_centre);
    for (QMenu* menu : {menu1, menu2, menu3}) {
        menu->addAction(m_commands.command(CommandId::Edit_Ownership));
        menu->addAction(m_commands.command(CommandId::Edit_ShareItem));
    }
}

// SpeedButton1, 2 and 3 move to the left, centre and right lists; SpeedButton4 gathers. Ctrl+Left,
// Ctrl+Down and Ctrl+Right match those directions.
void Board::connectToolbar() {
    m_commands.onTriggered(CommandId::SpeedButton4, [this] { ClearDann(); });
    m_commands.onTriggered(CommandId::SpeedButton1, [this] { moveSelectedTo(*m_left); });
    m_commands.onTriggered(CommandId::SpeedButton2, [this] { moveSelectedTo(*m_centre); });
    m_commands.onTriggered(CommandId::SpeedButton3, [this] { moveSelectedTo(*m_right); });
    giveMoveKey(m_commands.command(CommandId::SpeedButton1), QKeySequence(Qt::CTRL | Qt::Key_Left));
    giveMoveKey(m_commands.command(CommandId::SpeedButton2), QKeySequence(Qt::CTRL | Qt::Key_Down));
    giveMoveKey(m_commands.command(CommandId::SpeedButton3), QKeySequence(Qt::CTRL | Qt::Key_Right));
}

// The tooltip joins the status tip and the key, such as "… (Ctrl+Left)". The filter lets the board
// tell a key press from a click.
void Board::giveMoveKey(QAction* move, const QKeySequence& key) {
    move->setShortcut(key);
    move->setToolTip(QStringLiteral("%1 (%2)").arg(move->statusTip(), key.toString(QKeySequence::PortableText)));
    move->installEventFilter(this);
}

// A QAction receives its Shortcut event before it triggers, so the flag is set by the time
// moveSelectedTo runs. The event is passed on, not eaten.
bool Board::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut)
        m_moveByKey = true;
    return QObject::eventFilter(watched, event);
}

void Board::moveSelectedTo(BoardListView& target) {
    // Read and cleared at once, so a later click is never taken for a key, even when this call
    // returns early.
    const bool byKey = std::exchange(m_moveByKey, false);
    if (!m_itemSelected || !m_selectedList)
        return;
    BoardListView& source = *m_selectedList;
    const int row = source.selectedRow();
    ListView1DragDrop(target, source);
    // Only a move by key hands the selection on, so the same key can be pressed again for the next
    // item.
    if (byKey && row >= 0)
        selectAfterKeyMove(source, row);
}

// Selects the row that took the moved row's place, or the new last row when the last was moved.
// With 5 rows left and movedRow 5, row 4 is chosen. Focus goes to the list so the next key acts
// there.
void Board::selectAfterKeyMove(BoardListView& source, int movedRow) {
    const int count = source.columnModel().count();
    if (count == 0)
        return;
    const QModelIndex next = source.model()->index(std::min(movedRow, count - 1), BoardColumnModel::NameColumn);
    source.selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    source.scrollTo(next);
    source.setFocus(Qt::OtherFocusReason);
}

// Only the latest report is kept: a list losing its selection clears the flag even if another list
// still shows one.
void Board::ListView2SelectItem(BoardListView& list, bool selected) {
    m_itemSelected = selected;
    m_selectedList = &list;
}

// MenuItem1 and MenuItem4 lead to party 1, N21 and MenuItem2 to party 2.
void Board::setPartyNames(const QString& party1, const QString& party2) {
    m_N21->setText(menuCaption(party2));
    m_MenuItem1->setText(menuCaption(party1));
    m_MenuItem2->setText(menuCaption(party2));
    m_MenuItem4->setText(menuCaption(party1));
}

store::Database& Board::connection() {
    return m_data.connection();
}

void Board::InsertDann() {
    // Nothing to load before a case is attached, or while the working copy is not.
    if (m_state.caseFileName == AppState::NoCaseSentinel || !m_data.isConnected())
        return;
    // Built aside: a load that fails leaves the lists and the totals as they were.
    store::BoardContent content = store::loadBoard(connection(), layout::priceColumn(m_state.priceBasis),
                                                   layout::allocationColumn(m_state.divisionVariant));
    for (BoardListView* view : {m_centre, m_left, m_right}) {
        view->clearSelectionQuietly();
        // Each list takes its own share of the loaded rows by its tag.
        view->columnModel().replaceRows(std::move(content.forTag(view->tag())));
    }
    m_state.totalRecords = content.rowCount;
    // The agreed compensation is re-read for the current variant along with the rows.
    m_agreedCompensation = store::agreedCompensation(connection(), m_state.divisionVariant);
    SummStr();
}

void Board::ClearDann() {
    // Written with this board as origin, so followChange skips the announcement; the reload below
    // is the only refresh.
    m_data.writer().gather(m_state.divisionVariant, this);
    InsertDann(); // in table order, also when nothing was placed
}

void Board::ListView1DragDrop(BoardListView& target, BoardListView& source) {
    const int row = source.selectedRow();
    // No selected row in the source means nothing is moved.
    if (row < 0)
        return;
    const store::BoardRow& item = source.columnModel().row(row);
    // A personal item is not written at all; the refusal text goes out through moveRefused.
    if (item.isPersonal()) {
        refusePersonalMove(item);
        return;
    }
    // Stored first: a failed write leaves the board as it was. The board moves the row
    // itself, where it already knows it, so it skips its own announcement.
    m_data.writer().moveItem(m_state.divisionVariant, item.key, target.tag(), item.name, this);
    source.clearSelectionQuietly();
    const bool split = item.share != nullptr;
    store::BoardRow moved = source.columnModel().take(row);
    if (split) {
        // Out of a split the whole item goes: its row in the other side list goes too.
        BoardListView& twin = &source == m_left ? *m_right : *m_left;
        if (const int other = twin.columnModel().rowOfKey(moved.key); other >= 0) {
            twin.clearSelectionQuietly();
            twin.columnModel().take(other);
        }
        // In the target the item is whole again, without a share.
        moved.share.reset();
    }
    // Appended at the end of the target list, not in key order.
    target.columnModel().append(std::move(moved));
    SummStr();
}

void Board::refusePersonalMove(const store::BoardRow& item) {
    emit moveRefused(store::personalItemStays(item.name, item.owner, m_state.party1Name, m_state.party2Name));
}

// A settings change re-reads the compensation. When no rows changed, the totals are redrawn here,
// since the rest returns early.
void Board::followChange(const store::CaseChange& change) {
    if (change.settings && m_data.isConnected() && m_state.caseFileName != AppState::NoCaseSentinel) {
        m_agreedCompensation = store::agreedCompensation(connection(), m_state.divisionVariant);
        if (change.rowCount() == 0)
            SummStr();
    }
    if (change.origin == this || change.rowCount() == 0 || !m_data.isConnected())
        return;
    if (change.variant >= 0 && change.variant != m_state.divisionVariant)
        return; // the other variant's allocations are not on the board
    // A gathering or a placement, and any large change, reloads the lists in table
    // order, as the command itself does; a move or an item's edit touches only its rows.
    constexpr int RowsFollowedOneByOne = 256;
    // More than 256 rows reloads the board. So does more than one row when the change names a
    // variant, as a gathering or placement does. A 100-row change with variant -1 is followed row
    // by row, while a 300-row one, or 2 rows of the current variant, reloads.
    if (change.rowCount() > RowsFollowedOneByOne || (change.variant >= 0 && change.rowCount() > 1)) {
        InsertDann();
        return;
    }
    // Removals first, then updates and insertions, each re-read from the store; one SummStr at the
    // end.
    for (qint64 key : change.removed)
        takeItem(key);
    for (const std::vector<qint64>* keys : {&change.updated, &change.inserted})
        for (qint64 key : *keys)
            placeItem(key);
    SummStr();
}

// Returns the first list, in the order left, centre, right, that holds the key. A split item's
// second row turns up only after the first is gone.
std::optional<std::pair<BoardListView*, int>> Board::findItem(qint64 key) const {
    for (BoardListView* view : {m_left, m_centre, m_right})
        if (const int row = view->columnModel().rowOfKey(key); row >= 0)
            return std::make_pair(view, row);
    return std::nullopt;
}

// Returns false when the key is on none of the lists. Otherwise the list is focused, the row
// selected and scrolled into view.
bool Board::selectItem(qint64 key) {
    const auto found = findItem(key);
    if (!found)
        return false;
    BoardListView& view = *found->first;
    const QModelIndex index = view.columnModel().index(found->second, BoardColumnModel::NameColumn);
    view.setFocus(Qt::OtherFocusReason);
    view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view.scrollTo(index);
    return true;
}

void Board::takeItem(qint64 key) {
    // A split item has a row in each side list.
    while (const auto found = findItem(key)) {
        found->first->clearSelectionQuietly();
        found->first->columnModel().take(found->second);
    }
}

// Re-reads one row. If the store no longer shows it, it comes off the board. A split item belongs
// in both side lists, any other item in the list of its tag.
void Board::placeItem(qint64 key) {
    std::optional<store::PlacedBoardRow> placed = store::loadBoardRow(
        connection(), key, layout::priceColumn(m_state.priceBasis), layout::allocationColumn(m_state.divisionVariant));
    if (!placed) {
        takeItem(key);
        return;
    }
    std::vector<BoardListView*> targets{&list(placed->tag)};
    if (placed->row.share)
        targets = {m_left, m_right};
    // Rows that stand where they should are replaced in place; the others go and come.
    std::vector<std::pair<BoardListView*, int>> standing;
    bool elsewhere = false;
    for (BoardListView* view : {m_left, m_centre, m_right}) {
        const int row = view->columnModel().rowOfKey(key);
        if (row < 0)
            continue;
        // A personal item stands after the others: one that becomes or stops being personal moves.
        const bool samePlace = view->columnModel().row(row).isPersonal() == placed->row.isPersonal();
        if (samePlace && std::find(targets.begin(), targets.end(), view) != targets.end())
            standing.emplace_back(view, row);
        else
            elsewhere = true;
    }
    // Kept in place only when every current row is in a target list with the same personal status
    // and no target lacks a row. For example, an item another writer moved from the centre to the
    // left is not standing, so it is taken away and appended to the left list.
    if (!elsewhere && standing.size() == targets.size()) {
        for (const auto& [view, row] : standing)
            view->columnModel().replace(row, placed->row);
        return;
    }
    takeItem(key);
    for (BoardListView* view : targets) {
        if (placed->row.share)
            view->columnModel().insertInKeyOrder(placed->row); // a split item stands in table order
        else
            view->columnModel().append(placed->row);
    }
}

// Sums the three lists and stores them in the app state. It then redraws the totals, the personal
// line and the compensation line, which is empty when no compensation is agreed, along with the
// share bar and the price caption of every list.
void Board::SummStr() {
    const TotalsTexts texts =
        totalsTexts({m_centre->columnModel().sum(), m_left->columnModel().sum(), m_right->columnModel().sum(),
                     m_state.currencySuffix, m_state.party1Name, m_state.party2Name},
                    m_state.share);
    m_state.undistributedTotal = m_centre->columnModel().sum();
    m_state.share1Total = m_left->columnModel().sum();
    m_state.share2Total = m_right->columnModel().sum();
    m_totals->show(texts);
    m_totals->showPersonal(personalLine(m_left->columnModel(), m_right->columnModel(), m_state.currencySuffix,
                                        m_state.party1Name, m_state.party2Name));
    m_totals->showCompensation(m_agreedCompensation
                                   ? store::agreedCompensationLine(*m_agreedCompensation, m_state.party1Name,
                                                                   m_state.party2Name, m_state.currencySuffix)
                                   : QString());
    // The bar is drawn to the pixel: sums rounded to the cent are exact enough for it.
    m_totals->showShares(
        shareBar({m_state.share1Total.roundedToCents(), m_state.share2Total.roundedToCents(),
                  m_state.undistributedTotal.roundedToCents(), m_state.share, m_state.party1Name, m_state.party2Name}));
    for (BoardListView* view : {m_centre, m_left, m_right})
        view->columnModel().setPriceCaption(texts.priceCaption);
}

// Reads the current price column widths and the minimum widths of status panels 1 to 3.
// boardGeometry works out the side list widths, the name column widths, the party labels' places
// and the first panel's maximum, and they are applied here.
void Board::FormResize() {
    BoardLayoutInput input;
    input.clientWidth = m_frame.window->width();
    input.centrePriceWidth = m_centre->horizontalHeader()->sectionSize(BoardColumnModel::PriceColumn);
    input.leftPriceWidth = m_left->horizontalHeader()->sectionSize(BoardColumnModel::PriceColumn);
    input.rightPriceWidth = m_right->horizontalHeader()->sectionSize(BoardColumnModel::PriceColumn);
    for (size_t i = 0; i < 3; ++i)
        input.otherStatusPanels[i] = m_frame.statusPanels[i + 1]->minimumWidth();
    const BoardGeometry g = boardGeometry(input);

    m_left->setFixedWidth(g.leftWidth);
    m_right->setFixedWidth(g.rightWidth);
    m_centre->horizontalHeader()->resizeSection(BoardColumnModel::NameColumn, g.centreNameWidth);
    m_left->horizontalHeader()->resizeSection(BoardColumnModel::NameColumn, g.leftNameWidth);
    m_right->horizontalHeader()->resizeSection(BoardColumnModel::NameColumn, g.rightNameWidth);
    QLabel* label1 = m_frame.party1Label;
    QLabel* label2 = m_frame.party2Label;
    label1->setGeometry(g.label1Left, label1->y(), g.label1Width, label1->height());
    label2->setGeometry(g.label2Left, label2->y(), g.label2Width, label2->height());
    m_frame.statusPanels[0]->setMaximumWidth(g.statusPanel0Width);
}

// A drop is accepted only when its data carries this board's token and the dragging widget, when
// Qt names it, is the list the data names. The source's selected row must still hold the dragged
// key, so a drag whose selection changed meanwhile is refused.
BoardListView* Board::sourceOfDrop(const QDropEvent& event) const {
    const std::optional<BoardDrag> drag = decodeBoardDrag(event.mimeData());
    if (!drag || drag->token != m_dragToken)
        return nullptr;
    BoardListView& source = list(drag->sourceTag);
    // Qt names the dragging widget when the drag began in this program; it must be
    // the list the data names. Without a name the window's own token has to do.
    if (event.source() && event.source() != &source)
        return nullptr;
    const int row = source.selectedRow();
    if (row < 0 || source.columnModel().row(row).key != drag->key)
        return nullptr;
    return &source;
}

bool Board::acceptsDrop(const BoardListView&, const QDropEvent& event) const {
    return sourceOfDrop(event) != nullptr;
}

// The source is checked again at the moment of the drop, and the move goes through the same path
// as the menus and buttons.
void Board::drop(BoardListView& target, const QDropEvent& event) {
    if (BoardListView* source = sourceOfDrop(event))
        m_commands.runGuarded([&] { ListView1DragDrop(target, *source); });
}

} // namespace ravnobor::board
