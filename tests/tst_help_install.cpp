// The installed program: every file where the program and the desktop look for it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Returns the directory one level above RAVNOBOR_BIN_DIR, with the ".." resolved by cleanPath, for
// use as the build tree that `cmake --install` reads; for example "…/build/bin" becomes "…/build".
QString buildDir() {
    return QDir::cleanPath(QStringLiteral(RAVNOBOR_BIN_DIR) + QStringLiteral("/.."));
}

// Outcome of one child process; exitCode keeps -1 when the process never started or did not end
// normally, so checks for 0 fail in both cases.
struct Run {
    int exitCode = -1;
    QString output;
};

// Runs a program and returns its combined output. If it does not start within 10 s, the error text
// is returned and exitCode stays -1. Otherwise it waits up to 120 s for it to finish.
Run run(const QString& program, const QStringList& arguments) {
    QProcess process;
    // Standard error is merged into standard output, so a failure message shows both, in the order
    // they were written.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForStarted(10000)) {
        result.output = process.errorString();
        return result;
    }
    process.waitForFinished(120000);
    // A crash reports -1 rather than whatever exitCode() holds, so a crashed tool never passes an
    // exitCode == 0 check.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// Key=value lines of the [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString& path) {
    // A file that cannot be opened yields an empty map, so each later value() lookup returns an
    // empty string and the comparison fails instead of throwing.
    QFile file(path);
    QMap<QString, QString> keys;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    // Any line starting with '[' switches groups, and keys before the first header are ignored.
    // section(0,0) is the key and section(1) is everything after the first '=', so "Exec=a=b"
    // gives key "Exec" and value "a=b". Nothing is trimmed, and a repeated key keeps its last
    // value.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'['))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inGroup && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

} // namespace

// Installs the build once into a temporary prefix in initTestCase; every other slot only reads
// from that prefix, and two of them run external freedesktop tools, skipping when the tool is
// absent.
class TestHelpInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void filesAreWhereTheDesktopLooks_data();
    void filesAreWhereTheDesktopLooks();
    void installedProgramFindsItsData();
    void desktopEntry();
    void desktopEntryPassesValidation();
    void mimePackage();
    void mimeDatabaseTakesThePackage();

private:
    // The install prefix; QTemporaryDir deletes it with everything installed when the test object
    // is destroyed.
    QTemporaryDir m_prefix;
    // Plain string join with no cleanup, so a path like "bin/../share/…" is passed to the file
    // system as written and resolved there.
    QString installed(const QString& path) const { return m_prefix.path() + u'/' + path; }
};

