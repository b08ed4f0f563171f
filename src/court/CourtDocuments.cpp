#include "court/CourtDocuments.h"

#include "court/CourtFees.h"
#include "documents/AmountWords.h"
#include "documents/BlankDocument.h"

#include <set>

namespace ravnobor::court {

using documents::WordDocument;

namespace {

// The blank page with one empty paragraph before and after a bordered table of three
// columns: a bold heading row and one empty row that typing extends.
const char* const ClaimDocumentXml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<w:body><w:p/><w:tbl><w:tblPr><w:tblW w:w="9355" w:type="dxa"/><w:tblBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/></w:tblBorders><w:tblLayout w:type="fixed"/></w:tblPr><w:tblGrid><w:gridCol w:w="700"/><w:gridCol w:w="6055"/><w:gridCol w:w="2600"/></w:tblGrid>
<w:tr><w:tc><w:tcPr><w:tcW w:w="700" w:type="dxa"/></w:tcPr><w:p><w:r><w:rPr><w:b/></w:rPr><w:t>№</w:t></w:r></w:p></w:tc><w:tc><w:tcPr><w:tcW w:w="6055" w:type="dxa"/></w:tcPr><w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Имущество</w:t></w:r></w:p></w:tc><w:tc><w:tcPr><w:tcW w:w="2600" w:type="dxa"/></w:tcPr><w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Стоимость в разделе</w:t></w:r></w:p></w:tc></w:tr>
<w:tr><w:tc><w:tcPr><w:tcW w:w="700" w:type="dxa"/></w:tcPr><w:p/></w:tc><w:tc><w:tcPr><w:tcW w:w="6055" w:type="dxa"/></w:tcPr><w:p/></w:tc><w:tc><w:tcPr><w:tcW w:w="2600" w:type="dxa"/></w:tcPr><w:p/></w:tc></w:tr>
</w:tbl><w:p/><w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:right="850" w:bottom="1134" w:left="1701" w:header="708" w:footer="708" w:gutter="0"/></w:sectPr></w:body>
</w:document>)";

void typeLine(WordDocument& document, const QString& text) {
    document.typeText(text);
    document.typeParagraph();
}

void typeBoldLine(WordDocument& document, const QString& text) {
    document.toggleBold();
    document.typeText(text);
    document.toggleBold();
    document.typeParagraph();
}

const PartyDetails& party(const CaseParties& parties, int number) {
    return parties.parties[size_t(number - 1)];
}

// "Дача (1/3 доли)" for a split item, the name alone otherwise.
QString claimedItemText(const DivisionEntry& entry) {
    return entry.shareText.isEmpty() ? entry.name : QStringLiteral("%1 (%2 доли)").arg(entry.name, entry.shareText);
}

} // namespace

WordDocument claimCalculationDocument() {
    documents::OoxmlPackage package = documents::blankDocumentPackage();
    package.put("word/document.xml", QByteArray(ClaimDocumentXml));
    return WordDocument::fromPackage(std::move(package));
}

