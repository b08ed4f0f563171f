/*
 * Writes the settlement agreement for a case. SettlementWriter lays down the title, the place line
 * and then the terms in a fixed order: preamble, division of assets with their liens,
 * compensation, debts, personal property, undistributed property, closing terms and signatures.
 * Terms go through point and subPoint of the document writer, and the sub-point number runs on
 * through the whole division part. Facts the case lacks become blanks through the shared
 * MissingFacts. The date lines and a missing returned fee use blanks that are not reported.
 * writeSettlement is this file's entry point and builds a writer for a single call.
 */
#include "court/SettlementAgreement.h"

#include "court/CourtFees.h"
#include "court/CourtWording.h"
#include "documents/AmountWords.h"

namespace ravnobor::court {

using documents::GrammaticalCase;

namespace {

// Inherits privately, so the writer's document, case, missing facts and fee serve only the terms
// below.
class SettlementWriter : CourtPaperWriter {
public:
    using CourtPaperWriter::CourtPaperWriter;

    void write() {
        const store::CaseFacts& facts = m_case.facts;
        m_document.title(QStringLiteral("МИРОВОЕ СОГЛАШЕНИЕ"));
        // The case number and court are asked for again in the preamble, and each call writes its
        // own blank when the fact is missing.
        m_document.centred(QStringLiteral("по гражданскому делу № %1").arg(caseNumber()));
        m_document.centred(court());
        m_document.emptyLine();
        // The place stands on the left; after two tabs, the date stays a blank to be written by
        // hand.
        m_document.line((facts.draftingPlace.isEmpty() ? m_missing.blank(QStringLiteral("место составления"))
                                                       : facts.draftingPlace) +
                        QStringLiteral("\t\t«___» ____________ 20__ г."));
        m_document.emptyLine();
        preamble();
        division();
        compensation();
        debts();
        personal();
        undistributed();
        closing();
        signatures();
    }

private:
    QString caseNumber() {
        return m_case.facts.caseNumber.isEmpty() ? m_missing.blank(QStringLiteral("номер дела"))
                                                 : m_case.facts.caseNumber;
    }
    QString court() {
        return m_case.facts.court.isEmpty() ? m_missing.blank(QStringLiteral("суд")) : m_case.facts.court;
    }

    void clause(const QString& text) { m_document.point(text); }
    void subClause(int number, const QString& text) { m_document.subPoint(number, text); }

    // "Иванов Иван Петрович, дата рождения: …, адрес: …, именуемый в дальнейшем «Истец»"
    QString partyInFull(int party) {
        const documents::PartyRole partyRole = m_case.role(party);
        QString text = fullNameOf(m_case, party, m_missing);
        // The citizen word is put in front only when the role gives one.
        if (const QString citizen = partyRole.citizen(); !citizen.isEmpty())
            text = citizen + u' ' + text;
        text += QStringLiteral(", ") +
                identityLines(m_case, party, Identity::Required, m_missing).join(QStringLiteral(", "));
        return text + QStringLiteral(", %1 в дальнейшем «%2»").arg(partyRole.namedParticiple(), role(party));
    }

    void preamble() {
        // In the order the reader meets them, so the missing facts are named in that order too.
        const QString first = partyInFull(plaintiff());
        const QString second = partyInFull(defendant());
        m_document.paragraph(
            QStringLiteral("%1, с одной стороны, и %2, с другой стороны, вместе именуемые «Стороны», являющиеся "
                           "сторонами по гражданскому делу № %3, находящемуся в производстве суда: %4, в целях "
                           "урегулирования спора, явившегося причиной предъявления иска, заключили настоящее мировое "
                           "соглашение о нижеследующем:")
                .arg(first, second, caseNumber(), court()));
    }

