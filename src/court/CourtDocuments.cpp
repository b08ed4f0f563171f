#include "court/CourtDocuments.h"

#include "court/CourtFees.h"
#include "documents/DocumentKit.h"

#include <set>

namespace ravnobor::court {

using documents::DocumentWriter;
using documents::WordDocument;

namespace {

// The claimed items: number, name and the value in the division.
const documents::TableShape ClaimTable = {
    {QStringLiteral("№"), QStringLiteral("Имущество"), QStringLiteral("Стоимость в разделе")}, {700, 6055, 2600}};

const PartyDetails& party(const CaseParties& parties, int number) {
    return parties.parties[size_t(number - 1)];
}

// "Дача (1/3 доли)" for a split item, the name alone otherwise.
QString claimedItemText(const DivisionEntry& entry) {
    return entry.shareText.isEmpty() ? entry.name : QStringLiteral("%1 (%2 доли)").arg(entry.name, entry.shareText);
}

} // namespace

WordDocument claimCalculationDocument() {
    return documents::documentWithTables({ClaimTable});
}

void fillClaimCalculation(WordDocument& document, const ClaimCalculationData& data, const QLocale& locale) {
    const auto amount = [&](const store::ExactAmount& m) { return m.toAmountText(data.currencySuffix, locale); };
    DocumentWriter writer(document);
    writer.boldLine(QStringLiteral("Расчёт цены иска и государственной пошлины"));
    if (!data.parties.description.isEmpty())
        writer.paragraph(data.parties.description);
    writer.paragraph(QStringLiteral("Сторона 1: ") + party(data.parties, 1).fullName);
    writer.paragraph(QStringLiteral("Сторона 2: ") + party(data.parties, 2).fullName);
    writer.paragraph(QStringLiteral("Истец: ") + party(data.parties, data.plaintiff).fullName);
    writer.paragraph(QStringLiteral("Истец просит передать ему:"));

    std::vector<documents::TableRow> rows;
    const std::vector<DivisionEntry>& items = data.division.parties[size_t(data.plaintiff - 1)];
    for (size_t i = 0; i < items.size(); ++i)
        rows.push_back(
            {{QString::number(i + 1), claimedItemText(items[i]), items[i].value ? amount(items[i].part) : QString()}});
    writer.table(rows);

    const bool receives = data.division.receiver() == data.plaintiff;
    const Money payment = receives ? data.division.payment.roundedToCents() : Money();
    writer.paragraph(QStringLiteral("Стоимость передаваемого истцу имущества: ") +
                     amount(data.division.totals[size_t(data.plaintiff - 1)]));
    writer.paragraph(receives
                         ? QStringLiteral("Денежная компенсация, которую истец просит взыскать: ") + amount(payment) +
                               (data.division.paymentAgreed ? QStringLiteral(" (согласована сторонами)") : QString())
                         : QStringLiteral("Денежная компенсация истцом не заявляется"));
    writer.paragraph(QStringLiteral("Цена иска: ") + amount(data.claimPrice));
    if (const std::optional<CourtFee> fee = courtFee(data.claimPrice, locale)) {
        writer.paragraph(QStringLiteral("Государственная пошлина: ") + fee->working);
        writer.paragraph(QStringLiteral("Государственная пошлина к уплате: ") +
                         fee->rounded.toAmountText(Rubles, locale));
        writer.paragraph(QStringLiteral("При заключении мирового соглашения до принятия решения судом первой "
                                        "инстанции возвращается 70 % пошлины: ") +
                         returnedOnSettlement(fee->rounded).toAmountText(Rubles, locale));
    }
    writer.paragraph(feeLawText());
    writer.paragraph(QStringLiteral("Дата расчёта: ") + data.date.toString(QStringLiteral("dd.MM.yyyy")));
}

QString agreementTitle(const CaseParties& parties) {
    const bool entity = parties.parties[0].legalEntity || parties.parties[1].legalEntity;
    const bool otherDispute =
        !parties.description.isEmpty() && !parties.description.contains(QStringLiteral("супруг"), Qt::CaseInsensitive);
    return entity || otherDispute ? QStringLiteral("Соглашение о разделе общего имущества")
                                  : QStringLiteral("Соглашение о разделе общего имущества супругов");
}

namespace {

QString partyWithAddress(const PartyDetails& party) {
    return QStringLiteral("%1 (адрес: %2)")
        .arg(party.fullName, party.address.isEmpty() ? QStringLiteral("____________________") : party.address);
}

class AgreementWriter {
public:
    AgreementWriter(WordDocument& document, const AgreementData& data, const QLocale& locale)
        : m_writer(document), m_data(data), m_locale(locale) {}

    void write() {
        m_writer.boldLine(agreementTitle(m_data.parties));
        if (!m_data.parties.description.isEmpty())
            m_writer.paragraph(m_data.parties.description);
        m_writer.paragraph(QStringLiteral("г. ____________________\t\t\t«___» ____________ 20__ г."));
        m_writer.paragraph(QString());
        m_writer.paragraph(QStringLiteral("%1 и %2 заключили настоящее соглашение о нижеследующем:")
                               .arg(partyWithAddress(name(1)), partyWithAddress(name(2))));
        ownershipClause(1);
        ownershipClause(2);
        paymentClause();
        debtsClause();
        personalClause();
        undistributedClause();
        clause(QStringLiteral("Настоящее соглашение составлено в трёх экземплярах, имеющих равную юридическую силу: "
                              "по одному для каждой из сторон и один для нотариуса."));
        m_writer.signatures({name(1).displayName, name(2).displayName});
    }

private:
    const PartyDetails& name(int number) const { return party(m_data.parties, number); }
    QString amount(const store::ExactAmount& m) const { return m.toAmountText(m_data.currencySuffix, m_locale); }

