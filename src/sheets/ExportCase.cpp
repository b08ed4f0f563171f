/*
 * Reads every row of the case's property table into ExportItems and turns them into the texts the
 * export sheets show. readExportItems checks each stored price and each variant's item share as it
 * reads, so a bad value stops the whole read with an Error naming the item. Non-empty prices are
 * kept as doubles and empty ones as null. propertyHeadings, receiverText, usesLaw and lawFields
 * then build the heading row and the cells from those items alone, without going back to the
 * database.
 */
#include "sheets/ExportCase.h"

#include "board/BoardColumnModel.h"
#include "store/CaseSchema.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/ItemValue.h"
#include "store/Layout.h"
#include "store/NumberText.h"

namespace ravnobor::sheets {

namespace {

// The stored columns of the three prices in basis order 0, 1, 2, the same order that indexes
// ExportItem::prices and the basis argument of priceMoney.
constexpr std::array<int, 3> PricePositions = {layout::ColPrice1, layout::ColPrice2, layout::ColAgreedPrice};
// Grid heading positions of name, the three prices, valuation and notes.
constexpr std::array<int, 6> HeadingPositions = {0, 1, 2, 3, 4, 11};

// Empty levels are dropped before joining, so "Цена|1 стороны" gives "Цена 1 стороны" and
// "|Заметки|" gives "Заметки"; simplified then collapses any runs of blanks.
QString headingText(const QString& heading) {
    return heading.split(u'|', Qt::SkipEmptyParts).join(u' ').simplified();
}

// The position of each variant's item share column; -1 for a case without it.
std::array<int, 2> itemSharePositions(store::Database& db) {
    // indexOf gives -1 for a name the table lacks, and readExportItems then leaves that variant's
    // share unset for every item.
    const QStringList names = store::schema::columnNames(db, layout::PropertyTable);
    return {int(names.indexOf(layout::itemShareColumn(0))), int(names.indexOf(layout::itemShareColumn(1)))};
}

// A null or blank cell means the item is not split in that variant; any other text must pass
// Share::isValid, or the read stops with the item's name and the text.
std::optional<Share> storedItemShare(const QVariant& stored, const QString& itemName) {
    const QString text = stored.isNull() ? QString() : stored.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (!Share::isValid(text))
        throw Error(QStringLiteral("Доля имущества «%1» не доля: «%2»").arg(itemName, text));
    return Share::parse(text);
}

} // namespace

// The item's name goes to storedPrice for its error message; a null price gives no value and so
// counts as zero Money.
Money priceMoney(const ExportItem& item, int basis) {
    return store::storedPrice(item.prices[size_t(basis)], {item.name}).value_or(Money{});
}

// True as soon as one item is personal or has its value changed by a lien or part; an empty case
// gives false, so its sheets keep the columns without law.
bool usesLaw(const ExportCase& data) {
    for (const ExportItem& item : data.items)
        if (item.law.isPersonal() || item.law.changesValue())
            return true;
    return false;
}

QStringList lawFields(const ExportCase& data, const ExportItem& item, const QLocale& locale) {
    return {store::ownershipText(item.law.owner, data.party1, data.party2),
            item.law.lien ? item.law.lien->toPlainText(locale) : QString(),
            item.law.notDivided ? item.law.notDivided->text() : QString()};
}

std::vector<ExportItem> readExportItems(store::Database& db) {
    const std::array<int, 2> sharePositions = itemSharePositions(db);
    store::Statement select = store::schema::selectAllItems(db);
    const store::ItemLawPositions lawPositions = store::itemLawPositions(db);
    std::vector<ExportItem> items;
    while (select.step()) {
        ExportItem item;
        item.name = select.value(layout::ColName).toString();
        item.law = store::readItemLaw(select, lawPositions, item.name);
        for (size_t p = 0; p < PricePositions.size(); ++p) {
            item.prices[p] = select.value(PricePositions[p]);
            // The result is discarded: the call is made only so that a price that is no number
            // throws here. A non-null value is then turned into a double, so a stored "1500" is
            // exported as 1500.0.
            store::storedPrice(item.prices[p], {item.name}); // refuses a price that is no number
            if (!item.prices[p].isNull())
                item.prices[p] = QVariant(item.prices[p].toDouble());
        }
        item.valuation = select.value(layout::ColValuation).toString();
        item.notes = select.value(layout::ColNotes).toString();
        for (int v = 0; v < 2; ++v) {
            item.tags[size_t(v)] = layout::allocationTag(select.value(layout::allocationColumn(v)).toLongLong());
            if (sharePositions[size_t(v)] >= 0)
                item.shares[size_t(v)] = storedItemShare(select.value(sharePositions[size_t(v)]), item.name);
        }
        items.push_back(std::move(item));
    }
    return items;
}

QStringList propertyHeadings(const ExportCase& data) {
    QStringList headings{QStringLiteral("№")};
    for (const int pos : HeadingPositions)
        headings << headingText(data.headings[size_t(pos)]);
    headings << QStringLiteral("Вариант 1") << QStringLiteral("Вариант 2");
    if (usesLaw(data))
        headings << layout::OwnershipColumn << layout::LienColumn << layout::NotDividedColumn;
    return headings;
}

// Personal ownership wins over any share or tag; a share split comes next, showing both parties
// with their share labels; only then does the allocation tag pick one party or "не распределено".
QString receiverText(const ExportCase& data, const ExportItem& item, int variant) {
    if (item.law.isPersonal())
        return store::ownershipText(item.law.owner, data.party1, data.party2);
    if (const std::optional<Share>& share = item.shares[size_t(variant)])
        return QStringLiteral("%1 (%2), %3 (%4)")
            .arg(data.party1, board::shareLabel(*share, true), data.party2, board::shareLabel(*share, false));
    const int tag = item.tags[size_t(variant)];
    return tag == layout::ToParty1 ? data.party1
                                   : (tag == layout::ToParty2 ? data.party2 : QStringLiteral("не распределено"));
}

} // namespace ravnobor::sheets
