// The command line: options before any window, their texts and exit codes.
#include "shell/CommandLine.h"

#include "Version.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace ravnobor;
using commandline::Request;

namespace {

// exitCode stays -1 when the process did not finish within the wait or did not exit normally.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The built program, run with no display at all: options must not need one.
Run runProgram(const QStringList& arguments, const QString& dataHome) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The display variables and any platform override are removed, so the program sees no
    // graphical session.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // The data folder points at a temporary folder, so a test can check that nothing was written
    // there.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RAVNOBOR_BIN_DIR "/ravnobor"), arguments);
    Run run;
    // After a minute without finishing, the run is returned with exitCode -1 and empty output.
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// This is the expected --version output: the program's name, its version and a newline.
const QString Version = QStringLiteral("Равнобор ") + QLatin1String(ProgramVersion) + u'\n';
// This hint follows the message about an unknown option on standard error.
const QString UnknownHint = QStringLiteral("По команде «ravnobor --help» можно получить дополнительную информацию.\n");

// The function turns UTF-8 C strings into a QStringList, so rows can hold Cyrillic words.
QStringList words(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void caseFromCommandLine_data();
    void caseFromCommandLine();
    void helpNamesEveryPath();
    void installedProgramKeepsItsWorkingCopyInTheDataFolder();
    void programAnswersWithoutDisplay_data();
    void programAnswersWithoutDisplay();
    void helpOfTheBuiltProgramNamesItsFiles();
};

// Options are read only up to the first word that does not start with a dash. A lone "-" is a
// word, and "--" ends options and is dropped. Help beats version, and an unknown option beats help
// and leaves no case words.
void TestCommandLine::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QStringList>("caseArguments");
    QTest::addColumn<QString>("unknown");
    const QStringList none;
    QTest::newRow("nothing") << none << Request::Start << none << QString();
    QTest::newRow("case") << words({"/a/Дело.rvb"}) << Request::Start << words({"/a/Дело.rvb"}) << QString();
    QTest::newRow("case in words, one starting with a dash")
        << words({"/a/Дело", "-1.rvb"}) << Request::Start << words({"/a/Дело", "-1.rvb"}) << QString();
    QTest::newRow("lone dash is a word") << words({"-"}) << Request::Start << words({"-"}) << QString();
    QTest::newRow("--help") << words({"--help"}) << Request::Help << none << QString();
    QTest::newRow("-h") << words({"-h"}) << Request::Help << none << QString();
    QTest::newRow("--version") << words({"--version"}) << Request::Version << none << QString();
    QTest::newRow("-v") << words({"-v"}) << Request::Version << none << QString();
    QTest::newRow("help wins over version") << words({"--version", "--help"}) << Request::Help << none << QString();
    // The option takes effect, and the words after it still become the case.
    QTest::newRow("option before a case")
        << words({"--help", "x.rvb"}) << Request::Help << words({"x.rvb"}) << QString();
    QTest::newRow("options end at the case")
        << words({"x.rvb", "--help"}) << Request::Start << words({"x.rvb", "--help"}) << QString();
    QTest::newRow("-- ends options") << words({"--", "--help.rvb"}) << Request::Start << words({"--help.rvb"})
                                     << QString();
    QTest::newRow("unknown") << words({"--open"}) << Request::UnknownOption << none << "--open";
    QTest::newRow("unknown after help") << words({"--help", "-x"}) << Request::UnknownOption << none << "-x";
    // A dashed word before any case is taken as an option, even one ending in .rvb.
    QTest::newRow("a case named like an option is still an option")
        << words({"-x.rvb"}) << Request::UnknownOption << none << "-x.rvb";
}

void TestCommandLine::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(Request, request);
    QFETCH(QStringList, caseArguments);
    QFETCH(QString, unknown);
    const commandline::Parsed parsed = commandline::parse(arguments);
    QCOMPARE(parsed.request, request);
    QCOMPARE(parsed.caseArguments, caseArguments);
    QCOMPARE(parsed.unknownOption, unknown);
}

// The arguments are joined with single spaces, as in the "blanks" row. The result is taken only
// when it ends with ".rvb", with that exact lowercase spelling per the ".RVB" row.
void TestCommandLine::caseFromCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // empty: the template stays
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow(".rvb") << QStringList{QStringLiteral("/cases/Дело.rvb")} << "/cases/Дело.rvb";
    QTest::newRow(".RVB") << QStringList{QStringLiteral("/cases/Дело.RVB")} << QString();
    QTest::newRow(".mdb") << QStringList{QStringLiteral("/cases/Дело.mdb")} << QString();
    QTest::newRow("blanks") << QStringList{QStringLiteral("/my"), QStringLiteral("cases/Иванов"),
                                           QStringLiteral("и Петров.rvb")}
                            << "/my cases/Иванов и Петров.rvb";
    // ".rvb" alone is accepted because it ends with the extension. "rvb" is not, since it lacks
    // the dot.
    QTest::newRow("just the extension") << QStringList{QStringLiteral(".rvb")} << ".rvb";
    QTest::newRow("too short") << QStringList{QStringLiteral("rvb")} << QString();
}

void TestCommandLine::caseFromCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const auto chosen = commandline::caseFromCommandLine(arguments);
    QCOMPARE(chosen.value_or(QString()), expected);
}