    void clause(const QString& text) { m_writer.paragraph(QStringLiteral("%1. %2").arg(++m_clause).arg(text)); }
    void subClause(int number, const QString& text) {
        m_writer.paragraph(QStringLiteral("%1.%2. %3").arg(m_clause).arg(number).arg(text));
    }

    QString itemText(const DivisionEntry& entry) const {
        const QString what =
            entry.shareText.isEmpty()
                ? entry.name
                : QStringLiteral("%1 доли в праве собственности на %2").arg(entry.shareText, entry.name);
        if (!entry.value)
            return what;
        const QString valued = QStringLiteral("%1, стоимостью %2").arg(what, amount(entry.part));
        if (!entry.lien)
            return valued;
        return QStringLiteral("%1 за вычетом обременения %2, которое переходит вместе с этим имуществом")
            .arg(valued, amount(*entry.lien));
    }

    void ownershipClause(int partyNumber) {
        clause(QStringLiteral("В собственность %1 переходит:").arg(name(partyNumber).displayName));
        int number = 0;
        for (const DivisionEntry& entry : m_data.division.parties[size_t(partyNumber - 1)])
            if (!entry.isDebt())
                subClause(++number, itemText(entry) + u';');
        if (number == 0)
            subClause(1, QStringLiteral("имущество не передаётся."));
    }

    void paymentClause() {
        const VariantDivision& division = m_data.division;
        const Money payment = division.payment.roundedToCents();
        if (division.payer == 0 || payment.isZero()) {
            clause(QStringLiteral("Денежная компенсация сторонами друг другу не выплачивается."));
            return;
        }
        clause(QStringLiteral("%1 выплачивает %2 %4денежную компенсацию в размере %3 в срок до «___» ________ 20__ г.")
                   .arg(name(division.payer).displayName, name(division.receiver()).displayName,
                        documents::amountInFiguresAndWords(payment, m_data.currencySuffix, m_locale),
                        division.paymentAgreed ? QStringLiteral("согласованную сторонами ") : QString()));
    }

    // Debts stay with whoever the variant gives them; a split debt is borne by the shares.
    void debtsClause() {
        std::vector<QString> lines;
        std::set<qint64> split;
        for (int p = 1; p <= 2; ++p) {
            for (const DivisionEntry& entry : m_data.division.parties[size_t(p - 1)]) {
                if (!entry.isDebt())
                    continue;
                const Money whole = entry.value.value_or(Money()).abs();
                if (!entry.share) {
                    lines.push_back(QStringLiteral("долг «%1» в размере %2 несёт %3;")
                                        .arg(entry.name, amount(whole), name(p).displayName));
                } else if (split.insert(entry.key).second) {
                    const Share& share = *entry.share;
                    lines.push_back(
                        QStringLiteral("долг «%1» в размере %2 несут %3 — %4 доли (%5) и %6 — %7 доли (%8);")
                            .arg(entry.name, amount(whole), name(1).displayName, fractionText(share, 1),
                                 amount(store::ExactAmount::partOf(share, whole)), name(2).displayName,
                                 fractionText(share, 2), amount(store::ExactAmount::otherPartOf(share, whole))));
                }
            }
        }
        if (lines.empty())
            return;
        clause(QStringLiteral("Долги сторон распределяются так:"));
        for (size_t i = 0; i < lines.size(); ++i)
            subClause(int(i + 1), lines[i]);
    }

    void personalClause() {
        const auto& personal = m_data.division.personal;
        if (personal[0].empty() && personal[1].empty())
            return;
        clause(QStringLiteral("Не являются общим имуществом, разделу не подлежат и остаются в личной собственности:"));
        int number = 0;
        for (int p = 1; p <= 2; ++p) {
            if (personal[size_t(p - 1)].empty())
                continue;
            QStringList items;
            for (const DivisionEntry& entry : personal[size_t(p - 1)])
                items << entry.name;
            subClause(++number, QStringLiteral("%1: %2;").arg(name(p).displayName, items.join(QStringLiteral(", "))));
        }
    }

    void undistributedClause() {
        if (!m_data.division.hasUndistributed())
            return;
        QStringList items;
        for (const DivisionEntry& entry : m_data.division.undistributed)
            items << (entry.value ? QStringLiteral("%1 (%2)").arg(entry.name, amount(entry.part)) : entry.name);
        clause(QStringLiteral("Имущество, не вошедшее в раздел: %1.").arg(items.join(QStringLiteral(", "))));
    }

    DocumentWriter m_writer;
    const AgreementData& m_data;
    const QLocale& m_locale;
    int m_clause = 0;
};

} // namespace

void fillAgreement(WordDocument& document, const AgreementData& data, const QLocale& locale) {
    AgreementWriter(document, data, locale).write();
}

} // namespace ravnobor::court
