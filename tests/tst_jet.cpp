// Cases of the Windows program (Jet files): what they import as, the files refused, and the
// main window's Open and Save of such a case.
#include "board/BoardListView.h"
#include "jet/JetFile.h"
#include "jet/JetImport.h"
#include "jet/JetValues.h"
#include "shell/CaseFiles.h"
#include "shell/CaseLock.h"
#include "shell/Program.h"
#include "shell/TFormMain.h"
#include "store/Database.h"
#include "store/Error.h"
#include "support/DataFiles.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QFile>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace ravnobor;
using ravnobor::test::TestProgram;

namespace {

using Damage = std::function<void(QByteArray& bytes)>;
enum class Way { CommandLine, Open };

const QString Ivanovs = QStringLiteral("Раздел Ивановых.rvb");

QString jetFile(const QString& name) {
    return QStringLiteral(RAVNOBOR_SOURCE_DIR "/tests/data/jet/") + name;
}

QString readerProgram() {
    return QStringLiteral(RAVNOBOR_BIN_DIR "/ravnobor-jet");
}

const QJsonObject& manifest() {
    static const QJsonObject parsed = [] {
        QFile file(jetFile(QStringLiteral("manifest.json")));
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return parsed;
}

// A copy the test may keep or damage; the shipped file stays read-only in the tree.
QString copyOf(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile::remove(path);
    QFile::copy(jetFile(name), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QString refusal(casefiles::WorkingCopy& copy, const QString& path) {
    try {
        copy.prepare(path);
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

QJsonValue priceText(const QVariant& stored) {
    return stored.isNull() ? QJsonValue() : QJsonValue(jet::shortestText(stored.toDouble()));
}

QJsonValue textOrNull(const QVariant& stored) {
    return stored.isNull() ? QJsonValue() : QJsonValue(stored.toString());
}

QJsonValue integerOrNull(const QVariant& stored) {
    return stored.isNull() ? QJsonValue() : QJsonValue(stored.toLongLong());
}

QJsonArray importedItems(store::Database& db) {
    store::Statement rows = db.prepare(QStringLiteral(
        "SELECT \"Наименование\", \"Цена 1\", \"Цена 2\", \"Согласованная цена\", \"Оценка\", \"1_ц1\", \"2_ц1\", "
        "\"Заметки\" FROM \"Таблица\" ORDER BY rowid"));
    QJsonArray items;
    while (rows.step())
        items.append(QJsonArray{textOrNull(rows.value(0)), priceText(rows.value(1)), priceText(rows.value(2)),
                                priceText(rows.value(3)), textOrNull(rows.value(4)), integerOrNull(rows.value(5)),
                                integerOrNull(rows.value(6)), textOrNull(rows.value(7))});
    return items;
}

void trigger(Program& program, const char* name) {
    QAction* action = program.formMain().findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY2(action && action->isEnabled(), name);
    action->trigger();
}

Program& openWindowsCase(TestProgram& tp, const QString& path, Way way) {
    if (way == Way::CommandLine)
        return tp.start({path});
    Program& program = tp.start();
    tp.dialogs.nextFileNames.push_back(path);
    trigger(program, "File_Open");
    return program;
}

QString shownTotal(Program& program) {
    auto* total = program.formMain().findChild<QLineEdit*>(QStringLiteral("Edit17"));
    return total ? total->text() : QStringLiteral("нет поля");
}

} // namespace

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Way)

class TestJet : public QObject {
    Q_OBJECT
private slots:
    void headerTellsTheFormat_data();
    void headerTellsTheFormat();
    void numbersKeepTheirDigits_data();
    void numbersKeepTheirDigits();
    void casesImportAsTheirManifestSays_data();
    void casesImportAsTheirManifestSays();
    void badFilesAreRefusedAndNothingChanges_data();
    void badFilesAreRefusedAndNothingChanges();
    void readerThatFailsBecomesAMessage_data();
    void readerThatFailsBecomesAMessage();
    void windowsCaseOpensInTheMainWindow_data();
    void windowsCaseOpensInTheMainWindow();
    void saveAsksWhereAndLeavesTheWindowsFile();
    void replacingTheWindowsFileKeepsItsBytes();
    void crashOfTheReaderLeavesThePreviousCase();
    void recoveredWindowsCaseStillAsksWhereToSave();
};

void TestJet::headerTellsTheFormat_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("format");
    QTest::newRow("Jet 4") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x01", 21) << int(jet::FileFormat::Jet);
    QTest::newRow("Jet 3") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x00", 21) << int(jet::FileFormat::Jet);
    QTest::newRow("ACE") << QByteArray("\x00\x01\x00\x00Standard ACE DB\x00\x02", 21) << int(jet::FileFormat::Ace);
    QTest::newRow("SQLite") << QByteArray("SQLite format 3\x00", 16) << int(jet::FileFormat::Other);
    QTest::newRow("text at byte 0") << QByteArray("Standard Jet DB....") << int(jet::FileFormat::Other);
    QTest::newRow("cut inside") << QByteArray("\x00\x01\x00\x00Standard Jet", 16) << int(jet::FileFormat::Other);
}

void TestJet::headerTellsTheFormat() {
    QFETCH(QByteArray, head);
    QFETCH(int, format);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("дело.rvb")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(head);
    file.close();
    QCOMPARE(int(jet::formatOf(file.fileName())), format);
}

void TestJet::numbersKeepTheirDigits_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("plain"); // empty: not a number
    QTest::addColumn<bool>("exact");
    QTest::newRow("currency, kopecks") << "9500000.5000"
                                       << "9500000.5" << true;
    QTest::newRow("currency, four digits") << "85000.1234"
                                           << "85000.1234" << true;
    QTest::newRow("negative") << "-210000.0000"
                              << "-210000" << true;
    QTest::newRow("minus zero") << "-0.0000"
                                << "0" << true;
    QTest::newRow("comma") << " 1,50 "
                           << "1.5" << true;
    QTest::newRow("leading zeros") << "007.10"
                                   << "7.1" << true;
    QTest::newRow("too many digits for a double") << "12345678901234.5678"
                                                  << "12345678901234.5678" << false;
    QTest::newRow("word") << "дорого"
                          << "" << false;
    QTest::newRow("two points") << "1.2.3"
                                << "" << false;
    QTest::newRow("exponent") << "1e5"
                              << "" << false;
}

void TestJet::numbersKeepTheirDigits() {
    QFETCH(QString, stored);
    QFETCH(QString, plain);
    QFETCH(bool, exact);
    const std::optional<QString> read = jet::plainDecimal(stored);
    QCOMPARE(read.value_or(QString()), plain);
    QCOMPARE(read && jet::exactDouble(*read).has_value(), exact);
    if (exact)
        QCOMPARE(jet::shortestText(*jet::exactDouble(*read)), plain);
}

void TestJet::casesImportAsTheirManifestSays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notice");
    const QString dropped = QStringLiteral("Не перенесены столбцы: «Ед» (таблица «Таблица»).");
    QTest::newRow("family, Currency") << Ivanovs << dropped;
    QTest::newRow("legal entities, Double") << QStringLiteral("Юрлица.rvb") << QString();
    QTest::newRow("no items") << QStringLiteral("Пустое.rvb") << dropped;
    QTest::newRow("20,000 items") << QStringLiteral("Большое.rvb") << dropped;
}

void TestJet::casesImportAsTheirManifestSays() {
    QFETCH(QString, name);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    const QString path = copyOf(dir, name);
    const QByteArray before = test::fileBytes(path);
    casefiles::WorkingCopy copy(dir.filePath(QStringLiteral("app")), dir.filePath(QStringLiteral("data")));
    copy.setJetReader({readerProgram()});
    QCOMPARE(refusal(copy, path), QString());
    QCOMPARE(copy.notice(), notice);
    QVERIFY(test::fileBytes(path) == before);

    const QJsonObject expected = manifest().value(name).toObject();
    store::Database db(copy.incomingPath(), store::Database::Mode::ReadOnly);
    const QJsonArray items = importedItems(db);
    const QJsonArray expectedItems = expected.value(QStringLiteral("items")).toArray();
    QCOMPARE(items.size(), expectedItems.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        QVERIFY2(
            items[i] == expectedItems[i],
            qPrintable(QStringLiteral("item %1: %2")
                           .arg(i)
                           .arg(QString::fromUtf8(QJsonDocument(items[i].toArray()).toJson(QJsonDocument::Compact)))));

    store::Statement settings = db.prepare(QStringLiteral("SELECT * FROM \"Поля\" ORDER BY rowid"));
    QVERIFY(settings.step());
    const QJsonArray headings = expected.value(QStringLiteral("headings")).toArray();
    for (int i = 0; i < 12; ++i)
        QCOMPARE(settings.text(1 + i), headings[i].toString());
    const QJsonObject fields = expected.value(QStringLiteral("fields")).toObject();
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        store::Statement value =
            db.prepare(QStringLiteral("SELECT %1 FROM \"Поля\"").arg(store::quoteIdentifier(field.key())));
        QVERIFY(value.step());
        if (field.value().isBool())
            QCOMPARE(value.integer(0) != 0, field.value().toBool());
        else
            QCOMPARE(value.text(0), field.value().toString()); // an empty party field reads as ""
    }
}

void TestJet::badFilesAreRefusedAndNothingChanges_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("reason"); // after "Файл «…» — дело программы для Windows, но открыть его нельзя: "
    const auto cutTo = [](qsizetype size) { return Damage([size](QByteArray& b) { b.truncate(size); }); };
    const auto replaceAll = [](const QString& from, const QString& to) {
        return Damage([from, to](QByteArray& b) {
            const auto utf16 = [](const QString& s) {
                return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
            };
            b.replace(utf16(from), utf16(to));
        });
    };
    const auto cut = [](int size) {
        return QStringLiteral("файл обрезан: в нём %1 байт, а база данных Jet состоит из целых страниц по 4096 байт, "
                              "не меньше трёх.")
            .arg(size);
    };
    QTest::newRow("cut inside the header") << Ivanovs << cutTo(100) << cut(100);
    QTest::newRow("cut after the header") << Ivanovs << cutTo(4096) << cut(4096);
    QTest::newRow("cut in the middle") << Ivanovs << cutTo(69632 + 1000) << cut(69632 + 1000);
    QTest::newRow("cut at a page") << Ivanovs << cutTo(69632)
                                   << QStringLiteral("файл повреждён: таблица «Таблица» не читается.");
    QTest::newRow("catalog page overwritten")
        << Ivanovs << Damage([](QByteArray& b) { b.replace(2 * 4096, 4096, QByteArray(4096, '\xff')); })
        << QStringLiteral("файл повреждён: список его таблиц не читается.");
    QTest::newRow("no column Наименование")
        << Ivanovs << replaceAll(QStringLiteral("Наименование"), QStringLiteral("Наимен0вание"))
        << QStringLiteral("в таблице «Таблица» нет столбца «Наименование».");
    QTest::newRow("Jet 3 database that is no case")
        << QStringLiteral("nwind.mdb") << Damage([](QByteArray&) {})
        << QStringLiteral("в файле нет таблицы «Таблица»; это не дело программы.");
}