void TestCommandLine::helpNamesEveryPath() {
    QTemporaryDir dir;
    // The paths are given in this order: program folder, documents folder, data folder, as appDir
    // and dataDir are used below.
    ProgramPaths paths{dir.filePath(QStringLiteral("app")), QStringLiteral("/home/u/Документы"),
                       dir.filePath(QStringLiteral("data"))};
    // The program folder is created so it exists and can be written. The help then puts the
    // working copy there.
    QDir().mkpath(paths.appDir);
    const QString text = commandline::helpText(paths);
    QVERIFY(text.startsWith(QStringLiteral("Использование: ravnobor [ФАЙЛ.rvb]\n"
                                           "               ravnobor ПАРАМЕТР\n")));
    QVERIFY(text.contains(QStringLiteral("\n  -h, --help     показать эту справку и выйти\n")));
    QVERIFY(text.contains(QStringLiteral("\n  -v, --version  показать версию и выйти\n")));
    QVERIFY(text.contains(QStringLiteral("\nОткрывает и дела программы «Равнобор» для Windows (базы данных Jet,\n"
                                         "Access 97–2003): сам файл Windows не меняется, а «Сохранить» спрашивает,\n"
                                         "куда записать дело в формате этой программы (программа для Windows\n"
                                         "его не откроет); файл Windows заменяется, только если выбрать его явно,\n"
                                         "и тогда прежний остаётся рядом как ФАЙЛ.rvb.bak.\n")));
    // The help ends with the file list. The template, example, help and working copy are in the
    // program folder, and the documents folder is named with the program's own subfolder.
    QVERIFY(text.endsWith(QStringLiteral("Файлы:\n") + QStringLiteral("Шаблон: ") + paths.appDir +
                          QStringLiteral("/default.mdb\nПример: ") + paths.appDir +
                          QStringLiteral("/Пример.rvb\nСправка: ") + paths.appDir +
                          QStringLiteral("/help/index.html\nРабочая копия: ") + paths.appDir +
                          QStringLiteral("/temp.rvb\nПапка документов: /home/u/Документы/Равнобор\n")));
    // A built program whose folder cannot be written keeps the copy in the data folder, as the copy itself does.
    paths.appDir = dir.filePath(QStringLiteral("missing"));
    // With the program folder missing, the working copy moves to the data folder.
    QVERIFY(commandline::helpText(paths).contains(QStringLiteral("\nРабочая копия: ") + paths.dataDir +
                                                  QStringLiteral("/temp.rvb\n")));
}

void TestCommandLine::installedProgramKeepsItsWorkingCopyInTheDataFolder() {
    QTemporaryDir dir;
    ProgramPaths paths{dir.path(), dir.filePath(QStringLiteral("docs")), dir.filePath(QStringLiteral("data"))};
    // An installed program never keeps files in its own folder.
    paths.installed = true;
    QVERIFY(QFileInfo(dir.path()).isWritable()); // even a writable program folder is not used
    // An empty work folder means none is used, so the working copy goes to data/temp.rvb.
    QCOMPARE(paths.programWorkFolder(), QString());
    QCOMPARE(paths.workingCopyPath(), dir.filePath(QStringLiteral("data/temp.rvb")));
}

void TestCommandLine::programAnswersWithoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("--version") << words({"--version"}) << 0 << Version << QString();
    QTest::newRow("-v") << words({"-v"}) << 0 << Version << QString();
    // An unknown option exits with 2 and writes only to standard error, with the help hint on a
    // second line.
    QTest::newRow("unknown") << words({"--bogus"}) << 2 << QString()
                             << QStringLiteral("ravnobor: неизвестный параметр «--bogus»\n") + UnknownHint;
    // With no option and no display the program exits with 1 before opening any window.
    QTest::newRow("no display") << QStringList{} << 1 << QString()
                                << QStringLiteral("Равнобор: нет графического дисплея (не заданы DISPLAY и "
                                                  "WAYLAND_DISPLAY), программу можно запустить только в "
                                                  "графическом сеансе.\n");
}

void TestCommandLine::programAnswersWithoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir data;
    const Run run = runProgram(arguments, data.path());
    // Standard error is compared first, so a failing run shows the message the program printed.
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
}

void TestCommandLine::helpOfTheBuiltProgramNamesItsFiles() {
    QTemporaryDir data;
    const Run run = runProgram({QStringLiteral("--help")}, data.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QString bin = QStringLiteral(RAVNOBOR_BIN_DIR);
    // Whole lines are compared, since each file path depends on where the program was built.
    const QStringList lines = run.out.split(u'\n');
    for (const QString& line : QStringList{QStringLiteral("Шаблон: ") + bin + QStringLiteral("/default.mdb"),
                                           QStringLiteral("Пример: ") + bin + QStringLiteral("/Пример.rvb"),
                                           QStringLiteral("Справка: ") + bin + QStringLiteral("/help/index.html"),
                                           QStringLiteral("Рабочая копия: ") + bin + QStringLiteral("/temp.rvb")})
        QVERIFY2(lines.contains(line), qPrintable(run.out));
    // The documents folder depends on the environment, so only an absolute path after its label is
    // checked.
    QVERIFY2(std::any_of(lines.begin(), lines.end(),
                         [](const QString& line) { return line.startsWith(QStringLiteral("Папка документов: /")); }),
             qPrintable(run.out));
    QVERIFY(QDir(data.path()).isEmpty()); // asking writes nothing
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
