#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Cases made in code for the tests of core code: these need no window and no program.
namespace ravnobor::test {

// The file beside the built executable (default.mdb, Пример.rvb, help/...).
QString builtFile(const QString& name);

// A case file made in code: the template's layout with these rows of
// (name, price1, price2, agreed, alloc variant 1, alloc variant 2); null prices as NaN.
struct ItemRow {
    QString name;
    QVariant price1, price2, agreed;
    QVariant alloc1, alloc2;
};
void makeCase(const QString& path, const QList<ItemRow>& rows);

} // namespace ravnobor::test
