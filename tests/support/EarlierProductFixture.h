/*
 * Lays out four dBase table shapes as field lists for writeDbf, and builds rows for them by field
 * name. Field order, widths and decimals fix the byte layout that writeDbf produces, so changing a
 * list changes every file written with it. rowOf sizes a row to one of these lists and fills only
 * the fields it names.
 */
#pragma once

// The earlier DOS product's tables as its dBase files lay them out, for the
// tests and the benchmark of the first-run import.

#include "DbfFixture.h"

#include <QByteArray>

#include <stdexcept>
#include <string>

// Ids that may be blank or garbage are character fields there.
inline QList<DbfField> masterFields()
{
    // Thirty-two fields in all; DOB is the only date field, and a QDate given for it is written as
    // yyyyMMdd text.
    return {{"MASTER_ID", FTString, 6}, {"MRTITLE", FTString, 4},   {"FORENAME", FTString, 15}, {"SURNAME", FTString, 25},
            {"ADDRESS1", FTString, 30}, {"ADDRESS2", FTString, 30}, {"ADDRESS3", FTString, 30}, {"ADDRESS4", FTString, 30},
            {"POSTCODE", FTString, 8},  {"PHONE", FTString, 18},    {"GENDER", FTString, 1},    {"DOB", FTDate, 8},
            {"AGE", FTInteger, 3},      {"EMAIL", FTString, 40},    {"CLUB", FTString, 25},     {"SCHOOL", FTString, 25},
            {"UNION", FTString, 1},     {"NATION", FTString, 3},    {"GMTITLE", FTString, 2},   {"GRADE", FTInteger, 3},
            {"GLETT", FTString, 1},     {"RGRADE", FTInteger, 3},   {"RLETT", FTString, 1},     {"ELO", FTInteger, 4},
            {"ECODE", FTString, 8},     {"CODE", FTString, 7},      {"SPECIAL1", FTString, 1},  {"SPECIAL2", FTString, 1},
            {"SPECIAL3", FTString, 1},  {"SPECIAL4", FTString, 1},  {"CLUBCODE", FTString, 4},  {"CLUBNAME", FTString, 30}};
}

inline QList<DbfField> garvickFields()
{
    // Twenty fields: T_DATE and T_END are dates, and LOCKED is logical, so a bool given for it is
    // written as 'T' or 'F'.
    return {{"T_ID", FTInteger, 4},    {"TITLE", FTString, 40},   {"TOURN", FTString, 40},    {"T_DATE", FTDate, 8},
            {"T_END", FTDate, 8},      {"T_TYPE", FTString, 1},   {"ROUNDS", FTInteger, 2},   {"CURR_ROUND", FTInteger, 2},
            {"DEF_GRADE", FTInteger, 3}, {"T_TEXT1", FTString, 60}, {"T_TEXT2", FTString, 60}, {"T_TEXT3", FTString, 60},
            {"T_TEXT4", FTString, 60}, {"T_TEXT5", FTString, 60}, {"T_TEXT6", FTString, 60},  {"LOCKED", FTLogical, 1},
            {"CODE", FTString, 4},     {"TYPE", FTString, 1},     {"DESC", FTString, 30},     {"UNION", FTString, 1}};
}

inline QList<DbfField> playerFields()
{
    // SCORE is the only field here with decimals: width 5 with one decimal place, so a score such
    // as 3.5 is stored as five characters of text.
    return {{"MASTER_ID", FTString, 6}, {"T_ID", FTInteger, 4},    {"P_ID", FTInteger, 4},     {"PIN", FTInteger, 3},
            {"FORENAME", FTString, 15}, {"SURNAME", FTString, 20}, {"DOB", FTDate, 8},         {"AGE", FTInteger, 3},
            {"CLUB", FTString, 25},     {"SCHOOL", FTString, 25},  {"GMTITLE", FTString, 2},   {"GRADE", FTInteger, 3},
            {"GLETT", FTString, 1},     {"RGRADE", FTInteger, 3},  {"RLETT", FTString, 1},     {"ELO", FTInteger, 4},
            {"ECODE", FTString, 8},     {"CODE", FTString, 7},     {"SCORE", FTDouble, 5, 1},  {"G_POINTS", FTInteger, 6},
            {"NUM_GAMES", FTInteger, 3}, {"PLACE", FTInteger, 3},  {"WITHDRAWN", FTLogical, 1}, {"ACOUNT", FTInteger, 6},
            {"ESCORE", FTInteger, 6},   {"EGAMES", FTInteger, 6},  {"EPOINTS", FTInteger, 6},  {"EINDEX", FTString, 5},
            {"BINDEX", FTString, 3},    {"RINDEX", FTString, 3},   {"BCFMOD", FTString, 1},    {"ACTIVE", FTLogical, 1},
            {"CLUBCODE", FTString, 4},  {"CLUBNAME", FTString, 30}};
}

inline QList<DbfField> resultFields()
{
    // Six fields, all integers except the one-character RESULT.
    return {{"T_ID", FTInteger, 4}, {"ROUND", FTInteger, 2}, {"BOARD", FTInteger, 3},
            {"WHITE", FTInteger, 4}, {"BLACK", FTInteger, 4}, {"RESULT", FTString, 1}};
}

// A row with the named fields set and every other one blank.
inline QVariantList rowOf(const QList<DbfField> &fields, const QList<QPair<const char *, QVariant>> &values)
{
    // Starts with fields.size() null QVariants, so any field left unnamed stays null, and writeDbf
    // writes it as shapelib's no-value.
    QVariantList row(fields.size());
    for (const auto &[name, value] : values) {
        int i = 0;
        // Linear search by exact, case-sensitive name; if the same name appears twice in values,
        // the later pair overwrites the earlier one.
        while (i < fields.size() && qstrcmp(fields[i].name, name) != 0)
            ++i;
        // A name missing from the layout, such as a misspelt one, throws instead of being dropped,
        // so it can't silently leave the field blank.
        if (i == fields.size())
            throw std::runtime_error(std::string("no field ") + name);
        row[i] = value;
    }
    return row;
}
