/*
 * Builds the text of a draft agreement dividing the parties' common property and returns it as a
 * DocumentWriter through agreementText. AgreementComposer keeps references to the AgreementData
 * and its parties and writes into one DocumentWriter. compose calls the clause writers in a fixed
 * order, so the numbering of points follows that order. A fact the case lacks becomes a named
 * blank line instead of being left out. Items count as real estate or money only by stems found in
 * their names, and debts are told apart from assets by isDebt.
 */
#include "court/CourtDocuments.h"

#include "documents/AmountWords.h"

#include <QDate>

#include <numeric>
#include <set>

// The draft division agreement: what a notary needs of the parties and the marriage, each
// item with its full value, real estate passing on registration, liens with the pledgee's
// consent, a part bought with maternity capital, the compensation, debts, costs.
namespace ravnobor::court {

using documents::GrammaticalCase;
using documents::PartyRole;
using documents::RoleSet;

namespace {

// A fact the case lacks: a line to fill in by hand, named in brackets.
QString blank(const QString& what) {
    // The bracketed name tells whoever fills in the printed form what belongs on the line.
    return QStringLiteral("____________ (%1)").arg(what);
}

// Any non-empty value is used as it stands, so a value of only spaces counts as present and is
// printed.
QString orBlank(const QString& value, const QString& what) {
    return value.isEmpty() ? blank(what) : value;
}

// "место рождения: г. Тула", or the blank named after what is missing.
QString labelled(const QString& label, const QString& value) {
    // An empty value drops the label prefix too: label "адрес" with no value gives "____________
    // (адрес)".
    return value.isEmpty() ? blank(label) : label + QStringLiteral(": ") + value;
}

// Day and month keep leading zeros, so 5 March 2020 prints as "05.03.2020". Callers check isValid
// first, because an invalid QDate formats to an empty string.
QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The name is lowered once and each stem is tested as a plain substring, stopping at the first
// hit. The stems are all lowercase, so this is case-insensitive, and inflected forms match because
// only the stem is tested.
bool nameHasAny(const QString& name, std::initializer_list<const char16_t*> stems) {
    const QString lower = name.toLower();
    for (const char16_t* stem : stems)
        if (lower.contains(QString::fromUtf16(stem)))
            return true;
    return false;
}

// Real estate passes on state registration; the name is all the case says of the kind.
bool isRealEstate(const QString& name) {
    return nameHasAny(name, {u"квартир", u"дом", u"дач", u"участ", u"гараж", u"комнат", u"помещени", u"машино",
                             u"здани", u"строени", u"недвижим", u"таунхаус", u"апартамент", u"коттедж", u"земл"});
}

// Money on an account or a deposit is a claim against the bank, not a thing held in shares.
bool isMoney(const QString& name) {
    // Both "счёт" and "счет" are listed because contains compares characters exactly, and ё
    // differs from е.
    return nameHasAny(name, {u"вклад", u"депозит", u"счёт", u"счет", u"денежн", u"наличн"});
}

// The part of a share: n / d of the whole.
struct Fraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    QString text() const {
        // The fraction is reduced only when printed: {2, 4} prints "1/2", and {0, 5} prints "0/1"
        // because gcd(0, 5) is 5.
        const std::int64_t common = std::gcd(numerator, denominator);
        return QStringLiteral("%1/%2").arg(numerator / common).arg(denominator / common);
    }
};

// Writes one agreement. compose moves the writer out at the end, so each instance serves a single
// document, as agreementText uses it.
class AgreementComposer {
public:
    // Only references are kept, so data must outlive the composer.
    AgreementComposer(const AgreementData& data) : m_data(data), m_parties(data.parties) {}

