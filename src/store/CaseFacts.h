#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace ravnobor::store {

class CaseWriter;
class Database;

// A party's sex as documents need it: pronouns, "гражданин"/"гражданка", verb endings.
enum class Sex { Unknown, Male, Female };

// From the patronymic: "-вич", "-ич", "оглы" male; "-вна", "-чна", "кызы" female.
Sex sexFromPatronymic(const QString& patronymic);
// "м", "ж" as stored; anything else is unknown.
Sex sexFromStored(const QString& stored);
QString storedSex(Sex sex); // empty for unknown

// What the case holds about one party for documents. Empty text is "not given".
struct PartyFacts {
    std::optional<Sex> sex; // none: not given, so taken from the patronymic
    QDate birthDate;        // null: not given
    QString birthPlace;
    QString document; // passport, SNILS or INN, as typed
    QString ogrn;     // an entity's registration number
    bool operator==(const PartyFacts&) const = default;
};

struct CaseFacts {
    std::array<PartyFacts, 2> parties;
    QDate marriageDate;
    QString marriageRecord; // the registry office and the record number
    QDate divorceDate;      // null: not dissolved
    QDate separationDate;   // family relations ended
    QString children;       // one child a line: full name and date of birth
    bool marriageContract = false;
    QString draftingPlace; // the town
    QString court;         // its name and address
    QString caseNumber;
    bool operator==(const CaseFacts&) const = default;
};

// The facts of the open case; all empty when the case has no settings row or, being older,
// no such columns. A stored date that is no ISO date reads as not given.
CaseFacts readCaseFacts(Database& db);
// Writes every fact as one step of the case's history (nothing when none changed).
void writeCaseFacts(CaseWriter& writer, const CaseFacts& facts);

// "мужской", "женский", "не определяется": the guess the facts window shows.
QString sexText(Sex sex);

// The party's sex: the one given, else the guess from the patronymic.
Sex effectiveSex(const PartyFacts& facts, const QString& patronymic);

// Dates as the user types and reads them: the locale's short format with a four-digit year.
QString userDateFormat(const QLocale& locale = QLocale());
QString userDateText(const QDate& date, const QLocale& locale = QLocale());
// An empty text is no date (null); a text that is no date throws an Error that names the
// field, the text typed and the form expected.
QDate dateFromUser(const QString& text, const QString& field, const QLocale& locale = QLocale());

} // namespace ravnobor::store
