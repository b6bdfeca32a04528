// The federation's grading list and club list, taken in from its dBase files,
// and the base club list "club.txt" that a new database starts with.
#include "data/cDatabase.h"

#include "common/Progress.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/Basic.h"
#include "platform/CheckedSaveFile.h"
#include "platform/DbfTable.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace {

const QString Source = QStringLiteral("cDatabase");

QString clubListPath()
{
    return AppInfo::programDir() + QStringLiteral("club.txt");
}

// A source value as text, trimmed; Null stays a null text.
QString textOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->trimmed();
    case QMetaType::Double:
        return Basic::NumberText(v.toDouble());
    case QMetaType::QDate:
        return Basic::DateText(v.toDate());
    default:
        return v.toString().trimmed();
    }
}

// Text, or the empty text for Null.
QVariant textOrEmpty(const QVariant &v)
{
    return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(textOf(v));
}

// Text, or Null for Null.
QVariant textOrNull(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(textOf(v));
}

// A numeric column takes the source's number, or its text read as a number.
QVariant numberOrNull(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString)
        return Basic::CDbl(v.toString());
    return v.toDouble();
}

QVariant dateOrNull(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return Basic::StoredDate(v.toDate());
    return Basic::StoredDateOrNull(v.toString());
}

// A grading list has half a million rows of a dozen texts: they go to the
// engine as UTF-8, mostly straight from the row, rather than through a
// QString each that the engine would then convert back.
class ListRowBinder
{
public:
    ListRowBinder(Statement &insert, const DbfTable &source)
        : m_insert(insert), m_source(source)
    {
    }

    // The source text, trimmed; a source holding nothing as no value
    // (textOrNull) or as the empty text (textOrEmpty).
    void text(int position, int field, bool nullWhenBlank)
    {
        QByteArrayView ascii;
        if (m_source.asciiText(field, &ascii)) {
            m_insert.bindText(position, ascii);
            return;
        }
        const QVariant v = m_source.value(field);
        if (v.isNull()) {
            if (nullWhenBlank)
                m_insert.bindNull(position);
            else
                m_insert.bindText(position, "");
            return;
        }
        textAsIs(position, textOf(v));
    }

    // The reference, unless the entry has none or an all-digit one.
    bool reference(int position, int field)
    {
        QByteArrayView ascii;
        if (m_source.asciiText(field, &ascii)) {
            if (Basic::IsNumeric(ascii))
                return false;
            m_insert.bindText(position, ascii);
            return true;
        }
        const QVariant r = m_source.value(field);
        if (r.isNull() || Basic::IsNumeric(r))
            return false;
        textAsIs(position, textOf(r));
        return true;
    }

    void date(int position, int field)
    {
        const QVariant v = m_source.value(field);
        int y = 0, m = 0, d = 0;
        if (v.typeId() == QMetaType::QDate)
            v.toDate().getDate(&y, &m, &d);
        if (y < 1 || y > 9999) {
            m_insert.bindValue(position, dateOrNull(v));
            return;
        }
        const char text[10] = {char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10), char('0' + y % 10),
                               '-', char('0' + m / 10), char('0' + m % 10), '-', char('0' + d / 10), char('0' + d % 10)};
        std::copy(text, text + 10, m_date);
        m_insert.bindText(position, QByteArrayView(m_date, 10));
    }

    void textAsIs(int position, const QString &text)
    {
        QByteArray &bytes = m_scratch[position];
        bytes = text.toUtf8();
        m_insert.bindText(position, bytes);
    }

    // A grade of 0 is no grade, and takes its category letter with it.
    void grade(int position, int gradeField, int categoryField)
    {
        double n = 0;
        if (m_source.number(gradeField, &n)) {
            if (n == 0) {
                m_insert.bindNull(position);
                m_insert.bindText(position + 1, "");
            } else {
                m_insert.bindDouble(position, n);
                text(position + 1, categoryField, false);
            }
            return;
        }
        QVariant g = numberOrNull(m_source.value(gradeField));
        if (!g.isNull() && g.toDouble() == 0)
            g = QVariant();
        m_insert.bindValue(position, g);
        if (g.isNull())
            m_insert.bindText(position + 1, "");
        else
            text(position + 1, categoryField, false);
    }

private:
    Statement &m_insert;
    const DbfTable &m_source;
    QByteArray m_scratch[21];   // by position: texts that had to be converted
    char m_date[10] = {};
};