    void division() {
        // Spouses divide jointly acquired property; other co-owners divide their common property.
        clause(QStringLiteral("Стороны производят раздел %1 следующим образом.")
                   .arg(m_case.spouses ? QStringLiteral("совместно нажитого имущества")
                                       : QStringLiteral("общего имущества")));
        // One counter runs through both parties, their liens and the maternity-capital terms, so
        // sub-points are numbered 1, 2, 3… across the whole part.
        int number = 0;
        // The plaintiff's items come first, whichever party number the plaintiff has.
        for (int party : {plaintiff(), defendant()}) {
            QStringList items;
            QStringList registered;
            for (const DivisionEntry& entry : m_case.division.parties[size_t(party - 1)]) {
                // Debts are left to debts(). Only assets are awarded here, valued in words and
                // without their liens.
                if (entry.isDebt())
                    continue;
                items << awardedItem(m_case, party, entry, m_missing, Award::InWordsWithoutLien);
                // Real estate is listed a second time for the term saying ownership starts on
                // registration.
                if (isRealEstate(entry.name))
                    registered << itemWhat(entry);
            }
            // A party that gets no assets gets no sub-point. It can have no lien either, since
            // only assets carry one.
            if (items.isEmpty())
                continue;
            subClause(++number, QStringLiteral("В собственность %1 переходит: %2.")
                                    .arg(role(party, GrammaticalCase::Genitive), items.join(QStringLiteral("; "))));
            if (!registered.isEmpty())
                subClause(++number,
                          QStringLiteral("Право собственности %1 на %2 возникает с момента государственной "
                                         "регистрации права в Едином государственном реестре недвижимости.")
                              .arg(role(party, GrammaticalCase::Genitive), registered.join(QStringLiteral(", "))));
            liens(party, number);
        }
        // Each common asset is checked once, so a split item with a maternity-capital part gets
        // one such term, not one per party.
        for (const DivisionEntry* entry : commonAssets(m_case)) {
            const ItemParticulars& item = m_case.item(entry->key);
            if (item.notDivided)
                subClause(++number, QStringLiteral("Часть %1 имущества «%2», приобретённая за счёт средств "
                                                   "материнского (семейного) капитала, разделу по настоящему "
                                                   "соглашению не подлежит.")
                                        .arg(fractionText(*item.notDivided, 1), entry->name));
        }
    }

    // number is shared with division(), so lien terms continue its numbering.
    void liens(int party, int& number) {
        for (const DivisionEntry& entry : m_case.division.parties[size_t(party - 1)]) {
            const ItemParticulars& item = m_case.item(entry.key);
            // A split item's lien is stated once, with the party named first.
            if (entry.isDebt() || !item.lien || (entry.share && party != plaintiff()))
                continue;
            const QString who =
                entry.share ? QStringLiteral("%1 и %2 соразмерно их долям").arg(role(plaintiff()), role(defendant()))
                            : role(party);
            subClause(++number,
                      QStringLiteral("Имущество «%1» обременено залогом в пользу кредитора: %2, остаток обеспеченного "
                                     "залогом долга — %3; обязательства по этому долгу несёт %4. Условие о переводе "
                                     "долга действует с письменного согласия залогодержателя.")
                          .arg(entry.name, creditorOf(m_case, entry, m_missing), money(*item.lien), who));
        }
    }

    void compensation() {
        // With no payer or a zero amount, the agreement says no compensation is paid.
        if (m_case.compensationPayer == 0 || m_case.compensation.isZero()) {
            clause(QStringLiteral("Денежная компенсация Сторонами друг другу не выплачивается."));
            return;
        }
        // Parties are 1 and 2, so 3 - payer is the other one: when payer is 2, party 1 receives.
        const int payer = m_case.compensationPayer;
        clause(QStringLiteral("%1 выплачивает %2 денежную компенсацию в размере %3 в срок до «___» ____________ 20__ "
                              "г. путём перечисления на банковский счёт, указанный %4, либо наличными денежными "
                              "средствами под расписку.")
                   .arg(role(payer), role(3 - payer, GrammaticalCase::Dative),
                        documents::amountWithWords(m_case.compensation, m_case.currencySuffix),
                        role(3 - payer, GrammaticalCase::Instrumental)));
    }

    void debts() {
        QStringList lines;
        for (const DivisionEntry* entry : commonDebts(m_case)) {
            // A debt with no value is written as zero; abs makes the amount positive whatever sign
            // it is kept with.
            const Money whole = wholeValue(m_case, *entry).value_or(Money()).abs();
            const QString debt = QStringLiteral("«%1» (кредитор: %2) в размере %3")
                                     .arg(entry->name, creditorOf(m_case, *entry, m_missing), money(whole));
            if (entry->share) {
                // Only party 1's part is rounded and party 2 gets the remainder, so the two parts
                // always add up to the whole debt.
                const Money first = store::ExactAmount::partOf(*entry->share, whole).roundedToCents();
                const Money part[2] = {first, whole - first};
                // The parts are picked by party number, while the sentence names the plaintiff
                // first.
                lines << QStringLiteral("долг %1 обязуются погасить %2 — %3 доли (%4) и %5 — %6 доли (%7)")
                             .arg(debt, role(plaintiff()), fractionText(*entry->share, plaintiff()),
                                  money(part[plaintiff() - 1]), role(defendant()),
                                  fractionText(*entry->share, defendant()), money(part[defendant() - 1]));
            } else if (const int party = debtor(*entry); party != 0) {
                lines << QStringLiteral("долг %1 несёт %2").arg(debt, role(party));
            } else {
                lines << QStringLiteral("долг %1 по настоящему соглашению не распределяется").arg(debt);
            }
        }
        // Without debts the clause is left out.
        if (lines.isEmpty())
            return;
        clause(QStringLiteral("Общие долги Сторон распределяются так: %1. Замена должника в обязательстве возможна "
                              "только с согласия кредитора.")
                   .arg(lines.join(QStringLiteral("; "))));
    }

