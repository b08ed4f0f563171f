#pragma once

#include "shell/Program.h"
#include "support/CaseFixtures.h"
#include "support/TestClock.h"
#include "support/TestDoubles.h"

#include <QTemporaryDir>

#include <memory>

namespace ravnobor::test {

// A whole program built in-process over a private folder: its own copy of the files
// beside the executable, its own documents folder and working copy.
class TestProgram {
public:
    TestProgram();

    // Builds the windows and runs start-up with these arguments.
    Program& start(const QStringList& arguments = {});
    Program& program() { return *m_program; }

    QString appDir() const { return m_root.path() + QStringLiteral("/app"); }
    QString documentsRoot() const { return m_root.path() + QStringLiteral("/docs"); }
    QString path(const QString& name) const { return m_root.path() + u'/' + name; }

    ScriptedUserDialogs dialogs;
    RecordingDesktopOpener desktop;
    TestClock clock;
    bool installed = false; // started as an installed program: its own folder is not for the working copy
    QString jetReaderProgram = QStringLiteral(RAVNOBOR_BIN_DIR "/ravnobor-jet");

private:
    QTemporaryDir m_root;
    std::unique_ptr<Program> m_program;
};

// The buttons of the questions about a case file another program holds, or has written since it was read.
inline const QStringList HeldAnswers{QStringLiteral("Открыть"), QStringLiteral("Открыть копию"),
                                     QStringLiteral("Отмена")};
inline const QStringList ChangedAnswers{QStringLiteral("Перезаписать"), QStringLiteral("Сохранить как…"),
                                        QStringLiteral("Отмена")};

// The main window's command, as a click on it.
void trigger(Program& program, const char* action);
// A new item of this name, entered through the property list's dataset.
void addItem(Program& program, const QString& name);

} // namespace ravnobor::test
