/*
 * Drafts the statement of claim for dividing common property, section by section, into a
 * DocumentWriter. writeStatementOfClaim makes a temporary StatementWriter over the document, the
 * case and the MissingFacts collector, and write() calls the sections in the order they appear on
 * paper: header, title, marriage facts, property, legal grounds, demands, appendices and
 * signature. Each section reads the CourtCase and, where a fact is absent, puts a blank into the
 * text through m_missing or the inherited blank helper. Whether the parties are spouses changes
 * the subtitle, the wording, the legal basis and the list of appendices.
 */
#include "court/StatementOfClaim.h"

#include "court/CourtFees.h"
#include "court/CourtWording.h"
#include "documents/AmountWords.h"

namespace ravnobor::court {

using documents::GrammaticalCase;

namespace {

// Inherits privately, so only its own members are visible outside. Every method writes straight
// into m_document, so the order of calls is the order of the text.
class StatementWriter : CourtPaperWriter {
public:
    using CourtPaperWriter::CourtPaperWriter;

    // Marriage facts appear only between spouses. Every other section is always called, but some
    // of them write nothing when they have no data.
    void write() {
        header();
        m_document.emptyLine();
        m_document.title(QStringLiteral("ИСКОВОЕ ЗАЯВЛЕНИЕ"));
        m_document.centred(m_case.spouses ? QStringLiteral("о разделе совместно нажитого имущества супругов")
                                          : QStringLiteral("о разделе общего имущества"));
        m_document.emptyLine();
        if (m_case.spouses)
            marriage();
        property();
        law();
        demands();
        appendices();
        signature();
    }

private:
    // The name line is the header line written with true as its second argument, and the identity
    // lines follow it. The plaintiff is passed Identity::Required and the defendant
    // Identity::AsKnown, so identityLines can treat the two parties differently.
    void partyHeader(int party, Identity identity) {
        m_document.headerLine(role(party) + QStringLiteral(": ") + fullNameOf(m_case, party, m_missing), true);
        for (const QString& line : identityLines(m_case, party, identity, m_missing))
            m_document.headerLine(line);
    }

    void header() {
        // An empty court name becomes a blank recorded in m_missing, so the caller can report it
        // as a missing fact.
        m_document.headerLine(m_case.facts.court.isEmpty() ? m_missing.blank(QStringLiteral("суд"))
                                                           : m_case.facts.court);
        // Empty header lines separate the court, each party and the block with the price and the
        // fee.
        m_document.headerLine(QString());
        partyHeader(plaintiff(), Identity::Required);
        m_document.headerLine(QString());
        partyHeader(defendant(), Identity::AsKnown);
        m_document.headerLine(QString());
        m_document.headerLine(QStringLiteral("Цена иска: ") + money(m_case.claimPrice));
        // With no computed fee, the fee is left blank rather than shown as zero.
        m_document.headerLine(QStringLiteral("Госпошлина: ") +
                              (m_fee ? money(m_fee->rounded) : blank(QStringLiteral("государственная пошлина"))));
    }

    void marriage() {
        const store::CaseFacts& facts = m_case.facts;
        // A valid divorce date means the marriage has ended. The verb then turns past tense and a
        // divorce sentence follows; otherwise the text says the marriage has not been dissolved.
        const bool dissolved = facts.divorceDate.isValid();
        const QString since = facts.marriageDate.isValid() ? documentDate(facts.marriageDate)
                                                           : m_missing.blank(QStringLiteral("дата брака"));
        const QString record =
            facts.marriageRecord.isEmpty() ? m_missing.blank(QStringLiteral("запись о браке")) : facts.marriageRecord;
        QString text =
            QStringLiteral("%1 и %2 %3 в зарегистрированном браке с %4 (запись акта о заключении брака: %5). ")
                .arg(role(plaintiff()), role(defendant()),
                     dissolved ? QStringLiteral("состояли") : QStringLiteral("состоят"), since, record);
        text += dissolved ? QStringLiteral("Брак расторгнут %1.").arg(documentDate(facts.divorceDate))
                          : QStringLiteral("Брак не расторгнут.");
        m_document.paragraph(text);
        m_document.paragraph(
            QStringLiteral("Семейные отношения между сторонами фактически прекращены %1, с этого времени общее "
                           "хозяйство стороны не ведут.")
                .arg(facts.separationDate.isValid() ? documentDate(facts.separationDate)
                                                    : m_missing.blank(QStringLiteral("дата прекращения отношений"))));
        // Children are typed one per line. SkipEmptyParts drops empty lines and the trim test
        // drops lines of spaces, so "Ann\n  \nIvan " gives "Ann; Ivan". When no names are left,
        // the children sentence is skipped.
        const QStringList children = facts.children.split(u'\n', Qt::SkipEmptyParts);
        QStringList named;
        for (const QString& child : children)
            if (!child.trimmed().isEmpty())
                named << child.trimmed();
        if (!named.isEmpty())
            m_document.paragraph(
                QStringLiteral("От брака стороны имеют детей: %1.").arg(named.join(QStringLiteral("; "))));
    }

