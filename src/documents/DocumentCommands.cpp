/*
 * Gathers the data for each document of the documents menu from the board and the application
 * state, fills a template or a blank document with it, and passes the result to handOver to be
 * saved and opened. The constructor connects each menu command to its handler. The handlers share
 * the board, state, paths and data module held by reference, so those must outlive this object.
 * The two party lists differ only in the board tag given to partyList.
 */
#include "documents/DocumentCommands.h"

#include "board/ShareChart.h"

#include "documents/DocumentHandOver.h"
#include "documents/Documents.h"
#include "services/AppState.h"
#include "services/BoardView.h"
#include "services/DesktopOpener.h"
#include "services/MainWindowCommands.h"
#include "services/ProgramPaths.h"
#include "store/Compensation.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

namespace ravnobor {

using namespace documents;

namespace {

// Copies one tag's board items in the order the board shows them, keeping the personal flag so
// documents can list those items apart.
std::vector<BoardLine> boardLines(const BoardView& board, int tag) {
    std::vector<BoardLine> lines;
    for (const BoardView::ItemText& item : board.boardItems(tag))
        lines.push_back({item.name, item.price, item.detail, item.personal});
    return lines;
}

// The totals panel's bar, drawn again for paper.
void addChart(DivisionReportData& data) {
    // Drawn from the report's totals rounded to cents, the case share and the party names, at the
    // fixed report size, in a 9-point copy of the application font.
    const board::ShareBar bar =
        board::shareBar({data.share1Total.roundedToCents(), data.share2Total.roundedToCents(),
                         data.undistributedTotal.roundedToCents(), data.share, data.party1Name, data.party2Name});
    data.chartWidth = ReportChartWidth;
    data.chartHeight = ReportChartHeight;
    QFont font = QApplication::font();
    font.setPointSizeF(9);
    data.chartPng = board::ShareChart::png(bar, QSize(data.chartWidth, data.chartHeight), font);
}

} // namespace

DocumentCommands::DocumentCommands(MainWindowCommands& commands, const BoardView& board, store::TDataModule1& data,
                                   const AppState& state, const ProgramPaths& paths, DesktopOpener& desktop,
                                   QObject* parent)
    : QObject(parent), m_board(board), m_data(data), m_state(state), m_paths(paths), m_desktop(desktop) {
    // The inner lambda captures this and the member pointer by value, because it runs long after
    // the constructor's locals are gone.
    const auto wire = [&](CommandId id, void (DocumentCommands::*command)()) {
        commands.onTriggered(id, [this, command] { (this->*command)(); });
    };
    wire(CommandId::ToolButton14, &DocumentCommands::ToolButton14Click);
    wire(CommandId::Doc_im, &DocumentCommands::Doc_imClick);
    wire(CommandId::N11, &DocumentCommands::N11Click);
    wire(CommandId::N22, &DocumentCommands::N22Click);
}

QString DocumentCommands::templatePath(const QString& fileName) const {
    return m_paths.appDir + u'/' + fileName;
}

void DocumentCommands::handOver(const WordDocument& document, const QString& documentName) {
    handOverDocument(document, documentName, m_state, m_paths, m_desktop);
}

void DocumentCommands::ToolButton14Click() {
    const AppState& state = m_state;
    DivisionReportData data;
    data.description = state.caseDescription;
    data.variantLine = m_board.variantLine();
    data.party1Name = state.party1Name;
    data.party2Name = state.party2Name;
    data.currencySuffix = state.currencySuffix;
    data.party1Items = boardLines(m_board, layout::ToParty1);
    data.party2Items = boardLines(m_board, layout::ToParty2);
    data.share1Total = state.share1Total;
    data.share2Total = state.share2Total;
    data.undistributedTotal = state.undistributedTotal;
    data.share = state.share;
    // The agreed compensation is read only while the data module is connected; with no connection,
    // or when nothing is returned for the variant, the report gets no compensation line.
    const std::optional<Money> agreed =
        m_data.isConnected() ? store::agreedCompensation(m_data.connection(), state.divisionVariant) : std::nullopt;
    if (agreed)
        data.agreedCompensation =
            store::agreedCompensationLine(*agreed, state.party1Name, state.party2Name, state.currencySuffix);
    addChart(data);

    // The template file is looked for in the program's folder, through templatePath.
    WordDocument document = WordDocument::fromTemplate(templatePath(ReportTemplateFile));
    fillDivisionReport(document, data);
    handOver(document, DivisionReportName);
}

void DocumentCommands::Doc_imClick() {
    const AppState& state = m_state;
    GeneralListData data;
    data.description = state.caseDescription;
    data.party1Name = state.party1Name;
    data.party2Name = state.party2Name;
    data.currencySuffix = state.currencySuffix;
    // The template is read first: a missing one must not cost a walk over the case.
    WordDocument document = WordDocument::fromTemplate(templatePath(ListTemplateFile));
    data.items = readPropertyItems(m_data.ADODataSet1());
    fillGeneralList(document, data);
    handOver(document, GeneralListName);
}

void DocumentCommands::partyList(int tag, const QString& documentName) {
    const AppState& state = m_state;
    PartyListData data;
    // Any tag other than layout::ToParty1 selects party 2's name and total.
    data.partyName = tag == layout::ToParty1 ? state.party1Name : state.party2Name;
    data.currencySuffix = state.currencySuffix;
    data.items = boardLines(m_board, tag);
    data.total = tag == layout::ToParty1 ? state.share1Total : state.share2Total;
    // The party list uses no template; it is written onto a blank document.
    WordDocument document = WordDocument::blank();
    fillPartyList(document, data);
    handOver(document, documentName);
}

void DocumentCommands::N11Click() {
    partyList(layout::ToParty1, Party1ListName);
}

void DocumentCommands::N22Click() {
    partyList(layout::ToParty2, Party2ListName);
}

} // namespace ravnobor
