#pragma once

#include "platform/SqlConnection.h"

#include <QStringList>

#include <string>
#include <vector>

// The rows of a query, one line a row, the values separated by "|" and Null
// written "NULL" to keep it apart from the empty text.
inline std::vector<std::string> rowsOf(SqlConnection &db, const QString &sql)
{
    std::vector<std::string> rows;
    for (RecordSet rs = db.query(sql); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << (rs.value(i).isNull() ? QStringLiteral("NULL") : rs.value(i).toString());
        rows.push_back(row.join('|').toStdString());
    }
    return rows;
}
