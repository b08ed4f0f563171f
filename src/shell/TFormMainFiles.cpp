// The case-file commands of the main window: start, load, save, title and status.
#include "jet/JetFile.h"
#include "shell/CaseFileStamp.h"
#include "shell/CaseFiles.h"
#include "shell/CaseLock.h"
#include "shell/CommandLine.h"
#include "shell/MainWindowTexts.h"
#include "shell/Program.h"
#include "shell/TFormMain.h"
#include "store/Error.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>

namespace ravnobor {

namespace {

// Puts the fields back when a command ends early, unless it was told that it succeeded.
class Restorer {
public:
    explicit Restorer(AppState& state)
        : m_state(state), m_caseFileName(state.caseFileName), m_saveDialogFileName(state.saveDialogFileName) {}
    ~Restorer() {
        if (!m_kept) {
            m_state.caseFileName = m_caseFileName;
            m_state.saveDialogFileName = m_saveDialogFileName;
        }
    }
    void keep() { m_kept = true; }

private:
    AppState& m_state;
    QString m_caseFileName;
    QString m_saveDialogFileName;
    bool m_kept = false;
};

} // namespace

void TFormMain::Start() {
    m_state.documentsFolder = m_program.paths.documentsFolder();
    m_state.helpFilePath = m_program.paths.helpDir() + QStringLiteral("/index.html");
    // Only the first start creates the folder; a failed copy costs only the example.
    if (!QFileInfo::exists(m_state.documentsFolder) && QDir().mkpath(m_state.documentsFolder))
        QFile::copy(m_program.paths.examplePath(), m_state.documentsFolder + QStringLiteral("/Пример.rvb"));
    m_state.caseSaved = true;
    m_state.caseFileName = m_program.paths.templatePath();
    if (!m_workingCopy) {
        m_workingCopy =
            std::make_unique<casefiles::WorkingCopy>(m_program.paths.programWorkFolder(), m_program.paths.dataDir);
        m_state.workingCopyPath = m_workingCopy->path();
        if (!m_program.paths.jetReaderProgram.isEmpty())
            m_workingCopy->setJetReader({m_program.paths.jetReaderProgram});
    }
}

bool TFormMain::offerRecovery() {
    if (!m_workingCopy || !m_workingCopy->leftBehind())
        return false;
    const casefiles::RecoveryRecord record = *m_workingCopy->leftBehind();
    m_workingCopy->forgetLeftBehind(); // offered once
    const QString whose = record.caseFile.isEmpty()
                              ? QStringLiteral("нового дела")
                              : QStringLiteral("дела «%1»").arg(QFileInfo(record.caseFile).fileName());
    show(); // the question stands over the window it is about
    const auto answer = m_program.dialogs.message(
        this, QMessageBox::Question, QStringLiteral("Вопрос"),
        QStringLiteral("Программа была завершена аварийно. Восстановить несохранённые изменения %1?").arg(whose),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    const HeldFileAnswer held =
        record.caseFile.isEmpty() ? HeldFileAnswer::Open : askWhenHeldElsewhere(record.caseFile);
    if (held == HeldFileAnswer::Cancel)
        return false;
    try {
        m_workingCopy->prepareLeftBehind();
    } catch (const Error& e) {
        warnLoadFailed(e.message());
        return false;
    }
    const bool named = !record.caseFile.isEmpty() && held == HeldFileAnswer::Open;
    installPrepared(named ? record.caseFile : m_program.paths.templatePath(), false);
    return true;
}

void TFormMain::writeRecoveryRecord(bool unsaved) {
    if (!m_workingCopy)
        return;
    m_workingCopy->writeRecord(
        {neverSaved(m_state.caseFileName, m_program.paths) ? QString() : m_state.caseFileName, unsaved});
}

void TFormMain::takeCommandLine(const QStringList& arguments) {
    if (const auto path = commandline::caseFromCommandLine(arguments))
        m_state.caseFileName = *path;
}

void TFormMain::NewFile() {
    const QString wanted = m_state.caseFileName;
    const QString templatePath = m_program.paths.templatePath();
    if (loadCase(wanted))
        return;
    if (wanted != templatePath && !m_loadedCaseFileName.isEmpty()) {
        m_state.caseFileName = m_loadedCaseFileName; // the previous case stays
        return;
    }
    if (wanted != templatePath && loadCase(templatePath))
        return;
    loadEmptyCase();
}

bool TFormMain::loadCase(const QString& path) {
    if (!m_workingCopy)
        throw Error(QStringLiteral("Нет рабочей копии случая"));
    const bool programFile = path == m_program.paths.templatePath();
    const HeldFileAnswer held = programFile ? HeldFileAnswer::Open : askWhenHeldElsewhere(path);
    if (held == HeldFileAnswer::Cancel)
        return false;
    // Taken before the copy: a write that comes in between is seen at Save, not lost.
    std::optional<casefiles::CaseFileStamp> stamp;
    if (!programFile && held == HeldFileAnswer::Open)
        stamp = casefiles::CaseFileStamp::of(path);
    try {
        m_workingCopy->prepare(path);
    } catch (const Error& e) {
        QString reason = e.message();
        if (path == m_program.paths.templatePath())
            reason += QStringLiteral("\nШаблон нового случая «%1» недоступен, поэтому открыт пустой случай.")
                          .arg(QDir::toNativeSeparators(path));
        warnLoadFailed(reason);
        return false;
    }
    if (held == HeldFileAnswer::OpenCopy) {
        installPrepared(m_program.paths.templatePath()); // a case without a name: Save asks for one
        return true;
    }
    installPrepared(path);
    if (stamp)
        m_caseStamp = std::make_unique<casefiles::CaseFileStamp>(*stamp);
    if (!m_workingCopy->notice().isEmpty())
        m_program.dialogs.message(this, QMessageBox::Information, QStringLiteral("Внимание!"), m_workingCopy->notice(),
                                  QMessageBox::Ok);
    return true;
}

TFormMain::HeldFileAnswer TFormMain::askWhenHeldElsewhere(const QString& caseFile) {
    const std::optional<casefiles::LockOwner> holder = casefiles::otherHolder(caseFile);
    if (!holder)
        return HeldFileAnswer::Open;
    const int answer = m_program.dialogs.choose(
        this, QMessageBox::Warning, QStringLiteral("Вопрос"),
        casefiles::heldElsewhereQuestion(caseFile, *holder, QLocale()),
        {QStringLiteral("Открыть"), QStringLiteral("Открыть копию"), QStringLiteral("Отмена")}, 2);
    return answer == 0 ? HeldFileAnswer::Open : answer == 1 ? HeldFileAnswer::OpenCopy : HeldFileAnswer::Cancel;
}

// The lock and the stamp follow the case file the working copy belongs to; the
// template and a case without a name have neither.
void TFormMain::holdCaseFile(const QString& caseFileName) {
    m_caseStamp.reset();
    if (m_caseLock && m_caseLock->caseFile() == caseFileName)
        return;
    // A case loaded or saved again keeps its lock, and the time it was opened.
    m_caseLock.reset(); // first: the new lock may stand where the old one stood
    if (!neverSaved(caseFileName, m_program.paths))
        m_caseLock = std::make_unique<casefiles::CaseLock>(caseFileName, m_program.clock);
}

void TFormMain::releaseCaseFile() {
    m_caseLock.reset();
    m_caseStamp.reset();
}

void TFormMain::loadEmptyCase() {
    m_workingCopy->prepareEmpty();
    installPrepared(m_program.paths.templatePath());
}

void TFormMain::installPrepared(const QString& caseFileName, bool saved) {
    auto& data = m_program.dataModule();
    if (data.ADODataSet1().isOpen())
        data.ADODataSet1().updateBatch();
    data.disconnect();
    m_workingCopy->install();
    data.connectTo(m_workingCopy->path());
    data.writer().reset(saved); // the history belongs to the case
    holdCaseFile(caseFileName);
    m_state.caseFileName = caseFileName;
    m_loadedCaseFileName = caseFileName;
    recountRecords();
    LoadTitle();
    m_state.saveDialogFileName = caseFileName;
    m_state.caseSaved = saved;
    writeRecoveryRecord(!saved);
    InsertDann();
}

void TFormMain::warnLoadFailed(const QString& reason) {
    m_program.dialogs.message(this, QMessageBox::Warning, QStringLiteral("Внимание!"),
                              QStringLiteral("Ошибка открытия файла\n") + reason, QMessageBox::Ok);
}

void TFormMain::recountRecords() {
    m_state.totalRecords = m_program.dataModule().propertyRowCount();
}

void TFormMain::LoadTitle() {
    auto& settings = m_program.dataModule().ADODataSet2();
    if (settings.isOpen()) {
        settings.updateBatch();
        settings.close();
    }
    settings.open();
    if (settings.recordCount() > 0)
        for (int i = 0; i < layout::HeadingCount; ++i)
            m_state.headings[size_t(i)] = settings.field(layout::FirstHeading + i).toString();
    settings.close();
}

void TFormMain::SaveTitle() {
    auto& settings = m_program.dataModule().ADODataSet2();
    settings.open();
    settings.edit();
    for (int i = 0; i < layout::HeadingCount; ++i)
        settings.setField(layout::FirstHeading + i, m_state.headings[size_t(i)]);
    settings.post();
    settings.updateBatch();
    settings.close();
}

bool TFormMain::caseMayBeReplaced() {
    if (m_state.caseSaved)
        return true;
    const auto answer = m_program.dialogs.message(this, QMessageBox::Question, QStringLiteral("Вопрос"),
                                                  QStringLiteral("Сохранить файл?"),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    File_SaveClick();
    return m_state.caseSaved;
}

void TFormMain::File_CreateClick() {
    if (!caseMayBeReplaced())
        return;
    m_state.party1Name = QStringLiteral("Сторона1");
    m_state.party2Name = QStringLiteral("Сторона2");
    m_state.caseFileName = AppState::NoCaseSentinel;
    Start();
    NewFile();
    emit settingsToRead();
}

FileDialogRequest TFormMain::caseFileDialog(const QString& caption, const QString& fileName) const {
    return {caption,
            m_state.documentsFolder,
            fileName,
            {QStringLiteral("Файл программы \"Равнобор\" (*.rvb)"), QStringLiteral("Все файлы (*)")},
            QStringLiteral("rvb")};
}

void TFormMain::File_OpenClick() {
    if (!caseMayBeReplaced())
        return;
    const QString chosen = m_program.dialogs.openFileName(this, caseFileDialog(QStringLiteral("Открыть"), QString()));
    if (chosen.isEmpty())
        return;
    if (!loadCase(chosen))
        return;
    emit caseOpened();
}

QString TFormMain::askSaveFileName(const QString& proposed) {
    return m_program.dialogs.saveFileName(this, caseFileDialog(QStringLiteral("Сохранить как"), proposed));
}

void TFormMain::File_SaveClick() {
    Restorer restore(m_state);
    if (neverSaved(m_state.caseFileName, m_program.paths)) {
        // A never-saved case needs a name first.
        m_state.caseFileName = m_state.documentsFolder + QStringLiteral("/Новый.rvb");
        m_state.saveDialogFileName = m_state.caseFileName;
        const QString chosen = askSaveFileName(m_state.saveDialogFileName);
        if (chosen.isEmpty())
            return;
        m_state.caseFileName = chosen;
        m_state.saveDialogFileName = chosen;
    } else if (!m_saveTargetChosen && jet::isJetFile(m_state.saveDialogFileName) && !chooseTargetForWindowsCase()) {
        return;
    }
    const std::optional<QString> target = confirmedSaveTarget(m_state.saveDialogFileName);
    if (!target)
        return;
    saveTo(*target);
    restore.keep();
}

std::optional<QString> TFormMain::confirmedSaveTarget(const QString& target) {
    if (!m_caseStamp || !m_caseStamp->isOf(target) || !m_caseStamp->changedOnDisk())
        return target;
    const int answer = m_program.dialogs.choose(
        this, QMessageBox::Warning, QStringLiteral("Вопрос"),
        QStringLiteral("Файл «%1» изменён другой программой после того, как дело было открыто или сохранено. "
                       "Перезаписать его?")
            .arg(QFileInfo(target).fileName()),
        {QStringLiteral("Перезаписать"), QStringLiteral("Сохранить как…"), QStringLiteral("Отмена")}, 2);
    if (answer == 0)
        return target;
    if (answer != 1)
        return std::nullopt;
    const QString chosen = askSaveFileName(target);
    if (chosen.isEmpty())
        return std::nullopt;
    return confirmedSaveTarget(chosen);
}

bool TFormMain::chooseTargetForWindowsCase() {
    const QString windowsFile = m_state.saveDialogFileName;
    const QString name = QFileInfo(windowsFile).fileName();
    const int answer = m_program.dialogs.choose(
        this, QMessageBox::Question, QStringLiteral("Вопрос"),
        QStringLiteral("Дело открыто из файла программы для Windows «%1». Программа сохраняет дела в своём формате, "
                       "а программа для Windows такой файл открыть не сможет. Сам файл «%1» останется как был, "
                       "если не выбрать его явно; тогда его прежнее содержимое сохранится рядом в файле «%2».\n"
                       "Выберите, куда сохранить дело.")
            .arg(name, QFileInfo(jet::backupName(windowsFile)).fileName()),
        {QStringLiteral("Сохранить как…"), QStringLiteral("Отмена")}, 1);
    if (answer != 0)
        return false;
    const QString chosen = askSaveFileName(jet::ownFormatName(windowsFile));
    if (chosen.isEmpty())
        return false;
    m_state.saveDialogFileName = chosen;
    return true;
}

void TFormMain::File_SaveAsClick() {
    Restorer restore(m_state);
    const bool wasNeverSaved = neverSaved(m_state.caseFileName, m_program.paths);
    QString proposed =
        wasNeverSaved ? m_state.documentsFolder + QStringLiteral("/Новый.rvb") : m_state.saveDialogFileName;
    if (jet::isJetFile(proposed))
        proposed = jet::ownFormatName(proposed); // a Windows file is replaced only when chosen
    const QString chosen = askSaveFileName(proposed);
    if (chosen.isEmpty())
        return;
    m_state.saveDialogFileName = chosen;
    m_saveTargetChosen = true;
    try {
        File_SaveClick();
    } catch (...) {
        m_saveTargetChosen = false;
        throw;
    }
    m_saveTargetChosen = false;
    if (!wasNeverSaved || !neverSaved(m_state.caseFileName, m_program.paths))
        restore.keep();
}

void TFormMain::saveTo(const QString& target) {
    if (!m_workingCopy)
        throw Error(QStringLiteral("Нет рабочей копии случая"));
    casefiles::checkSaveTarget(target, m_program.paths.templatePath(), m_program.paths.examplePath(), *m_workingCopy);
    SaveTitle();
    auto& data = m_program.dataModule();
    if (data.ADODataSet1().isOpen())
        data.ADODataSet1().updateBatch();
    // The copy is taken from a closed database, so no journal stands beside it.
    if (jet::isJetFile(target))
        casefiles::backUpWindowsFile(target); // replaced only when chosen, and never lost
    data.disconnect();
    try {
        casefiles::writeCaseFile(m_workingCopy->path(), target);
    } catch (...) {
        data.connectTo(m_workingCopy->path());
        throw;
    }
    data.connectTo(m_workingCopy->path());
    m_state.caseFileName = target;
    m_state.saveDialogFileName = target;
    data.writer().markClean();
    m_state.caseSaved = true;
    holdCaseFile(target); // Save as takes the lock along to the new file
    if (auto stamp = casefiles::CaseFileStamp::of(target))
        m_caseStamp = std::make_unique<casefiles::CaseFileStamp>(*stamp);
    writeRecoveryRecord(false);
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
