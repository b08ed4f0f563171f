#pragma once

#include "court/VariantDivision.h"
#include "documents/PartyRoles.h"
#include "store/CaseFacts.h"

#include <QStringList>

#include <map>

namespace ravnobor::store {
class Database;
}

// What a statement of claim and a settlement read of the case: the parties and their
// facts, the variant's division with each item's particulars, the plaintiff, the
// compensation and the claim price. Gathered once per document.
namespace ravnobor::court {

// What the board does not show of an item and the court papers name.
struct ItemParticulars {
    std::optional<Money> price; // the whole price on the chosen basis, before a lien or a part is taken off
    std::optional<Money> lien;
    std::optional<Share> notDivided; // the part bought with maternity capital
    QString notes;
    QString valuation; // who valued it
    QString creditor;  // of its lien or, for a debt, of the debt
};

struct CourtCase {
    CaseParties parties;
    std::array<bool, 2> named = {true, true}; // a name was typed, not only the display name
    std::array<documents::RoleParty, 2> roleParties;
    bool spouses = true;
    store::CaseFacts facts;
    VariantDivision division;
    std::map<qint64, ItemParticulars> items; // by the item's row
    Share share;                             // party 1's share of the common property
    int plaintiff = 1;
    // Who pays whom after the division: the agreed sum where set, else the equalising payment.
    Money compensation;
    int compensationPayer = 0; // 1 or 2; 0 when nobody pays
    bool compensationAgreed = false;
    Money claimPrice;
    QString currencySuffix;

    int defendant() const { return 3 - plaintiff; }
    const PartyDetails& party(int number) const { return parties.parties[size_t(number - 1)]; }
    const store::PartyFacts& partyFacts(int number) const { return facts.parties[size_t(number - 1)]; }
    documents::PartyRole role(int number) const {
        return documents::PartyRole(documents::RoleSet::Court, number, roleParties, spouses, plaintiff);
    }
    const ItemParticulars& item(qint64 key) const;
};

// What the program holds of the case besides the file.
struct CourtCaseSource {
    int priceBasis = 0;
    int divisionVariant = 0;
    Share share;
    QString party1Name;
    QString party2Name;
    QString currencySuffix;
    ClaimMethod method = ClaimMethod::ClaimedAssets; // as chosen in the claim window
};
CourtCase readCourtCase(store::Database& db, const CourtCaseSource& source, int plaintiff);

// Land, buildings and premises, whose ownership passes on state registration; told by the name.
bool isRealEstate(const QString& itemName);

// The valuers the items name that are neither party nor a realtor, as they stand, once each.
QStringList valuers(const CourtCase& courtCase);

// Where the user enters a fact a document lacks.
enum class FactSource {
    CaseFacts, // the facts window
    Parties,   // the parties window: names and addresses
    Item,      // the item's record: notes, creditor
};

// The facts a document left blank, in the order it met them, each once.
class MissingFacts {
public:
    // The blank that stands in the document for the fact; the fact is remembered.
    QString blank(const QString& what, FactSource source = FactSource::CaseFacts);
    bool empty() const { return m_facts.empty(); }
    QStringList facts() const;
    // The single message that names them and says where they are entered; empty when none.
    QString message() const;

private:
    std::vector<std::pair<QString, FactSource>> m_facts;
};

// A date as the documents write it: "05.03.2012".
QString documentDate(const QDate& date);

} // namespace ravnobor::court