    void property() {
        m_document.paragraph(m_case.spouses
                                 ? QStringLiteral("В период брака сторонами приобретено следующее имущество, которое "
                                                  "является их совместной собственностью:")
                                 : QStringLiteral("Сторонам принадлежит на праве общей собственности следующее "
                                                  "имущество:"));
        // Rows are numbered from 1 by reading the size before each push. An asset without a value
        // gets an empty price cell, and the holder cell is a line left to fill in by hand.
        std::vector<documents::TableRow> rows;
        for (const DivisionEntry* entry : commonAssets(m_case)) {
            const std::optional<Money> value = wholeValue(m_case, *entry);
            rows.push_back({{QString::number(rows.size() + 1), entry->name, value ? money(*value) : QString(),
                             QStringLiteral("____________")}});
        }
        // The four widths pair with the four header cells and with the four cells each row
        // carries.
        m_document.table({{QStringLiteral("№"), QStringLiteral("Имущество"), QStringLiteral("Стоимость"),
                           QStringLiteral("У кого находится")},
                          {600, 4655, 2100, 2000}},
                         rows);
        m_document.emptyLine();
        // The marriage-contract clause is added only between spouses. When a contract exists, its
        // particulars are left as a blank for the user.
        QString agreement = QStringLiteral("Соглашение о разделе этого имущества между сторонами не достигнуто.");
        if (m_case.spouses)
            agreement += m_case.facts.marriageContract
                             ? QStringLiteral(" Между сторонами заключён брачный договор: %1.")
                                   .arg(blank(QStringLiteral("реквизиты брачного договора и его условия об имуществе")))
                             : QStringLiteral(" Брачный договор между сторонами не заключался.");
        m_document.paragraph(agreement);
        // These run in this order after the agreement sentence; each writes nothing for a case
        // without such items.
        notDividedParts();
        personalProperty();
        liens();
        debts();
    }

    void notDividedParts() {
        for (const DivisionEntry* entry : commonAssets(m_case)) {
            const ItemParticulars& item = m_case.item(entry->key);
            if (!item.notDivided)
                continue;
            // The fraction is printed for party 1, that is, the share's own numerator over its
            // denominator in lowest terms.
            m_document.paragraph(QStringLiteral("Часть %1 имущества «%2» приобретена за счёт средств материнского "
                                                "(семейного) капитала; эта часть общим имуществом сторон не является и "
                                                "разделу между ними не подлежит.")
                                     .arg(fractionText(*item.notDivided, 1), entry->name));
        }
    }

    void personalProperty() {
        for (int party : {plaintiff(), defendant()}) {
            // Personal lists are indexed by party minus one. The ground comes from the item's
            // notes; when it is empty, a blank tagged FactSource::Item is recorded so the gap
            // points back to the item.
            for (const DivisionEntry& entry : m_case.division.personal[size_t(party - 1)]) {
                const QString& ground = m_case.item(entry.key).notes;
                m_document.paragraph(
                    QStringLiteral("Имущество «%1» является личной собственностью %2 и разделу не подлежит: %3.")
                        .arg(entry.name, role(party, GrammaticalCase::Genitive),
                             ground.isEmpty()
                                 ? m_missing.blank(
                                       QStringLiteral("основание личной собственности на «%1»").arg(entry.name),
                                       FactSource::Item)
                                 : ground));
            }
        }
    }

    void liens() {
        for (const DivisionEntry* entry : commonAssets(m_case)) {
            const ItemParticulars& item = m_case.item(entry->key);
            if (!item.lien)
                continue;
            // Only common assets carrying a lien amount get this paragraph, and the amount is
            // printed as stored.
            m_document.paragraph(QStringLiteral("Имущество «%1» обременено залогом в пользу кредитора: %2; остаток "
                                                "обеспеченного залогом долга составляет %3.")
                                     .arg(entry->name, creditorOf(m_case, *entry, m_missing), money(*item.lien)));
        }
    }

    void debts() {
        const std::vector<const DivisionEntry*> found = commonDebts(m_case);
        if (found.empty())
            return;
        QStringList lines;
        // Debts hold negative values, so abs() prints them as positive sums. A debt with no value
        // shows as zero.
        for (const DivisionEntry* entry : found)
            lines << QStringLiteral("«%1» перед кредитором: %2 — %3")
                         .arg(entry->name, creditorOf(m_case, *entry, m_missing),
                              money(wholeValue(m_case, *entry).value_or(Money()).abs()));
        // The spouses' version dates the debts to the marriage; otherwise the sentence simply adds
        // them.
        m_document.paragraph(QStringLiteral("%1 у сторон возникли общие долги: %2.")
                                 .arg(m_case.spouses ? QStringLiteral("В период брака") : QStringLiteral("Кроме того,"),
                                      lines.join(QStringLiteral("; "))));
    }

