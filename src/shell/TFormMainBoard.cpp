// The division board and the totals in the main window.
#include "board/Board.h"
#include "settings/PartyNames.h"
#include "shell/Program.h"
#include "shell/TFormMain.h"
#include "store/ItemValue.h"
#include "store/TDataModule1.h"

#include <QLabel>

namespace ravnobor {

void TFormMain::buildBoard() {
    // The frame hands the board the window's own widgets to draw into: the board area, a panel,
    // the status bar with its panels, and the two party-name labels.
    const board::BoardFrame frame{this, boardArea, Panel7, StBarMain, statusPanels, Label1, Label2};
    // m_board stays null until this runs. FormResize, boardCount, boardItems and selectBoardItem
    // check for that, but InsertDann, ClearDann, SummStr and showPartyNames call it unguarded, so
    // they need buildBoard to have run first.
    m_board = new board::Board(frame, *this, m_program.dataModule(), m_state);
    // A move the board refuses is shown to the user as an information message with a single OK
    // button, over this window.
    connect(m_board, &board::Board::moveRefused, this, [this](const QString& message) {
        m_program.dialogs.message(this, QMessageBox::Information, QStringLiteral("Внимание!"), message,
                                  QMessageBox::Ok);
    });
}

void TFormMain::InsertDann() {
    m_board->InsertDann();
}

void TFormMain::ClearDann() {
    m_board->ClearDann();
}

void TFormMain::SummStr() {
    m_board->SummStr();
}

void TFormMain::FormResize() {
    if (m_board)
        m_board->FormResize();
}

int TFormMain::boardCount(int tag) const {
    return m_board ? m_board->count(tag) : 0;
}

// Builds one text entry per row of the tag's list, in model row order, and returns it empty when
// no board exists. Only a row with a working value gets detail text, made from its price and law
// with the currency suffix.
std::vector<BoardView::ItemText> TFormMain::boardItems(int tag) const {
    std::vector<ItemText> items;
    if (!m_board)
        return items;
    const board::BoardColumnModel& model = m_board->list(tag).columnModel();
    items.reserve(size_t(model.count()));
    for (int row = 0; row < model.count(); ++row) {
        const store::BoardRow& item = model.row(row);
        const QString detail = item.working
                                   ? store::valueDetail(item.working->price, item.working->law, m_state.currencySuffix)
                                   : QString();
        items.push_back({model.caption(row), model.priceText(row), detail, item.isPersonal()});
    }
    return items;
}

void TFormMain::selectBoardItem(qint64 key) {
    // The window is raised and activated only when the board found the key and selected it.
    if (m_board && m_board->selectItem(key)) {
        raise();
        activateWindow();
    }
}

// Gives nothing when there is no board, no selection, an empty selected list or no selected row
// (row below 0). Otherwise it gives that row's key.
std::optional<qint64> TFormMain::selectedBoardKey() const {
    if (!m_board || !m_board->itemSelected())
        return std::nullopt;
    const board::BoardListView* list = m_board->selectedList();
    if (!list || list->columnModel().count() == 0)
        return std::nullopt;
    const int row = list->selectedRow();
    if (row < 0)
        return std::nullopt;
    return list->columnModel().row(row).key;
}

QString TFormMain::variantLine() const {
    return Label3->text();
}

void TFormMain::showPartyNames() {
    const QString& p1 = m_state.party1Name;
    const QString& p2 = m_state.party2Name;
    Label1->setText(p1);
    Label2->setText(p2);
    // The variant line joins the division-variant entry and the price-basis entry, each worded
    // with the current party names.
    Label3->setText(settings::variantLine(settings::variantEntry(m_state.divisionVariant, p1, p2),
                                          settings::priceBasisEntry(m_state.priceBasis, p1, p2)));
    SummStr();
    m_board->setPartyNames(p1, p2);
    Panel1->setText(m_state.caseDescription);
}

} // namespace ravnobor
