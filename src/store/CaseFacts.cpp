/*
 * Reads and writes the case facts that documents use, one value per column in the settings table's
 * first row. storedValues pairs each fact with its column and stored form; for reading, it is
 * called with empty facts only to name the columns. Sex is stored as a one-letter code and dates
 * as ISO text, so text typed in the user's date format passes through userDateFormat and
 * dateFromUser. When no sex is stored, it is guessed from the patronymic.
 */
#include "store/CaseFacts.h"

#include "store/CaseSchema.h"
#include "store/CaseWriter.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/Layout.h"

#include <QStringList>

#include <map>
#include <vector>

namespace ravnobor::store {

namespace {

// sexFromStored compares trimmed, lower-cased text with these codes.
const QString MaleStored = QStringLiteral("м");
const QString FemaleStored = QStringLiteral("ж");

struct PartyColumns {
    const QString* sex;
    const QString* birthDate;
    const QString* birthPlace;
    const QString* document;
    const QString* ogrn;
};
// Index 0 holds party 1's columns and index 1 party 2's.
const std::array<PartyColumns, 2> PartyFactColumns = {{
    {&layout::Sex1, &layout::BirthDate1, &layout::BirthPlace1, &layout::IdDocument1, &layout::Ogrn1},
    {&layout::Sex2, &layout::BirthDate2, &layout::BirthPlace2, &layout::IdDocument2, &layout::Ogrn2},
}};

// Blank text is stored as NULL; other text is stored trimmed.
QVariant textValue(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// An invalid or null date is stored as NULL; a valid one is stored as ISO yyyy-MM-dd.
QVariant dateValue(const QDate& date) {
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

std::vector<std::pair<QString, QVariant>> storedValues(const CaseFacts& facts) {
    std::vector<std::pair<QString, QVariant>> values;
    for (size_t p = 0; p < 2; ++p) {
        const PartyFacts& party = facts.parties[p];
        const PartyColumns& columns = PartyFactColumns[p];
        values.emplace_back(*columns.sex, party.sex ? textValue(storedSex(*party.sex)) : QVariant());
        values.emplace_back(*columns.birthDate, dateValue(party.birthDate));
        values.emplace_back(*columns.birthPlace, textValue(party.birthPlace));
        values.emplace_back(*columns.document, textValue(party.document));
        values.emplace_back(*columns.ogrn, textValue(party.ogrn));
    }
    values.emplace_back(layout::MarriageDate, dateValue(facts.marriageDate));
    values.emplace_back(layout::MarriageRecord, textValue(facts.marriageRecord));
    values.emplace_back(layout::DivorceDate, dateValue(facts.divorceDate));
    values.emplace_back(layout::SeparationDate, dateValue(facts.separationDate));
    values.emplace_back(layout::Children, textValue(facts.children));
    // The marriage contract is always stored as 0 or 1, never NULL.
    values.emplace_back(layout::MarriageContract, QVariant(qint64(facts.marriageContract ? 1 : 0)));
    values.emplace_back(layout::DraftingPlace, textValue(facts.draftingPlace));
    values.emplace_back(layout::Court, textValue(facts.court));
    values.emplace_back(layout::CaseNumber, textValue(facts.caseNumber));
    return values;
}

// The stored values by column name; a column the case lacks reads as NULL.
std::map<QString, QVariant> storedRow(Database& db, const std::vector<std::pair<QString, QVariant>>& wanted) {
    std::map<QString, QVariant> row;
    QStringList present;
    // Only columns the settings table has go into the select, so an older case without some fact
    // columns still reads.
    for (const auto& [column, value] : wanted)
        if (schema::hasColumn(db, layout::SettingsTable, column))
            present << column;
    if (present.isEmpty())
        return row;
    QStringList quoted;
    for (const QString& column : present)
        quoted << quoteIdentifier(column);
    Statement select = db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                                      .arg(quoted.join(QStringLiteral(", ")), quoteIdentifier(layout::SettingsTable)));
    // With no row, the map stays empty and every fact reads as blank.
    if (!select.step())
        return row;
    for (int i = 0; i < present.size(); ++i)
        row[present[i]] = select.isNull(i) ? QVariant() : select.value(i);
    return row;
}

} // namespace

Sex sexFromPatronymic(const QString& patronymic) {
    const QString word = patronymic.trimmed().toLower();
    if (word.isEmpty())
        return Sex::Unknown;
    const auto endsWith = [&](const char16_t* ending) { return word.endsWith(QString::fromUtf16(ending)); };
    // Example: «Иванович» ends in «ич» and counts as male; «Ивановна» ends in «вна» and counts as
    // female. Any other ending gives Unknown.
    if (endsWith(u"вич") || endsWith(u"ич") || endsWith(u"оглы") || endsWith(u"улы"))
        return Sex::Male;
    if (endsWith(u"вна") || endsWith(u"чна") || endsWith(u"кызы") || endsWith(u"қызы"))
        return Sex::Female;
    return Sex::Unknown;
}

Sex sexFromStored(const QString& stored) {
    const QString text = stored.trimmed().toLower();
    if (text == MaleStored)
        return Sex::Male;
    if (text == FemaleStored)
        return Sex::Female;
    return Sex::Unknown;
}

// Unknown becomes an empty string, which textValue stores as NULL.
QString storedSex(Sex sex) {
    switch (sex) {
    case Sex::Male:
        return MaleStored;
    case Sex::Female:
        return FemaleStored;
    case Sex::Unknown:
        break;
    }
    return {};
}

QString sexText(Sex sex) {
    switch (sex) {
    case Sex::Male:
        return QStringLiteral("мужской");
    case Sex::Female:
        return QStringLiteral("женский");
    case Sex::Unknown:
        break;
    }
    return QStringLiteral("не определяется");
}

Sex effectiveSex(const PartyFacts& facts, const QString& patronymic) {
    // A stored male or female wins; otherwise the patronymic decides.
    if (facts.sex && *facts.sex != Sex::Unknown)
        return *facts.sex;
    return sexFromPatronymic(patronymic);
}

CaseFacts readCaseFacts(Database& db) {
    // Empty facts are used only for their column names; their values are ignored.
    const std::map<QString, QVariant> row = storedRow(db, storedValues(CaseFacts{}));
    const auto text = [&](const QString& column) {
        const auto found = row.find(column);
        return found == row.end() ? QString() : found->second.toString().trimmed();
    };
    // A missing column or blank text gives an invalid QDate, which means no date.
    const auto date = [&](const QString& column) { return QDate::fromString(text(column), Qt::ISODate); };
    CaseFacts facts;
    for (size_t p = 0; p < 2; ++p) {
        PartyFacts& party = facts.parties[p];
        const PartyColumns& columns = PartyFactColumns[p];
        const Sex sex = sexFromStored(text(*columns.sex));
        // An unreadable sex leaves the optional empty rather than storing Unknown.
        if (sex != Sex::Unknown)
            party.sex = sex;
        party.birthDate = date(*columns.birthDate);
        party.birthPlace = text(*columns.birthPlace);
        party.document = text(*columns.document);
        party.ogrn = text(*columns.ogrn);
    }
    facts.marriageDate = date(layout::MarriageDate);
    facts.marriageRecord = text(layout::MarriageRecord);
    facts.divorceDate = date(layout::DivorceDate);
    facts.separationDate = date(layout::SeparationDate);
    facts.children = text(layout::Children);
    // Blank or missing text reads as 0, so the contract flag is false.
    facts.marriageContract = text(layout::MarriageContract).toLongLong() != 0;
    facts.draftingPlace = text(layout::DraftingPlace);
    facts.court = text(layout::Court);
    facts.caseNumber = text(layout::CaseNumber);
    return facts;
}

void writeCaseFacts(CaseWriter& writer, const CaseFacts& facts) {
    // Every fact column goes into one settings update, so blank fields also overwrite stored
    // values with NULL.
    writer.updateSettings(storedValues(facts), QStringLiteral("сведения для документов"));
}

QString userDateFormat(const QLocale& locale) {
    // The C locale has no user's format, so ISO is used.
    if (locale.language() == QLocale::C)
        return QStringLiteral("yyyy-MM-dd");
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Short formats may have a two-digit year; it is widened to four. Example: dd.MM.yy becomes
    // dd.MM.yyyy.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString userDateText(const QDate& date, const QLocale& locale) {
    return date.isValid() ? locale.toString(date, userDateFormat(locale)) : QString();
}

QDate dateFromUser(const QString& text, const QString& field, const QLocale& locale) {
    const QString typed = text.trimmed();
    // A blank field is an invalid QDate, read as no date rather than as an error.
    if (typed.isEmpty())
        return {};
    const QString format = userDateFormat(locale);
    // The loose format also accepts days and months without a leading zero. Example: 5.3.2021
    // fails dd.MM.yyyy but matches d.M.yyyy.
    QString loose = format;
    loose.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
    for (const QString& tried : {format, loose}) {
        const QDate date = locale.toDate(typed, tried);
        if (date.isValid())
            return date;
    }
    // ISO text is accepted too, the same form dates are stored in.
    const QDate iso = QDate::fromString(typed, Qt::ISODate);
    if (iso.isValid())
        return iso;
    // The message shows a sample date in the expected format, so the user sees its order and
    // separators.
    throw Error(
        QStringLiteral("В поле «%1» введено «%2» — это не дата. Введите дату в виде %3 или оставьте поле пустым")
            .arg(field, typed, locale.toString(QDate(2020, 12, 25), format)));
}

} // namespace ravnobor::store
