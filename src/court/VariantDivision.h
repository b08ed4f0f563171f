#pragma once

#include "documents/PartyRoles.h"
#include "store/CaseFacts.h"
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
    std::optional<Money> value;           // the item's whole value in the division; none without a price
    std::shared_ptr<const Share> share;   // party 1's share of a split item
    store::ExactAmount part;              // this party's part of the value (the whole unless split)
    QString shareText;                    // this party's share as a fraction, "1/3"; empty unless split
    std::optional<Money> lien;            // the debt secured on the item, which goes with it
    std::optional<Money> price = {};      // the item's full price, before the law changes its value
    std::optional<Share> notDivided = {}; // the part of the item that is not common property
    QString creditor = {};                // who holds the lien or the debt, as typed
    bool debt = false;                    // a debt by its own price, not an asset worth less than its lien
    bool isDebt() const { return debt; }
};

// This party's part of the common value of an asset: its full price less the part that is not
// common, by the party's share of a split item; not reduced by a lien. Zero for a debt.
store::ExactAmount commonPart(const DivisionEntry& entry);
// The whole common value of an asset: price × (1 − the part that is not common).
store::ExactAmount commonWhole(const DivisionEntry& entry);

struct VariantDivision {
    std::array<std::vector<DivisionEntry>, 2> parties; // in board order; a split item in both
    std::vector<DivisionEntry> undistributed;
    // What each party keeps as its own and does not divide; in no sum.
    std::array<std::vector<DivisionEntry>, 2> personal;
    std::array<store::ExactAmount, 2> totals;
    store::ExactAmount undistributedTotal;
    store::ExactAmount payment; // the compensation, exact: the agreed one when set, else the equalising payment
    int payer = 0;              // 1 or 2; 0 when nobody pays
    bool paymentAgreed = false; // the variant's compensation as the parties agreed it
    int receiver() const { return payer == 0 ? 0 : 3 - payer; }
    bool hasUndistributed() const { return !undistributed.empty(); }
};

// Reads the variant through the board's own loader, so its values are those of the board.
VariantDivision readVariantDivision(store::Database& db, int priceBasis, int divisionVariant, const Share& caseShare);

// How the claim price is reckoned.
enum class ClaimMethod {
    ClaimedAssets, // the assets the plaintiff asks for, plus the compensation they claim
    PlaintiffShare // the plaintiff's share of all divided assets
};
// The value of the assets the variant gives the plaintiff (1 or 2), not reduced by liens, a part
// that is not common left out, split items by their share; debts neither added nor subtracted.
store::ExactAmount claimedAssets(const VariantDivision& division, int plaintiff);
// The compensation the plaintiff claims: the variant's, when they are the one who receives it.
store::ExactAmount claimedCompensation(const VariantDivision& division, int plaintiff);
// The plaintiff's share (by the case's share) of the common value of all divided assets.
store::ExactAmount plaintiffShare(const VariantDivision& division, int plaintiff, const Share& caseShare);
store::ExactAmount claimPrice(const VariantDivision& division, int plaintiff, ClaimMethod method,
                              const Share& caseShare);
// The old reckoning kept for callers that know no method: the claimed assets and compensation.
store::ExactAmount claimPrice(const VariantDivision& division, int plaintiff);
// The full common value of the divided assets, not reduced by liens or debts: the notary's base.
store::ExactAmount dividedValue(const VariantDivision& division);

// A share as a reduced fraction, "1/3"; party 2's share of a split item is the rest.
QString fractionText(const Share& share, int party);

// What the case holds about a party, for documents that name them in full.
struct PartyDetails {
    QString displayName;
    QString fullName; // the entity's name, or surname, first name and patronymic
    QString address;
    bool legalEntity = false;
    QString patronymic = {};
    bool named = false;                   // a name was typed, not only the display name
    store::Sex sex = store::Sex::Unknown; // the one given, else the patronymic's guess
};
struct CaseParties {
    std::array<PartyDetails, 2> parties;
    QString description;
    store::CaseFacts facts; // what "Сведения для документов" holds
    // What the roles that name the parties need; spouses or not.
    std::array<documents::RoleParty, 2> roleParties() const;
    bool spouses() const;
    documents::PartyRole role(documents::RoleSet set, int party, int plaintiff = 1) const;
};
CaseParties readCaseParties(store::Database& db, const QString& party1Name, const QString& party2Name);

} // namespace ravnobor::court
