/*
 * Turns one stored division variant into the plain lists the court papers use, and derives the
 * sums those papers quote. readVariantDivision loads the board for a price basis and a variant
 * into three column models and copies each row into a DivisionEntry. It then reads the
 * compensation and fills in creditors. The value helpers build on each other: commonWhole gives an
 * item's dividable value, commonPart a party's portion of it, and claimedAssets, dividedValue,
 * plaintiffShare and claimPrice add these up. readCaseParties reads the parties' names and details
 * from the settings row and the case facts.
 */
#include "court/VariantDivision.h"

#include "board/BoardColumnModel.h"
#include "settings/PartyNames.h"
#include "store/BoardStore.h"
#include "store/CaseSchema.h"
#include "store/Compensation.h"
#include "store/Database.h"
#include "store/Layout.h"

#include <QStringList>

#include <map>
#include <numeric>
#include <set>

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
        // shareText is set only for a row with a share and a real party (1 or 2). The centre
        // column passes 0 and keeps it empty, which commonPart reads as "count the whole".
        DivisionEntry entry{row.key, row.name, row.price, row.share, column.partOf(row), QString(), std::nullopt};
        if (row.share && party != 0)
            entry.shareText = fractionText(*row.share, party);
        // A working price, where the row has one, overrides the stored price, and its legal notes
        // supply the lien and the not-divided fraction.
        entry.price = row.working ? row.working->price : row.price;
        if (row.working) {
            entry.lien = row.working->law.lien;
            entry.notDivided = row.working->law.notDivided;
        }
        // A negative price marks a debt. A missing price counts as zero, so it is not a debt.
        entry.debt = entry.price.value_or(Money{}) < Money{};
        // Personal rows leave the divided list only when a personal list is supplied, and their
        // part is the stored price or zero, not the working price. In the centre column they stay
        // among the entries.
        if (row.isPersonal() && personal) {
            entry.part = row.price.value_or(Money{});
            personal->push_back(std::move(entry));
        } else {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// The creditor of each item with one, read once for the document.
void readCreditors(store::Database& db, VariantDivision& division) {
    // Without a creditor column in the table there is nothing to read, and the entries keep no
    // creditor.
    if (!store::schema::hasColumn(db, layout::PropertyTable, layout::CreditorColumn))
        return;
    std::map<qint64, QString> creditors;
    // Only rows with a non-blank creditor are read, keyed by rowid, which the entries carry as
    // their key.
    store::Statement select = db.prepare(
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL AND trim(%1) <> ''")
            .arg(store::quoteIdentifier(layout::CreditorColumn), store::quoteIdentifier(layout::PropertyTable)));
    while (select.step())
        creditors.emplace(select.integer(0), select.text(1).trimmed());
    if (creditors.empty())
        return;
    const auto fill = [&](std::vector<DivisionEntry>& entries) {
        for (DivisionEntry& entry : entries)
            if (const auto found = creditors.find(entry.key); found != creditors.end())
                entry.creditor = found->second;
    };
    // Creditors go to both parties' lists and the undistributed list; personal items get none.
    for (auto& entries : division.parties)
        fill(entries);
    fill(division.undistributed);
}

} // namespace

VariantDivision readVariantDivision(store::Database& db, int priceBasis, int divisionVariant, const Share& caseShare) {
    store::BoardContent content =
        store::loadBoard(db, layout::priceColumn(priceBasis), layout::allocationColumn(divisionVariant));
    VariantDivision division;
    // Each board column gets its own model, so parts and sums follow the model's rules.
    board::BoardColumnModel left(layout::ToParty1), right(layout::ToParty2), centre(layout::Undistributed);
    left.replaceRows(std::move(content.left));
    right.replaceRows(std::move(content.right));
    centre.replaceRows(std::move(content.centre));
    division.parties[0] = entriesOf(left, 1, &division.personal[0]);
    division.parties[1] = entriesOf(right, 2, &division.personal[1]);
    division.undistributed = entriesOf(centre, 0);
    // Totals cover only the two parties' columns; the centre column's sum is kept apart as
    // undistributedTotal.
    division.totals = {left.sum(), right.sum()};
    division.undistributedTotal = centre.sum();
    // The agreed compensation where the parties set one, else the payment the totals panel shows.
    const store::VariantCompensation compensation =
        store::variantCompensation(db, divisionVariant, division.totals[0], division.totals[1], caseShare);
    // The amount is kept as a magnitude and its direction goes into payer: 0 when there is none,
    // otherwise 1 or 2 by who pays.
    division.payment = compensation.amount.abs();
    division.payer = compensation.none() ? 0 : (compensation.party1Pays() ? 1 : 2);
    division.paymentAgreed = compensation.agreed;
    // Creditors are filled last because they are written into entries that must already exist.
    readCreditors(db, division);
    return division;
}

store::ExactAmount commonWhole(const DivisionEntry& entry) {
    // Debts and unpriced items add nothing to the common value.
    if (entry.debt || !entry.price)
        return {};
    // A not-divided fraction is removed from the price: 3,000,000 with 1/6 not divided leaves the
    // other 5/6, 2,500,000, as common value.
    return entry.notDivided ? store::ExactAmount::otherPartOf(*entry.notDivided, *entry.price)
                            : store::ExactAmount(*entry.price);
}

store::ExactAmount commonPart(const DivisionEntry& entry) {
    const store::ExactAmount whole = commonWhole(entry);
    // Entries without a share or without share text count in full. Otherwise a common whole of
    // 2,500,000 with share text "1/2" gives 1,250,000.
    if (!entry.share || entry.shareText.isEmpty())
        return whole;
    // This party's share, as its fraction text says.
    return whole.times(Share::parse(entry.shareText));
}

