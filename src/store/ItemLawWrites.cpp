/*
 * Writes an item's ownership into the property table as one named step of the case history. Making
 * an item personal also resets where it stands in both division variants, using the column and
 * value pairs that personalItemPlacement builds.
 */
#include "store/ItemLawWrites.h"

#include "store/Error.h"
#include "store/Layout.h"

namespace ravnobor::store {

// Gives four pairs, two per variant. Each variant's allocation column is set to Undistributed and
// its item share column to NULL. For example, variant 1 gives allocationColumn(1) = 7 + 3 = 10,
// the column "2_ц1".
std::vector<std::pair<QString, QVariant>> personalItemPlacement() {
    std::vector<std::pair<QString, QVariant>> values;
    for (int variant = 0; variant < 2; ++variant) {
        values.emplace_back(layout::PropertyColumnNames[size_t(layout::allocationColumn(variant))],
                            QVariant(qint64(layout::Undistributed)));
        values.emplace_back(layout::itemShareColumn(variant), QVariant());
    }
    return values;
}

void setOwnership(CaseWriter& writer, qint64 key, int owner, const QString& itemName, const void* origin) {
    // Only 0, 1 and 2 pass. Common is written as NULL, so an unset item and a common one read
    // alike.
    if (owner < layout::Common || owner > layout::PersonalOf2)
        throw Error(QStringLiteral("Принадлежность имущества «%1» не 0, 1 или 2: %2").arg(itemName).arg(owner));
    std::vector<std::pair<QString, QVariant>> values{
        {layout::OwnershipColumn, owner == layout::Common ? QVariant() : QVariant(qint64(owner))}};
    if (owner != layout::Common)
        for (auto& cleared : personalItemPlacement())
            values.push_back(std::move(cleared));
    // The step is committed only after the update returns. Any Error the update throws is reported
    // as the item's row being missing.
    CaseWriter::Step step(writer, CaseWriter::stepName(QStringLiteral("принадлежность"), itemName), -1, origin);
    try {
        writer.update(CaseTable::Property, key, values, origin);
    } catch (const Error&) {
        throw Error(QStringLiteral("Имущество «%1» не найдено в списке имущества").arg(itemName));
    }
    step.commit();
}

} // namespace ravnobor::store