    documents::DocumentWriter compose() {
        m_text.title(agreementTitle(m_parties));
        // The place comes from the case. The day, month and year are left as underscores to fill
        // in at signing.
        m_text.line(QStringLiteral("%1, «___» ____________ 20__ г.")
                        .arg(orBlank(m_parties.facts.draftingPlace, QStringLiteral("место составления"))));
        m_text.emptyLine();
        // The preamble comes first because personText ends each party with "в дальнейшем «role»",
        // and the later clauses refer to the parties by those role names.
        preamble();
        commonPropertyClause();
        ownershipClause(1);
        ownershipClause(2);
        lienClauses();
        maternityClauses();
        compensationClause();
        debtsClause();
        personalClause();
        undistributedClause();
        // Fixed closing clauses follow the computed ones: costs shared equally, then entry into
        // force on notarisation.
        clause(QStringLiteral("Расходы по оплате нотариального тарифа и услуг правового и технического характера, "
                              "а также государственной пошлины за государственную регистрацию прав Стороны несут "
                              "в равных долях, если письменно не договорятся об ином."));
        clause(QStringLiteral("Настоящее соглашение вступает в силу с момента его нотариального удостоверения. "
                              "Соглашение составлено в трёх экземплярах, имеющих равную юридическую силу: по одному "
                              "для каждой из Сторон и один хранится в делах нотариуса."));
        signatures();
        // The writer is moved out, leaving m_text moved-from.
        return std::move(m_text);
    }

private:
    // number is 1 or 2, mapped to index 0 or 1. No range check is made.
    const PartyDetails& party(int number) const { return m_parties.parties[size_t(number - 1)]; }
    // Every role and role name in the document comes from the RoleSet::Agreement roles.
    PartyRole role(int number) const { return m_parties.role(RoleSet::Agreement, number); }
    QString roleName(int number, GrammaticalCase c = GrammaticalCase::Nominative) const { return role(number).name(c); }
    QString figures(const store::ExactAmount& amount) const {
        return documents::documentAmount(amount.roundedToCents(), m_data.currencySuffix);
    }
    QString words(const store::ExactAmount& amount) const {
        return documents::amountWithWords(amount.roundedToCents(), m_data.currencySuffix);
    }

    void clause(const QString& text) { m_text.point(text); }
    void subClause(int number, const QString& text) { m_text.subPoint(number, text); }

    QString personText(int number) const {
        const PartyDetails& p = party(number);
        const store::PartyFacts& facts = m_parties.facts.parties[size_t(number - 1)];
        const PartyRole r = role(number);
        QStringList parts;
        // A legal entity is given by name, OGRN and address. A person is given by citizen word,
        // name, birth date and place, identity document and registration address.
        if (p.legalEntity) {
            parts << p.fullName;
            parts << (facts.ogrn.isEmpty() ? blank(QStringLiteral("ОГРН")) : QStringLiteral("ОГРН ") + facts.ogrn);
            parts << labelled(QStringLiteral("адрес"), p.address);
        } else {
            QString citizen = r.citizen();
            // Only the first letter of the role's citizen word is capitalised, because it opens
            // the paragraph.
            citizen[0] = citizen[0].toUpper();
            parts << citizen + u' ' + p.fullName;
            parts << labelled(QStringLiteral("дата рождения"),
                              facts.birthDate.isValid() ? dateText(facts.birthDate) : QString());
            parts << labelled(QStringLiteral("место рождения"), facts.birthPlace);
            parts << orBlank(facts.document, QStringLiteral("документ, удостоверяющий личность"));
            parts << labelled(QStringLiteral("адрес регистрации"), p.address);
        }
        // Closes the description with the defined term that later clauses use.
        parts << QStringLiteral("%1 в дальнейшем «%2»").arg(r.namedParticiple(), r.name());
        return parts.join(QStringLiteral(", "));
    }

