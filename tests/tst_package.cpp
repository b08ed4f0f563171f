// The Debian package, built from this build tree and checked as a user would get it.
#include "Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString buildDir() {
    return QDir::cleanPath(QStringLiteral(RAVNOBOR_BIN_DIR) + QStringLiteral("/.."));
}

// The result of one child process. exitCode stays -1 when the process never started or did not
// exit normally, so a check for 0 fails in both cases.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program to completion and collects its output. Stdout and stderr are read whole after
// it finishes and are decoded as UTF-8. The locale is forced on every run, whatever environment
// the caller passes.
Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {}) {
    QProcess process;
    // A default-constructed environment is empty, so leaving the argument out inherits the test's
    // own environment. A caller that builds its own must start from systemEnvironment, as
    // runUnpacked does, or the child gets nothing but LC_ALL.
    QProcessEnvironment env = environment.isEmpty() ? QProcessEnvironment::systemEnvironment() : environment;
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // names as UTF-8, not escaped
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Run result;
    // When the program cannot be started, err carries Qt's error text and out stays empty, so a
    // failing QVERIFY2 that prints err shows the reason.
    if (!process.waitForStarted(10000)) {
        result.err = process.errorString();
        return result;
    }
    process.waitForFinished(300000);
    // A crash maps to -1 instead of whatever exitCode() would report, so it can never pass as
    // success.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Searches PATH. An empty result means the tool is absent; the tests use that to skip or to fail
// with a named package.
QString tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Keeps only the nine classic rwx bits. This drops QFile's ReadUser/WriteUser/ExeUser bits, which
// follow the current user, so the comparisons against owner-only sets do not depend on who runs
// the test.
QFile::Permissions modeBits(const QString& path) {
    return QFileInfo(path).permissions() &
           (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
            QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

} // namespace

// initTestCase runs before every other slot; it builds the .deb once and unpacks it. Each later
// slot reads m_deb or the unpacked tree and never rebuilds.
class TestPackage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void packageHoldsTheInstalledFiles();
    void controlFields();
    void dependsOnTheLinkedLibraries();
    void unpackedProgramAnswersWithoutDisplay();
    void unpackedProgramNamesFilesInsideThePackage();
    void unpackedProgramKeepsItsWorkingCopyPrivate();
    void unpackedReaderReadsAWindowsCase();
    void metainfoPassesValidation();
    void desktopEntryPassesValidation();
    void manPageRendersWithoutWarnings();

private:
    // Maps a path inside the package, such as "usr/bin/ravnobor", to the same path in the unpacked
    // tree.
    QString unpacked(const QString& path) const { return m_root.path() + u'/' + path; }
    QString field(const QString& name) const;
    Run runUnpacked(const QStringList& arguments, const QString& dataHome, bool display) const;

    // Holds the .deb that cpack writes. Like m_root, it is removed together with the test object.
    QTemporaryDir m_out;
    // The package's data extracted with dpkg-deb -x, without installing or running maintainer
    // scripts.
    QTemporaryDir m_root;
    // Set in initTestCase. Every slot that calls dpkg-deb on it depends on that having succeeded.
    QString m_deb;
};

void TestPackage::initTestCase() {
    // A QSKIP in initTestCase skips the whole test case, since no slot can work without the
    // package.
    if (tool("dpkg-deb").isEmpty())
        QSKIP("dpkg-deb is not installed (Debian package dpkg): the package cannot be built or read");
    QVERIFY(m_out.isValid() && m_root.isValid());
    const QString cpack = tool("cpack");
    QVERIFY2(!cpack.isEmpty(), "cpack is on PATH (Debian package cmake)");
    // cpack builds a DEB from the build tree's CPackConfig.cmake and writes it into m_out. Its
    // output is printed only when it fails.
    const Run build =
        run(cpack, {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                    buildDir() + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"), m_out.path()});
    QVERIFY2(build.exitCode == 0, qPrintable(build.out + build.err));
    // The architecture goes into the file name. For example, version 1.2.3 on amd64 gives
    // "ravnobor_1.2.3_amd64.deb".
    const QString architecture = run(tool("dpkg"), {QStringLiteral("--print-architecture")}).out.trimmed();
    m_deb =
        m_out.filePath(QStringLiteral("ravnobor_%1_%2.deb").arg(QLatin1String(ravnobor::ProgramVersion), architecture));
    // On a mismatch, the message lists what cpack actually wrote, so a changed name pattern is
    // easy to see.
    QVERIFY2(QFileInfo::exists(m_deb), qPrintable(QDir(m_out.path()).entryList().join(u' ')));
    const Run unpack = run(tool("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_root.path()});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.err));
}

void TestPackage::packageHoldsTheInstalledFiles() {
    const Run list = run(tool("dpkg-deb"), {QStringLiteral("-c"), m_deb});
    QCOMPARE(list.exitCode, 0);
    // "-rw-r--r-- root/root  1234 2026-12-11 10:00 ./usr/share/..."; folders end in "/".
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\s+\\S+\\s+\\d+\\s+\\S+\\s+\\S+\\s+\\./(.*)$"));
    QStringList files;
    for (const QString& text : list.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        // Folders are left out, so only regular files take part in the exact comparison below.
        if (!match.captured(2).endsWith(u'/'))
            files << match.captured(2);
        // Every file under usr/bin must be mode 755.
        if (match.captured(2).startsWith(QStringLiteral("usr/bin/")) && !match.captured(2).endsWith(u'/'))
            QCOMPARE(match.captured(1), QStringLiteral("-rwxr-xr-x"));
    }
    QStringList expected{QStringLiteral("usr/bin/ravnobor"),
                         QStringLiteral("usr/bin/ravnobor-jet"),
                         QStringLiteral("usr/share/applications/org.example.ravnobor.desktop"),
                         QStringLiteral("usr/share/icons/hicolor/scalable/apps/ravnobor.svg"),
                         QStringLiteral("usr/share/man/man1/ravnobor.1.gz"),
                         QStringLiteral("usr/share/metainfo/org.example.ravnobor.metainfo.xml"),
                         QStringLiteral("usr/share/mime/packages/ravnobor.xml"),
                         QStringLiteral("usr/share/ravnobor/default.mdb"),
                         QStringLiteral("usr/share/ravnobor/Пример.rvb"),
                         QStringLiteral("usr/share/ravnobor/Отчет.dotx"),
                         QStringLiteral("usr/share/ravnobor/Список.dotx")};
    // The help pages are taken from the build's help folder. The index.html and "more than 10"
    // check keeps an empty or partial help build from turning the comparison below into a match of
    // two short lists.
    const QDir help(QStringLiteral(RAVNOBOR_BIN_DIR) + QStringLiteral("/help"));
    const QStringList pages = help.entryList(QDir::Files);
    QVERIFY(pages.contains(QStringLiteral("index.html")) && pages.size() > 10);
    for (const QString& page : pages)
        expected << QStringLiteral("usr/share/ravnobor/help/") + page;
    // Both lists are sorted, so dpkg-deb's order does not matter. The comparison is exact: any
    // extra or missing file fails.
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
}

QString TestPackage::field(const QString& name) const {
    // dpkg-deb -f prints one control field. Trimming drops the final newline, and a missing field
    // comes back as an empty string.
    return run(tool("dpkg-deb"), {QStringLiteral("-f"), m_deb, name}).out.trimmed();
}

void TestPackage::controlFields() {
    QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("ravnobor"));
    QCOMPARE(field(QStringLiteral("Version")), QLatin1String(ravnobor::ProgramVersion));
    QCOMPARE(field(QStringLiteral("Section")), QStringLiteral("misc"));
    QCOMPARE(field(QStringLiteral("Priority")), QStringLiteral("optional"));
    QCOMPARE(field(QStringLiteral("Maintainer")), QStringLiteral("Ravnobor developers <rb@example.org>"));
    QCOMPARE(field(QStringLiteral("Homepage")), QStringLiteral("https://example.org/ravnobor/"));
    // The first line is the synopsis. Continuation lines begin with a space, and " ." is the
    // control-file marker for an empty line between paragraphs.
    const QStringList description = field(QStringLiteral("Description")).split(u'\n');
    QCOMPARE(description.first(), QStringLiteral("раздел совместно нажитого имущества двух сторон"));
    QVERIFY(description.size() > 5);
    QCOMPARE(description.at(1),
             QStringLiteral(" Равнобор помогает юристу разделить совместно нажитое имущество двух сторон"));
    QVERIFY2(description.contains(QStringLiteral(" .")), "the two paragraphs of the long description");
}

void TestPackage::dependsOnTheLinkedLibraries() {
    // "libc6 (>= 2.34), libqt6core6 (>= 6.4.0), ..." as dpkg-shlibdeps found them.
    QStringList packages;
    // Taking the first word of each comma-separated entry drops the version constraint, e.g.
    // "libc6 (>= 2.34)" becomes "libc6".
    for (const QString& dependency : field(QStringLiteral("Depends")).split(u','))
        packages << dependency.trimmed().section(u' ', 0, 0);
    // Only presence is checked. Additional dependencies found by dpkg-shlibdeps are allowed.
    for (const char* library : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6", "libsqlite3-0", "libzip4",
                                "libpugixml1v5", "libmdb3", "libstdc++6", "libc6"})
        QVERIFY2(packages.contains(QString::fromLatin1(library)), qPrintable(packages.join(u' ')));
}

// The display variables are removed, so the program can never reach a real display. With display
// false no platform is set at all, so only arguments that need no GUI can be run this way.
// XDG_DATA_HOME sends the working copy into the caller's temporary folder.
Run TestPackage::runUnpacked(const QStringList& arguments, const QString& dataHome, bool display) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    return run(unpacked(QStringLiteral("usr/bin/ravnobor")), arguments, environment);
}

// --version must print exactly one line with its trailing newline, write nothing to stderr, and
// exit 0. An unknown option must exit with 2.
void TestPackage::unpackedProgramAnswersWithoutDisplay() {
    QTemporaryDir data;
    const Run version = runUnpacked({QStringLiteral("--version")}, data.path(), false);
    QCOMPARE(version.err, QString());
    QCOMPARE(version.out, QStringLiteral("Равнобор ") + QLatin1String(ravnobor::ProgramVersion) + u'\n');
    QCOMPARE(version.exitCode, 0);
    const Run unknown = runUnpacked({QStringLiteral("--open")}, data.path(), false);
    QCOMPARE(unknown.exitCode, 2);
    QCOMPARE(unknown.err.section(u'\n', 0, 0), QStringLiteral("ravnobor: неизвестный параметр «--open»"));
}

void TestPackage::unpackedProgramNamesFilesInsideThePackage() {
    QTemporaryDir data;
    const Run help = runUnpacked({QStringLiteral("--help")}, data.path(), false);
    QCOMPARE(help.exitCode, 0);
    QCOMPARE(help.err, QString());
    QMap<QString, QString> paths;
    // Only lines holding ": /" are taken, and colon > 0 requires a label before it. mid(colon + 2)
    // keeps the leading "/" of the path.
    for (const QString& line : help.out.split(u'\n')) {
        const qsizetype colon = line.indexOf(QStringLiteral(": /"));
        if (colon > 0)
            paths.insert(line.left(colon), line.mid(colon + 2));
    }
    // The unpacked folder is resolved with canonicalPath, so a symlinked temporary folder still
    // matches the paths the program reports.
    const QString share = QDir(unpacked(QStringLiteral("usr/share/ravnobor"))).canonicalPath();
    QCOMPARE(paths.value(QStringLiteral("Шаблон")), share + QStringLiteral("/default.mdb"));
    QCOMPARE(paths.value(QStringLiteral("Пример")), share + QStringLiteral("/Пример.rvb"));
    QCOMPARE(paths.value(QStringLiteral("Справка")), share + QStringLiteral("/help/index.html"));
    // Each reported data file must exist in the unpacked tree and be non-empty.
    for (const char* name : {"Шаблон", "Пример", "Справка"}) {
        const QFileInfo file(paths.value(QString::fromUtf8(name)));
        QVERIFY2(file.isFile() && file.size() > 0, qPrintable(file.filePath()));
    }
    // Never beside the executable, even though this folder (and /usr/bin for root) could be written.
    QCOMPARE(paths.value(QStringLiteral("Рабочая копия")), data.path() + QStringLiteral("/ravnobor/temp.rvb"));
    QVERIFY(paths.value(QStringLiteral("Папка документов")).endsWith(QStringLiteral("/Равнобор")));
}

// The program starts with no arguments on the offscreen platform. HOME and XDG_CONFIG_HOME are
// redirected so that nothing lands in the real home. The test waits until the working copy has
// content, then checks its permissions and that nothing was written into the package tree.
void TestPackage::unpackedProgramKeepsItsWorkingCopyPrivate() {
    QTemporaryDir data;
    QTemporaryDir home; // its documents folder gets the example
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(unpacked(QStringLiteral("usr/bin/ravnobor")), {});
    QVERIFY(program.waitForStarted(10000));
    const QString folder = data.path() + QStringLiteral("/ravnobor");
    const QString copy = folder + QStringLiteral("/temp.rvb");
    // QTRY_VERIFY_WITH_TIMEOUT polls the condition for up to 60 s while running the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(copy).size() > 0, 60000);
    // Killing is enough here, because only files already on disk are checked afterwards.
    program.kill();
    program.waitForFinished(10000);
    // The folder must be owner-only (700) and the working copy 600.
    QCOMPARE(modeBits(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(modeBits(copy), QFile::ReadOwner | QFile::WriteOwner);
    // usr/bin must still hold exactly the two packaged programs.
    QCOMPARE(QDir(unpacked(QStringLiteral("usr/bin"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("ravnobor"), QStringLiteral("ravnobor-jet")}));
    QVERIFY(!QFileInfo::exists(unpacked(QStringLiteral("usr/share/ravnobor/temp.rvb"))));
}

void TestPackage::unpackedReaderReadsAWindowsCase() {
    // The output file goes into m_root, so it is removed with the unpacked tree.
    const QString written = m_root.path() + QStringLiteral("/Ивановы.sqlite");
    const Run reader = run(unpacked(QStringLiteral("usr/bin/ravnobor-jet")),
                           {QStringLiteral(RAVNOBOR_SOURCE_DIR "/tests/data/jet/Раздел Ивановых.rvb"), written});
    QCOMPARE(reader.exitCode, 0);
    // The reader must print exactly this one tab-separated line to stdout and exit 0.
    QCOMPARE(reader.out, QStringLiteral("dropped\tТаблица\tЕд\n"));
    QVERIFY(QFileInfo(written).size() > 0);
}

void TestPackage::metainfoPassesValidation() {
    const QString validator = tool("appstreamcli");
    if (validator.isEmpty())
        QSKIP("appstreamcli is not installed (Debian package appstream)");
    const QString metainfo = unpacked(QStringLiteral("usr/share/metainfo/org.example.ravnobor.metainfo.xml"));
    // --no-net keeps validation offline, so the result does not depend on network access.
    const Run check = run(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));
    QFile file(metainfo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The release entry must carry the version this build was made with.
    QVERIFY(
        text.contains(QStringLiteral("<release version=\"%1\" date=\"").arg(QLatin1String(ravnobor::ProgramVersion))));
    QVERIFY(text.contains(QStringLiteral("<launchable type=\"desktop-id\">org.example.ravnobor.desktop</launchable>")));
    QVERIFY(!text.contains(u'@')); // every value filled in
}

void TestPackage::desktopEntryPassesValidation() {
    const QString validator = tool("desktop-file-validate");
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
    const Run check = run(validator, {unpacked(QStringLiteral("usr/share/applications/org.example.ravnobor.desktop"))});
    // Both the exit code and silence are required, so the validator must print nothing at all for
    // the test to pass.
    QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));
    QCOMPARE(check.out + check.err, QString());
}

void TestPackage::manPageRendersWithoutWarnings() {
    const QString man = tool("man");
    if (man.isEmpty())
        QSKIP("man is not installed (Debian package man-db)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed width keeps the rendered text from depending on the terminal, and cat as pager keeps
    // man from waiting for input.
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    environment.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
    // --warnings=w asks man for groff warnings, which would land in stderr. -l renders the
    // packaged file itself instead of searching the installed manual.
    const Run page = run(man,
                         {QStringLiteral("--warnings=w"), QStringLiteral("-l"),
                          unpacked(QStringLiteral("usr/share/man/man1/ravnobor.1.gz"))},
                         environment);
    QCOMPARE(page.err, QString());
    QCOMPARE(page.exitCode, 0);
    for (const char* text : {"ravnobor [ФАЙЛ.rvb]", "ravnobor ПАРАМЕТР", "-h, --help", "-v, --version", "ФАЙЛЫ",
                             "~/.local/share/ravnobor/temp.rvb", "/usr/share/ravnobor/default.mdb",
                             "~/Документы/Равнобор", "КОД ВОЗВРАТА"})
        QVERIFY2(page.out.contains(QString::fromUtf8(text)), text);
    // The rendered page must name the current version.
    QVERIFY(page.out.contains(QStringLiteral("Равнобор ") + QLatin1String(ravnobor::ProgramVersion)));
}

// No application object is needed in the test process: every program under test runs as a child
// process.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
