#include "court/VariantDivision.h"

#include "board/BoardColumnModel.h"
#include "settings/PartyNames.h"
#include "store/BoardStore.h"
#include "store/Compensation.h"
#include "store/Database.h"
#include "store/Layout.h"

#include <QStringList>

#include <numeric>

namespace ravnobor::court {

namespace {

// The column's divided items; its owner's personal items, which the board keeps after them
// and counts in no sum, go to `personal`.
std::vector<DivisionEntry> entriesOf(const board::BoardColumnModel& column, int party,
                                     std::vector<DivisionEntry>* personal = nullptr) {
    std::vector<DivisionEntry> entries;
    entries.reserve(size_t(column.count()));
    for (int i = 0; i < column.count(); ++i) {
        const store::BoardRow& row = column.row(i);
        DivisionEntry entry{row.key, row.name, row.price, row.share, column.partOf(row), QString(), std::nullopt};
        if (row.share && party != 0)
            entry.shareText = fractionText(*row.share, party);
        if (row.working)
            entry.lien = row.working->law.lien;
        if (row.isPersonal() && personal) {
            entry.part = row.price.value_or(Money{});
            personal->push_back(std::move(entry));
        } else {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

} // namespace

VariantDivision readVariantDivision(store::Database& db, int priceBasis, int divisionVariant, const Share& caseShare) {
    store::BoardContent content =
        store::loadBoard(db, layout::priceColumn(priceBasis), layout::allocationColumn(divisionVariant));
    VariantDivision division;
    board::BoardColumnModel left(layout::ToParty1), right(layout::ToParty2), centre(layout::Undistributed);
    left.replaceRows(std::move(content.left));
    right.replaceRows(std::move(content.right));
    centre.replaceRows(std::move(content.centre));
    division.parties[0] = entriesOf(left, 1, &division.personal[0]);
    division.parties[1] = entriesOf(right, 2, &division.personal[1]);
    division.undistributed = entriesOf(centre, 0);
    division.totals = {left.sum(), right.sum()};
    division.undistributedTotal = centre.sum();
    // The compensation the parties agreed, else the payment as the totals panel works it out.
    const store::VariantCompensation compensation =
        store::variantCompensation(db, divisionVariant, division.totals[0], division.totals[1], caseShare);
    division.payment = compensation.amount.abs();
    division.payer = compensation.party1Pays() ? 1 : (compensation.none() ? 0 : 2);
    division.paymentAgreed = compensation.agreed;
    return division;
}

store::ExactAmount claimPrice(const VariantDivision& division, int plaintiff) {
    store::ExactAmount price = division.totals[size_t(plaintiff - 1)];
    if (division.receiver() == plaintiff)
        price = price + division.payment;
    return price;
}

store::ExactAmount dividedValue(const VariantDivision& division) {
    return division.totals[0] + division.totals[1];
}

QString fractionText(const Share& share, int party) {
    std::int64_t numerator = party == 2 ? share.otherNumerator() : share.numerator();
    std::int64_t denominator = share.denominator();
    const std::int64_t common = std::gcd(numerator, denominator);
    if (common > 1) {
        numerator /= common;
        denominator /= common;
    }
    return QStringLiteral("%1/%2").arg(numerator).arg(denominator);
}

CaseParties readCaseParties(store::Database& db, const QString& party1Name, const QString& party2Name) {
    const QStringList columns = {layout::Legal1,     layout::Surname1,    layout::FirstName1, layout::Patronymic1,
                                 layout::Entity1,    layout::Address1,    layout::Legal2,     layout::Surname2,
                                 layout::FirstName2, layout::Patronymic2, layout::Entity2,    layout::Address2,
                                 layout::Description};
    QStringList quoted;
    for (const QString& column : columns)
        quoted << store::quoteIdentifier(column);
    store::Statement select =
        db.prepare(QStringLiteral("SELECT %1 FROM %2 LIMIT 1")
                       .arg(quoted.join(QStringLiteral(", ")), store::quoteIdentifier(layout::SettingsTable)));
    const bool hasRow = select.step();
    const auto text = [&](int i) { return hasRow && !select.isNull(i) ? select.text(i).trimmed() : QString(); };
    CaseParties out;
    for (int p = 0; p < 2; ++p) {
        const int first = 6 * p;
        PartyDetails& party = out.parties[size_t(p)];
        party.displayName = p == 0 ? party1Name : party2Name;
        party.legalEntity = hasRow && settings::storedFlag(select.value(first));
        QStringList person;
        for (int i = first + 1; i <= first + 3; ++i)
            if (!text(i).isEmpty())
                person << text(i);
        party.fullName = party.legalEntity ? text(first + 4) : person.join(u' ');
        if (party.fullName.isEmpty())
            party.fullName = party.displayName;
        party.address = text(first + 5);
    }
    out.description = text(12);
    return out;
}

} // namespace ravnobor::court