    void law() {
        if (m_case.spouses) {
            m_document.paragraph(QStringLiteral(
                "В силу ст. 34 Семейного кодекса Российской Федерации имущество, нажитое супругами во время брака, "
                "является их совместной собственностью. Согласно ст. 38 Семейного кодекса Российской Федерации раздел "
                "общего имущества супругов может быть произведён как в период брака, так и после его расторжения по "
                "требованию любого из супругов; в случае спора раздел общего имущества супругов, а также определение "
                "долей супругов в этом имуществе производятся в судебном порядке. Согласно ст. 39 Семейного кодекса "
                "Российской Федерации при разделе общего имущества супругов их доли признаются равными, если иное не "
                "предусмотрено договором между супругами; общие долги распределяются между супругами пропорционально "
                "присуждённым им долям."));
            m_document.paragraph(QStringLiteral("На основании изложенного, руководствуясь ст. 34, 38, 39 Семейного "
                                                "кодекса Российской Федерации, ст. 131–132 Гражданского "
                                                "процессуального кодекса Российской Федерации,"));
        } else {
            // Without spouses there is no fixed statute, so the legal norms are left blank for the
            // user to fill in.
            m_document.paragraph(QStringLiteral("На основании изложенного, руководствуясь %1, ст. 131–132 "
                                                "Гражданского процессуального кодекса Российской Федерации,")
                                     .arg(blank(QStringLiteral("нормы права, на которых основаны требования"))));
        }
    }

    // Each demand becomes one point under the ПРОШУ heading.
    void demand(const QString& text) { m_document.point(text); }

    // Party 1 gets the share's numerator and party 2 the other numerator, both reduced; a share of
    // 1/3 gives 1/3 and 2/3.
    QString shareOf(int party) const { return fractionText(m_case.share, party); }

    void demands() {
        m_document.emptyLine();
        m_document.title(QStringLiteral("ПРОШУ:"));
        demand(QStringLiteral("Признать %1 %2 и %3 имущество, перечисленное в настоящем заявлении.")
                   .arg(m_case.spouses ? QStringLiteral("совместной собственностью")
                                       : QStringLiteral("общей собственностью"),
                        role(plaintiff(), GrammaticalCase::Genitive), role(defendant(), GrammaticalCase::Genitive)));
        // There are three cases: equal shares; unequal shares between spouses, which adds the
        // clause departing from equality; and unequal shares otherwise.
        if (m_case.share.isEqual())
            demand(
                QStringLiteral("Определить доли %1 и %2 в общем имуществе равными — по 1/2 каждому.")
                    .arg(role(plaintiff(), GrammaticalCase::Genitive), role(defendant(), GrammaticalCase::Genitive)));
        else if (m_case.spouses)
            demand(QStringLiteral("Отступить от начала равенства долей супругов в их общем имуществе исходя из "
                                  "интересов несовершеннолетних детей и (или) исходя из заслуживающего внимания "
                                  "интереса одного из супругов (п. 2 ст. 39 Семейного кодекса Российской Федерации) и "
                                  "определить долю %1 в общем имуществе в размере %2, долю %3 — в размере %4.")
                       .arg(role(plaintiff(), GrammaticalCase::Genitive), shareOf(plaintiff()),
                            role(defendant(), GrammaticalCase::Genitive), shareOf(defendant())));
        else
            demand(QStringLiteral("Определить долю %1 в общем имуществе в размере %2, долю %3 — в размере %4.")
                       .arg(role(plaintiff(), GrammaticalCase::Genitive), shareOf(plaintiff()),
                            role(defendant(), GrammaticalCase::Genitive), shareOf(defendant())));
        // Demands follow a fixed order: ownership, shares, each party's awards, compensation,
        // debts, then the fee.
        award(plaintiff());
        award(defendant());
        compensation();
        debtDemands();
        // Recovery of the fee from the defendant is asked only when a fee was computed.
        if (m_fee)
            demand(QStringLiteral("Взыскать с %1 в пользу %2 расходы по уплате государственной пошлины в размере %3.")
                       .arg(role(defendant(), GrammaticalCase::Genitive), role(plaintiff(), GrammaticalCase::Genitive),
                            money(m_fee->rounded)));
    }

