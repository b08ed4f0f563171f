/*
 * Moves a fair division between the case database and the procedures, always for one division
 * variant whose allocation and share columns come from layout. loadFairItems reads each stored
 * item into a FairItem with its values, personal flag, current allocation and split state.
 * applyFairResult writes a computed FairResult back as placements, item shares and, with money,
 * the agreed compensation. partText turns an exact divided part into share text with a bounded
 * denominator.
 */
#include "fair/FairStore.h"

#include "split/DebtShares.h"
#include "store/CaseSchema.h"
#include "store/CaseWriter.h"
#include "store/Compensation.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/ItemLaw.h"
#include "store/ItemValue.h"
#include "store/Layout.h"
#include "store/NumberText.h"

#include <set>

namespace ravnobor::fair {

namespace {

std::optional<Money> priceAt(const store::Statement& select, int pos, const QString& name) {
    // Passes the item name, the column's name and a note of what was not calculated to storedPrice
    // along with the stored value.
    return store::storedPrice(select.value(pos), {name, layout::PropertyColumnNames[size_t(pos)],
                                                  QStringLiteral("раздел по ценам сторон не рассчитан")});
}

// The keys of the variant's split items; none in a case made before item shares.
std::set<qint64> splitKeys(store::Database& db, int divisionVariant) {
    std::set<qint64> keys;
    const QString& column = layout::itemShareColumn(divisionVariant);
    // Without the column no item counts as split, so every item keeps its allocation tag.
    if (!store::schema::hasColumn(db, layout::PropertyTable, column))
        return keys;
    // A share counts only when it holds more than whitespace.
    store::Statement split =
        db.prepare(QStringLiteral("SELECT rowid FROM %2 WHERE %1 IS NOT NULL AND trim(%1) <> ''")
                       .arg(store::quoteIdentifier(column), store::quoteIdentifier(layout::PropertyTable)));
    while (split.step())
        keys.insert(split.integer(0));
    return keys;
}

} // namespace

std::vector<FairItem> loadFairItems(store::Database& db, int divisionVariant) {
    const int allocationPos = layout::allocationColumn(divisionVariant);
    store::Statement select = store::schema::selectAllItems(db);
    const std::set<qint64> split = splitKeys(db, divisionVariant);
    const store::ItemLawPositions lawPositions = store::itemLawPositions(db);
    std::vector<FairItem> items;
    while (select.step()) {
        FairItem item;
        item.key = select.integer(layout::ColKey);
        item.name = select.value(layout::ColName).toString();
        const store::ItemLaw law = store::readItemLaw(select, lawPositions, item.name);
        item.personal = law.isPersonal();
        item.split = split.count(item.key) > 0;
        item.allocation =
            item.split ? 0 : layout::allocationTag(select.isNull(allocationPos) ? 0 : select.integer(allocationPos));
        const std::optional<Money> price1 = priceAt(select, layout::ColPrice1, item.name);
        const std::optional<Money> price2 = priceAt(select, layout::ColPrice2, item.name);
        const std::optional<Money> agreed = priceAt(select, layout::ColAgreedPrice, item.name);
        // A missing price falls back to the agreed one, then to the other party's. With only price
        // 1 = 100, both values start from 100. With no price at all, both values stay empty and
        // the item is not priced.
        if (price1 || price2 || agreed) {
            const Money own1 = price1 ? *price1 : (agreed ? *agreed : *price2);
            const Money own2 = price2 ? *price2 : (agreed ? *agreed : *price1);
            item.value1 = store::divisionValueMoney(own1, law);
            item.value2 = store::divisionValueMoney(own2, law);
        }
        items.push_back(std::move(item));
    }
    return items;
}

QString partText(const Fraction& part1) {
    // Share::MaxDenominator bounds the denominator: 2/3 stays "2/3", while a part with a larger
    // denominator becomes the nearest allowed fraction.
    const Fraction kept = closestFraction(part1, long(Share::MaxDenominator));
    return QStringLiteral("%1/%2").arg(QString::fromStdString(kept.get_num().get_str()),
                                       QString::fromStdString(kept.get_den().get_str()));
}

int applyFairResult(store::Database& db, store::CaseWriter& writer, int divisionVariant,
                    const std::vector<FairItem>& items, const FairResult& result) {
    const QString debtShare = split::caseShareItemText(db);
    std::vector<std::pair<qint64, int>> placement;
    std::vector<std::pair<size_t, QString>> shares;
    for (size_t i = 0; i < items.size(); ++i) {
        const FairPlace& place = result.places[i];
        switch (place.kind) {
        case FairPlace::Party1:
            placement.emplace_back(items[i].key, layout::ToParty1);
            break;
        case FairPlace::Party2:
            placement.emplace_back(items[i].key, layout::ToParty2);
            break;
        case FairPlace::LeftUnpriced:
            placement.emplace_back(items[i].key, layout::Undistributed);
            break;
        case FairPlace::Divided: {
            // A debt takes the case's own share text, not its computed part.
            const QString text = place.debt ? debtShare : partText(place.part1);
            // A part so near the whole that no share keeps it goes whole.
            if (Share::isValid(text))
                shares.emplace_back(i, text);
            else
                placement.emplace_back(items[i].key,
                                       place.part1 > Fraction(1, 2) ? layout::ToParty1 : layout::ToParty2);
            break;
        }
        case FairPlace::LeftPersonal:
            break;
        }
    }
    // The step opens before any write and commits only after all of them, so placements, shares
    // and the compensation go in as one step.
    store::CaseWriter::Step step(writer, QStringLiteral("раздел по ценам сторон"), divisionVariant);
    writer.placeItems(divisionVariant, placement, QStringLiteral("раздел по ценам сторон"));
    for (const auto& [i, text] : shares)
        writer.setItemShare(divisionVariant, items[i].key, text, items[i].name);
    // Only the money procedure stores a compensation, rounded to Money's decimals. Without money,
    // none is passed.
    const std::optional<Money> agreed =
        result.method == FairMethod::WithMoney ? std::optional<Money>(moneyOf(result.compensation)) : std::nullopt;
    store::storeAgreedCompensation(writer, divisionVariant, agreed);
    step.commit();
    // Counts the items placed whole plus the items given a share. Personal items are not counted.
    return int(placement.size() + shares.size());
}

} // namespace ravnobor::fair
