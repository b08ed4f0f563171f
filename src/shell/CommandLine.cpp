/*
 * Answers the command line before any window exists. parse reads leading options until "--" or the
 * first word that is not one, and keeps the rest as case-file words. answerOptions prints the
 * help, the version or an unknown-option message and returns an exit code, or returns nothing so
 * the program starts. At start-up caseFromCommandLine joins the remaining words into one case file
 * name. Only the help needs a QCoreApplication, made on the spot just for the paths.
 */
#include "shell/CommandLine.h"

#include "Version.h"

#include <QCoreApplication>

#include <cstdio>

namespace ravnobor::commandline {

namespace {

bool isOption(const QString& argument) {
    // A lone "-" is not an option, so it is taken as a file word.
    return argument.size() > 1 && argument.startsWith(u'-');
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    // Flushed at once, so the text is out before the process exits.
    std::fflush(stream);
}

} // namespace

// Example: ["-v","-h","a b.rvb"] gives Help with caseArguments ["a b.rvb"]. ["-x","-h"] stops at
// "-x" as UnknownOption, and "-h" is never read.
Parsed parse(const QStringList& arguments) {
    Parsed parsed;
    qsizetype first = 0;
    for (; first < arguments.size() && isOption(arguments.at(first)); ++first) {
        const QString& option = arguments.at(first);
        if (option == QStringLiteral("--")) {
            ++first;
            break;
        }
        if (option == QStringLiteral("-h") || option == QStringLiteral("--help")) {
            parsed.request = Request::Help; // asked for both, the help answers
        } else if (option == QStringLiteral("-v") || option == QStringLiteral("--version")) {
            // Version is set only while nothing else is, so help wins in either order.
            if (parsed.request == Request::Start)
                parsed.request = Request::Version;
        } else {
            parsed.request = Request::UnknownOption;
            parsed.unknownOption = option;
            return parsed;
        }
    }
    // "--" itself was skipped above, so only the words after it remain.
    parsed.caseArguments = arguments.mid(first);
    return parsed;
}

std::optional<QString> caseFromCommandLine(const QStringList& arguments) {
    if (arguments.isEmpty())
        return std::nullopt;
    // Example: ["My","case.rvb"] gives "My case.rvb". Runs of blanks in the original name become
    // single blanks. ".RVB" fails, since the check is case-sensitive.
    const QString joined = arguments.join(u' ');
    if (joined.size() > 3 && joined.endsWith(QStringLiteral(".rvb"), Qt::CaseSensitive))
        return joined;
    return std::nullopt;
}

QString helpText(const ProgramPaths& paths) {
    return QStringLiteral("Использование: ravnobor [ФАЙЛ.rvb]\n"
                          "               ravnobor ПАРАМЕТР\n"
                          "Равнобор — раздел совместно нажитого имущества двух сторон.\n"
                          "Открывает дело из файла ФАЙЛ.rvb (имя должно оканчиваться на «.rvb»),\n"
                          "без него начинает новое дело с шаблона.\n"
                          "Открывает и дела программы «Равнобор» для Windows (базы данных Jet,\n"
                          "Access 97–2003): сам файл Windows не меняется, а «Сохранить» спрашивает,\n"
                          "куда записать дело в формате этой программы (программа для Windows\n"
                          "его не откроет); файл Windows заменяется, только если выбрать его явно,\n"
                          "и тогда прежний остаётся рядом как ФАЙЛ.rvb.bak.\n"
                          "\n"
                          "Параметры:\n"
                          "  -h, --help     показать эту справку и выйти\n"
                          "  -v, --version  показать версию и выйти\n"
                          "  --             дальше только имя файла, даже если оно начинается с «-»\n"
                          "\n"
                          "Файлы:\n") +
           QStringLiteral("Шаблон: ") + paths.templatePath() + u'\n' + QStringLiteral("Пример: ") +
           paths.examplePath() + u'\n' + QStringLiteral("Справка: ") + paths.helpDir() +
           QStringLiteral("/index.html\n") + QStringLiteral("Рабочая копия: ") + paths.workingCopyPath() + u'\n' +
           QStringLiteral("Папка документов: ") + paths.documentsFolder() + u'\n';
}

QString versionText() {
    return QStringLiteral("Равнобор ") + QLatin1String(ProgramVersion) + u'\n';
}

QString unknownOptionText(const QString& option) {
    return QStringLiteral("ravnobor: неизвестный параметр «%1»\n"
                          "По команде «ravnobor --help» можно получить дополнительную информацию.\n")
        .arg(option);
}

std::optional<int> answerOptions(int argc, char** argv, QStringList* caseArguments) {
    QStringList arguments;
    // argv[0], the program itself, is skipped.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Parsed parsed = parse(arguments);
    *caseArguments = parsed.caseArguments;
    switch (parsed.request) {
    case Request::Start:
        return std::nullopt;
    case Request::Version:
        print(stdout, versionText());
        return ExitSuccess;
    case Request::UnknownOption:
        print(stderr, unknownOptionText(parsed.unknownOption));
        return ExitUsage;
    case Request::Help:
        break;
    }
    // The paths need the executable's folder, which only an application object knows.
    QCoreApplication app(argc, argv);
    print(stdout, helpText(ProgramPaths::fromSystem()));
    return ExitSuccess;
}

} // namespace ravnobor::commandline