    // The party the variant gives a debt; 0 for one it leaves undistributed.
    int debtor(const DivisionEntry& entry) const {
        // Searches party 1's list before party 2's and matches by key.
        for (int party : {1, 2})
            for (const DivisionEntry& own : m_case.division.parties[size_t(party - 1)])
                if (own.key == entry.key)
                    return party;
        return 0;
    }

    void personal() {
        for (int party : {plaintiff(), defendant()}) {
            QStringList items;
            // Personal property is only named, without a value, in one clause per party that has
            // any.
            for (const DivisionEntry& entry : m_case.division.personal[size_t(party - 1)])
                items << QStringLiteral("«%1»").arg(entry.name);
            if (!items.isEmpty())
                clause(QStringLiteral("Не является общим имуществом, разделу не подлежит и остаётся в личной "
                                      "собственности %1: %2.")
                           .arg(role(party, GrammaticalCase::Genitive), items.join(QStringLiteral(", "))));
        }
    }

    void undistributed() {
        QStringList items;
        // Undistributed debts are already in the debts clause, so only assets are listed here.
        for (const DivisionEntry& entry : m_case.division.undistributed)
            if (!entry.isDebt())
                items << QStringLiteral("«%1»").arg(entry.name);
        if (!items.isEmpty())
            clause(QStringLiteral("Имущество, не вошедшее в раздел по настоящему соглашению: %1.")
                       .arg(items.join(QStringLiteral(", "))));
    }

    void closing() {
        // The plaintiff drops the rest of the claim against the defendant.
        clause(QStringLiteral("%1 отказывается от исковых требований к %2 в части, не предусмотренной настоящим "
                              "соглашением.")
                   .arg(role(plaintiff()), role(defendant(), GrammaticalCase::Dative)));
        clause(QStringLiteral("Сторонам известны и понятны последствия утверждения мирового соглашения судом и "
                              "прекращения производства по делу, предусмотренные ст. 153.10, 220, 221 Гражданского "
                              "процессуального кодекса Российской Федерации: повторное обращение в суд по спору между "
                              "теми же сторонами, о том же предмете и по тем же основаниям не допускается."));
        // The returned 70 % is taken from the rounded court fee on the claim price. Without a fee,
        // a plain blank is written, and it is not added to the missing facts.
        clause(QStringLiteral("В соответствии с подп. 3 п. 1 ст. 333.40 Налогового кодекса Российской Федерации %1 "
                              "возвращается 70 процентов уплаченной государственной пошлины — %2.")
                   .arg(role(plaintiff(), GrammaticalCase::Dative),
                        m_fee ? money(returnedOnSettlement(m_fee->rounded))
                              : blank(QStringLiteral("сумма возвращаемой пошлины"))));
        clause(QStringLiteral("Судебные расходы, расходы на оплату услуг представителей и иные расходы, связанные с "
                              "делом, Стороны друг другу не возмещают; они лежат на той Стороне, которая их понесла."));
        clause(QStringLiteral("Мировое соглашение вступает в силу после его утверждения судом."));
        clause(QStringLiteral("Мировое соглашение составлено в трёх экземплярах, имеющих равную юридическую силу: по "
                              "одному для каждой из Сторон и один для суда."));
    }

    void signatures() {
        m_document.emptyLine();
        m_document.line(QStringLiteral("Подписи Сторон:"), true);
        // Each party gets its role and full name, a line for signature and name, and captions
        // under it set apart by tabs.
        for (int party : {plaintiff(), defendant()}) {
            m_document.emptyLine();
            m_document.line(QStringLiteral("%1: %2").arg(role(party), fullNameOf(m_case, party, m_missing)));
            m_document.line(QStringLiteral("____________________ / ________________________________________ /"));
            m_document.line(QStringLiteral("(подпись)\t\t(фамилия, имя, отчество собственноручно)"));
        }
    }
};

} // namespace

void writeSettlement(documents::DocumentWriter& document, const CourtCase& courtCase, MissingFacts& missing) {
    // A temporary writer, so no state carries over between two drafts.
    SettlementWriter(document, courtCase, missing).write();
}

} // namespace ravnobor::court
