/*
 * Writes money amounts for documents, either as Russian words with the currency's noun forms or as
 * digits grouped by non-breaking spaces with a comma before two-digit hundredths. Each public
 * function first rounds through wholeAndHundredths. numberWords then builds the whole part one
 * three-digit group at a time, using appendHundreds for each group and form for the plural of the
 * scale or currency noun. The currency is looked up by its suffix in Currencies; an unknown suffix
 * gets masculine number words and is written as it stands.
 */
#include "documents/AmountWords.h"

#include <QStringList>

#include <array>
#include <utility>

namespace ravnobor::documents {

namespace {

// Only the Russian numerals one and two agree with their noun's gender (один/одна, два/две).
enum class Gender { Masculine, Feminine };

// The three forms a number takes a noun in: 1 рубль, 2 рубля, 5 рублей.
struct Noun {
    QString one, few, many;
    Gender gender;
};

struct CurrencyWords {
    Noun whole;
    Noun fraction;
};

// Only the forms of the fraction nouns are used: the hundredths are printed in digits, so their
// gender never reaches the words.
const Noun Kopeck{QStringLiteral("копейка"), QStringLiteral("копейки"), QStringLiteral("копеек"), Gender::Feminine};
const Noun Cent{QStringLiteral("цент"), QStringLiteral("цента"), QStringLiteral("центов"), Gender::Masculine};

// Matched by exact suffix in currencyWords; the euro's three forms are equal because the word does
// not decline.
const std::array<std::pair<QString, CurrencyWords>, 4> Currencies = {{
    {QStringLiteral("руб."),
     {{QStringLiteral("рубль"), QStringLiteral("рубля"), QStringLiteral("рублей"), Gender::Masculine}, Kopeck}},
    {QStringLiteral("долл.США"),
     {{QStringLiteral("доллар США"), QStringLiteral("доллара США"), QStringLiteral("долларов США"), Gender::Masculine},
      Cent}},
    {QStringLiteral("ЕВРО"),
     {{QStringLiteral("евро"), QStringLiteral("евро"), QStringLiteral("евро"), Gender::Masculine}, Cent}},
    {QStringLiteral("грн."),
     {{QStringLiteral("гривна"), QStringLiteral("гривны"), QStringLiteral("гривен"), Gender::Feminine}, Kopeck}},
}};

// The powers of a thousand, each a noun of its own.
const std::array<Noun, 5> Scales = {{
    {QStringLiteral("тысяча"), QStringLiteral("тысячи"), QStringLiteral("тысяч"), Gender::Feminine},
    {QStringLiteral("миллион"), QStringLiteral("миллиона"), QStringLiteral("миллионов"), Gender::Masculine},
    {QStringLiteral("миллиард"), QStringLiteral("миллиарда"), QStringLiteral("миллиардов"), Gender::Masculine},
    {QStringLiteral("триллион"), QStringLiteral("триллиона"), QStringLiteral("триллионов"), Gender::Masculine},
    {QStringLiteral("квадриллион"), QStringLiteral("квадриллиона"), QStringLiteral("квадриллионов"), Gender::Masculine},
}};

// Picks the plural by the last two digits. 11 to 14 take the many form (11 рублей); otherwise a
// last digit of 1 takes one (21 рубль), 2 to 4 take few (3 рубля), and the rest take many (5
// рублей). Callers pass non-negative counts.
const QString& form(const Noun& noun, qint64 n) {
    const qint64 lastTwo = n % 100;
    const qint64 last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return noun.many;
    if (last == 1)
        return noun.one;
    if (last >= 2 && last <= 4)
        return noun.few;
    return noun.many;
}

// 1..999 in words, for a noun of this gender.
void appendHundreds(QStringList& words, int n, Gender gender) {
    static const char* const hundreds[] = {"",        "сто",      "двести",  "триста",    "четыреста",
                                           "пятьсот", "шестьсот", "семьсот", "восемьсот", "девятьсот"};
    static const char* const tens[] = {"",          "",           "двадцать",  "тридцать",    "сорок",
                                       "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
    static const char* const teens[] = {"десять",     "одиннадцать", "двенадцать", "тринадцать",   "четырнадцать",
                                        "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
    static const char* const units[] = {"",     "один",  "два",  "три",    "четыре",
                                        "пять", "шесть", "семь", "восемь", "девять"};
    if (n >= 100)
        words << QString::fromUtf8(hundreds[n / 100]);
    const int rest = n % 100;
    // 10 to 19 are single words, so no units word follows them.
    if (rest >= 10 && rest < 20) {
        words << QString::fromUtf8(teens[rest - 10]);
        return;
    }
    if (rest >= 20)
        words << QString::fromUtf8(tens[rest / 10]);
    const int unit = rest % 10;
    // Only the units digit changes with gender: 21 thousand is "двадцать одна тысяча", 2 roubles
    // is "два рубля".
    if (unit == 1 && gender == Gender::Feminine)
        words << QStringLiteral("одна");
    else if (unit == 2 && gender == Gender::Feminine)
        words << QStringLiteral("две");
    else if (unit > 0)
        words << QString::fromUtf8(units[unit]);
}

// A whole number in words, for a noun of this gender; "ноль" for 0.
QStringList numberWords(qint64 n, Gender gender) {
    if (n == 0)
        return {QStringLiteral("ноль")};
    // Splits n into three-digit groups from the lowest; for example 2 021 000 gives groups 0, 21,
    // 2, 0, 0, 0.
    std::array<int, 6> groups{}; // units, thousands, millions, ...
    for (int& group : groups) {
        group = int(n % 1000);
        n /= 1000;
    }
    QStringList words;
    // The highest group comes first, and each group takes the gender of its scale noun, so 2 021
    // 000 reads "два миллиона двадцать одна тысяча". An empty group is skipped together with its
    // noun.
    for (int scale = int(groups.size()) - 1; scale >= 1; --scale) {
        if (groups[size_t(scale)] == 0)
            continue;
        const Noun& noun = Scales[size_t(scale - 1)];
        appendHundreds(words, groups[size_t(scale)], noun.gender);
        words << form(noun, groups[size_t(scale)]);
    }
    // The units group takes the gender the caller passed, which is the currency noun's.
    if (groups[0] > 0)
        appendHundreds(words, groups[0], gender);
    return words;
}

} // namespace

namespace {

// The amount's whole units and hundredths, rounded half away from zero, sign dropped.
std::pair<qint64, qint64> wholeAndHundredths(Money amount) {
    constexpr Int128 UnitsPerHundredth = 1000000; // Money keeps eight decimals
    const Int128 units = amount.abs().units();
    // Rounds the absolute value so that halves go away from zero: 12.345 is 1 234 500 000 units;
    // adding half a hundredth gives 1 235 000 000, which divides to 1235 hundredths, split into 12
    // and 35.
    const auto hundredths = qint64((units + UnitsPerHundredth / 2) / UnitsPerHundredth);
    return {hundredths / 100, hundredths % 100};
}

const CurrencyWords* currencyWords(const QString& currencySuffix) {
    for (const auto& [suffix, currency] : Currencies)
        if (suffix == currencySuffix)
            return &currency;
    return nullptr;
}

QString groupedDigits(qint64 whole) {
    QString digits = QString::number(whole);
    // Inserts from the right towards the left, so an insert never shifts the positions still to
    // come: 9800000 becomes 9800 000, then 9 800 000.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, NoBreakSpace);
    return digits;
}

// The words that follow the whole units: "рублей 00 копеек".
QString currencyAndFraction(qint64 whole, qint64 fraction, const QString& currencySuffix) {
    const QString fractionDigits = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
    // The currency noun agrees with the whole units and the fraction noun with the hundredths, as
    // in "рублей 00 копеек"; an unknown suffix goes before the digits as given.
    if (const CurrencyWords* currency = currencyWords(currencySuffix))
        return QStringList{form(currency->whole, whole), fractionDigits, form(currency->fraction, fraction)}.join(u' ');
    return currencySuffix + u' ' + fractionDigits;
}

} // namespace

QString amountInWords(Money amount, const QString& currencySuffix) {
    const auto [whole, fraction] = wholeAndHundredths(amount);
    const CurrencyWords* currency = currencyWords(currencySuffix);
    // Feminine currencies such as the hryvnia get "одна" and "две"; an unknown suffix is treated
    // as masculine.
    QStringList words = numberWords(whole, currency ? currency->whole.gender : Gender::Masculine);
    words << currencyAndFraction(whole, fraction, currencySuffix);
    return words.join(u' ');
}

QString documentNumber(Money amount) {
    const auto [whole, fraction] = wholeAndHundredths(amount);
    // The minus appears only when the rounded amount is not zero, so -0.004 prints as 0,00.
    const bool negative = amount.units() < 0 && (whole != 0 || fraction != 0);
    return (negative ? QStringLiteral("-") : QString()) + groupedDigits(whole) + u',' +
           QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
}

QString documentAmount(Money amount, const QString& currencySuffix) {
    return documentNumber(amount) + NoBreakSpace + currencySuffix;
}

QString amountWithWords(Money amount, const QString& currencySuffix) {
    const auto [whole, fraction] = wholeAndHundredths(amount);
    const CurrencyWords* currency = currencyWords(currencySuffix);
    const QString words = numberWords(whole, currency ? currency->whole.gender : Gender::Masculine).join(u' ');
    return QStringLiteral("%1 (%2) %3")
        .arg(groupedDigits(whole), words, currencyAndFraction(whole, fraction, currencySuffix));
}

} // namespace ravnobor::documents
