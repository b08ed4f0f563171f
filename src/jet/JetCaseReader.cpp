/*
 * Copies a case out of a Jet database into a new case file. openFile checks the header, version,
 * password, encryption and length, then loads the table catalogue. copyProperty and copySettings
 * each open a table with openTable and walk its rows through Row. Every field becomes a price, a
 * whole number or a text before it is bound into an insert on the store database. Row keeps its
 * own copy of the current page, because reading long texts reuses the library's page buffer.
 * readJetCase runs both copies in one transaction and deletes the new case file if either copy
 * throws.
 */
#include "jet/JetCaseReader.h"

#include "jet/JetValues.h"
#include "store/Database.h"
#include "store/Error.h"
#include "store/IncomingCase.h"
#include "store/Layout.h"

#include <glib.h> // first: the Jet library's header would include it inside extern "C"
#include <mdbtools.h>

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace ravnobor::jet {

namespace {

// Texts longer than this are refused rather than cut.
constexpr size_t LongestText = size_t(4) << 20;
// Far beyond any real case; a file that claims more rows is refused before it fills the disk.
constexpr int MostRows = 1'000'000;

// Throws instead of returning, so a check at any depth stops the whole read; readJetCase catches
// the Error only to delete the case file and then rethrows it.
[[noreturn]] void refuse(const QString& reason) {
    throw Error(reason);
}

// Deleters that let unique_ptr release the library's handle, table definitions and g-allocated
// texts on every exit path, including the throws from refuse.
struct CloseMdb {
    void operator()(MdbHandle* handle) const { mdb_close(handle); }
};
using MdbFilePtr = std::unique_ptr<MdbHandle, CloseMdb>;

struct FreeTable {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using MdbTablePtr = std::unique_ptr<MdbTableDef, FreeTable>;

struct FreeText {
    void operator()(char* text) const { g_free(text); }
};
using GText = std::unique_ptr<char, FreeText>;

// No bound check is made here, so the index must be below table->num_cols.
MdbColumn* columnAt(MdbTableDef* table, unsigned index) {
    return static_cast<MdbColumn*>(table->columns->pdata[index]);
}

// The code page of a Jet 3 file's texts: the one its header names, Windows-1251 for a Russian
// file whose header names none the library can use.
QByteArray jet3CodePage(const MdbFile& file) {
    // Example: a header naming 1251 gives "CP1251". A header naming 0 gives "CP1251" when lang_id
    // is 1049 and "CP1252" for any other language.
    const int page = file.code_page;
    if (page == 874 || page == 932 || page == 936 || page == 949 || page == 950 || (page >= 1250 && page <= 1258))
        return "CP" + QByteArray::number(page);
    return file.lang_id == 1049 ? QByteArrayLiteral("CP1251") : QByteArrayLiteral("CP1252");
}

// The steps run in order: open, check the version, password, key and length, set the bind size,
// then read the catalogue. Each failure refuses before any row is touched.
MdbFilePtr openFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    MdbFilePtr file(mdb_open(name.constData(), MDB_NOFLAGS));
    if (!file)
        refuse(QStringLiteral("файл повреждён: его заголовок не читается."));
    // Only Jet 3 and Jet 4 pass; any other version the library reports is refused here.
    if (file->f->jet_version != MDB_VER_JET3 && file->f->jet_version != MDB_VER_JET4)
        refuse(QStringLiteral("это база данных Access 2007 или более поздней версии, а не Jet."));
    // A stored password whose first byte is non-zero, or any non-zero key, refuses the file before
    // a single row is read.
    if (file->f->db_passwd[0] != '\0')
        refuse(QStringLiteral("база данных защищена паролем. Снимите пароль в Microsoft Access и откройте файл "
                              "снова."));
    if (file->f->db_key != 0)
        refuse(QStringLiteral("база данных зашифрована. Расшифруйте её в Microsoft Access и откройте файл снова."));
    // For Jet 3, the first open only serves to learn the code page. The handle is closed, the
    // variable is set, and the file is opened again so that the library reads its texts with that
    // page.
    if (file->f->jet_version == MDB_VER_JET3) {
        // The library reads a Jet 3 file's texts in the code page named before the file is opened.
        const QByteArray codePage = jet3CodePage(*file->f);
        file.reset();
        // The last argument 1 overwrites any earlier value, so a second Jet 3 file read by the
        // same process gets its own page.
        setenv("MDB_JET3_CHARSET", codePage.constData(), 1);
        file.reset(mdb_open(name.constData(), MDB_NOFLAGS));
        if (!file)
            refuse(QStringLiteral("файл повреждён: его заголовок не читается."));
    }
    // A file cut short reads as one whose rows simply end: nothing would tell what was lost.
    const qint64 size = QFileInfo(path).size();
    // Example: with pages of 4096 bytes, a 12288-byte file passes. A 12000-byte file is refused
    // because it is not a whole number of pages, and an 8192-byte file is refused because it holds
    // only two pages.
    if (size < 3 * file->fmt->pg_size || size % file->fmt->pg_size != 0)
        refuse(QStringLiteral("файл обрезан: в нём %1 байт, а база данных Jet состоит из целых страниц по %2 байт, "
                              "не меньше трёх.")
                   .arg(size)
                   .arg(file->fmt->pg_size));
    // The bind size is one byte past LongestText. A text that reaches the limit is therefore
    // refused by text(), which rejects a length of LongestText or more, instead of being stored
    // cut short.
    mdb_set_bind_size(file.get(), LongestText + 1);
    // openTable's lookup by name depends on this catalogue being loaded.
    if (!mdb_read_catalog(file.get(), MDB_TABLE))
        refuse(QStringLiteral("файл повреждён: список его таблиц не читается."));
    return file;
}

// Checks that the name is a table in the catalogue, reads its definition and then its columns, and
// demands at least leastColumns of them. Each failed step is refused with the table's name in the
// message.
MdbTablePtr openTable(MdbHandle* mdb, const QString& name, int leastColumns) {
    QByteArray utf8 = name.toUtf8();
    const MdbCatalogEntry* entry = mdb_get_catalogentry_by_name(mdb, utf8.constData());
    if (!entry || entry->object_type != MDB_TABLE)
        refuse(QStringLiteral("в файле нет таблицы «%1»; это не дело программы.").arg(name));
    MdbTablePtr table(mdb_read_table_by_name(mdb, utf8.data(), MDB_TABLE));
    if (!table)
        refuse(QStringLiteral("файл повреждён: таблица «%1» не читается.").arg(name));
    if (!mdb_read_columns(table.get()) || table->columns == nullptr)
        refuse(QStringLiteral("файл повреждён: столбцы таблицы «%1» не читаются.").arg(name));
    if (int(table->num_cols) < leastColumns)
        refuse(QStringLiteral("в таблице «%1» %2 столбцов, а в деле их не меньше %3.")
                   .arg(name)
                   .arg(table->num_cols)
                   .arg(leastColumns));
    return table;
}

// One row of a table, as the file stores it.
class Row {
public:
    // Rewinds the table so the first next() returns its first row. m_number starts at zero and
    // counts the rows read.
    Row(MdbHandle* mdb, MdbTableDef* table) : m_mdb(mdb), m_table(table), m_fields(table->num_cols + 1) {
        mdb_rewind_table(table);
    }

    // Fetches a row, locates its bytes on the current page, splits them into fields, checks that
    // every field lies within the page, then copies the page. Returns false at the end of the
    // table; after the loop, number() is the count that checkAllRowsRead compares with the table's
    // own.
    bool next() {
        if (!mdb_fetch_row(m_table))
            return false;
        int start = 0;
        size_t size = 0;
        // cur_row already points past the fetched row, hence the -1. The row's start and size must
        // fit inside one page before it is split into fields.
        if (mdb_find_row(m_mdb, int(m_table->cur_row) - 1, &start, &size) != 0 || start < 0 ||
            size_t(start) + size > size_t(m_mdb->fmt->pg_size))
            refuse(QStringLiteral("файл повреждён: строка таблицы «%1» не читается.").arg(tableName()));
        // The split must yield at least one field per column; fewer means the row is damaged.
        if (mdb_crack_row(m_table, start, size, m_fields.data()) < int(m_table->num_cols))
            refuse(QStringLiteral("файл повреждён: строка таблицы «%1» не читается.").arg(tableName()));
        for (unsigned i = 0; i < m_table->num_cols; ++i) {
            const MdbField& field = m_fields[i];
            // integer(), decimal() and text() read bytes at field.start in m_page without checking
            // bounds themselves, so every non-null field is bounded by the page here.
            if (!field.is_null && (field.start < 0 || field.siz < 0 ||
                                   size_t(field.start) + size_t(field.siz) > size_t(m_mdb->fmt->pg_size)))
                refuse(QStringLiteral("файл повреждён: строка таблицы «%1» не читается.").arg(tableName()));
        }
        // Texts of other pages are read through the library's page buffer: the row stays here.
        std::memcpy(m_page.data(), m_mdb->pg_buf, m_page.size());
        ++m_number;
        return true;
    }

    int number() const { return m_number; }
    QString tableName() const { return QString::fromUtf8(m_table->name); }
    int type(int column) const { return columnAt(m_table, unsigned(column))->col_type; }
    QString columnName(int column) const { return QString::fromUtf8(columnAt(m_table, unsigned(column))->name); }

    // For a Yes/No column, is_null carries the value itself, which integer() reads as 0 or -1.
    bool isNull(int column) const {
        // A Yes/No value lives in the null mask itself: it is never empty.
        return type(column) != MDB_BOOL && m_fields[size_t(column)].is_null;
    }

    // A whole number, a Yes/No (Access stores Yes as -1), or none for other types.
    std::optional<qint64> integer(int column) const {
        // Bytes are assembled little-endian and narrowed through the unsigned type. Example:
        // MDB_INT bytes FE FF give 0xFFFE, which is -2; MDB_LONGINT bytes 01 00 00 80 give
        // -2147483647.
        const MdbField& field = m_fields[size_t(column)];
        const unsigned char* bytes = m_page.data() + field.start;
        switch (type(column)) {
        case MDB_BOOL:
            // A set null bit reads as 0, and a clear one as -1.
            return field.is_null ? 0 : -1;
        case MDB_BYTE:
            return bytes[0];
        case MDB_INT:
            return qint16(quint16(bytes[0] | (bytes[1] << 8)));
        case MDB_LONGINT:
            return qint32(quint32(bytes[0]) | (quint32(bytes[1]) << 8) | (quint32(bytes[2]) << 16) |
                          (quint32(bytes[3]) << 24));
        default:
            return std::nullopt;
        }
    }

    // The exact decimal text of a number, with a point; none for a text or another type.
    std::optional<QString> decimal(int column) const {
        const MdbField& field = m_fields[size_t(column)];
        const unsigned char* bytes = m_page.data() + field.start;
        switch (type(column)) {
        // Money is a signed 64-bit count of ten-thousandths, stored little-endian. Example: units
        // -12345 give a magnitude of 12345, so the text is "-1" followed by "." and "2345", which
        // then passes through plainDecimal.
        case MDB_MONEY: {
            qint64 units = 0;
            // Reading from byte 7 down to byte 0 makes the last byte the most significant one.
            for (int i = 7; i >= 0; --i)
                units = qint64((quint64(units) << 8) | bytes[i]);
            // The magnitude is negated in unsigned arithmetic, so the most negative value does not
            // overflow.
            const quint64 magnitude = units < 0 ? 0 - quint64(units) : quint64(units);
            const QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
            return plainDecimal((units < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 10000) +
                                u'.' + fraction);
        }
        case MDB_NUMERIC: {
            const MdbColumn* col = columnAt(m_table, unsigned(column));
            // The library reads the number from its own page buffer at field.start. The saved page
            // is swapped in for the call and swapped back afterwards, leaving both buffers as they
            // were; this is why m_page is mutable.
            std::swap_ranges(m_page.begin(), m_page.end(), m_mdb->pg_buf); // the library reads its own buffer
            GText text(mdb_numeric_to_string(m_mdb, field.start, col->col_scale, col->col_prec));
            std::swap_ranges(m_page.begin(), m_page.end(), m_mdb->pg_buf);
            return text ? plainDecimal(QString::fromUtf8(text.get())) : std::nullopt;
        }
        case MDB_DOUBLE: {
            double value = 0;
            // memcpy is used because field.start gives no alignment for a direct read of a double.
            std::memcpy(&value, bytes, sizeof value);
            const QString text = shortestText(value);
            // An empty text from shortestText gives none, and text() then refuses the value.
            return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        }
        case MDB_FLOAT: {
            float value = 0;
            std::memcpy(&value, bytes, sizeof value);
            const QString text = shortestText(value);
            return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        }
        // Byte, integer, long and Yes/No columns fall back to integer(). Example: Yes becomes
        // "-1".
        default:
            if (const auto whole = integer(column))
                return QString::number(*whole);
            return std::nullopt;
        }
    }

    // A text or memo as stored; a number as its exact text.
    QString text(int column) const {
        // Non-text types are rendered through decimal(); a type that decimal() cannot render is
        // refused.
        const int kind = type(column);
        if (kind != MDB_TEXT && kind != MDB_MEMO) {
            if (const auto number = decimal(column))
                return *number;
            refuse(QStringLiteral("в строке %1 таблицы «%2» в столбце «%3» значение такого типа, что его нельзя "
                                  "прочитать как текст.")
                       .arg(m_number)
                       .arg(tableName(), columnName(column)));
        }
        const MdbField& field = m_fields[size_t(column)];
        // Only Jet 3 TEXT columns are decoded from the code page here. Memos, and all texts of Jet
        // 4, come converted by the library.
        if (kind == MDB_TEXT && m_mdb->f->jet_version == MDB_VER_JET3)
            return codePageText(column, field);
        GText text(mdb_col_to_string(m_mdb, m_page.data(), field.start, kind, field.siz));
        if (!text)
            refuse(unreadableText(column));
        const size_t length = std::strlen(text.get());
        // A text that filled the bind buffer set in openFile has at least LongestText bytes and is
        // refused here.
        if (length >= LongestText)
            refuse(QStringLiteral("в строке %1 таблицы «%2» текст в столбце «%3» длиннее 4 МБ.")
                       .arg(m_number)
                       .arg(tableName(), columnName(column)));
        const QString decoded = QString::fromUtf8(text.get(), qsizetype(length));
        // Any replacement character is refused, whether it came from invalid UTF-8 or was already
        // in the library's output, so no damaged text reaches the case.
        if (decoded.contains(QChar::ReplacementCharacter))
            refuse(unreadableText(column));
        return decoded;
    }

private:
    // Jet 3 keeps a text as bytes of the file's code page; a byte the page does not define is
    // reported, never turned into "?".
    QString codePageText(int column, const MdbField& field) const {
        const QByteArray codePage = jet3CodePage(*m_mdb->f);
        gsize written = 0;
        GError* error = nullptr;
        // g_convert returns null when a byte cannot be converted. written is the length of its
        // UTF-8 output; the error itself is only freed, and the message comes from unreadableText.
        GText text(g_convert(reinterpret_cast<const gchar*>(m_page.data() + field.start), field.siz, "UTF-8",
                             codePage.constData(), nullptr, &written, &error));
        if (error)
            g_error_free(error);
        if (!text)
            refuse(unreadableText(column));
        return QString::fromUtf8(text.get(), qsizetype(written));
    }

    QString unreadableText(int column) const {
        return QStringLiteral("в строке %1 таблицы «%2» текст в столбце «%3» содержит знак, который нельзя прочитать "
                              "без искажения.")
            .arg(m_number)
            .arg(tableName(), columnName(column));
    }

    // These pointers are borrowed: the callers' MdbFilePtr and MdbTablePtr outlive the Row.
    MdbHandle* m_mdb;
    MdbTableDef* m_table;
    // Holds one slot per column plus one more, filled by mdb_crack_row for the current row.
    std::vector<MdbField> m_fields;
    // The copy of the current row's page, which every field read uses.
    mutable std::array<unsigned char, MDB_PGSIZE> m_page{};
    // The number of the current row, counted from 1. It becomes the key in copyProperty and is
    // used in messages.
    int m_number = 0;
};

// Compares exact names and returns the first match, or -1 when no column has the name.
int columnNamed(MdbTableDef* table, const QString& name) {
    for (unsigned i = 0; i < table->num_cols; ++i)
        if (QString::fromUtf8(columnAt(table, i)->name) == name)
            return int(i);
    return -1;
}

// The row key of the Windows case: its order is kept as the order of the rows.
bool isRowCounter(MdbTableDef* table, int column) {
    // Only column 0 counts, and only as a long autonumber. dropOthers skips it because the row
    // number takes its place as the key.
    return column == 0 && columnAt(table, 0)->is_long_auto;
}

QString itemWhere(const Row& row, const QString& name, int column) {
    // Example: row 3 whose item name is X, in column P, gives the phrase for row 3, item «X»,
    // column «P».
    return QStringLiteral("в строке %1 («%2») в столбце «%3»").arg(row.number()).arg(name, row.columnName(column));
}

// Returns null for a null field, and for a text that is blank once trimmed. A text must pass
// plainDecimal; other types go through decimal(). The result must then be exactly representable by
// exactDouble and lie within PriceLimit.
QVariant price(const Row& row, int column, const QString& itemName) {
    if (row.isNull(column))
        return {};
    const int kind = row.type(column);
    std::optional<QString> plain;
    if (kind == MDB_TEXT || kind == MDB_MEMO) {
        const QString text = row.text(column);
        if (text.trimmed().isEmpty())
            return {};
        plain = plainDecimal(text);
        if (!plain)
            refuse(QStringLiteral("%1 не число: «%2».").arg(itemWhere(row, itemName, column), text));
    } else {
        plain = row.decimal(column);
        if (!plain)
            refuse(QStringLiteral("%1 значение, которое не может быть ценой.").arg(itemWhere(row, itemName, column)));
    }
    const std::optional<double> value = exactDouble(*plain);
    if (!value)
        refuse(QStringLiteral("%1 цена %2 с таким числом знаков, что программа не может хранить её точно.")
                   .arg(itemWhere(row, itemName, column), *plain));
    // Written as a negated <= so that NaN, which fails every comparison, is refused as well.
    if (!(std::abs(*value) <= layout::PriceLimit))
        refuse(QStringLiteral("%1 цена %2 вне допустимых пределов (±10^15).")
                   .arg(itemWhere(row, itemName, column), *plain));
    return *value;
}

// Returns null for a null field or a blank text. Whole-number and Yes/No columns return integer()
// directly. Anything else must give a decimal text that toLongLong parses completely. Example:
// text "2.5" is refused, and so is a type that gives no text, since whole stays false.
QVariant allocation(const Row& row, int column, const QString& itemName) {
    if (row.isNull(column))
        return {};
    if (const auto whole = row.integer(column))
        return *whole;
    const int kind = row.type(column);
    const QString text = (kind == MDB_TEXT || kind == MDB_MEMO) ? row.text(column).trimmed() : QString();
    if ((kind == MDB_TEXT || kind == MDB_MEMO) && text.isEmpty())
        return {};
    const std::optional<QString> plain =
        (kind == MDB_TEXT || kind == MDB_MEMO) ? plainDecimal(text) : row.decimal(column);
    bool whole = false;
    const qint64 value = plain ? plain->toLongLong(&whole) : 0;
    if (!whole)
        refuse(QStringLiteral("%1 не целое число.").arg(itemWhere(row, itemName, column)));
    return value;
}

QVariant textValue(const Row& row, int column) {
    // A Yes/No field is never null, so it comes back as "-1" or "0" through text().
    return row.isNull(column) ? QVariant() : QVariant(row.text(column));
}

// Lists each column that is neither kept nor the row counter as a pair of table and column. A -1
// in kept, for an absent optional column, matches no index.
void dropOthers(MdbTableDef* table, const QList<int>& kept, QList<DroppedColumn>* dropped) {
    for (unsigned i = 0; i < table->num_cols; ++i)
        if (!kept.contains(int(i)) && !isRowCounter(table, int(i)))
            dropped->append({QString::fromUtf8(table->name), QString::fromUtf8(columnAt(table, i)->name)});
}

// The table's own count of its rows: fewer rows read means pages that are gone or damaged.
void checkAllRowsRead(MdbTableDef* table, const Row& row) {
    // Only fewer rows than the count are refused. Example: a table that counts 120 rows but yields
    // 118 is refused.
    if (row.number() < int(table->num_rows))
        refuse(QStringLiteral("файл повреждён: из %1 строк таблицы «%2» прочитано только %3.")
                   .arg(table->num_rows)
                   .arg(QString::fromUtf8(table->name))
                   .arg(row.number()));
}

// The name column is required and the notes column is optional. Prices, the valuation and
// allocations are read by position, so a named column may not sit among those positions.
void copyProperty(MdbHandle* mdb, store::Database& db, QList<DroppedColumn>* dropped) {
    const MdbTablePtr table = openTable(mdb, layout::PropertyTable, layout::PropertyColumnCount);
    const int nameColumn = columnNamed(table.get(), layout::PropertyColumnNames[layout::ColName]);
    const int notesColumn = columnNamed(table.get(), layout::PropertyColumnNames[layout::ColNotes]);
    if (nameColumn < 0)
        refuse(QStringLiteral("в таблице «%1» нет столбца «%2».")
                   .arg(layout::PropertyTable, layout::PropertyColumnNames[layout::ColName]));
    for (const int named : {nameColumn, notesColumn})
        if (named >= layout::ColPrice1 && named <= layout::ColAlloc2c)
            refuse(QStringLiteral("в таблице «%1» столбец «%2» стоит на месте %3, где должны быть цены, оценка или "
                                  "распределение.")
                       .arg(layout::PropertyTable, QString::fromUtf8(columnAt(table.get(), unsigned(named))->name))
                       .arg(named));
    // Every column outside these names and positions is reported as dropped.
    QList<int> kept{nameColumn, notesColumn};
    for (int pos = layout::ColPrice1; pos <= layout::ColAlloc2c; ++pos)
        kept << pos;
    dropOthers(table.get(), kept, dropped);

    QStringList names;
    for (const QString& name : layout::PropertyColumnNames)
        names << store::quoteIdentifier(name);
    // There are 13 placeholders, one for each of the table's names, which are bound by 1 + the
    // layout position.
    store::Statement insert =
        db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,"
                                  "?11,?12,?13)")
                       .arg(store::quoteIdentifier(layout::PropertyTable), names.join(QStringLiteral(", "))));
    Row row(mdb, table.get());
    while (row.next()) {
        // The limit is checked after a row is read, so a table that is too large is refused at row
        // MostRows + 1. readJetCase then deletes the file.
        if (row.number() > MostRows)
            refuse(QStringLiteral("в таблице «%1» больше %2 строк.").arg(layout::PropertyTable).arg(MostRows));
        const QVariant name = textValue(row, nameColumn);
        // Used only in messages: a null name shows as an empty string.
        const QString shownName = name.toString();
        // The key is the row's number in file order: 1 for the first row, 2 for the second, and so
        // on.
        insert.bind(1 + layout::ColKey, row.number());
        insert.bind(1 + layout::ColName, name);
        insert.bind(1 + layout::ColNotes, notesColumn < 0 ? QVariant() : textValue(row, notesColumn));
        for (int pos = layout::ColPrice1; pos <= layout::ColAgreedPrice; ++pos)
            insert.bind(1 + pos, price(row, pos, shownName));
        insert.bind(1 + layout::ColValuation, textValue(row, layout::ColValuation));
        for (int pos = layout::ColAlloc1; pos <= layout::ColAlloc2c; ++pos)
            insert.bind(1 + pos, allocation(row, pos, shownName));
        insert.run();
        // Clears the bindings so the same prepared statement takes the next row.
        insert.reset();
    }
    checkAllRowsRead(table.get(), row);
}