// A failure here makes QTest skip every test function, since none of them makes sense without an
// installed tree.
void TestHelpInstall::initTestCase() {
    QVERIFY(m_prefix.isValid());
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    QVERIFY2(!cmake.isEmpty(), "cmake is on PATH");
    // Equivalent to `cmake --install <build> --prefix <temp>`; the merged tool output becomes the
    // failure message.
    const Run install =
        run(cmake, {QStringLiteral("--install"), buildDir(), QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

// One row per expected installed file; the row is named by its own path, so a failure names the
// missing file.
void TestHelpInstall::filesAreWhereTheDesktopLooks_data() {
    QTest::addColumn<QString>("path");
    for (const char* path :
         {"bin/ravnobor", "bin/ravnobor-jet", "share/ravnobor/default.mdb", "share/ravnobor/Пример.rvb",
          "share/ravnobor/help/index.html", "share/ravnobor/help/780.html", "share/ravnobor/help/style.css",
          "share/ravnobor/help/ravnobor.svg", "share/applications/org.example.ravnobor.desktop",
          "share/icons/hicolor/scalable/apps/ravnobor.svg", "share/mime/packages/ravnobor.xml",
          "share/metainfo/org.example.ravnobor.metainfo.xml", "share/man/man1/ravnobor.1.gz"})
        QTest::newRow(path) << QString::fromUtf8(path);
}

// Each path must be a regular, non-empty file, and anything under bin/ must also carry the
// executable bit.
void TestHelpInstall::filesAreWhereTheDesktopLooks() {
    QFETCH(QString, path);
    const QFileInfo file(installed(path));
    QVERIFY2(file.isFile(), qPrintable(file.filePath()));
    QVERIFY(file.size() > 0);
    if (path.startsWith(QStringLiteral("bin/")))
        QVERIFY(file.isExecutable());
}

void TestHelpInstall::installedProgramFindsItsData() {
    // The program looks in ../share/ravnobor beside its executable; every built help page goes there.
    const QDir built(QStringLiteral(RAVNOBOR_BIN_DIR) + QStringLiteral("/help"));
    // The path goes through "bin/.." on purpose, to reach the directory the same way the program
    // does from its executable.
    const QDir share(installed(QStringLiteral("bin/../share/ravnobor/help")));
    QVERIFY(share.exists());
    // Only the file-name lists are compared (QDir sorts them by name by default), so an extra or a
    // missing page fails, but differing contents do not.
    QCOMPARE(share.entryList(QDir::Files), built.entryList(QDir::Files));
    // The data file must not also be placed beside the executable, where it could be found instead
    // of the shared copy.
    QVERIFY(!QFileInfo::exists(installed(QStringLiteral("bin/default.mdb"))));
}

// Categories is checked twice: once as a member of the split list, and once exactly, including the
// trailing ';'. Splitting on ';' leaves an empty last element, which does not affect contains().
void TestHelpInstall::desktopEntry() {
    const auto keys = ::desktopEntry(installed(QStringLiteral("share/applications/org.example.ravnobor.desktop")));
    QCOMPARE(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(keys.value(QStringLiteral("Name")), QStringLiteral("Ravnobor"));
    QCOMPARE(keys.value(QStringLiteral("Name[ru]")), QStringLiteral("Равнобор"));
    QCOMPARE(keys.value(QStringLiteral("Exec")), QStringLiteral("ravnobor %f"));
    QCOMPARE(keys.value(QStringLiteral("Icon")), QStringLiteral("ravnobor"));
    QVERIFY(keys.value(QStringLiteral("Categories")).split(u';').contains(QStringLiteral("Office")));
    QVERIFY(keys.value(QStringLiteral("MimeType")).split(u';').contains(QStringLiteral("application/x-ravnobor")));
    QCOMPARE(keys.value(QStringLiteral("Terminal")), QStringLiteral("false"));
    QCOMPARE(keys.value(QStringLiteral("Categories")), QStringLiteral("Office;Finance;"));
    QCOMPARE(keys.value(QStringLiteral("StartupWMClass")), QStringLiteral("org.example.ravnobor"));
}

void TestHelpInstall::desktopEntryPassesValidation() {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // Skipping, rather than failing, keeps the test usable on machines without the validator.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
    const Run check = run(validator, {installed(QStringLiteral("share/applications/org.example.ravnobor.desktop"))});
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    // Exit code 0 is not enough: any printed line, even a warning, fails the test.
    QVERIFY2(check.output.trimmed().isEmpty(), qPrintable(check.output)); // no warnings either
}

void TestHelpInstall::mimePackage() {
    QFile file(installed(QStringLiteral("share/mime/packages/ravnobor.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList seen; // element, its attributes and text, in document order
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        QString entry = xml.name().toString();
        if (xml.name() == QStringLiteral("mime-info"))
            entry += u' ' + xml.namespaceUri().toString();
        for (const QXmlStreamAttribute& attribute : xml.attributes())
            entry += u' ' + attribute.qualifiedName().toString() + u'=' + attribute.value().toString();
        if (xml.name() == QStringLiteral("comment"))
            entry += QStringLiteral(": ") + xml.readElementText();
        seen << entry;
    }
    // On a parse error atEnd() becomes true and the loop stops, so the error is reported here
    // rather than as a short list.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(seen, (QStringList{
                       QStringLiteral("mime-info http://www.freedesktop.org/standards/shared-mime-info"),
                       QStringLiteral("mime-type type=application/x-ravnobor"),
                       QStringLiteral("comment: Ravnobor case file"),
                       QStringLiteral("comment xml:lang=ru: Файл программы Равнобор"),
                       QStringLiteral("sub-class-of type=application/vnd.sqlite3"),
                       QStringLiteral("generic-icon name=x-office-document"),
                       QStringLiteral("glob pattern=*.rvb case-sensitive=true"),
                   }));
}

void TestHelpInstall::mimeDatabaseTakesThePackage() {
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (updater.isEmpty())
        QSKIP("update-mime-database is not installed (Debian package shared-mime-info)");
    // The compiled files are written inside the temporary prefix's share/mime, never into the
    // system database.
    const Run update = run(updater, {installed(QStringLiteral("share/mime"))});
    QVERIFY2(update.exitCode == 0, qPrintable(update.output));
    QFile compiled(installed(QStringLiteral("share/mime/application/x-ravnobor.xml")));
    QVERIFY2(compiled.open(QIODevice::ReadOnly), "update-mime-database compiled the type");
    const QString text = QString::fromUtf8(compiled.readAll());
    // The per-type file must carry the Russian comment, which shows the xml:lang entry survived
    // compilation.
    QVERIFY(text.contains(QStringLiteral("Файл программы Равнобор")));
    QFile globs(installed(QStringLiteral("share/mime/globs2")));
    QVERIFY(globs.open(QIODevice::ReadOnly));
    // In globs2 the pattern line ends with the "cs" flag, which update-mime-database writes for
    // case-sensitive="true".
    QVERIFY(QString::fromUtf8(globs.readAll()).contains(QStringLiteral("application/x-ravnobor:*.rvb:cs")));
}

// Only a core application is created, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestHelpInstall)
#include "tst_help_install.moc"
