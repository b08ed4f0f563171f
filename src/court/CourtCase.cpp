/*
 * Gathers what the statement of claim and the settlement read from the case database into one
 * CourtCase value: the parties and their facts, the chosen variant's division, each item's
 * particulars from a single pass over the property table, the compensation and the claim price.
 * Also holds helpers the writers share: a name-based test for real estate, the list of outside
 * valuers, and MissingFacts, which collects the facts a writer had to leave blank, once each, and
 * turns them into one message saying where each kind is entered.
 */
#include "court/CourtCase.h"

#include "court/DraftDocument.h"
#include "store/CaseSchema.h"
#include "store/Compensation.h"
#include "store/Database.h"
#include "store/ItemLaw.h"
#include "store/Layout.h"
#include "store/NumberText.h"

#include <QRegularExpression>

#include <algorithm>

namespace ravnobor::court {

namespace {

// One walk over the property table for the particulars of every item.
std::map<qint64, ItemParticulars> readParticulars(store::Database& db, int priceBasis) {
    const store::ItemLawPositions lawPositions = store::itemLawPositions(db);
    const QStringList columns = store::schema::columnNames(db, layout::PropertyTable);
    // indexOf gives -1 when the table has no creditor column; the text helper then returns an
    // empty string for every row.
    const int creditorPos = int(columns.indexOf(layout::CreditorColumn));
    store::Statement select = store::schema::selectAllItems(db);
    std::map<qint64, ItemParticulars> items;
    // A null value and an absent column (negative position) both read as an empty string; present
    // text is trimmed.
    const auto text = [&](int pos) { return pos >= 0 && !select.isNull(pos) ? select.text(pos).trimmed() : QString(); };
    while (select.step()) {
        const QString name = text(layout::ColName);
        const store::ItemLaw law = store::readItemLaw(select, lawPositions, name);
        // The map is keyed by the row's key, so a later row with the same key overwrites the
        // earlier one's particulars.
        ItemParticulars& item = items[select.integer(layout::ColKey)];
        item.price = store::storedPrice(select.value(layout::priceColumn(priceBasis)), {name});
        item.lien = law.lien;
        item.notDivided = law.notDivided;
        item.notes = text(layout::ColNotes);
        item.valuation = text(layout::ColValuation);
        item.creditor = text(creditorPos);
    }
    return items;
}

} // namespace

const ItemParticulars& CourtCase::item(qint64 key) const {
    // An unknown key gets one shared default-constructed entry instead of inserting into the map,
    // so the const lookup leaves the case unchanged.
    static const ItemParticulars none;
    const auto found = items.find(key);
    return found == items.end() ? none : found->second;
}

CourtCase readCourtCase(store::Database& db, const CourtCaseSource& source, int plaintiff) {
    CourtCase out;
    out.parties = readCaseParties(db, source.party1Name, source.party2Name);
    out.facts = out.parties.facts;
    for (size_t p = 0; p < 2; ++p)
        out.named[p] = out.parties.parties[p].named;
    out.roleParties = out.parties.roleParties();
    out.spouses = out.parties.spouses();
    out.division = readVariantDivision(db, source.priceBasis, source.divisionVariant, source.share);
    out.items = readParticulars(db, source.priceBasis);
    out.share = source.share;
    // Any value other than 2 becomes 1, which keeps defendant() = 3 - plaintiff at 1 or 2.
    out.plaintiff = plaintiff == 2 ? 2 : 1;
    const store::VariantCompensation compensation = store::variantCompensation(
        db, source.divisionVariant, out.division.totals[0], out.division.totals[1], source.share);
    // Rounded to cents and made positive; the direction is kept apart in compensationPayer.
    out.compensation = compensation.amount.roundedToCents().abs();
    // Payer 0 whenever the rounded sum is zero; otherwise 1 when party 1 pays, else 2.
    out.compensationPayer = out.compensation.isZero() ? 0 : (compensation.party1Pays() ? 1 : 2);
    out.compensationAgreed = compensation.agreed;
    out.claimPrice = claimPrice(out.division, out.plaintiff, source.method, source.share).roundedToCents();
    out.currencySuffix = source.currencySuffix;
    return out;
}

bool isRealEstate(const QString& itemName) {
    // A stem must open the name or follow a character that is not a Cyrillic letter:
    // "Двухкомнатная квартира" matches on "квартир", but "комнат" inside "двухкомнатная" does not
    // count. "дом" and "дома" must also end the word, so "домашний" fails, and
    // "жилой/жилого/жилое" need a following space.
    static const QRegularExpression words(
        QStringLiteral("(^|[^а-яё])(квартир|комнат|жил(ой|ого|ое) |дом($|[^а-яё])|дома($|[^а-яё])|домовладени|дач|"
                       "земельн|участ|гараж|машино-?мест|нежил|помещени|коттедж|таунхаус|апартамент|здани|строени)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return words.match(itemName).hasMatch();
}

QStringList valuers(const CourtCase& courtCase) {
    QStringList names;
    const QString realtor = QStringLiteral("Риэлтер");
    for (const auto& [key, item] : courtCase.items) {
        const QString& who = item.valuation;
        // Skips empty entries, the literal "Риэлтер", either party's display name and names
        // already listed; the order follows the item keys, as the map is ordered.
        if (who.isEmpty() || who == realtor || who == courtCase.party(1).displayName ||
            who == courtCase.party(2).displayName || names.contains(who))
            continue;
        names << who;
    }
    return names;
}

QString MissingFacts::blank(const QString& what, FactSource source) {
    // Duplicates are found by name alone, so the source recorded first for a fact is the one kept.
    const bool known =
        std::any_of(m_facts.begin(), m_facts.end(), [&](const auto& fact) { return fact.first == what; });
    if (!known)
        m_facts.emplace_back(what, source);
    // The blank is returned on every call, repeats included, so each place in the document still
    // gets its blank.
    return court::blank(what);
}

QStringList MissingFacts::facts() const {
    QStringList names;
    for (const auto& fact : m_facts)
        names << fact.first;
    return names;
}

QString MissingFacts::message() const {
    // An empty string when nothing is missing, so callers show no message.
    if (empty())
        return {};
    const auto from = [&](FactSource source) {
        return std::any_of(m_facts.begin(), m_facts.end(), [&](const auto& fact) { return fact.second == source; });
    };
    QString text = QStringLiteral("В документе не хватает сведений: %1. На их месте оставлены пустые строки с "
                                  "названием в скобках.")
                       .arg(facts().join(QStringLiteral("; ")));
    // Each hint appears at most once however many facts share its source, always in the order
    // facts window, parties window, item record.
    if (from(FactSource::CaseFacts))
        text += QStringLiteral(" Сведения о сторонах, браке, суде и деле вносятся в окне «Сведения для документов…» "
                               "(меню «Сервис»).");
    if (from(FactSource::Parties))
        text += QStringLiteral(" Имена и адреса сторон вносятся в окне «Исходные данные».");
    if (from(FactSource::Item))
        text += QStringLiteral(" Кредитора и основание личной собственности указывают в записи имущества.");
    return text;
}

QString documentDate(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace ravnobor::court