    void award(int party) {
        QStringList items;
        // Debts are skipped here because debtDemands handles them. A party awarded no assets gets
        // no transfer demand at all.
        for (const DivisionEntry& entry : m_case.division.parties[size_t(party - 1)])
            if (!entry.isDebt())
                items << awardedItem(m_case, party, entry, m_missing, Award::InFiguresWithLien);
        if (items.isEmpty())
            return;
        demand(QStringLiteral("Передать в собственность %1: %2.")
                   .arg(role(party, GrammaticalCase::Genitive), items.join(QStringLiteral("; "))));
    }

    void compensation() {
        // No payer (0) or a zero sum means no compensation demand.
        if (m_case.compensationPayer == 0 || m_case.compensation.isZero())
            return;
        const QString amount = documents::amountWithWords(m_case.compensation, m_case.currencySuffix);
        // When the defendant pays, the plaintiff asks to recover the sum. Any other payer is taken
        // to be the plaintiff, and the demand then only records that the plaintiff pays.
        if (m_case.compensationPayer == defendant())
            demand(QStringLiteral("Взыскать с %1 в пользу %2 денежную компенсацию в размере %3.")
                       .arg(role(defendant(), GrammaticalCase::Genitive), role(plaintiff(), GrammaticalCase::Genitive),
                            amount));
        else
            demand(QStringLiteral("Определить, что %1 выплачивает %2 денежную компенсацию в размере %3.")
                       .arg(role(plaintiff()), role(defendant(), GrammaticalCase::Dative), amount));
    }

    void debtDemands() {
        for (const DivisionEntry* entry : commonDebts(m_case)) {
            const Money whole = wholeValue(m_case, *entry).value_or(Money()).abs();
            // The share's numerator belongs to party 1, so first is party 1's part rounded to
            // cents, and second is the remainder, so the two parts always add up to the whole. For
            // example, 100.00 at 1/3 gives first 33.33 and second 66.67.
            const Money first = store::ExactAmount::partOf(m_case.share, whole).roundedToCents();
            const Money second = whole - first;
            // first and second are keyed to party 1 and party 2, not to the roles, so they swap
            // when the plaintiff is party 2.
            const Money plaintiffPart = plaintiff() == 1 ? first : second;
            const Money defendantPart = plaintiff() == 1 ? second : first;
            demand(QStringLiteral("Признать общим долг «%1» перед кредитором: %2, в размере %3 и распределить его "
                                  "пропорционально присуждённым долям: на %4 — %5 (%6), на %7 — %8 (%9).")
                       .arg(entry->name, creditorOf(m_case, *entry, m_missing), money(whole),
                            role(plaintiff(), GrammaticalCase::Accusative), shareOf(plaintiff()), money(plaintiffPart),
                            role(defendant(), GrammaticalCase::Accusative), shareOf(defendant()),
                            money(defendantPart)));
        }
    }

    void appendices() {
        m_document.emptyLine();
        m_document.line(QStringLiteral("Приложения:"), true);
        QStringList list = {QStringLiteral("Квитанция об уплате государственной пошлины."),
                            QStringLiteral("Копия искового заявления с приложениями для %1.")
                                .arg(role(defendant(), GrammaticalCase::Genitive))};
        // Marriage certificates are listed only between spouses, and the divorce certificate only
        // when a divorce date is valid.
        if (m_case.spouses) {
            list << QStringLiteral("Копия свидетельства о заключении брака.");
            if (m_case.facts.divorceDate.isValid())
                list << QStringLiteral("Копия свидетельства о расторжении брака.");
        }
        list << QStringLiteral("Копии правоустанавливающих документов на имущество.");
        // The valuation report is listed only when the case names at least one valuer.
        const QStringList experts = valuers(m_case);
        if (!experts.isEmpty())
            list << QStringLiteral("Отчёт об оценке имущества (%1).").arg(experts.join(QStringLiteral(", ")));
        list << QStringLiteral("Расчёт цены иска.");
        // The appendices are numbered from 1, so the list is built first and numbered after the
        // optional entries are known.
        for (qsizetype i = 0; i < list.size(); ++i)
            m_document.line(QStringLiteral("%1. %2").arg(i + 1).arg(list[i]));
    }

    void signature() {
        m_document.emptyLine();
        // The date line is left for the plaintiff to fill in by hand at signing.
        m_document.line(QStringLiteral("«___» ____________ 20__ г."));
        m_document.emptyLine();
        m_document.line(QStringLiteral("%1 ____________________ / %2 /")
                            .arg(role(plaintiff()), fullNameOf(m_case, plaintiff(), m_missing)));
    }
};

} // namespace

// Creates a temporary writer for this call and runs every section once.
void writeStatementOfClaim(documents::DocumentWriter& document, const CourtCase& courtCase, MissingFacts& missing) {
    StatementWriter(document, courtCase, missing).write();
}

} // namespace ravnobor::court