void fillClaimCalculation(WordDocument& document, const ClaimCalculationData& data, const QLocale& locale) {
    const auto amount = [&](const store::ExactAmount& m) { return m.toAmountText(data.currencySuffix, locale); };
    typeBoldLine(document, QStringLiteral("Расчёт цены иска и государственной пошлины"));
    if (!data.parties.description.isEmpty())
        typeLine(document, data.parties.description);
    typeLine(document, QStringLiteral("Сторона 1: ") + party(data.parties, 1).fullName);
    typeLine(document, QStringLiteral("Сторона 2: ") + party(data.parties, 2).fullName);
    typeLine(document, QStringLiteral("Истец: ") + party(data.parties, data.plaintiff).fullName);
    document.typeText(QStringLiteral("Истец просит передать ему:"));

    document.goToFirstTable();
    document.moveDown();
    const std::vector<DivisionEntry>& items = data.division.parties[size_t(data.plaintiff - 1)];
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            document.moveRightCell();
        document.typeText(QString::number(i + 1));
        document.moveRightCell();
        document.typeText(claimedItemText(items[i]));
        document.moveRightCell();
        if (items[i].value)
            document.typeText(amount(items[i].part));
    }
    document.moveDown(); // out of the table's last row

    const bool receives = data.division.receiver() == data.plaintiff;
    const Money payment = receives ? data.division.payment.roundedToCents() : Money();
    typeLine(document, QStringLiteral("Стоимость передаваемого истцу имущества: ") +
                           amount(data.division.totals[size_t(data.plaintiff - 1)]));
    typeLine(document, receives
                           ? QStringLiteral("Денежная компенсация, которую истец просит взыскать: ") + amount(payment) +
                                 (data.division.paymentAgreed ? QStringLiteral(" (согласована сторонами)") : QString())
                           : QStringLiteral("Денежная компенсация истцом не заявляется"));
    typeLine(document, QStringLiteral("Цена иска: ") + amount(data.claimPrice));
    if (const std::optional<CourtFee> fee = courtFee(data.claimPrice, locale)) {
        typeLine(document, QStringLiteral("Государственная пошлина: ") + fee->working);
        typeLine(document,
                 QStringLiteral("Государственная пошлина к уплате: ") + fee->rounded.toAmountText(Rubles, locale));
        typeLine(document, QStringLiteral("При заключении мирового соглашения до принятия решения судом первой "
                                          "инстанции возвращается 70 % пошлины: ") +
                               returnedOnSettlement(fee->rounded).toAmountText(Rubles, locale));
    }
    typeLine(document, feeLawText());
    document.typeText(QStringLiteral("Дата расчёта: ") + data.date.toString(QStringLiteral("dd.MM.yyyy")));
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
        : m_document(document), m_data(data), m_locale(locale) {}

    void write() {
        typeBoldLine(m_document, agreementTitle(m_data.parties));
        if (!m_data.parties.description.isEmpty())
            typeLine(m_document, m_data.parties.description);
        typeLine(m_document, QStringLiteral("г. ____________________\t\t\t«___» ____________ 20__ г."));
        typeLine(m_document, QString());
        typeLine(m_document, QStringLiteral("%1 и %2 заключили настоящее соглашение о нижеследующем:")
                                 .arg(partyWithAddress(name(1)), partyWithAddress(name(2))));
        ownershipClause(1);
        ownershipClause(2);
        paymentClause();
        debtsClause();
        personalClause();
        undistributedClause();
        clause(QStringLiteral("Настоящее соглашение составлено в трёх экземплярах, имеющих равную юридическую силу: "
                              "по одному для каждой из сторон и один для нотариуса."));
        typeLine(m_document, QString());
        typeLine(m_document, QStringLiteral("Подписи сторон:"));
        typeLine(m_document, name(1).displayName + QStringLiteral(" ____________________"));
        m_document.typeText(name(2).displayName + QStringLiteral(" ____________________"));
    }

private:
    const PartyDetails& name(int number) const { return party(m_data.parties, number); }
    QString amount(const store::ExactAmount& m) const { return m.toAmountText(m_data.currencySuffix, m_locale); }

    void clause(const QString& text) { typeLine(m_document, QStringLiteral("%1. %2").arg(++m_clause).arg(text)); }
    void subClause(int number, const QString& text) {
        typeLine(m_document, QStringLiteral("%1.%2. %3").arg(m_clause).arg(number).arg(text));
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
        clause(QStringLiteral("%1 выплачивает %2 %5денежную компенсацию в размере %3 (%4) в срок до «___» ________ "
                              "20__ г.")
                   .arg(name(division.payer).displayName, name(division.receiver()).displayName,
                        payment.toAmountText(m_data.currencySuffix, m_locale),
                        documents::amountInWords(payment, m_data.currencySuffix),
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

    WordDocument& m_document;
    const AgreementData& m_data;
    const QLocale& m_locale;
    int m_clause = 0;
};

} // namespace

void fillAgreement(WordDocument& document, const AgreementData& data, const QLocale& locale) {
    AgreementWriter(document, data, locale).write();
}

} // namespace ravnobor::court
