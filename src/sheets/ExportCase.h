#pragma once

#include "store/ItemLaw.h"
#include "store/Money.h"
#include "store/Share.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace ravnobor::store {
class Database;
}

// The property list and its division as the spreadsheet export reads them: the rows both
// formats write ("Имущество" in .xlsx and the CSV text) and what goes into each.
namespace ravnobor::sheets {

struct ExportItem {
    QString name;
    std::array<QVariant, 3> prices; // as stored; null when empty
    QString valuation;
    QString notes;
    std::array<int, 2> tags{}; // the allocation tag in each division variant
    // An item split between the parties in a variant: party 1's share there.
    std::array<std::optional<Share>, 2> shares;
    store::ItemLaw law; // ownership, lien and the part that is not common
};

struct ExportCase {
    std::vector<ExportItem> items;
    std::array<QString, 12> headings; // the property list grid's headings, "|" between levels
    QString party1;
    QString party2;
    QString currencySuffix;
    Share share;
};

// Every item of the case, in table order. A price that is no number fails with an Error naming the item.
std::vector<ExportItem> readExportItems(store::Database& db);

// The headings of the "Имущество" sheet: "№", the grid's headings of name, prices,
// valuation and notes (levels joined by a blank), "Вариант 1", "Вариант 2".
QStringList propertyHeadings(const ExportCase& data);
// Who receives the item in a variant: a party's name, or "не распределено".
QString receiverText(const ExportCase& data, const ExportItem& item, int variant);

// An item's price on the basis (0, 1, 2) as a sum; an empty price counts as nothing.
Money priceMoney(const ExportItem& item, int basis);
// Only a case that uses ownership, liens or parts gets their three columns; others stay as they were.
bool usesLaw(const ExportCase& data);
// The ownership, lien and not-common part of an item as texts, for those three columns.
QStringList lawFields(const ExportCase& data, const ExportItem& item, const QLocale& locale);

} // namespace ravnobor::sheets