// Headings are read by position, and the other settings by name. Each named column may be absent
// (-1). Only the first row is copied, and its key is always 1.
void copySettings(MdbHandle* mdb, store::Database& db, QList<DroppedColumn>* dropped) {
    const MdbTablePtr table = openTable(mdb, layout::SettingsTable, layout::FirstHeading + layout::HeadingCount);
    QList<int> kept;
    QList<int> named;
    for (int i = 0; i < layout::HeadingCount; ++i)
        kept << layout::FirstHeading + i;
    for (const QString& name : layout::SettingsNamedColumns) {
        const int column = columnNamed(table.get(), name);
        named << column;
        if (column >= layout::FirstHeading && column < layout::FirstHeading + layout::HeadingCount)
            refuse(QStringLiteral("в таблице «%1» столбец «%2» стоит на месте %3, где должен быть заголовок.")
                       .arg(layout::SettingsTable, name)
                       .arg(column));
        kept << column;
    }
    dropOthers(table.get(), kept, dropped);

    Row row(mdb, table.get());
    if (!row.next())
        return; // the check of every incoming case gives it the design headings
    // Column order sets binding order: Код, headings 1 to HeadingCount, then the named columns.
    // The marks are numbered ?1 to ?n to match.
    QStringList columns{store::quoteIdentifier(QStringLiteral("Код"))};
    for (int i = 1; i <= layout::HeadingCount; ++i)
        columns << store::quoteIdentifier(QStringLiteral("Заголовок %1").arg(i));
    for (const QString& name : layout::SettingsNamedColumns)
        columns << store::quoteIdentifier(name);
    QStringList marks;
    for (int i = 1; i <= columns.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    // Clears whatever settings rows the new case already holds, so the copied row is the only one.
    db.execute(QStringLiteral("DELETE FROM %1").arg(store::quoteIdentifier(layout::SettingsTable)));
    store::Statement insert = db.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(store::quoteIdentifier(layout::SettingsTable), columns.join(QStringLiteral(", ")), marks.join(u',')));
    int index = 1;
    insert.bind(index++, 1);
    for (int i = 0; i < layout::HeadingCount; ++i)
        insert.bind(index++, textValue(row, layout::FirstHeading + i));
    for (qsizetype i = 0; i < named.size(); ++i) {
        const QString& name = layout::SettingsNamedColumns[size_t(i)];
        const int column = named[i];
        // Legal1 and Legal2 are flags. A missing or null flag becomes 0; a whole number becomes 1
        // when it is non-zero; a text becomes false only when it is "0" after trimming. Example:
        // Yes (-1) gives 1.
        const bool isFlag = name == layout::Legal1 || name == layout::Legal2;
        if (column < 0 || row.isNull(column)) {
            insert.bind(index++, isFlag ? QVariant(0) : QVariant());
            continue;
        }
        if (isFlag) {
            const auto whole = row.integer(column);
            insert.bind(index++, whole ? QVariant(*whole != 0 ? 1 : 0) : QVariant(row.text(column).trimmed() != u"0"));
        } else {
            insert.bind(index++, textValue(row, column));
        }
    }
    insert.run();
}

} // namespace

// Opens the Jet file first, so a refused file never creates a case file. Both copies run in one
// transaction that is committed only after both succeed. On any throw the case file is removed and
// the exception rethrown. Returns the dropped columns.
QList<DroppedColumn> readJetCase(const QString& jetFile, const QString& casePath) {
    const MdbFilePtr mdb = openFile(jetFile);
    store::incoming::createEmptyCase(casePath);
    QList<DroppedColumn> dropped;
    try {
        store::Database db(casePath, store::Database::Mode::ReadWrite);
        store::Transaction transaction(db);
        copyProperty(mdb.get(), db, &dropped);
        copySettings(mdb.get(), db, &dropped);
        transaction.commit();
    } catch (...) {
        QFile::remove(casePath);
        throw;
    }
    return dropped;
}

} // namespace ravnobor::jet