// "club.txt": one club a line, four fields, each between double quotes and
// separated by commas. A quoted field may hold commas, and a quote doubled.
// Unquoted fields are taken trimmed. Lines that aren't four fields are
// refused rather than run into the next club.
QList<QStringList> parseClubList(const QString &text, const QString &path)
{
    QList<QStringList> clubs;
    QStringList fields;
    QString field;
    bool inQuotes = false, quoted = false, afterQuote = false;
    int line = 1, recordLine = 1;

    auto endField = [&] {
        fields << (quoted ? field : field.trimmed());
        field.clear();
        quoted = afterQuote = false;
    };
    auto endLine = [&] {
        endField();
        const bool blankLine = fields.size() == 1 && fields[0].isEmpty();
        if (!blankLine) {
            if (fields.size() != 4)
                throw AppError(ErrorNumber::TypeMismatch, Source,
                               QStringLiteral("Line %1 of '%2' holds %3 fields; a club has 4 (code, club, county, union).")
                                   .arg(recordLine).arg(path).arg(fields.size()));
            clubs << fields;
        }
        fields.clear();
    };

    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\n')
            ++line;
        if (inQuotes) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += c;
                ++i;
            } else if (c == '"') {
                inQuotes = false;
                afterQuote = true;
            } else {
                field += c;
            }
        } else if (c == ',') {
            endField();
        } else if (c == '\r' || c == '\n') {
            endLine();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
                ++line;
            }
            recordLine = line;
        } else if (c == '"' && !quoted && field.trimmed().isEmpty()) {
            inQuotes = quoted = true;
            field.clear();
        } else if (!afterQuote) {
            field += c;
        }
    }
    if (inQuotes)
        throw AppError(ErrorNumber::TypeMismatch, Source,
                       QStringLiteral("Line %1 of '%2' opens a quote that is never closed.").arg(recordLine).arg(path));
    endLine();
    return clubs;
}

// "club.txt" is written as UTF-8; a copy made elsewhere in the Windows code
// page is still read.
QString decodeClubList(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    return ansi.decode(bytes);
}

// The list file as the user chose it, for messages.
QString listFile(const QString &folder, const QString &file)
{
    if (folder.isEmpty())
        return QDir::toNativeSeparators(clubListPath());
    const QString found = DbfTable::findFile(folder, file);
    return QDir::toNativeSeparators(found.isEmpty() ? QDir(folder).filePath(file) : found);
}

QString quotedField(QString value)
{
    value.replace('"', QStringLiteral("\"\""));
    return '"' + value + '"';
}

}

void cDatabase::ClearClubTable()
{
    m_db.exec(QStringLiteral("DELETE FROM Club"));
}

void cDatabase::ClearBCFMastList()
{
    m_db.exec(QStringLiteral("DELETE FROM BCFMast"));
}

// A file that yields no rows (none stored, every row deleted, no usable
// reference) is not a new list: taking it would leave the register with
// nothing to match players against.
void cDatabase::ReplaceClubTable(const QString &folder, const QString &file)
{
    Transaction transaction(m_db);
    ClearClubTable();
    CopyClubTable(folder, file);
    if (BCFClubIsEmpty())
        throw AppError(ErrorNumber::DbaseFile, Source,
                       QStringLiteral("'%1' holds no clubs; the club list stored before is kept.").arg(listFile(folder, file)));
    transaction.commit();
}

void cDatabase::ReplaceBCFMastList(const QString &folder, const QString &file)
{
    Transaction transaction(m_db);
    ClearBCFMastList();
    CopyBCFMastList(folder, file);
    if (BCFMasterIsEmpty())
        throw AppError(ErrorNumber::DbaseFile, Source,
                       QStringLiteral("'%1' holds no players with a grading reference; the grading list stored before is kept.")
                           .arg(listFile(folder, file)));
    transaction.commit();
}