    void preamble() {
        // The first party ends with a comma and the second starts with "и", so the two paragraphs
        // read as one sentence.
        m_text.paragraph(personText(1) + u',');
        m_text.paragraph(QStringLiteral("и ") + personText(2) + u',');
        const store::CaseFacts& facts = m_parties.facts;
        QString marriage;
        // Marriage details and the Family Code reference appear only for spouses. Other co-owners
        // get no marriage text.
        if (m_parties.spouses()) {
            // A valid divorce date switches the wording to the past tense and adds the dissolution
            // date.
            const bool dissolved = facts.divorceDate.isValid();
            marriage = QStringLiteral("%1 в браке, зарегистрированном %2 %3")
                           .arg(dissolved ? QStringLiteral("состоявшие") : QStringLiteral("состоящие"),
                                facts.marriageDate.isValid() ? dateText(facts.marriageDate)
                                                             : blank(QStringLiteral("дата регистрации брака")),
                                orBlank(facts.marriageRecord, QStringLiteral("орган ЗАГС, номер записи акта о браке")));
            if (dissolved)
                marriage += QStringLiteral(" и расторгнутом %1").arg(dateText(facts.divorceDate));
            // The Family Code's division of spouses' property applies to spouses only.
            marriage += QStringLiteral(", руководствуясь статьями 38 и 39 Семейного кодекса Российской Федерации");
        }
        // When there is no marriage text, nothing is inserted before "заключили", so no stray
        // comma appears.
        QString text = QStringLiteral("вместе именуемые «Стороны», %1заключили настоящее соглашение о нижеследующем.")
                           .arg(marriage.isEmpty() ? QString() : marriage + QStringLiteral(", "));
        // The "no marriage contract" sentence is added only for spouses whose case has
        // marriageContract unset.
        if (m_parties.spouses() && !facts.marriageContract)
            text += QStringLiteral(" Брачный договор между Сторонами не заключался.");
        m_text.paragraph(text);
    }

    // Every common asset once, in board order: both parties' lists, then the undistributed.
    std::vector<const DivisionEntry*> commonAssets() const {
        // A split item sits in both parties' lists under one key. The seen set keeps only its
        // first occurrence, so each asset is listed and totalled once, in first-seen order.
        std::vector<const DivisionEntry*> assets;
        std::set<qint64> seen;
        for (const auto* list :
             {&m_data.division.parties[0], &m_data.division.parties[1], &m_data.division.undistributed})
            for (const DivisionEntry& entry : *list)
                if (!entry.isDebt() && seen.insert(entry.key).second)
                    assets.push_back(&entry);
        return assets;
    }

    QString valueText(const DivisionEntry& entry) const {
        // An item with no price gets a blank for its market value rather than a zero.
        return entry.price ? QStringLiteral("рыночной стоимостью ") + words(*entry.price)
                           : blank(QStringLiteral("рыночная стоимость"));
    }

    void commonPropertyClause() {
        const std::vector<const DivisionEntry*> assets = commonAssets();
        // The total adds commonWhole of each deduplicated asset, so a split item counts once.
        store::ExactAmount total;
        for (const DivisionEntry* entry : assets)
            total = total + commonWhole(*entry);
        clause(QStringLiteral("%1 общее имущество общей стоимостью %2, в том числе:")
                   .arg(m_parties.spouses() ? QStringLiteral("В период брака Сторонами приобретено")
                                            : QStringLiteral("Сторонам принадлежит"),
                        words(total)));
        int number = 0;
        for (const DivisionEntry* entry : assets) {
            QString text = QStringLiteral("«%1», %2").arg(entry->name, valueText(*entry));
            // For an item partly outside the common property, the remaining common fraction and
            // its value are stated.
            if (entry->notDivided)
                text += QStringLiteral(" (общим имуществом является %1 доли, стоимостью %2)")
                            .arg(remainingPart(*entry->notDivided).text(), words(commonWhole(*entry)));
            subClause(++number, text + u';');
        }
        // With no assets, one placeholder sub-point still keeps the clause complete.
        if (number == 0)
            subClause(1, QStringLiteral("общего имущества для раздела нет."));
    }

    // The complement of the part outside the common property: a notDivided of 1/4 leaves {3, 4}.
    static Fraction remainingPart(const Share& notDivided) {
        return {notDivided.denominator() - notDivided.numerator(), notDivided.denominator()};
    }