void TestJet::badFilesAreRefusedAndNothingChanges() {
    QFETCH(QString, source);
    QFETCH(Damage, damage);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QByteArray bytes = test::fileBytes(jetFile(source));
    damage(bytes);
    const QString path = dir.filePath(QStringLiteral("Дело.rvb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    casefiles::WorkingCopy copy(dir.filePath(QStringLiteral("app")), dir.filePath(QStringLiteral("data")));
    copy.setJetReader({readerProgram()});
    QCOMPARE(refusal(copy, copyOf(dir, Ivanovs)), QString());
    copy.install();
    const QByteArray workingCopy = test::fileBytes(copy.path());

    const QString message = refusal(copy, path);
    const QString lead = QStringLiteral("Файл «%1» — дело программы для Windows, но открыть его нельзя: ").arg(path);
    QVERIFY2(message.startsWith(lead), qPrintable(message));
    QCOMPARE(message.mid(lead.size()), reason);
    QVERIFY(test::fileBytes(path) == bytes);
    QVERIFY(test::fileBytes(copy.path()) == workingCopy);
    QVERIFY(!QFileInfo::exists(copy.incomingPath()));
    QVERIFY(!QFileInfo::exists(copy.sourcePath()));
}

void TestJet::readerThatFailsBecomesAMessage_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("message");
    const QString lead = QStringLiteral("Файл «%1» — дело программы для Windows, но открыть его нельзя: ");
    QTest::newRow("crash") << QStringLiteral(FAKE_READER_DIR "/fake-jet-reader-crashes")
                           << lead + QStringLiteral("чтение файла прервалось аварийно; вероятно, файл повреждён.");
    QTest::newRow("hang") << QStringLiteral(FAKE_READER_DIR "/fake-jet-reader-hangs")
                          << lead + QStringLiteral("чтение файла не закончилось за 1 с; вероятно, файл повреждён.");
    QTest::newRow("missing") << QStringLiteral(FAKE_READER_DIR "/no-such-reader")
                             << lead + QStringLiteral("не найдена программа чтения файлов Windows «" FAKE_READER_DIR
                                                      "/no-such-reader».");
}

void TestJet::readerThatFailsBecomesAMessage() {
    QFETCH(QString, reader);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = copyOf(dir, Ivanovs);
    casefiles::WorkingCopy copy(dir.filePath(QStringLiteral("app")), dir.filePath(QStringLiteral("data")));
    copy.setJetReader({reader, 1});
    QCOMPARE(refusal(copy, path), message.arg(path));
    QVERIFY(!QFileInfo::exists(copy.incomingPath()));

    QFile::resize(path, (qint64(2) << 30) + 4096); // sparse: a file larger than any Jet file
    QCOMPARE(refusal(copy, path), message.section(u':', 0, 0).arg(path) +
                                      QStringLiteral(": он больше 2 ГБ, а файлы этого формата не бывают больше 2 ГБ."));
}

void TestJet::windowsCaseOpensInTheMainWindow_data() {
    QTest::addColumn<Way>("way");
    QTest::newRow("command line") << Way::CommandLine;
    QTest::newRow("Открыть") << Way::Open;
}

void TestJet::windowsCaseOpensInTheMainWindow() {
    QFETCH(Way, way);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TestProgram tp;
    const QString path = tp.path(Ivanovs);
    QFile::copy(jetFile(Ivanovs), path);
    Program& program = openWindowsCase(tp, path, way);
    QCOMPARE(program.state.caseFileName, path);
    program.formMain().Timer1Timer();
    QCOMPARE(program.formMain().windowTitle(),
             QStringLiteral("Равнобор - Раздел Ивановых.rvb  ") + tp.path({}).chopped(1));
    QCOMPARE(program.state.totalRecords, 11);
    QCOMPARE(shownTotal(program), QStringLiteral("12067313,05 руб."));
    QVERIFY(QFileInfo::exists(casefiles::lockFilePath(path)));
    QCOMPARE(tp.dialogs.shown.size(), 1);
    QCOMPARE(tp.dialogs.shown.last().text, QStringLiteral("Не перенесены столбцы: «Ед» (таблица «Таблица»)."));
}

void TestJet::saveAsksWhereAndLeavesTheWindowsFile() {
    TestProgram tp;
    const QString path = tp.path(Ivanovs);
    QFile::copy(jetFile(Ivanovs), path);
    const QByteArray before = test::fileBytes(path);
    Program& program = tp.start({path});
    const QString proposed = tp.path(QStringLiteral("Раздел Ивановых (Равнобор).rvb"));
    tp.dialogs.nextChoices.push_back(QStringLiteral("Сохранить как…"));
    tp.dialogs.nextFileNames.push_back(proposed);
    trigger(program, "File_Save");
    QCOMPARE(tp.dialogs.shown.last().text,
             QStringLiteral("Дело открыто из файла программы для Windows «Раздел Ивановых.rvb». Программа сохраняет "
                            "дела в своём формате, а программа для Windows такой файл открыть не сможет. Сам файл "
                            "«Раздел Ивановых.rvb» останется как был, если не выбрать его явно; тогда его прежнее "
                            "содержимое сохранится рядом в файле «Раздел Ивановых.rvb.bak».\nВыберите, куда "
                            "сохранить дело."));
    QCOMPARE(tp.dialogs.fileRequests.last().fileName, proposed);
    QCOMPARE(program.state.caseFileName, proposed);
    QVERIFY(test::fileBytes(path) == before);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bak")));
    store::Database saved(proposed, store::Database::Mode::ReadOnly);
    QCOMPARE(importedItems(saved).size(), 11);

    // Saved once in our own format, the case saves like any other: no question.
    const int questions = int(tp.dialogs.shown.size());
    trigger(program, "File_Save");
    QCOMPARE(int(tp.dialogs.shown.size()), questions);

    // A second Windows case of the same name proposes a name that overwrites nothing.
    QCOMPARE(jet::ownFormatName(path), tp.path(QStringLiteral("Раздел Ивановых (Равнобор 2).rvb")));
}

void TestJet::replacingTheWindowsFileKeepsItsBytes() {
    TestProgram tp;
    const QString path = tp.path(Ivanovs);
    QFile::copy(jetFile(Ivanovs), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = test::fileBytes(path);
    Program& program = tp.start({path});
    tp.dialogs.nextFileNames.push_back(path);
    trigger(program, "File_SaveAs");
    QCOMPARE(tp.dialogs.fileRequests.last().fileName, tp.path(QStringLiteral("Раздел Ивановых (Равнобор).rvb")));
    QVERIFY(test::fileBytes(path + QStringLiteral(".bak")) == before);
    QCOMPARE(int(jet::formatOf(path)), int(jet::FileFormat::Other));
    store::Database saved(path, store::Database::Mode::ReadOnly);
    QCOMPARE(importedItems(saved).size(), 11);
}

void TestJet::crashOfTheReaderLeavesThePreviousCase() {
    TestProgram tp;
    tp.jetReaderProgram = QStringLiteral(FAKE_READER_DIR "/fake-jet-reader-crashes");
    const QString path = tp.path(Ivanovs);
    QFile::copy(jetFile(Ivanovs), path);
    Program& program = tp.start();
    const QString before = program.state.caseFileName;
    tp.dialogs.nextFileNames.push_back(path);
    trigger(program, "File_Open");
    QCOMPARE(tp.dialogs.shown.last().caption, QStringLiteral("Внимание!"));
    QCOMPARE(tp.dialogs.shown.last().text,
             QStringLiteral("Ошибка открытия файла\nФайл «%1» — дело программы для Windows, но открыть его нельзя: "
                            "чтение файла прервалось аварийно; вероятно, файл повреждён.")
                 .arg(path));
    QCOMPARE(program.state.caseFileName, before);
}

void TestJet::recoveredWindowsCaseStillAsksWhereToSave() {
    TestProgram killed;
    const QString path = killed.path(Ivanovs);
    QFile::copy(jetFile(Ivanovs), path);
    Program& first = killed.start({path});
    auto* centre = first.formMain().findChild<board::BoardListView*>(QStringLiteral("ListView1"));
    QVERIFY(centre && centre->model()->rowCount() > 0);
    centre->selectionModel()->select(centre->model()->index(0, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    trigger(first, "SpeedButton1Action");
    QVERIFY(!first.state.caseSaved);

    // What a killed program leaves: its working copy and its record.
    TestProgram next;
    const QString copy = first.state.workingCopyPath;
    QVERIFY(QFile::copy(copy, next.appDir() + QStringLiteral("/temp.rvb")));
    QVERIFY(QFile::copy(copy + QStringLiteral(".state"), next.appDir() + QStringLiteral("/temp.rvb.state")));
    next.dialogs.nextAnswers.push_back(QMessageBox::Yes);
    next.dialogs.nextChoices.push_back(QStringLiteral("Отмена"));
    Program& program = next.start();
    QCOMPARE(program.state.caseFileName, path);
    const QByteArray before = test::fileBytes(path);
    trigger(program, "File_Save");
    QVERIFY(next.dialogs.shown.last().text.startsWith(
        QStringLiteral("Дело открыто из файла программы для Windows «Раздел Ивановых.rvb».")));
    QVERIFY(!program.state.caseSaved);
    QCOMPARE(program.state.caseFileName, path);
    QVERIFY(test::fileBytes(path) == before);
}

QTEST_MAIN(TestJet)
#include "tst_jet.moc"
