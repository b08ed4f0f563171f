// The case the program has open: start, load, save, recovery and their questions.
#include "shell/CaseSession.h"

#include "jet/JetFile.h"
#include "services/AppState.h"
#include "services/Clock.h"
#include "services/UserDialogs.h"
#include "shell/CaseFileStamp.h"
#include "shell/CaseFiles.h"
#include "shell/CaseLock.h"
#include "shell/CommandLine.h"
#include "store/CaseWriter.h"
#include "store/Error.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace ravnobor {

namespace {

// Puts the fields back when a command ends early, unless it was told that it succeeded.
class Restorer {
public:
    // Copies both file names when made; the destructor writes those copies back unless keep() was
    // called, so every early return or exception between the two leaves AppState's names as they
    // were.
    explicit Restorer(AppState& state)
        : m_state(state), m_caseFileName(state.caseFileName), m_saveDialogFileName(state.saveDialogFileName) {}
    ~Restorer() {
        if (!m_kept) {
            m_state.caseFileName = m_caseFileName;
            m_state.saveDialogFileName = m_saveDialogFileName;
        }
    }
    // Called only once the case file has been written, so the names the write set stay in place.
    void keep() { m_kept = true; }

private:
    AppState& m_state;
    QString m_caseFileName;
    QString m_saveDialogFileName;
    bool m_kept = false;
};

} // namespace

// The writer's signals are hooked at once, so the recovery record follows the case from its first
// change; no working copy exists until start().
CaseSession::CaseSession(store::TDataModule1& data, AppState& state, const ProgramPaths& paths, UserDialogs& dialogs,
                         const Clock& clock)
    : m_data(data), m_state(state), m_paths(paths), m_dialogs(dialogs), m_clock(clock) {
    followWriter();
}

CaseSession::~CaseSession() = default;

void CaseSession::followWriter() {
    store::CaseWriter& writer = m_data.writer();
    // The record beside the working copy says "unsaved" before the first unsaved change
    // is committed, and "saved" once the history is back at the saved step.
    connect(&writer, &store::CaseWriter::leavingClean, this, [this] { writeRecoveryRecord(true); });
    // Only the flag changes when the history turns unclean; the "unsaved" record is left to
    // leavingClean.
    connect(&writer, &store::CaseWriter::cleanChanged, this, [this](bool clean) {
        m_state.caseSaved = clean;
        if (clean)
            writeRecoveryRecord(false);
    });
}

// createCase calls this again. The working copy is made only on the first call; later calls
// refresh the folder paths, set the case as saved and reset the file name to the template path,
// which makes the template the case to load.
void CaseSession::start() {
    m_state.documentsFolder = m_paths.documentsFolder();
    m_state.helpFilePath = m_paths.helpDir() + QStringLiteral("/index.html");
    // Only the first start creates the folder; a failed copy costs only the example.
    if (!QFileInfo::exists(m_state.documentsFolder) && QDir().mkpath(m_state.documentsFolder))
        QFile::copy(m_paths.examplePath(), m_state.documentsFolder + QStringLiteral("/Пример.rvb"));
    m_state.caseSaved = true;
    m_state.caseFileName = m_paths.templatePath();
    if (!m_workingCopy) {
        m_workingCopy = std::make_unique<casefiles::WorkingCopy>(m_paths.programWorkFolder(), m_paths.dataDir);
        m_state.workingCopyPath = m_workingCopy->path();
        // The Jet reader is set only when a reader program is configured.
        if (!m_paths.jetReaderProgram.isEmpty())
            m_workingCopy->setJetReader({m_paths.jetReaderProgram});
    }
}

// False before start() has made the working copy.
bool CaseSession::hasLeftBehind() const {
    return m_workingCopy && m_workingCopy->leftBehind();
}