    // What passes to the party: the item whole or a share of it, with the common part only
    // where some of the item is not common.
    QString receivedText(const DivisionEntry& entry) const {
        // Money is stated as a sum, commonPart, not as a share in ownership.
        if (isMoney(entry.name))
            return QStringLiteral("денежные средства «%1» в размере %2").arg(entry.name, words(commonPart(entry)));
        QString share;
        if (!entry.shareText.isEmpty() || entry.notDivided) {
            // The share starts at the whole item, takes the party's own share if one is given, and
            // is then scaled by the common part. For example, shareText "1/2" with notDivided 1/4
            // gives 1/2 × 3/4 = 3/8.
            Fraction part{1, 1};
            if (!entry.shareText.isEmpty()) {
                const Share own = Share::parse(entry.shareText);
                part = {own.numerator(), own.denominator()};
            }
            if (entry.notDivided) {
                const Fraction common = remainingPart(*entry.notDivided);
                part = {part.numerator * common.numerator, part.denominator * common.denominator};
            }
            share = QStringLiteral("%1 доли в праве общей долевой собственности на ").arg(part.text());
        }
        QString text = QStringLiteral("%1«%2», %3").arg(share, entry.name, valueText(entry));
        // When a share passes, its value is added in figures after the full item's market value.
        if (!share.isEmpty())
            text += QStringLiteral(" (стоимость передаваемой доли — %1)").arg(figures(commonPart(entry)));
        return text;
    }

    void ownershipClause(int number) {
        clause(QStringLiteral("В личную собственность %1 переходит:").arg(roleName(number, GrammaticalCase::Genitive)));
        int item = 0;
        bool realEstate = false;
        // Debts in the party's list are skipped here, because debtsClause covers them.
        for (const DivisionEntry& entry : m_data.division.parties[size_t(number - 1)]) {
            if (entry.isDebt())
                continue;
            subClause(++item, receivedText(entry) + u';');
            realEstate = realEstate || isRealEstate(entry.name);
        }
        // A party who receives nothing still gets an explicit sub-point saying so.
        if (item == 0)
            subClause(1, QStringLiteral("имущество не передаётся."));
        // If any received item looks like real estate, one sub-point about ownership on
        // registration is added. The pronoun is "нему" when the role's dative pronoun is "ему",
        // and "ней" otherwise.
        if (realEstate)
            subClause(++item, QStringLiteral("%1 становится собственником переходящего к %2 недвижимого имущества "
                                             "(доли в нём) с момента государственной регистрации права в Едином "
                                             "государственном реестре недвижимости (ЕГРН).")
                                  .arg(roleName(number), role(number).dativePronoun() == QStringLiteral("ему")
                                                             ? QStringLiteral("нему")
                                                             : QStringLiteral("ней")));
    }

    // The parties who receive the item: one, or both for a split item.
    std::vector<int> receivers(const DivisionEntry& entry) const {
        // Gives 1, 2, or none for an item found only in the undistributed list, and the lien
        // wording is chosen by that count.
        std::vector<int> out;
        for (int p = 1; p <= 2; ++p)
            for (const DivisionEntry& e : m_data.division.parties[size_t(p - 1)])
                if (e.key == entry.key)
                    out.push_back(p);
        return out;
    }

    void lienClauses() {
        for (const DivisionEntry* entry : commonAssets()) {
            if (!entry->lien)
                continue;
            // The pledge kind is chosen by the name: "ипотекой" for real estate, "залогом"
            // otherwise.
            const std::vector<int> who = receivers(*entry);
            // Real estate is pledged by mortgage, anything else by an ordinary pledge.
            QString text =
                QStringLiteral("Имущество «%1» обременено %2 в пользу %3 (остаток долга — %4).")
                    .arg(entry->name,
                         isRealEstate(entry->name) ? QStringLiteral("ипотекой") : QStringLiteral("залогом"),
                         orBlank(entry->creditor, QStringLiteral("кредитор, договор")), figures(*entry->lien));
            // One receiver becomes the sole debtor, and the placeholder "которая(ый)" is replaced
            // with the form that agrees with that role. Two receivers share the obligation in
            // proportion to their shares. With none, the obligation stays common.
            if (who.size() == 1)
                text += QStringLiteral(" Единственным заёмщиком (должником) по обеспеченному обязательству "
                                       "становится %1, которая(ый) обязуется погасить остаток долга.")
                            .arg(roleName(who[0]))
                            .replace(QStringLiteral("которая(ый)"),
                                     role(who[0]).agree(QStringLiteral("который"), QStringLiteral("которая")));
            else if (who.size() == 2)
                text += QStringLiteral(" Обязательство по нему Стороны несут соразмерно своим долям в праве на это "
                                       "имущество.");
            else
                text += QStringLiteral(" Имущество не вошло в раздел; обязательство по нему остаётся общим.");
            // Every lien clause ends with the statement of the pledgee's written consent.
            text += QStringLiteral(" Настоящее соглашение заключается с письменного согласия залогодержателя.");
            clause(text);
        }
    }

