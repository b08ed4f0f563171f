// The case-file commands of the main window: it asks the case session and shows the result.
#include "shell/CaseSession.h"
#include "shell/MainWindowTexts.h"
#include "shell/Program.h"
#include "shell/TFormMain.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

namespace ravnobor {

CaseSession& TFormMain::session() {
    return m_program.caseSession();
}

bool TFormMain::offerRecovery() {
    if (!session().hasLeftBehind())
        return false;
    show(); // the question stands over the window it is about
    return session().offerRecovery();
}

void TFormMain::NewFile() {
    session().loadNamedCase();
}

void TFormMain::File_CreateClick() {
    if (session().createCase())
        emit settingsToRead();
}

void TFormMain::File_OpenClick() {
    if (session().openCase())
        emit caseOpened();
}

void TFormMain::File_SaveClick() {
    session().save();
}

void TFormMain::File_SaveAsClick() {
    session().saveAs();
}

void TFormMain::Timer1Timer() {
    const QString title = mainwindow::windowTitle(m_state.caseFileName);
    if (windowTitle() != title)
        setWindowTitle(title);
    const QLocale locale;
    const QDateTime now = m_program.clock.now();
    statusPanels[3]->setText(mainwindow::timeText(now.time(), locale));
    statusPanels[2]->setText(locale.toString(now.date(), QLocale::ShortFormat));
    emit clockTicked(); // the list's position box, and TotalRecords while the list dataset is open
    statusPanels[1]->setText(
        mainwindow::statusSummary(m_state.totalRecords, boardCount(1), boardCount(0), boardCount(-1)));
}

} // namespace ravnobor
