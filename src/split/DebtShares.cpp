/*
 * Finds the case's debts, the common items whose value in the division is negative, and gives them
 * party 1's case share as their item share. debtsOf reads every item row and skips personal items
 * and items without a price. splitDebtsByCaseShare writes the share to each debt inside one named
 * writer step, while storeShareWithDebts stores a new case share and then the debts inside
 * whatever step the caller holds.
 */
#include "split/DebtShares.h"

#include "split/SplitStore.h"
#include "store/CaseSchema.h"
#include "store/ItemLaw.h"
#include "store/ItemValue.h"
#include "store/Layout.h"
#include "store/NumberText.h"

namespace ravnobor::split {

QString caseShareItemText(store::Database& db) {
    const QString stored = storedShareText(db).trimmed();
    // A stored text that is invalid, or valid but empty, falls back to "1/2".
    return Share::isValid(stored) && !stored.isEmpty() ? stored : QStringLiteral("1/2");
}

std::vector<DebtItem> debtsOf(store::Database& db, int variant, int priceBasis, const Share* splitBy) {
    const int pricePos = layout::priceColumn(priceBasis);
    const store::ItemLawPositions lawPositions = store::itemLawPositions(db);
    // Stays −1 when the variant's share column is not among the property table's columns; with
    // splitBy set, every item is then skipped.
    int sharePos = -1;
    store::Statement info = db.prepare(QStringLiteral("SELECT cid, name FROM pragma_table_info(?1)"));
    info.bind(1, layout::PropertyTable);
    while (info.step())
        if (info.text(1) == layout::itemShareColumn(variant))
            sharePos = int(info.integer(0));
    store::Statement select = store::schema::selectAllItems(db);
    std::vector<DebtItem> debts;
    while (select.step()) {
        const QString name = select.isNull(layout::ColName) ? QString() : select.text(layout::ColName);
        const store::ItemLaw law = store::readItemLaw(select, lawPositions, name);
        if (law.isPersonal() || select.isNull(pricePos))
            continue;
        // An unreadable stored price counts as zero. The label names the item, the price column
        // and the consequence.
        const Money price =
            store::storedPrice(select.value(pricePos), {name, layout::PropertyColumnNames[size_t(pricePos)],
                                                        QStringLiteral("долги не разделены")})
                .value_or(Money());
        const std::optional<store::ExactAmount> value = store::divisionValue(price, law);
        // An item with no division value, or a value of zero or more, is not a debt.
        if (!value || value->sign() >= 0)
            continue;
        if (splitBy) {
            const QString text = sharePos >= 0 && !select.isNull(sharePos) ? select.text(sharePos) : QString();
            // With splitBy, an item with missing, empty or invalid share text is left out.
            // Otherwise its numerator and denominator must each equal splitBy's.
            if (!Share::isValid(text) || text.trimmed().isEmpty())
                continue;
            const Share share = Share::parse(text);
            if (share.numerator() != splitBy->numerator() || share.denominator() != splitBy->denominator())
                continue;
        }
        debts.push_back({variant, select.integer(layout::ColKey), name});
    }
    return debts;
}

int splitDebtsByCaseShare(store::Database& db, store::CaseWriter& writer, int variant, int priceBasis) {
    const std::vector<DebtItem> debts = debtsOf(db, variant, priceBasis);
    // With no debts, no step is opened and nothing is written.
    if (debts.empty())
        return 0;
    const QString share = caseShareItemText(db);
    store::CaseWriter::Step step(writer, QStringLiteral("долги по долям дела"), variant);
    for (const DebtItem& debt : debts)
        writer.setItemShare(variant, debt.key, share, debt.name);
    // The step commits only after every debt has its share, so the shares change together.
    step.commit();
    return int(debts.size());
}

void storeShareWithDebts(store::Database& db, store::CaseWriter& writer, const QString& shareText,
                         const std::vector<DebtItem>& debts) {
    storeShareText(writer, shareText);
    // Read back after storing, so the debts get the share as caseShareItemText yields it, which is
    // "1/2" when the typed text was empty or invalid.
    const QString share = caseShareItemText(db);
    for (const DebtItem& debt : debts)
        writer.setItemShare(debt.variant, debt.key, share, debt.name);
}

} // namespace ravnobor::split