    // One child per non-blank line of the case's children text, trimmed.
    QStringList children() const {
        QStringList out;
        for (const QString& line : m_parties.facts.children.split(u'\n'))
            if (!line.trimmed().isEmpty())
                out << line.trimmed();
        return out;
    }

    void maternityClauses() {
        const QStringList kids = children();
        for (const DivisionEntry* entry : commonAssets()) {
            if (!entry->notDivided)
                continue;
            const Share& part = *entry->notDivided;
            // The part is shared equally among the two parties and every child. For example, a
            // part of 1/4 with two children gives 1/(4 × 4) = 1/16 each.
            const std::int64_t members = 2 + kids.size();
            const Fraction each{part.numerator(), part.denominator() * members};
            QStringList shares;
            for (int p = 1; p <= 2; ++p)
                shares << QStringLiteral("%1 — %2").arg(roleName(p), each.text());
            // With no children recorded, a blank row asks for their details and share, because the
            // part cannot be divided.
            if (kids.isEmpty())
                shares << QStringLiteral("%1 — %2").arg(blank(QStringLiteral("дети: фамилия, имя, отчество, дата "
                                                                             "рождения")),
                                                        blank(QStringLiteral("доля")));
            else
                for (const QString& child : kids)
                    shares << QStringLiteral("%1 — %2").arg(child, each.text());
            // The part's fraction is printed reduced, while each member's share is shown next to
            // their name.
            clause(QStringLiteral("Часть «%1», равная %2 доли и приобретённая на средства материнского (семейного) "
                                  "капитала, не является общим имуществом Сторон и разделу не подлежит. В "
                                  "соответствии с частью 4 статьи 10 Федерального закона от 29.12.2006 № 256-ФЗ она "
                                  "оформляется в общую долевую собственность родителей и детей с равными долями: %3. "
                                  "Доля каждой из Сторон в этой части является её личной собственностью.")
                       .arg(entry->name, Fraction{part.numerator(), part.denominator()}.text(),
                            shares.join(QStringLiteral("; "))));
        }
    }

    void compensationClause() {
        const VariantDivision& division = m_data.division;
        // Rounding to cents comes before the zero check, so an amount that rounds to zero produces
        // the "no compensation" clause.
        const Money payment = division.payment.roundedToCents();
        // A payer of 0 means no one pays.
        if (division.payer == 0 || payment.isZero()) {
            clause(QStringLiteral("Денежная компенсация Сторонами друг другу не выплачивается."));
            return;
        }
        const int payee = division.receiver();
        // The due date is always a blank to fill in. The payee's name is given in the dative,
        // instrumental and genitive cases as the sentence needs.
        clause(QStringLiteral("%1 выплачивает %2 денежную компенсацию%3 в размере %4 в срок до %5. Компенсация "
                              "выплачивается безналичным переводом на счёт, указанный %6, либо наличными "
                              "денежными средствами под расписку %7 в получении.")
                   .arg(roleName(division.payer), roleName(payee, GrammaticalCase::Dative),
                        division.paymentAgreed ? QStringLiteral(", согласованную Сторонами,") : QString(),
                        words(payment), blank(QStringLiteral("срок выплаты")),
                        roleName(payee, GrammaticalCase::Instrumental), roleName(payee, GrammaticalCase::Genitive)));
    }

