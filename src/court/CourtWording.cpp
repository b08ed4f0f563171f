/*
 * Builds the phrases that court papers share from a CourtCase: a party's name and identity lines,
 * an item as awarded with its value and lien, a creditor, and the lists of common assets and
 * debts. Wherever the case lacks a fact, the text gets the blank that MissingFacts returns, and
 * MissingFacts also keeps the gap for the report shown after drafting. Lists of entries are
 * pointers into the case's division, so they are valid only while that case lives.
 */
#include "court/CourtWording.h"

#include "documents/AmountWords.h"

#include <set>

namespace ravnobor::court {

using documents::GrammaticalCase;

namespace {

// "истца", "ответчика": whose fact is missing.
QString whose(const CourtCase& courtCase, int party) {
    return courtCase.role(party).lowerName(GrammaticalCase::Genitive);
}

} // namespace

QString money(const CourtCase& courtCase, Money amount) {
    return documents::documentAmount(amount, courtCase.currencySuffix);
}

QString fullNameOf(const CourtCase& courtCase, int party, MissingFacts& missing) {
    const PartyDetails& details = courtCase.party(party);
    // Both a party the case marks as unnamed and an empty name give the blank. named is indexed
    // from 0, party from 1.
    if (!courtCase.named[size_t(party - 1)] || details.fullName.isEmpty())
        return missing.blank(QStringLiteral("полное имя %1").arg(whose(courtCase, party)), FactSource::Parties);
    return details.fullName;
}

QStringList identityLines(const CourtCase& courtCase, int party, Identity identity, MissingFacts& missing) {
    const PartyDetails& details = courtCase.party(party);
    const store::PartyFacts& facts = courtCase.partyFacts(party);
    const QString owner = whose(courtCase, party);
    const bool required = identity == Identity::Required;
    QStringList lines;
    // A known value is always written. A missing one becomes a labelled blank only for
    // Identity::Required; for AsKnown the line is left out.
    const auto fact = [&](const QString& label, const QString& value, const QString& what) {
        if (!value.isEmpty())
            lines << label + value;
        else if (required)
            lines << label + missing.blank(what + u' ' + owner);
    };
    // An entity gives only its OGRN; a person gives birth date, place of birth and document.
    if (details.legalEntity) {
        fact(QStringLiteral("ОГРН: "), facts.ogrn, QStringLiteral("ОГРН"));
    } else {
        fact(QStringLiteral("дата рождения: "), facts.birthDate.isValid() ? documentDate(facts.birthDate) : QString(),
             QStringLiteral("дата рождения"));
        fact(QStringLiteral("место рождения: "), facts.birthPlace, QStringLiteral("место рождения"));
        fact(QStringLiteral("документ: "), facts.document, QStringLiteral("документ"));
    }
    // The address is written for either identity, as a blank when it is empty.
    lines << QStringLiteral("адрес: ") + (details.address.isEmpty()
                                              ? missing.blank(QStringLiteral("адрес ") + owner, FactSource::Parties)
                                              : details.address);
    return lines;
}

QString itemWhat(const DivisionEntry& entry) {
    const QString quoted = QStringLiteral("имущество «%1»").arg(entry.name);
    if (entry.shareText.isEmpty())
        return quoted;
    return QStringLiteral("%1 доли в праве общей собственности на %2").arg(entry.shareText, quoted);
}

std::optional<Money> wholeValue(const CourtCase& courtCase, const DivisionEntry& entry) {
    const ItemParticulars& item = courtCase.item(entry.key);
    // The item's own price wins; without one the entry's value is used.
    return item.price ? item.price : entry.value;
}

QString creditorOf(const CourtCase& courtCase, const DivisionEntry& entry, MissingFacts& missing) {
    const QString& creditor = courtCase.item(entry.key).creditor;
    return creditor.isEmpty() ? missing.blank(QStringLiteral("кредитор по «%1»").arg(entry.name), FactSource::Item)
                              : creditor;
}

QString awardedItem(const CourtCase& courtCase, int party, const DivisionEntry& entry, MissingFacts& missing,
                    Award award) {
    const bool withWords = award == Award::InWordsWithoutLien;
    const ItemParticulars& item = courtCase.item(entry.key);
    QString text = itemWhat(entry);
    // The maternity-capital part is named with its fraction after the item.
    if (item.notDivided)
        text += QStringLiteral(", за исключением %1 доли, приобретённой за счёт средств материнского (семейного) "
                               "капитала")
                    .arg(fractionText(*item.notDivided, 1));
    if (const std::optional<Money> whole = wholeValue(courtCase, entry)) {
        // A split item is valued by the party's part of it; a whole one by its full price.
        Money value = *whole;
        // Only a split item with a share text is priced by its part: party 1 takes partOf the
        // share and party 2 takes otherPartOf, rounded to cents. Otherwise the whole value stands.
        if (entry.share && !entry.shareText.isEmpty())
            value = (party == 1 ? store::ExactAmount::partOf(*entry.share, *whole)
                                : store::ExactAmount::otherPartOf(*entry.share, *whole))
                        .roundedToCents();
        const QString amount =
            withWords ? documents::amountWithWords(value, courtCase.currencySuffix) : money(courtCase, value);
        text += QStringLiteral(", стоимостью %1").arg(amount);
    }
    // In words (the settlement) the lien is left out, because that document states each lien as a
    // term of its own.
    if (item.lien && !withWords)
        text += QStringLiteral(", обременённое залогом в пользу кредитора: %1, с остатком обеспеченного долга %2")
                    .arg(creditorOf(courtCase, entry, missing), money(courtCase, *item.lien));
    return text;
}

namespace {

std::vector<const DivisionEntry*> entries(const CourtCase& courtCase, bool debts) {
    std::vector<const DivisionEntry*> found;
    // Keys already taken are skipped. An item split between the parties sits in both lists, so it
    // is kept once, as the entry from party 1's list.
    std::set<qint64> seen;
    const auto take = [&](const std::vector<DivisionEntry>& list) {
        for (const DivisionEntry& entry : list)
            if (entry.isDebt() == debts && seen.insert(entry.key).second)
                found.push_back(&entry);
    };
    take(courtCase.division.parties[0]);
    take(courtCase.division.parties[1]);
    take(courtCase.division.undistributed);
    return found;
}

} // namespace

std::vector<const DivisionEntry*> commonAssets(const CourtCase& courtCase) {
    return entries(courtCase, false);
}

std::vector<const DivisionEntry*> commonDebts(const CourtCase& courtCase) {
    return entries(courtCase, true);
}

} // namespace ravnobor::court
