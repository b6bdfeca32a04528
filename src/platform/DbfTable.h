#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

// One dBase table (a ".dbf" file), read row by row in stored order. The file
// is found in its folder without regard to case ("PLAYERS.DBF" for
// "Players"), deleted rows are passed over, fields are read by name (any
// case) and come typed: character fields as text decoded from the file's code
// page, numeric fields as int or double, date fields as QDate, logical fields
// as bool. A blank field is Null.
//
// Opening checks the header against the file, so a missing, truncated or
// foreign file fails at once with an AppError.
class DbfTable
{
public:
    // `name` is the file name with or without ".dbf".
    DbfTable(const QString &folder, const QString &name);
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    // The file in `folder` that `name` stands for, or the empty text.
    static QString findFile(const QString &folder, const QString &name);

    QString path() const { return m_path; }
    // Rows stored in the file, deleted ones included.
    int recordCount() const { return m_recordCount; }
    // The code page the character fields are decoded from ("windows-1252").
    QString codePage() const { return m_codePage; }

    int fieldCount() const { return int(m_fields.size()); }
    QString fieldName(int field) const { return m_fields[field].name; }
    // -1 when the table has no such field.
    int fieldIndex(const QString &name) const;
    // As fieldIndex, but a missing field is an error naming the table.
    int requireField(const QString &name) const;

    // Moves to the next live row; false once past the last. A new table
    // stands before its first row.
    bool next();
    // Position of the current row in the file, from 0, deleted rows counted.
    int rowNumber() const { return m_row; }

    QVariant value(int field) const;
    QVariant value(const QString &name) const { return value(requireField(name)); }
    // A character field's text as the row's own bytes, trimmed at both ends
    // as value()'s text would be, when they are plain ASCII and so already
    // UTF-8: bulk copies spare the decoding. False for a blank field, any
    // other type or text with other characters: read those by value(). The
    // view lasts until the next row.
    bool asciiText(int field, QByteArrayView *text) const;
    // Likewise a numeric field's number, without a QVariant; false for a
    // blank field or any other: read those by value().
    bool number(int field, double *value) const;

private:
    struct Field {
        QString name;
        char type = 'C';
        int offset = 0;
        int width = 0;
        int decimals = 0;
    };

    void checkHeader(int *languageDriver);
    void chooseCodePage(int languageDriver);
    QString text(const char *data, int size) const;
    [[noreturn]] void fail(const QString &what) const;
    [[noreturn]] void badValue(const Field &field, const QByteArray &raw) const;

    QString m_path;
    void *m_handle = nullptr;
    int m_recordCount = 0;
    int m_row = -1;
    const char *m_record = nullptr;
    QList<Field> m_fields;
    QHash<QString, int> m_byName;   // lower-case name -> index
    QString m_codePage;
    bool m_utf8 = false;
    mutable QStringDecoder m_decoder;
};