store::ExactAmount claimedAssets(const VariantDivision& division, int plaintiff) {
    store::ExactAmount sum;
    // Debts add zero through commonWhole, and personal items are not in these lists, so only
    // common assets count.
    for (const DivisionEntry& entry : division.parties[size_t(plaintiff - 1)])
        sum = sum + commonPart(entry);
    return sum;
}

store::ExactAmount claimedCompensation(const VariantDivision& division, int plaintiff) {
    // Compensation adds to the price only when the plaintiff is the one receiving it.
    return division.receiver() == plaintiff ? division.payment : store::ExactAmount();
}

store::ExactAmount plaintiffShare(const VariantDivision& division, int plaintiff, const Share& caseShare) {
    const store::ExactAmount all = dividedValue(division);
    // The case share belongs to party 1, and party 2 takes the remainder: 900,000 at 1/3 gives
    // 300,000 and 600,000.
    const store::ExactAmount first = all.times(caseShare);
    return plaintiff == 1 ? first : all - first;
}

store::ExactAmount claimPrice(const VariantDivision& division, int plaintiff, ClaimMethod method,
                              const Share& caseShare) {
    // The method chooses between the plaintiff's share of everything divided and the assets plus
    // compensation actually claimed.
    if (method == ClaimMethod::PlaintiffShare)
        return plaintiffShare(division, plaintiff, caseShare);
    return claimedAssets(division, plaintiff) + claimedCompensation(division, plaintiff);
}

store::ExactAmount claimPrice(const VariantDivision& division, int plaintiff) {
    // The default Share is passed only to fill the argument; the claimed-assets method never reads
    // it.
    return claimPrice(division, plaintiff, ClaimMethod::ClaimedAssets, Share());
}

store::ExactAmount dividedValue(const VariantDivision& division) {
    store::ExactAmount sum;
    std::set<qint64> counted; // a split item stands in both lists
    // Only the two parties' lists are summed, so undistributed items stay out of the divided
    // value.
    for (const auto& entries : division.parties)
        for (const DivisionEntry& entry : entries)
            if (counted.insert(entry.key).second)
                sum = sum + commonWhole(entry);
    return sum;
}

QString fractionText(const Share& share, int party) {
    std::int64_t numerator = party == 2 ? share.otherNumerator() : share.numerator();
    std::int64_t denominator = share.denominator();
    // Reduces to lowest terms: 2/4 becomes 1/2. A zero numerator has a gcd equal to the
    // denominator, so it prints as 0/1.
    const std::int64_t common = std::gcd(numerator, denominator);
    if (common > 1) {
        numerator /= common;
        denominator /= common;
    }
    return QStringLiteral("%1/%2").arg(numerator).arg(denominator);
}

CaseParties readCaseParties(store::Database& db, const QString& party1Name, const QString& party2Name) {
    // Six columns per party (flag, surname, first name, patronymic, entity name, address), then
    // the description at index 12; the offsets below depend on this order.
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
    // With no settings row, every text is empty and every flag false, so each party falls back to
    // its display name.
    const bool hasRow = select.step();
    const auto text = [&](int i) { return hasRow && !select.isNull(i) ? select.text(i).trimmed() : QString(); };
    CaseParties out;
    for (int p = 0; p < 2; ++p) {
        // Party p's columns start at 6 × p: +0 is the legal flag, +1 to +3 the person's name
        // parts, +4 the entity name and +5 the address.
        const int first = 6 * p;
        PartyDetails& party = out.parties[size_t(p)];
        party.displayName = p == 0 ? party1Name : party2Name;
        party.legalEntity = hasRow && settings::storedFlag(select.value(first));
        QStringList person;
        for (int i = first + 1; i <= first + 3; ++i)
            if (!text(i).isEmpty())
                person << text(i);
        // A legal entity uses its entity name and a person uses the non-empty name parts joined by
        // spaces; an empty result falls back to the display name.
        party.fullName = party.legalEntity ? text(first + 4) : person.join(u' ');
        if (party.fullName.isEmpty())
            party.fullName = party.displayName;
        party.address = text(first + 5);
        party.patronymic = text(first + 3);
        // named reports whether any real name was stored, whatever the legal flag says, so a
        // display-name fallback does not count.
        party.named = !person.isEmpty() || !text(first + 4).isEmpty();
    }
    out.description = text(12);
    out.facts = store::readCaseFacts(db);
    // Sex is read only for individuals, from the case facts and the patronymic; legal entities are
    // left Unknown.
    for (size_t p = 0; p < 2; ++p)
        out.parties[p].sex = out.parties[p].legalEntity
                                 ? store::Sex::Unknown
                                 : store::effectiveSex(out.facts.parties[p], out.parties[p].patronymic);
    return out;
}

std::array<documents::RoleParty, 2> CaseParties::roleParties() const {
    return {documents::RoleParty{parties[0].legalEntity, parties[0].sex},
            documents::RoleParty{parties[1].legalEntity, parties[1].sex}};
}

// Recomputed on each call from the parties' roles and the description, so it follows any change to
// them.
bool CaseParties::spouses() const {
    return documents::betweenSpouses(roleParties(), description);
}

documents::PartyRole CaseParties::role(documents::RoleSet set, int party, int plaintiff) const {
    // Builds the role afresh each time from the role set, the party, the plaintiff and the current
    // spouses answer.
    return documents::PartyRole(set, party, roleParties(), spouses(), plaintiff);
}

} // namespace ravnobor::court
