#pragma once

#include <QObject>

namespace ravnobor {

class BoardView;
class DesktopOpener;
class MainWindowCommands;
struct AppState;
struct ProgramPaths;
namespace store {
class TDataModule1;
}

namespace documents {
class WordDocument;
}

// The commands of the "Документы" menu: each makes a new document, writes it as a new
// file in the documents folder and hands it to the desktop to open.
class DocumentCommands final : public QObject {
    Q_OBJECT
public:
    // Connects the menu's actions; lives as long as its parent, the main window.
    DocumentCommands(MainWindowCommands& commands, const BoardView& board, store::TDataModule1& data,
                     const AppState& state, const ProgramPaths& paths, DesktopOpener& desktop, QObject* parent);

    void ToolButton14Click(); // "Вариант раздела имущества"
    void Doc_imClick();       // "Общий список имущества"
    void N11Click();          // "Список имущества стороны 1"
    void N22Click();          // "Список имущества стороны 2"

private:
    void partyList(int tag, const QString& documentName);
    QString templatePath(const QString& fileName) const;
    void handOver(const documents::WordDocument& document, const QString& documentName);

    const BoardView& m_board;
    store::TDataModule1& m_data;
    const AppState& m_state;
    const ProgramPaths& m_paths;
    DesktopOpener& m_desktop;
};

} // namespace ravnobor
