#pragma once

#include "store/ExactAmount.h"
#include "store/Money.h"
#include "store/Share.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ravnobor::store {
class Database;
}

// What the current division variant gives each party, in the values the board shows
// and sums: the one place the claim and the agreement read items, placements and values.
namespace ravnobor::court {

struct DivisionEntry {
    qint64 key = 0; // the item's row
    QString name;
    std::optional<Money> value;         // the item's whole value in the division; none without a price
    std::shared_ptr<const Share> share; // party 1's share of a split item
    store::ExactAmount part;            // this party's part of the value (the whole unless split)
    QString shareText;                  // this party's share as a fraction, "1/3"; empty unless split
    std::optional<Money> lien;          // the debt secured on the item, which goes with it
    bool isDebt() const { return part.sign() < 0; }
};

struct VariantDivision {
    std::array<std::vector<DivisionEntry>, 2> parties; // in board order; a split item in both
    std::vector<DivisionEntry> undistributed;
    // What each party keeps as its own and does not divide; in no sum.
    std::array<std::vector<DivisionEntry>, 2> personal;
    std::array<store::ExactAmount, 2> totals;
    store::ExactAmount undistributedTotal;
    store::ExactAmount payment; // the equalising payment, or the one the parties agreed; exact
    int payer = 0;              // 1 or 2; 0 when nobody pays
    bool paymentAgreed = false; // the variant's compensation as the parties agreed it
    int receiver() const { return payer == 0 ? 0 : 3 - payer; }
    bool hasUndistributed() const { return !undistributed.empty(); }
};

// Reads the variant through the board's own loader, so its values are those of the board.
VariantDivision readVariantDivision(store::Database& db, int priceBasis, int divisionVariant, const Share& caseShare);

// What the plaintiff (1 or 2) claims: the value of everything the variant gives them,
// split parts included, plus the equalising payment when they are the one who receives it.
store::ExactAmount claimPrice(const VariantDivision& division, int plaintiff);
// The whole value of the divided property: both parties' sums.
store::ExactAmount dividedValue(const VariantDivision& division);

// A share as a reduced fraction, "1/3"; party 2's share of a split item is the rest.
QString fractionText(const Share& share, int party);

// What the case holds about a party, for documents that name them in full.
struct PartyDetails {
    QString displayName;
    QString fullName; // the entity's name, or surname, first name and patronymic
    QString address;
    bool legalEntity = false;
};
struct CaseParties {
    std::array<PartyDetails, 2> parties;
    QString description;
};
CaseParties readCaseParties(store::Database& db, const QString& party1Name, const QString& party2Name);

} // namespace ravnobor::court