// Flow: ask whether to recover, ask about a lock held by another program, prepare the left-behind
// data, install it as unsaved. Returns false on every No, Cancel or failure, and the caller then
// loads a case the usual way.
bool CaseSession::offerRecovery() {
    if (!hasLeftBehind())
        return false;
    // The record is copied out and forgotten before the question, so a No or a failure below does
    // not bring the offer back.
    const casefiles::RecoveryRecord record = *m_workingCopy->leftBehind();
    m_workingCopy->forgetLeftBehind(); // offered once
    // An empty case file is what writeRecoveryRecord stores for a never-saved case.
    const QString whose = record.caseFile.isEmpty()
                              ? QStringLiteral("нового дела")
                              : QStringLiteral("дела «%1»").arg(QFileInfo(record.caseFile).fileName());
    const auto answer = m_dialogs.message(
        m_dialogParent, QMessageBox::Question, QStringLiteral("Вопрос"),
        QStringLiteral("Программа была завершена аварийно. Восстановить несохранённые изменения %1?").arg(whose),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    // A nameless case has no file another program could hold, so the lock question is skipped.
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
    // After "Открыть копию", or for a nameless record, the data goes in under the template path.
    // It then counts as never saved, and Save asks for a name. saved=false marks it unsaved and
    // writes an "unsaved" record.
    const bool named = !record.caseFile.isEmpty() && held == HeldFileAnswer::Open;
    installPrepared(named ? record.caseFile : m_paths.templatePath(), false);
    return true;
}

void CaseSession::writeRecoveryRecord(bool unsaved) {
    if (!m_workingCopy)
        return;
    // Never-saved cases are recorded with an empty name, which offerRecovery reads as a new case.
    m_workingCopy->writeRecord({neverSaved(m_state.caseFileName, m_paths) ? QString() : m_state.caseFileName, unsaved});
}

void CaseSession::takeCommandLine(const QStringList& arguments) {
    // Without a ".rvb" name, caseFileName keeps what start() put there: the template path.
    if (const auto path = commandline::caseFromCommandLine(arguments))
        m_state.caseFileName = *path;
}

// Fallback chain. Example: the template is wanted after createCase, and it fails. The second step
// is skipped because the template was wanted, the third for the same reason, so an empty case is
// loaded. A missing file named at start-up, with nothing loaded yet, falls to the template. A
// refused lock question also counts as a failure here.
void CaseSession::loadNamedCase() {
    // Read first, because the loads below overwrite caseFileName.
    const QString wanted = m_state.caseFileName;
    const QString templatePath = m_paths.templatePath();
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

// Returns false after a Cancel or after a warning about a failed preparation. It throws only when
// start() has not made the working copy.
bool CaseSession::loadCase(const QString& path) {
    if (!m_workingCopy)
        throw Error(QStringLiteral("Нет рабочей копии случая"));
    // The template is never lock-checked or stamped.
    const bool programFile = path == m_paths.templatePath();
    const HeldFileAnswer held = programFile ? HeldFileAnswer::Open : askWhenHeldElsewhere(path);
    if (held == HeldFileAnswer::Cancel)
        return false;
    // Taken before the copy: a write that comes in between is seen at Save, not lost.
    std::optional<casefiles::CaseFileStamp> stamp;
    // Only a file opened as itself is stamped; an opened copy gets no name to compare against.
    if (!programFile && held == HeldFileAnswer::Open)
        stamp = casefiles::CaseFileStamp::of(path);
    try {
        m_workingCopy->prepare(path);
    } catch (const Error& e) {
        QString reason = e.message();
        // The extra line is added because a failed template leaves loadNamedCase only the empty
        // case.
        if (path == m_paths.templatePath())
            reason += QStringLiteral("\nШаблон нового случая «%1» недоступен, поэтому открыт пустой случай.")
                          .arg(QDir::toNativeSeparators(path));
        warnLoadFailed(reason);
        return false;
    }
    // The copy goes in under the template path, so it has no lock and no stamp.
    if (held == HeldFileAnswer::OpenCopy) {
        installPrepared(m_paths.templatePath()); // a case without a name: Save asks for one
        return true;
    }
    installPrepared(path);
    // Set after installPrepared, because holdCaseFile inside it drops the stamp.
    if (stamp)
        m_caseStamp = std::make_unique<casefiles::CaseFileStamp>(*stamp);
    if (!m_workingCopy->notice().isEmpty())
        m_dialogs.message(m_dialogParent, QMessageBox::Information, QStringLiteral("Внимание!"),
                          m_workingCopy->notice(), QMessageBox::Ok);
    return true;
}

CaseSession::HeldFileAnswer CaseSession::askWhenHeldElsewhere(const QString& caseFile) {
    // With no other holder the file opens without a question.
    const std::optional<casefiles::LockOwner> holder = casefiles::otherHolder(caseFile);
    if (!holder)
        return HeldFileAnswer::Open;
    const int answer =
        m_dialogs.choose(m_dialogParent, QMessageBox::Warning, QStringLiteral("Вопрос"),
                         casefiles::heldElsewhereQuestion(caseFile, *holder, QLocale()),
                         {QStringLiteral("Открыть"), QStringLiteral("Открыть копию"), QStringLiteral("Отмена")}, 2);
    // Button 0 opens and button 1 opens a copy; any other answer counts as Cancel.
    return answer == 0 ? HeldFileAnswer::Open : answer == 1 ? HeldFileAnswer::OpenCopy : HeldFileAnswer::Cancel;
}

// The lock and the stamp follow the case file the working copy belongs to; the
// template and a case without a name have neither.
void CaseSession::holdCaseFile(const QString& caseFileName) {
    // The stamp is always dropped; callers that need one take it after this call.
    m_caseStamp.reset();
    // The same file keeps its lock, so a reload or a repeated save does not recreate it.
    if (m_caseLock && m_caseLock->caseFile() == caseFileName)
        return;
    // A case loaded or saved again keeps its lock, and the time it was opened.
    m_caseLock.reset(); // first: the new lock may stand where the old one stood
    // The template and other never-saved names get no lock.
    if (!neverSaved(caseFileName, m_paths))
        m_caseLock = std::make_unique<casefiles::CaseLock>(caseFileName, m_clock);
}

void CaseSession::releaseCaseFile() {
    m_caseLock.reset();
    m_caseStamp.reset();
}

// The last step of loadNamedCase. It is installed under the template path, so it counts as never
// saved.
void CaseSession::loadEmptyCase() {
    m_workingCopy->prepareEmpty();
    installPrepared(m_paths.templatePath());
}

// Order matters. Pending edits of ADODataSet1 are written first. The data module is disconnected
// while the working copy installs the prepared data and is then reconnected to it. The writer's
// history is reset to match saved. The lock follows. Only then are the names, counts and headings
// updated, and the signal comes last, once AppState is complete.
void CaseSession::installPrepared(const QString& caseFileName, bool saved) {
    auto& data = m_data;
    if (data.ADODataSet1().isOpen())
        data.ADODataSet1().updateBatch();
    data.disconnect();
    m_workingCopy->install();
    data.connectTo(m_workingCopy->path());
    data.writer().reset(saved); // the history belongs to the case
    // Called before caseFileName changes; it compares against the lock's own file, not AppState.
    holdCaseFile(caseFileName);
    m_state.caseFileName = caseFileName;
    // Used by loadNamedCase to keep this case when a later load fails.
    m_loadedCaseFileName = caseFileName;
    recountRecords();
    loadHeadings();
    m_state.saveDialogFileName = caseFileName;
    m_state.caseSaved = saved;
    // Only a recovered case (saved=false) writes an "unsaved" record here.
    writeRecoveryRecord(!saved);
    emit caseInstalled();
}

void CaseSession::warnLoadFailed(const QString& reason) {
    m_dialogs.message(m_dialogParent, QMessageBox::Warning, QStringLiteral("Внимание!"),
                      QStringLiteral("Ошибка открытия файла\n") + reason, QMessageBox::Ok);
}

void CaseSession::recountRecords() {
    m_state.totalRecords = m_data.propertyRowCount();
}

// An open dataset is flushed and closed first, so the fresh open reads the current rows. With no
// row, the headings keep their current values. The fields read are FirstHeading to
// FirstHeading+HeadingCount-1.
void CaseSession::loadHeadings() {
    auto& settings = m_data.ADODataSet2();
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

// Edits the current row of ADODataSet2 and writes the batch. saveTo calls this before copying, so
// the headings go into the case file.
void CaseSession::saveHeadings() {
    auto& settings = m_data.ADODataSet2();
    settings.open();
    settings.edit();
    for (int i = 0; i < layout::HeadingCount; ++i)
        settings.setField(layout::FirstHeading + i, m_state.headings[size_t(i)]);
    settings.post();
    settings.updateBatch();
    settings.close();
}

// Yes saves, and the return is the resulting saved flag, so a Save whose name dialog was cancelled
// keeps the case. No lets it go. Cancel, or any other answer, keeps it.
bool CaseSession::mayBeReplaced() {
    if (m_state.caseSaved)
        return true;
    const auto answer =
        m_dialogs.message(m_dialogParent, QMessageBox::Question, QStringLiteral("Вопрос"),
                          QStringLiteral("Сохранить файл?"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    save();
    return m_state.caseSaved;
}

bool CaseSession::closeCase() {
    if (!mayBeReplaced())
        return false;
    // The working copy stays; only the dataset closes and the lock and stamp are let go.
    m_data.ADODataSet1().close();
    releaseCaseFile();
    return true;
}

bool CaseSession::createCase() {
    if (!mayBeReplaced())
        return false;
    m_state.party1Name = QStringLiteral("Сторона1");
    m_state.party2Name = QStringLiteral("Сторона2");
    m_state.caseFileName = AppState::NoCaseSentinel;
    // start() resets the file name to the template path, so loadNamedCase loads the template.
    start();
    loadNamedCase();
    return true;
}

FileDialogRequest CaseSession::caseFileDialog(const QString& caption, const QString& fileName) const {
    // Opens in the documents folder with the ".rvb" filter and default suffix.
    return {caption,
            m_state.documentsFolder,
            fileName,
            {QStringLiteral("Файл программы \"Равнобор\" (*.rvb)"), QStringLiteral("Все файлы (*)")},
            QStringLiteral("rvb")};
}

bool CaseSession::openCase() {
    if (!mayBeReplaced())
        return false;
    const QString chosen = m_dialogs.openFileName(m_dialogParent, caseFileDialog(QStringLiteral("Открыть"), QString()));
    // An empty choice means the dialog was cancelled; nothing is loaded.
    return !chosen.isEmpty() && loadCase(chosen);
}

QString CaseSession::askSaveFileName(const QString& proposed) {
    return m_dialogs.saveFileName(m_dialogParent, caseFileDialog(QStringLiteral("Сохранить как"), proposed));
}

// Three ways in. A never-saved case is asked for a name, proposed as Новый.rvb in the documents
// folder. A case read from a Windows file asks where to go, unless saveAs already chose. Any other
// case writes to its dialog name. The on-disk change check follows. keep() runs only after saveTo
// returns, so a cancel or an exception restores both names.
void CaseSession::save() {
    Restorer restore(m_state);
    if (neverSaved(m_state.caseFileName, m_paths)) {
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

std::optional<QString> CaseSession::confirmedSaveTarget(const QString& target) {
    // Returns the target unchanged unless the stamp belongs to this very file and the file changed
    // since.
    if (!m_caseStamp || !m_caseStamp->isOf(target) || !m_caseStamp->changedOnDisk())
        return target;
    const int answer = m_dialogs.choose(
        m_dialogParent, QMessageBox::Warning, QStringLiteral("Вопрос"),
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
    // Checked again. A different file fails isOf and returns at once; picking the same file asks
    // again.
    return confirmedSaveTarget(chosen);
}

bool CaseSession::chooseTargetForWindowsCase() {
    const QString windowsFile = m_state.saveDialogFileName;
    const QString name = QFileInfo(windowsFile).fileName();
    const int answer = m_dialogs.choose(
        m_dialogParent, QMessageBox::Question, QStringLiteral("Вопрос"),
        QStringLiteral("Дело открыто из файла программы для Windows «%1». Программа сохраняет дела в своём формате, "
                       "а программа для Windows такой файл открыть не сможет. Сам файл «%1» останется как был, "
                       "если не выбрать его явно; тогда его прежнее содержимое сохранится рядом в файле «%2».\n"
                       "Выберите, куда сохранить дело.")
            .arg(name, QFileInfo(jet::backupName(windowsFile)).fileName()),
        {QStringLiteral("Сохранить как…"), QStringLiteral("Отмена")}, 1);
    if (answer != 0)
        return false;
    // Proposes the own-format name. Only saveDialogFileName changes; caseFileName keeps the
    // Windows file until saveTo succeeds.
    const QString chosen = askSaveFileName(jet::ownFormatName(windowsFile));
    if (chosen.isEmpty())
        return false;
    m_state.saveDialogFileName = chosen;
    return true;
}

// Never-saved cases are proposed Новый.rvb; others their current target, with a Windows name
// turned to the own-format name. The nested save() sees m_saveTargetChosen and skips the Windows
// question. The flag is cleared on both the normal and the exception path.
void CaseSession::saveAs() {
    Restorer restore(m_state);
    const bool wasNeverSaved = neverSaved(m_state.caseFileName, m_paths);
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
        save();
    } catch (...) {
        m_saveTargetChosen = false;
        throw;
    }
    m_saveTargetChosen = false;
    // For a case that was never saved, the nested save() still asks for a name. If that ends with
    // the case still never saved, this restorer puts the names back.
    if (!wasNeverSaved || !neverSaved(m_state.caseFileName, m_paths))
        restore.keep();
}

void CaseSession::saveTo(const QString& target) {
    if (!m_workingCopy)
        throw Error(QStringLiteral("Нет рабочей копии случая"));
    // Called before anything is written; it checks the target against the template, the example
    // and the working copy.
    casefiles::checkSaveTarget(target, m_paths.templatePath(), m_paths.examplePath(), *m_workingCopy);
    saveHeadings();
    auto& data = m_data;
    if (data.ADODataSet1().isOpen())
        data.ADODataSet1().updateBatch();
    // The copy is taken from a closed database, so no journal stands beside it.
    if (jet::isJetFile(target))
        casefiles::backUpWindowsFile(target); // replaced only when chosen, and never lost
    // Disconnected for the copy and reconnected on both the success and the exception path, so the
    // data module always ends attached to the working copy.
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
    // The state is updated only after the write succeeded; a throw above leaves the case unsaved
    // under its old name.
    data.writer().markClean();
    m_state.caseSaved = true;
    holdCaseFile(target); // Save as takes the lock along to the new file
    // Taken after holdCaseFile, which drops the old stamp; it is kept only when the file gives
    // one.
    if (auto stamp = casefiles::CaseFileStamp::of(target))
        m_caseStamp = std::make_unique<casefiles::CaseFileStamp>(*stamp);
    writeRecoveryRecord(false);
}

} // namespace ravnobor
