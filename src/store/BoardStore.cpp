/*
 * Reads the property table for the board: the whole table for a load, or one row by key.
 * boardColumns works out the positions once per call. readBoardRow turns a selected row into a
 * BoardRow with its division value, owner, share and column tag, and loadBoard places each row by
 * that tag. A ShareCache lives for one call, so rows with the same share text point to one parsed
 * Share. A throw from any row ends the load before anything reaches the caller, because the
 * content is built in a local.
 */
#include "store/BoardStore.h"

#include "store/CaseSchema.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/ItemValue.h"
#include "store/Layout.h"
#include "store/NumberText.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <iterator>
#include <map>

namespace ravnobor::store {

namespace {

QStringList propertyColumns(Database& db) {
    return schema::columnNames(db, layout::PropertyTable);
}

QString columnAt(const QStringList& names, int pos) {
    return schema::columnAt(names, layout::PropertyTable, pos);
}

// Positions in a SELECT * of the property table; -1 marks a column the table lacks.
struct BoardColumns {
    int namePos = 0;
    int pricePos = 0;
    int allocationPos = 0;
    int sharePos = -1; // none in a working copy made without share columns
    // Ownership, lien and not-divided part; none in a working copy made without them.
    ItemLawPositions lawPos = {-1, -1, -1};
};

// Allocation columns stand three apart, one group per variant. Example: ColAlloc1 + 3 gives
// variant 1.
int variantOf(int allocationPos) {
    return (allocationPos - layout::ColAlloc1) / 3;
}

// Shares already read, by their text: a case repeats a few shares many times.
using ShareCache = std::map<QString, std::shared_ptr<const Share>>;

// A NULL, a missing column or blank text gives no share. Only parsed shares are cached, so blank
// text is checked again each time. Text that is not a valid share fails the load and names the
// item.
std::shared_ptr<const Share> storedShare(const Statement& select, int pos, const QString& itemName, ShareCache& cache) {
    if (pos < 0 || select.isNull(pos))
        return nullptr;
    const QString text = select.text(pos);
    if (const auto known = cache.find(text); known != cache.end())
        return known->second;
    if (text.trimmed().isEmpty())
        return nullptr;
    if (!Share::isValid(text))
        throw Error(QStringLiteral("Доля имущества «%1» не доля: «%2»").arg(itemName, text));
    return cache.emplace(text, std::make_shared<const Share>(Share::parse(text))).first->second;
}

BoardColumns boardColumns(Database& db, int pricePos, int allocationPos) {
    const QStringList names = propertyColumns(db);
    columnAt(names, pricePos);
    columnAt(names, allocationPos);
    // The name is found by its column name; price and allocation come by position.
    const int namePos = int(names.indexOf(layout::PropertyColumnNames[layout::ColName]));
    if (namePos < 0)
        throw Error(QStringLiteral("В таблице «%1» нет поля «%2»")
                        .arg(layout::PropertyTable, layout::PropertyColumnNames[layout::ColName]));
    const int variant = variantOf(allocationPos);
    // Only variants 0 and 1 look for a share column; indexOf gives -1 when the column is missing.
    const int sharePos = variant >= 0 && variant < 2 ? int(names.indexOf(layout::itemShareColumn(variant))) : -1;
    BoardColumns columns{namePos, pricePos, allocationPos, sharePos};
    for (size_t i = 0; i < columns.lawPos.size(); ++i)
        columns.lawPos[i] = int(names.indexOf(layout::LawColumnNames[i]));
    return columns;
}

PlacedBoardRow readBoardRow(const Statement& select, const BoardColumns& columns, ShareCache& shares) {
    PlacedBoardRow placed;
    BoardRow& row = placed.row;
    row.key = select.integer(layout::ColKey);
    row.name = select.isNull(columns.namePos) ? QString() : select.text(columns.namePos);
    const std::optional<Money> price = storedPrice(select.value(columns.pricePos), {row.name});
    const ItemLaw law = readItemLaw(select, columns.lawPos, row.name);
    // The row shows the value in the division, not the stored price. The working is kept only when
    // the law changed that value and a price exists.
    row.price = divisionValueMoney(price, law);
    if (law.changesValue() && price)
        row.working = std::make_shared<const ValueWorking>(ValueWorking{price, law});
    // A personal item goes to its owner's side and never reads a share, so it is never split.
    if (law.isPersonal()) {
        row.owner = law.owner;
        placed.tag = law.owner == layout::PersonalOf1 ? layout::ToParty1 : layout::ToParty2;
        return placed;
    }
    row.share = storedShare(select, columns.sharePos, row.name, shares);
    // Tag 0, the centre, covers split items and a NULL allocation; other rows take their side from
    // the stored allocation.
    placed.tag = row.share || select.isNull(columns.allocationPos)
                     ? 0
                     : layout::allocationTag(select.integer(columns.allocationPos));
    return placed;
}

} // namespace

BoardContent loadBoard(Database& db, int pricePos, int allocationPos) {
    const BoardColumns columns = boardColumns(db, pricePos, allocationPos);
    BoardContent content;
    ShareCache shares;
    // rowid order keeps each list in table order.
    Statement select =
        db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoteIdentifier(layout::PropertyTable)));
    // Personal items stand after the others in their owner's list.
    BoardContent personal;
    while (select.step()) {
        PlacedBoardRow placed = readBoardRow(select, columns, shares);
        if (placed.row.isPersonal()) {
            personal.forTag(placed.tag).push_back(std::move(placed.row));
        } else if (placed.row.share) {
            content.left.push_back(placed.row);
            content.right.push_back(std::move(placed.row));
        } else {
            content.forTag(placed.tag).push_back(std::move(placed.row));
        }
        // Counts table rows, so a split item counts once even though it appears twice.
        ++content.rowCount;
    }
    // Personal rows are held back and added at the ends of the side lists, after every other row.
    const auto appendPersonal = [](std::vector<BoardRow>& side, std::vector<BoardRow>& own) {
        side.insert(side.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    };
    appendPersonal(content.left, personal.left);
    appendPersonal(content.right, personal.right);
    return content;
}

std::optional<PlacedBoardRow> loadBoardRow(Database& db, qint64 key, int pricePos, int allocationPos) {
    const BoardColumns columns = boardColumns(db, pricePos, allocationPos);
    Statement select =
        db.prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?1").arg(quoteIdentifier(layout::PropertyTable)));
    select.bind(1, key);
    if (!select.step())
        return std::nullopt;
    // A fresh cache for one row; shares are not shared with rows of an earlier load.
    ShareCache shares;
    return readBoardRow(select, columns, shares);
}

} // namespace ravnobor::store
