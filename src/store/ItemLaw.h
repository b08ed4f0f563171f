#pragma once

#include "store/Money.h"
#include "store/Share.h"

#include <QLocale>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

// What the law makes of an item besides its prices: whose it is, the debt secured on
// it that goes with it, and the part of it that is not common property.
namespace ravnobor::store {

struct ItemLaw {
    int owner = 0;                   // layout::Ownership
    std::optional<Money> lien;       // none: unencumbered
    std::optional<Share> notDivided; // none: the whole item is common
    bool isPersonal() const { return owner != 0; }
    // A lien or a not-divided part: the item's value in the division is not its price.
    bool changesValue() const { return lien.has_value() || notDivided.has_value(); }
};

// Why a stored value of one of the three columns cannot stand, or an empty text.
QString badItemLawReason(const QString& column, const QVariant& stored);

// The three stored values of an item; an unusable one throws an Error naming the item.
ItemLaw storedItemLaw(const QVariant& owner, const QVariant& lien, const QVariant& notDivided, const QString& itemName);

class Database;
class Statement;

// The positions of the three columns in a select of every column of the property table,
// -1 for each a working copy made without them lacks.
using ItemLawPositions = std::array<int, 3>;
ItemLawPositions itemLawPositions(Database& db);
// The item's law from a select of every column; all empty reads as a common, whole item.
ItemLaw readItemLaw(const Statement& select, const ItemLawPositions& positions, const QString& itemName);

// Typed values as stored: empty text gives NULL; anything else that does not fit throws an
// Error saying what was wrong.
QVariant lienFromText(const QString& text, const QLocale& locale = QLocale());
QVariant notDividedFromText(const QString& text);

// The part of an item bought with maternity capital: amount ÷ price at purchase as an exact
// reduced fraction ("341/3700"). Refuses with an Error an amount or price that is not above 0,
// an amount not below the price, and a fraction too fine to keep as a part.
QString maternityPart(Money amount, Money price);
// What that part means, in one line, with the amount and price as typed.
QString maternityMeaning(const QString& amount, const QString& price);

// "общее", "личное Иванов", "личное Петрова".
QString ownershipText(int owner, const QString& party1, const QString& party2);
// Why a personal item stays where it is when the user would move or split it.
QString personalItemStays(const QString& itemName, int owner, const QString& party1, const QString& party2);

} // namespace ravnobor::store
