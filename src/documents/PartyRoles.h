#pragma once

#include "store/CaseFacts.h"

#include <QString>

#include <array>

// How our documents name a party inside a sentence: never by a declined name, always by a
// role taken from a fixed table ("Супруг", "Сторона 1", "Истец"), with the words that agree
// with the party (pronouns, participles, past tenses) chosen by its sex.
namespace ravnobor::documents {

enum class GrammaticalCase { Nominative, Genitive, Dative, Accusative, Instrumental, Prepositional };

// Which pair of roles a document uses.
enum class RoleSet {
    Agreement, // "Супруг"/"Супруга" between spouses of known, different sex; else "Сторона 1"/"Сторона 2"
    Court, // "Истец"/"Ответчик"
};

// What the roles need to know of a party.
struct RoleParty {
    bool legalEntity = false;
    store::Sex sex = store::Sex::Unknown; // the given sex or the patronymic's guess
};

// Spouses are two natural persons whose case's description, when given, speaks of spouses.
bool betweenSpouses(const std::array<RoleParty, 2>& parties, const QString& description);

class PartyRole {
public:
    // The role of party 1 or 2. In court documents `plaintiff` (1 or 2) is the "Истец".
    PartyRole(RoleSet set, int party, const std::array<RoleParty, 2>& parties, bool spouses, int plaintiff = 1);

    // The role in a case, capitalised as a defined term: "Супругу", "Стороне 1", "Истца".
    QString name(GrammaticalCase grammaticalCase = GrammaticalCase::Nominative) const;
    // The same in lower case for running text where the role is no defined term: "истцу".
    QString lowerName(GrammaticalCase grammaticalCase = GrammaticalCase::Nominative) const;

    // A word that agrees with the party: by the person's sex when known, else by the role
    // word's own gender ("Сторона 1 … ей", "Истец … ему").
    QString agree(const QString& masculine, const QString& feminine) const;
    // A word that describes the person named in full before it ("Иванов С. П., именуемый"):
    // by sex; both forms when the sex is unknown; the neuter form for an entity.
    QString describe(const QString& masculine, const QString& feminine, const QString& both,
                     const QString& neuter) const;

    QString dativePronoun() const { return agree(QStringLiteral("ему"), QStringLiteral("ей")); }
    QString nominativePronoun() const { return agree(QStringLiteral("он"), QStringLiteral("она")); }
    // "гражданин", "гражданка", "гражданин(ка)"; empty for an entity.
    QString citizen() const;
    // "именуемый", "именуемая", "именуемый(ая)", "именуемое".
    QString namedParticiple() const;

    bool feminineRole() const { return m_feminine; }

private:
    std::array<QString, 6> m_forms;
    bool m_feminine = false; // the role word's gender
    RoleParty m_party;
};

} // namespace ravnobor::documents
