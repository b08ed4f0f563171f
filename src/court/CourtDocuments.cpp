/*
 * Writes the claim price and court fee calculation into a DocumentWriter: the parties, a numbered
 * table of the items the division gives the plaintiff, the claimed value and compensation, the
 * debts set apart, the price by the chosen method beside the other method's, the court fee with
 * its working and 70 % refund, and the notary tariff. Figures come from the division helpers
 * (claimedAssets, claimedCompensation, claimPrice, dividedValue) and from CourtFees. Case amounts
 * pass through one helper that rounds to cents and adds the case's currency suffix, while fee
 * lines are printed in rubles. Also titles the agreement by whether the parties are spouses.
 */
#include "court/CourtDocuments.h"

#include "court/CourtFees.h"
#include "documents/AmountWords.h"
#include "store/ItemValue.h"

#include <set>

namespace ravnobor::court {

namespace {

// Party numbers are 1-based, so party 2 is index 1.
const PartyDetails& party(const CaseParties& parties, int number) {
    return parties.parties[size_t(number - 1)];
}

// The claim's items: number, item, value.
constexpr int NumberWidth = 700;
constexpr int ItemWidth = 5855;
constexpr int ValueWidth = 2800;

QString methodText(ClaimMethod method, const documents::PartyRole& plaintiff) {
    // Unlike claimMethodText, names the recipient with the plaintiff role's dative pronoun instead
    // of a fixed "ему".
    return method == ClaimMethod::PlaintiffShare
               ? QStringLiteral("стоимость доли истца")
               : QStringLiteral("стоимость имущества, которое истец просит передать %1").arg(plaintiff.dativePronoun());
}

// "Дача (1/3 доли)" for a split item, the name alone otherwise.
QString claimedItemText(const DivisionEntry& entry) {
    // An entry named "Дача" with share text "1/3" becomes "Дача (1/3 доли)"; an empty share text
    // leaves the name alone.
    QString text =
        entry.shareText.isEmpty() ? entry.name : QStringLiteral("%1 (%2 доли)").arg(entry.name, entry.shareText);
    // The label of the excluded part is added after any share, so both can appear in one cell.
    if (entry.notDivided)
        text +=
            QStringLiteral(", без части, не являющейся общим имуществом (%1)").arg(store::partLabel(*entry.notDivided));
    return text;
}

} // namespace

QString claimMethodText(ClaimMethod method) {
    return method == ClaimMethod::PlaintiffShare
               ? QStringLiteral("стоимость доли истца")
               : QStringLiteral("стоимость имущества, которое истец просит передать ему");
}

documents::DocumentWriter claimCalculationText(const ClaimCalculationData& data, const QLocale& locale) {
    const auto amount = [&](const store::ExactAmount& m) {
        return documents::documentAmount(m.roundedToCents(), data.currencySuffix);
    };
    // The plaintiff's number is passed as both the party and the plaintiff, so the role describes
    // the plaintiff himself.
    const documents::PartyRole plaintiff = data.parties.role(documents::RoleSet::Court, data.plaintiff, data.plaintiff);
    // The other party: plaintiff 1 gives defendant 2 and 2 gives 1.
    const int defendant = 3 - data.plaintiff;
    documents::DocumentWriter text;
    text.title(QStringLiteral("Расчёт цены иска и государственной пошлины"));
    if (!data.parties.description.isEmpty())
        text.centred(data.parties.description);
    text.emptyLine();
    text.line(QStringLiteral("Истец: ") + party(data.parties, data.plaintiff).fullName);
    text.line(QStringLiteral("Ответчик: ") + party(data.parties, defendant).fullName);
    text.line(QStringLiteral("Истец просит передать %1:").arg(plaintiff.dativePronoun()));

    std::vector<documents::TableRow> rows;
    std::vector<const DivisionEntry*> debts;
    int number = 0;
    // Only the plaintiff's side is listed, and debts are pulled out before numbering: entries car,
    // debt, flat become rows 1 car and 2 flat.
    for (const DivisionEntry& entry : data.division.parties[size_t(data.plaintiff - 1)]) {
        if (entry.isDebt()) {
            debts.push_back(&entry);
            continue;
        }
        rows.push_back(
            {{QString::number(++number), claimedItemText(entry), entry.price ? amount(commonPart(entry)) : QString()}});
    }
    text.table({{QStringLiteral("№"), QStringLiteral("Имущество"), QStringLiteral("Стоимость")},
                {NumberWidth, ItemWidth, ValueWidth},
                {false, false, true},
                true},
               rows);

    const store::ExactAmount assets = claimedAssets(data.division, data.plaintiff);
    const store::ExactAmount compensation = claimedCompensation(data.division, data.plaintiff);
    text.line(QStringLiteral("Стоимость имущества, которое истец просит передать %1: %2")
                  .arg(plaintiff.dativePronoun(), amount(assets)));
    // Only a positive compensation is printed as claimed; zero or a negative figure is written as
    // not claimed.
    text.line(compensation.sign() > 0
                  ? QStringLiteral("Денежная компенсация, которую истец просит взыскать: %1%2")
                        .arg(amount(compensation),
                             data.division.paymentAgreed ? QStringLiteral(" (согласована сторонами)") : QString())
                  : QStringLiteral("Денежная компенсация истцом не заявляется"));
    if (!debts.empty()) {
        QStringList named;
        for (const DivisionEntry* debt : debts)
            named << QStringLiteral("«%1» — %2").arg(debt->name, amount(debt->price.value_or(Money()).abs()));
        text.line(QStringLiteral("Долги в цену иска не входят и заявляются отдельным требованием о распределении: %1")
                      .arg(named.join(QStringLiteral("; "))));
    }
    // The method not chosen, priced below only for comparison; it does not change the claim price.
    const ClaimMethod other =
        data.method == ClaimMethod::ClaimedAssets ? ClaimMethod::PlaintiffShare : ClaimMethod::ClaimedAssets;
    text.line(QStringLiteral("Цена иска определена как %1.").arg(methodText(data.method, plaintiff)));
    text.line(QStringLiteral("Для сравнения, %1: %2")
                  .arg(methodText(other, plaintiff),
                       amount(claimPrice(data.division, data.plaintiff, other, data.caseShare))));
    text.boldLine(QStringLiteral("Цена иска: ") + amount(data.claimPrice));
    // The fee lines appear only when courtFee returns a value, that is for a claim price above
    // zero.
    if (const std::optional<CourtFee> fee = courtFee(data.claimPrice, locale)) {
        text.line(QStringLiteral("Государственная пошлина: ") + fee->working);
        text.boldLine(QStringLiteral("Государственная пошлина к уплате: ") +
                      documents::documentAmount(fee->rounded, Rubles));
        text.line(QStringLiteral("При заключении мирового соглашения до принятия решения судом первой инстанции "
                                 "возвращается 70 % пошлины: ") +
                  documents::documentAmount(returnedOnSettlement(fee->rounded), Rubles));
    }
    // The base is the whole divided value rounded to cents, and it is both printed and passed to
    // notaryFee.
    const Money base = dividedValue(data.division).roundedToCents();
    text.line(QStringLiteral("Нотариальный тариф (без платы за услуги правового и технического характера и "
                             "госпошлины за регистрацию) за удостоверение соглашения о разделе: %1 — 0,5 % от "
                             "стоимости общего имущества %2, не менее 300 и не более 20 000 руб.")
                  .arg(documents::documentAmount(notaryFee(base), Rubles), documents::documentAmount(base, Rubles)));
    text.line(feeLawText());
    text.line(QStringLiteral("Дата расчёта: ") + data.date.toString(QStringLiteral("dd.MM.yyyy")));
    return text;
}

QString agreementTitle(const CaseParties& parties) {
    // Only parties.spouses() decides between the two titles.
    return parties.spouses() ? QStringLiteral("Соглашение о разделе общего имущества супругов")
                             : QStringLiteral("Соглашение о разделе общего имущества");
}

} // namespace ravnobor::court
