/*
 * Adds up the totals panel again for each variant and price basis, giving six rows: variant 0 with
 * bases 0, 1, 2, then variant 1 with the same. For each pair the items' division parts are summed
 * into a board::TotalsInput, and board::totalsTexts turns it into the same texts the panel shows.
 * Each row keeps the rounded sums as well as those texts.
 */
#include "sheets/ExportTotals.h"

#include "board/TotalsText.h"
#include "settings/PartyNames.h"
#include "store/ExactAmount.h"
#include "store/ItemParts.h"
#include "store/ItemValue.h"
#include "store/NumberText.h"

namespace ravnobor::sheets {

namespace {

// The item's value in the division on the basis, as the board sums it.
Money valueMoney(const ExportItem& item, int basis) {
    // divisionValueMoney applies the item's law (lien and not-common part) to the stored price; an
    // empty price, or no value from it, counts as zero.
    return store::divisionValueMoney(store::storedPrice(item.prices[size_t(basis)], {item.name}), item.law)
        .value_or(Money{});
}

} // namespace

std::vector<TotalsRow> totalsRows(const ExportCase& data, const QLocale& locale) {
    std::vector<TotalsRow> rows;
    for (int variant = 0; variant < 2; ++variant) {
        for (int basis = 0; basis < 3; ++basis) {
            board::TotalsInput input;
            input.currencySuffix = data.currencySuffix;
            input.party1Name = data.party1;
            input.party2Name = data.party2;
            for (const ExportItem& item : data.items) {
                // A personal item counts as neither distributed nor undistributed, so it is left
                // out of the total as well.
                if (item.law.isPersonal())
                    continue; // not divided
                const std::optional<Share>& share = item.shares[size_t(variant)];
                const store::ItemParts parts =
                    store::itemParts(valueMoney(item, basis), item.tags[size_t(variant)], share ? &*share : nullptr);
                input.share1 = input.share1 + parts.party1;
                input.share2 = input.share2 + parts.party2;
                input.undistributed = input.undistributed + parts.undistributed;
            }
            const board::TotalsTexts texts = board::totalsTexts(input, data.share, locale);
            // Sums stay exact and are rounded to cents only here, so the total is rounded once; it
            // can differ by a cent from the distributed and undistributed columns added up.
            const store::ExactAmount distributed = input.share1 + input.share2;
            rows.push_back(
                {settings::variantEntry(variant, data.party1, data.party2),
                 settings::priceBasisEntry(basis, data.party1, data.party2),
                 {(distributed + input.undistributed).roundedToCents(), distributed.roundedToCents(),
                  input.undistributed.roundedToCents(), input.share1.roundedToCents(), input.share2.roundedToCents()},
                 texts.halfCaption,
                 texts.edit20.trimmed(),
                 texts.edit12.trimmed(),
                 texts.edit10.trimmed()});
        }
    }
    return rows;
}

} // namespace ravnobor::sheets
