#pragma once

// Small dBase files for tests, written with shapelib's own writer.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QVariant>

#include <shapefil.h>

#include <stdexcept>

struct DbfField {
    const char *name;
    DBFFieldType type;
    int width;
    int decimals = 0;
};

// Values by type: Null is the writer's "no value"; a QString goes into a
// character field in `encoding`, and into any other field as its raw text
// (blanks, "0", garbage); int, double, QDate and bool as such. Rows whose
// index is in `deleted` are marked deleted. `codePage` is shapelib's:
// "LDID/87" sets the header's language driver, any other text is written
// to a ".cpg" file beside the table.
inline void writeDbf(const QString &path, const QList<DbfField> &fields, const QList<QVariantList> &rows,
                     const QList<int> &deleted = {}, const char *codePage = "LDID/87",
                     const char *encoding = "windows-1252")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), codePage);
    if (!h)
        throw std::runtime_error("can't create " + path.toStdString());
    for (const DbfField &f : fields)
        DBFAddField(h, f.name, f.type, f.width, f.decimals);
    QStringEncoder encode(encoding);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant v = rows[r].value(c);
            if (v.isNull()) {
                DBFWriteNULLAttribute(h, r, c);
            } else if (v.typeId() == QMetaType::QString && fields[c].type == FTString) {
                const QByteArray bytes = encode.encode(v.toString());
                DBFWriteStringAttribute(h, r, c, bytes.constData());
            } else if (v.typeId() == QMetaType::QString) {
                QByteArray raw = v.toString().toLatin1();
                DBFWriteAttributeDirectly(h, r, c, raw.data());
            } else if (v.typeId() == QMetaType::QDate) {
                QByteArray raw = v.toDate().toString("yyyyMMdd").toLatin1();
                DBFWriteAttributeDirectly(h, r, c, raw.data());
            } else if (v.typeId() == QMetaType::Bool) {
                DBFWriteLogicalAttribute(h, r, c, v.toBool() ? 'T' : 'F');
            } else if (v.typeId() == QMetaType::Double) {
                DBFWriteDoubleAttribute(h, r, c, v.toDouble());
            } else {
                DBFWriteIntegerAttribute(h, r, c, v.toInt());
            }
        }
        if (deleted.contains(r))
            DBFMarkRecordDeleted(h, r, 1);
    }
    DBFClose(h);
    // shapelib names the file itself ("x.dbf"); the test may want "X.DBF".
    const QFileInfo wanted(path);
    const int dot = wanted.fileName().lastIndexOf('.');
    const QString made = wanted.absolutePath() + '/' + (dot > 0 ? wanted.fileName().left(dot) : wanted.fileName()) + ".dbf";
    if (made != wanted.absoluteFilePath() && !QFile::rename(made, wanted.absoluteFilePath()))
        throw std::runtime_error("can't rename " + made.toStdString());
}

// The federation grading list's fields, in its order.
inline QList<DbfField> gradingListFields()
{
    return {{"REF", FTString, 8},     {"NAME", FTString, 30},   {"SEX", FTString, 4},     {"AGE", FTString, 5},
            {"DOB", FTDate, 8},       {"GRADE", FTInteger, 4},  {"CAT", FTString, 1},     {"RGRADE", FTInteger, 4},
            {"RCAT", FTString, 1},    {"GRADE1", FTInteger, 4}, {"CAT1", FTString, 1},    {"RGRADE1", FTInteger, 4},
            {"RCAT1", FTString, 1},   {"CLUB1", FTString, 4},   {"CLUB2", FTString, 4},   {"CLUB3", FTString, 4},
            {"CLUB4", FTString, 4},   {"CLUB5", FTString, 4},   {"CLUB6", FTString, 4},   {"FIDECODE", FTInteger, 9}};
}

inline QList<DbfField> clubListFields()
{
    return {{"CODE", FTString, 4}, {"CLUB", FTString, 30}, {"COUNTY", FTString, 4}, {"UNION", FTString, 6}};
}
