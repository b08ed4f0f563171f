#pragma once

#include "court/CourtCase.h"
#include "court/CourtFees.h"
#include "documents/DocumentKit.h"

#include <optional>

// The phrases the statement of claim and the settlement share: a party's identity, an
// item as awarded, a debt and its creditor. Names of items stand in quotes, so no case
// ending ever touches them.
namespace ravnobor::court {

// How much of a party's identity a document must give.
enum class Identity {
    Required, // every fact, a blank for each one missing
    AsKnown,  // the address required, the rest as far as the case knows it
};
// The party's full name, then its identity: date and place of birth, document, or the
// entity's OGRN; then the address.
QStringList identityLines(const CourtCase& courtCase, int party, Identity identity, MissingFacts& missing);

// "имущество «Квартира»", or "1/3 доли в праве общей собственности на имущество «Дача»".
QString itemWhat(const DivisionEntry& entry);
enum class Award {
    InFiguresWithLien,  // a demand: the lien named with the item
    InWordsWithoutLien, // a term of settlement: the value also in words, the lien a term of its own
};
// The item as it passes to party 1 or 2: what, its value, the part not divided, the lien.
QString awardedItem(const CourtCase& courtCase, int party, const DivisionEntry& entry, MissingFacts& missing,
                    Award award);

// The common assets of the variant, each once (a split item is in both parties' lists), in
// board order: party 1's, party 2's, then the undistributed.
std::vector<const DivisionEntry*> commonAssets(const CourtCase& courtCase);
// The debts, each once, in the same order.
std::vector<const DivisionEntry*> commonDebts(const CourtCase& courtCase);

// The whole value of an item: its price before a lien or a part is taken off.
std::optional<Money> wholeValue(const CourtCase& courtCase, const DivisionEntry& entry);

// The creditor of an item's lien or of a debt, or the blank that names it.
QString creditorOf(const CourtCase& courtCase, const DivisionEntry& entry, MissingFacts& missing);

// An amount in figures with the currency, never broken across lines.
QString money(const CourtCase& courtCase, Money amount);

// "Иванов Иван Петрович", or the blank for a party the case does not name.
QString fullNameOf(const CourtCase& courtCase, int party, MissingFacts& missing);

// What a court paper is written with: the document, the case, the facts it lacks and the
// court fee on the claim price.
class CourtPaperWriter {
public:
    CourtPaperWriter(documents::DocumentWriter& document, const CourtCase& courtCase, MissingFacts& missing)
        : m_document(document), m_case(courtCase), m_missing(missing), m_fee(courtFee(courtCase.claimPrice)) {}

protected:
    QString role(int party, documents::GrammaticalCase grammaticalCase = documents::GrammaticalCase::Nominative) const {
        return m_case.role(party).name(grammaticalCase);
    }
    int plaintiff() const { return m_case.plaintiff; }
    int defendant() const { return m_case.defendant(); }
    QString money(Money amount) const { return court::money(m_case, amount); }

    documents::DocumentWriter& m_document;
    const CourtCase& m_case;
    MissingFacts& m_missing;
    const std::optional<CourtFee> m_fee;
};

} // namespace ravnobor::court