void cDatabase::CopyClubTable(const QString &folder, const QString &file)
{
    Statement insert = m_db.prepare(QStringLiteral("INSERT INTO Club (Code, Club, County, \"Union\") VALUES (?, ?, ?, ?)"));

    if (folder.isEmpty()) {
        const QString path = clubListPath();
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            throw AppError(ErrorNumber::FileNotFound, Source,
                           QStringLiteral("File not found: '%1' (%2).").arg(path, in.errorString()));
        const long total = long(in.size() / 100);
        const QList<QStringList> clubs = parseClubList(decodeClubList(in.readAll()), path);

        Transaction transaction(m_db);
        ProgressJob job(QStringLiteral("Copying the Club table from a base copy"), total);
        long estimate = 0;
        for (const QStringList &club : clubs) {
            insert.exec({club[0], club[1], club[2], club[3]});
            estimate += club[0].size() + club[1].size() + club[2].size() + club[3].size() + 11;
            job.Update(qMin(estimate / 100, total));
        }
        transaction.commit();
        return;
    }

    DbfTable source(folder, file);
    const int code = source.requireField(QStringLiteral("Code"));
    const int club = source.requireField(QStringLiteral("Club"));
    const int county = source.requireField(QStringLiteral("County"));
    const int union_ = source.requireField(QStringLiteral("Union"));

    Transaction transaction(m_db);
    ProgressJob job(QStringLiteral("Copying the Club table from the Garvick DOS database"), source.recordCount());
    long count = 0;
    while (source.next()) {
        insert.exec({textOrNull(source.value(code)), textOrNull(source.value(club)),
                     textOrEmpty(source.value(county)), textOrEmpty(source.value(union_))});
        job.Update(++count);
    }
    transaction.commit();
}

void cDatabase::CopyBCFMastList(const QString &folder, const QString &file)
{
    DbfTable source(folder, file);
    // Every field is looked up before anything is stored: a file without one
    // of them is not a grading list.
    auto field = [&source](const char *name) { return source.requireField(QString::fromLatin1(name)); };
    const int ref = field("Ref"), name = field("Name"), sex = field("Sex"), age = field("Age"), dob = field("DOB");
    const int grade = field("Grade"), cat = field("Cat"), rGrade = field("RGrade"), rCat = field("RCat");
    const int grade1 = field("Grade1"), cat1 = field("Cat1"), rGrade1 = field("RGrade1"), rCat1 = field("RCat1");
    const int clubs[] = {field("Club1"), field("Club2"), field("Club3"), field("Club4"), field("Club5"), field("Club6")};
    const int fideCode = field("FIDECode");

    Transaction transaction(m_db);
    BulkLoad load(m_db, QStringLiteral("BCFMast"));
    Statement insert = m_db.prepare(QStringLiteral(
        "INSERT INTO BCFMast (Ref, Name, Sex, Age, DOB, Grade, Cat, RGrade, RCat, Grade1, Cat1, RGrade1, RCat1, "
        "Club1, Club2, Club3, Club4, Club5, Club6, FIDECode) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    ProgressJob job(QStringLiteral("Copying the BCF Master List"), source.recordCount());
    ListRowBinder bind(insert, source);
    while (source.next()) {
        // Entries without a reference, or with an all-digit one, are not
        // players of the list.
        if (bind.reference(1, ref)) {
            bind.text(2, name, false);
            bind.text(3, sex, false);
            bind.text(4, age, true);
            bind.date(5, dob);
            bind.grade(6, grade, cat);
            bind.grade(8, rGrade, rCat);
            bind.grade(10, grade1, cat1);
            bind.grade(12, rGrade1, rCat1);
            for (int c = 0; c < 6; ++c)
                bind.text(14 + c, clubs[c], false);
            if (double n = 0; source.number(fideCode, &n))
                insert.bindDouble(20, n);
            else
                insert.bindValue(20, numberOrNull(source.value(fideCode)));
            insert.run();
        }
        job.Update(source.rowNumber() + 1);
    }
    job.Update(source.recordCount());
    load.finish();
    transaction.commit();
}

void cDatabase::OutputClubTable(const QString &folder)
{
    if (folder.isEmpty())
        return;
    DbfTable source(folder, QStringLiteral("Club"));
    const int code = source.requireField(QStringLiteral("Code"));
    const int club = source.requireField(QStringLiteral("Club"));
    const int county = source.requireField(QStringLiteral("County"));
    const int union_ = source.requireField(QStringLiteral("Union"));

    // The old list stays until the new one is complete.
    const QString path = clubListPath();
    CheckedSaveFile out(path, Source);
    while (source.next()) {
        const QVariant c = source.value(code), n = source.value(club);
        if (c.isNull() || n.isNull())
            throw AppError(ErrorNumber::InvalidUseOfNull, Source,
                           QStringLiteral("Invalid use of Null: row %1 of '%2' has no club code or name.")
                               .arg(source.rowNumber() + 1)
                               .arg(source.path()));
        const QStringList fields{quotedField(textOf(c)), quotedField(textOf(n)),
                                 quotedField(textOrEmpty(source.value(county)).toString()),
                                 quotedField(textOrEmpty(source.value(union_)).toString())};
        out.Write((fields.join(',') + QStringLiteral("\r\n")).toUtf8());
    }
    out.Commit();
}
