/*
 * Builds the six case forms of the role that a document uses for one of two parties, and chooses
 * the words that agree with that party. The role comes from fixed tables: the court pair, the
 * spouse pair, or a numbered side. betweenSpouses and spouseRolesApply decide between the spouse
 * words and the numbered ones. The constructor bakes the chosen forms, with any number suffix,
 * into the object, so name, lowerName, agree and describe only read stored state.
 */
#include "documents/PartyRoles.h"

namespace ravnobor::documents {

namespace {

// The forms are stored in GrammaticalCase order, so a case value cast to size_t indexes them
// directly. The feminine flag is what agree falls back on when the party's sex does not decide.
struct RoleWord {
    std::array<const char16_t*, 6> forms; // nominative … prepositional
    bool feminine;
};

const RoleWord Husband{{u"Супруг", u"Супруга", u"Супругу", u"Супруга", u"Супругом", u"Супруге"}, false};
const RoleWord Wife{{u"Супруга", u"Супруги", u"Супруге", u"Супругу", u"Супругой", u"Супруге"}, true};
const RoleWord Side{{u"Сторона", u"Стороны", u"Стороне", u"Сторону", u"Стороной", u"Стороне"}, true};
const RoleWord Plaintiff{{u"Истец", u"Истца", u"Истцу", u"Истца", u"Истцом", u"Истце"}, false};
const RoleWord Defendant{{u"Ответчик", u"Ответчика", u"Ответчику", u"Ответчика", u"Ответчиком", u"Ответчике"}, false};

// Spouse roles name each party apart only when one is a man and the other a woman.
bool spouseRolesApply(const std::array<RoleParty, 2>& parties, bool spouses) {
    const store::Sex a = parties[0].sex;
    const store::Sex b = parties[1].sex;
    // Example: Male and Female with spouses true gives the spouse words; Male and Unknown, or two
    // Females, gives "Сторона 1"/"Сторона 2".
    return spouses && a != store::Sex::Unknown && b != store::Sex::Unknown && a != b;
}

} // namespace

// A legal entity on either side rules spouses out before the text is read. A blank or
// whitespace-only description counts as spouses. Any other description must contain the stem
// case-insensitively, which also matches its inflected forms such as "супругами".
bool betweenSpouses(const std::array<RoleParty, 2>& parties, const QString& description) {
    if (parties[0].legalEntity || parties[1].legalEntity)
        return false;
    const QString text = description.trimmed();
    return text.isEmpty() || text.contains(QStringLiteral("супруг"), Qt::CaseInsensitive);
}

PartyRole::PartyRole(RoleSet set, int party, const std::array<RoleParty, 2>& parties, bool spouses, int plaintiff)
    : m_party(parties[size_t(party == 2 ? 1 : 0)]) {
    const RoleWord* word = &Side;
    QString number;
    if (set == RoleSet::Court) {
        // Only the party equal to plaintiff gets the plaintiff word; when plaintiff matches
        // neither party, both get the defendant word.
        word = party == plaintiff ? &Plaintiff : &Defendant;
    } else if (spouseRolesApply(parties, spouses)) {
        word = m_party.sex == store::Sex::Female ? &Wife : &Husband;
    } else {
        // Only numbered sides get a suffix, and any party other than 2 is numbered 1: party 2
        // gives " 2".
        number = QStringLiteral(" %1").arg(party == 2 ? 2 : 1);
    }
    for (size_t i = 0; i < m_forms.size(); ++i)
        m_forms[i] = QString::fromUtf16(word->forms[i]) + number;
    m_feminine = word->feminine;
}

QString PartyRole::name(GrammaticalCase grammaticalCase) const {
    return m_forms[size_t(grammaticalCase)];
}

QString PartyRole::lowerName(GrammaticalCase grammaticalCase) const {
    QString text = name(grammaticalCase);
    // Only the first character is lowered, so "Стороне 2" becomes "стороне 2" and the number is
    // kept.
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// A natural person of known sex decides the form. An entity or an unknown sex falls back on the
// role word's gender: an entity named "Сторона 1" gets the feminine form, one named "Истец" the
// masculine.
QString PartyRole::agree(const QString& masculine, const QString& feminine) const {
    if (!m_party.legalEntity && m_party.sex == store::Sex::Male)
        return masculine;
    if (!m_party.legalEntity && m_party.sex == store::Sex::Female)
        return feminine;
    return m_feminine ? feminine : masculine;
}

QString PartyRole::describe(const QString& masculine, const QString& feminine, const QString& both,
                            const QString& neuter) const {
    // The entity test comes first, so an entity's recorded sex is ignored here.
    if (m_party.legalEntity)
        return neuter;
    switch (m_party.sex) {
    case store::Sex::Male:
        return masculine;
    case store::Sex::Female:
        return feminine;
    case store::Sex::Unknown:
        break;
    }
    return both;
}

QString PartyRole::citizen() const {
    // The neuter form is an empty string, so an entity gets no citizen word at all.
    return describe(QStringLiteral("гражданин"), QStringLiteral("гражданка"), QStringLiteral("гражданин(ка)"),
                    QString());
}

QString PartyRole::namedParticiple() const {
    return describe(QStringLiteral("именуемый"), QStringLiteral("именуемая"), QStringLiteral("именуемый(ая)"),
                    QStringLiteral("именуемое"));
}

} // namespace ravnobor::documents
