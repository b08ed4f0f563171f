/*
 * Gives each test a private program: a temporary root with app, docs and data folders. The
 * constructor copies in the template, the example case, every .dotx document template and the help
 * files from the build folder. start() then builds the program over those paths, wiring in the
 * test's dialogs, desktop opener and clock, and runs its start-up.
 */
#include "support/TestProgram.h"

#include "shell/Application.h"
#include "shell/TFormMain.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace ravnobor::test {

TestProgram::TestProgram() {
    QDir().mkpath(appDir());
    QDir().mkpath(documentsRoot());
    for (const QString& file : {QStringLiteral("default.mdb"), QStringLiteral("Пример.rvb")})
        QFile::copy(builtFile(file), appDir() + u'/' + file);
    const QDir bin(QStringLiteral(RAVNOBOR_BIN_DIR));
    for (const QString& entry : bin.entryList(QDir::Files)) {
        if (entry.endsWith(QStringLiteral(".dotx")))
            QFile::copy(bin.filePath(entry), appDir() + u'/' + entry);
    }
    // Help files are copied only when the build produced a help folder.
    if (bin.exists(QStringLiteral("help"))) {
        QDir().mkpath(appDir() + QStringLiteral("/help"));
        const QDir help(bin.filePath(QStringLiteral("help")));
        for (const QString& entry : help.entryList(QDir::Files))
            QFile::copy(help.filePath(entry), appDir() + QStringLiteral("/help/") + entry);
    }
}

Program& TestProgram::start(const QStringList& arguments) {
    // The data folder is the third path and sits under the same temporary root, so it goes when
    // the root does.
    ProgramPaths paths{appDir(), documentsRoot(), m_root.path() + QStringLiteral("/data")};
    paths.installed = installed;
    paths.jetReaderProgram = jetReaderProgram;
    m_program = createProgram(paths, dialogs, desktop, clock);
    m_program->startUp(arguments);
    return *m_program;
}

void trigger(Program& program, const char* action) {
    // The action is found by object name on the main window; a name that matches no action gives a
    // null pointer here.
    program.formMain().action(QString::fromLatin1(action))->trigger();
}

void addItem(Program& program, const QString& name) {
    auto& list = program.dataModule().ADODataSet1();
    // The dataset is opened for the insert and closed again once the row is posted.
    list.open();
    list.insert();
    list.setFieldByName(QStringLiteral("Наименование"), name);
    list.post();
    list.close();
}

} // namespace ravnobor::test
