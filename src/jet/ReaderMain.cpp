// ravnobor-jet JET-FILE CASE-FILE: reads a case of the Windows program and writes it as a case
// of our own. The program runs it under limits of time and memory and reads its answer.
#include "jet/JetCaseReader.h"
#include "jet/ReaderProtocol.h"
#include "store/Error.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace ravnobor::jet;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("Использование: ravnobor-jet ФАЙЛ-WINDOWS ФАЙЛ-ДЕЛА\n", stderr);
        return protocol::Usage;
    }
    try {
        const QList<DroppedColumn> dropped = readJetCase(arguments[1], arguments[2]);
        for (const DroppedColumn& column : dropped)
            std::printf("%s\t%s\t%s\n", protocol::DroppedColumn, column.first.toUtf8().constData(),
                        column.second.toUtf8().constData());
        return protocol::Done;
    } catch (const ravnobor::Error& e) {
        QFile::remove(arguments[2]);
        std::fputs(e.message().toUtf8().constData(), stdout);
        return protocol::Refused;
    }
}