    void debtsClause() {
        std::vector<QString> lines;
        // A shared debt is in both parties' lists. This set makes it produce one line, written
        // when it is first met.
        std::set<qint64> split;
        const auto creditorText = [this](const DivisionEntry& entry) {
            return QStringLiteral(" (кредитор — %1)").arg(orBlank(entry.creditor, QStringLiteral("кредитор, договор")));
        };
        for (int p = 1; p <= 2; ++p) {
            for (const DivisionEntry& entry : m_data.division.parties[size_t(p - 1)]) {
                if (!entry.isDebt())
                    continue;
                // The debt's price may carry a sign and is shown as its absolute value. A missing
                // price shows as zero.
                const Money whole = entry.price.value_or(Money()).abs();
                // With no share, the whole debt falls on the party whose list holds it.
                if (!entry.share) {
                    lines.push_back(QStringLiteral("обязательства по долгу «%1»%2 в размере %3 несёт и обязуется "
                                                   "погасить %4;")
                                        .arg(entry.name, creditorText(entry), figures(whole), roleName(p)));
                } else if (split.insert(entry.key).second) {
                    // The split amounts come from partOf and otherPartOf on the same whole, one
                    // for each party.
                    const Share& share = *entry.share;
                    lines.push_back(QStringLiteral("обязательства по долгу «%1»%2 в размере %3 несут и обязуются "
                                                   "погасить %4 — %5 доли (%6) и %7 — %8 доли (%9);")
                                        .arg(entry.name, creditorText(entry), figures(whole), roleName(1),
                                             fractionText(share, 1), figures(store::ExactAmount::partOf(share, whole)),
                                             roleName(2), fractionText(share, 2),
                                             figures(store::ExactAmount::otherPartOf(share, whole))));
                }
            }
        }
        // Without any debts, the whole debt clause is left out.
        if (lines.empty())
            return;
        clause(QStringLiteral("Общие долги Сторон распределяются так:"));
        int number = 0;
        for (const QString& line : lines)
            subClause(++number, line);
        // The closing sub-point explains that creditors are bound only once they consent.
        subClause(++number, QStringLiteral("Стороны знают, что замена должника в обязательстве допускается только с "
                                           "согласия кредитора; до его получения перед кредитором Стороны отвечают "
                                           "как прежде, а в отношениях между собой — как указано выше."));
    }

    void personalClause() {
        const auto& personal = m_data.division.personal;
        // The clause is written only when at least one party has personal items, and a party with
        // none is skipped.
        if (personal[0].empty() && personal[1].empty())
            return;
        clause(QStringLiteral("Не являются общим имуществом, разделу не подлежат и остаются в личной собственности:"));
        int number = 0;
        for (int p = 1; p <= 2; ++p) {
            if (personal[size_t(p - 1)].empty())
                continue;
            QStringList items;
            for (const DivisionEntry& entry : personal[size_t(p - 1)])
                items << QStringLiteral("«%1»").arg(entry.name);
            subClause(++number, QStringLiteral("%1: %2;").arg(roleName(p), items.join(QStringLiteral(", "))));
        }
    }

    void undistributedClause() {
        // The clause appears only when something was left out of the division.
        if (!m_data.division.hasUndistributed())
            return;
        QStringList items;
        for (const DivisionEntry& entry : m_data.division.undistributed)
            items << (entry.price ? QStringLiteral("«%1» (%2)").arg(entry.name, figures(*entry.price))
                                  : QStringLiteral("«%1»").arg(entry.name));
        clause(QStringLiteral("Имущество, не вошедшее в раздел и остающееся общим: %1.")
                   .arg(items.join(QStringLiteral(", "))));
    }

    void signatures() {
        m_text.emptyLine();
        // Each party gets a name line and an underscore signature line.
        m_text.boldLine(QStringLiteral("Подписи Сторон:"));
        for (int p = 1; p <= 2; ++p) {
            m_text.emptyLine();
            m_text.line(QStringLiteral("%1: %2").arg(roleName(p), party(p).fullName));
            // A legal entity signs by a named official. A person writes their full name by hand.
            m_text.line(party(p).legalEntity
                            ? QStringLiteral("____________________ / ______________________________ (должность, "
                                             "фамилия, инициалы подписавшего)")
                            : QStringLiteral("____________________ / ______________________________ (фамилия, имя, "
                                             "отчество полностью, собственноручно)"));
        }
    }

    const AgreementData& m_data;
    const CaseParties& m_parties;
    // Paragraphs use the agreement's own indent.
    documents::DocumentWriter m_text{documents::AgreementParagraphIndent};
};

} // namespace

// Runs one composer over data and returns the finished text.
documents::DocumentWriter agreementText(const AgreementData& data) {
    return AgreementComposer(data).compose();
}

} // namespace ravnobor::court
