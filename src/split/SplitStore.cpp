/*
 * Reads and writes what the split dialog needs from a case database: party 1's share in the first
 * settings row, the items of a division variant with their prices and places, and the write-back
 * of a plan. loadSplitItems drops personal items, prices each remaining item on three bases, and
 * marks an item that has a share in the variant as Undistributed. applySplitPlan compares
 * plan.allocation with the items by index. The plan must therefore have been computed on the very
 * vector that loadSplitItems returned.
 */
#include "split/SplitStore.h"

#include "store/CaseSchema.h"
#include "store/Error.h"
#include "store/ItemValue.h"
#include "store/Layout.h"
#include "store/NumberText.h"

#include <map>

namespace ravnobor::split {

namespace {

// The first settings row, the one every reader and writer of the settings works on.
const QString FirstSettingsRow = QStringLiteral("(SELECT rowid FROM %1 ORDER BY rowid LIMIT 1)");

// Passes the item name, the column and the action text to storedPrice as context. When storedPrice
// yields no price, the result is zero Money.
Money priceOf(const QVariant& stored, const QString& column, const QVariant& name) {
    return store::storedPrice(stored, {name.toString(), column, QStringLiteral("раздел не предложен")})
        .value_or(Money{});
}

} // namespace

bool hasShareColumn(store::Database& db) {
    return store::schema::hasColumn(db, layout::SettingsTable, ShareColumn);
}

QString storedShareText(store::Database& db) {
    if (!hasShareColumn(db))
        return {};
    // The quoted table name is used both in the select and in the subquery that picks the first
    // settings row, so both refer to the same table.
    const QString table = store::quoteIdentifier(layout::SettingsTable);
    store::Statement select =
        db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ").arg(store::quoteIdentifier(ShareColumn), table) +
                   FirstSettingsRow.arg(table));
    // No settings row or a NULL value gives an empty string, just as a missing column does.
    return select.step() && !select.isNull(0) ? select.text(0) : QString();
}

Share caseShare(store::Database& db) {
    const QString text = storedShareText(db);
    // Text that does not parse falls back to a default-constructed Share instead of failing, so a
    // bad stored value still lets the case load.
    return Share::isValid(text) ? Share::parse(text) : Share();
}

void storeShareText(store::CaseWriter& writer, const QString& text) {
    // The parse runs only to reject bad text before the write; its result is discarded.
    Share::parse(text);
    const QString typed = text.trimmed();
    // Blank or whitespace-only text is stored as NULL, which storedShareText later reads back as
    // empty.
    const QVariant value = typed.isEmpty() ? QVariant() : QVariant(typed);
    writer.updateSettings({{ShareColumn, value}}, QStringLiteral("исходные данные"));
}

std::vector<SplitItem> loadSplitItems(store::Database& db, int divisionVariant, int priceBasis) {
    const int allocationPos = layout::allocationColumn(divisionVariant);
    const int pricePos = layout::priceColumn(priceBasis);
    store::Statement select = store::schema::selectAllItems(db);
    // The item shares of the variant, by key; none in a case made before them.
    std::map<qint64, Share> shares;
    // The column is checked first, because querying a column that the case lacks would fail.
    if (store::schema::hasColumn(db, layout::PropertyTable, layout::itemShareColumn(divisionVariant))) {
        store::Statement split =
            db.prepare(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL AND trim(%1) <> ''")
                           .arg(store::quoteIdentifier(layout::itemShareColumn(divisionVariant)),
                                store::quoteIdentifier(layout::PropertyTable)));
        // The WHERE clause already skips NULL and blank shares. The keys are rowids, so each item
        // has at most one entry.
        while (split.step())
            shares.emplace(split.integer(0), Share::parse(split.text(1)));
    }
    // Every price is the item's value in the division; a personal item is not divided.
    const store::ItemLawPositions lawPositions = store::itemLawPositions(db);
    std::vector<SplitItem> items;
    while (select.step()) {
        const QVariant name = select.value(layout::ColName);
        const store::ItemLaw law = store::readItemLaw(select, lawPositions, name.toString());
        // Personal items never enter the vector, so a plan cannot place them and applySplitPlan
        // never writes them.
        if (law.isPersonal())
            continue;
        const auto valueOf = [&](int pos) {
            const Money price = priceOf(select.value(pos), layout::PropertyColumnNames[size_t(pos)], name);
            // NULL or whitespace-only text counts as no price and passes nullopt to
            // divisionValueMoney; a missing result from that becomes zero.
            const bool empty = select.isNull(pos) || select.value(pos).toString().trimmed().isEmpty();
            return store::divisionValueMoney(empty ? std::nullopt : std::optional<Money>(price), law).value_or(Money());
        };
        SplitItem item;
        item.key = select.integer(layout::ColKey);
        item.price = valueOf(pricePos);
        item.price1 = valueOf(layout::ColPrice1);
        item.price2 = valueOf(layout::ColPrice2);
        // A NULL allocation is read as 0 before it is converted to a tag.
        item.allocation = layout::allocationTag(select.isNull(allocationPos) ? 0 : select.integer(allocationPos));
        if (const auto found = shares.find(item.key); found != shares.end()) {
            item.share = found->second;
            // An item with a share counts as Undistributed whatever allocation is stored for it.
            item.allocation = layout::Undistributed;
        }
        items.push_back(item);
    }
    return items;
}

int applySplitPlan(store::CaseWriter& writer, int divisionVariant, const std::vector<SplitItem>& items,
                   const SplitPlan& plan) {
    std::vector<std::pair<qint64, int>> placement;
    // plan.allocation is indexed like items and must be at least as long.
    for (size_t i = 0; i < items.size(); ++i)
        if (plan.allocation[i] != items[i].allocation)
            placement.emplace_back(items[i].key, plan.allocation[i]);
    // When nothing moves, nothing is written and no history step is made; the function then
    // returns 0.
    if (!placement.empty())
        writer.placeItems(divisionVariant, placement, QStringLiteral("предложенный раздел"));
    return int(placement.size());
}

} // namespace ravnobor::split
