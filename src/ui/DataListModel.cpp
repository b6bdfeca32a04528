/*
 * Holds a table as one vector per column, with m_order mapping each display row to a stored row.
 * Sorting only permutes m_order, so m_struck, indexed by stored row, stays with its rows. Rows
 * arrive as QString columns or as UTF-8 columns that are decoded on each read. The first edit or
 * text-comparison sort converts every column once through makeText. The setters pad or trim to the
 * count that setColumnCount fixes.
 */
#include "ui/DataListModel.h"

#include <QFont>

#include <algorithm>
#include <numeric>

DataListModel::DataListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DataListModel::setColumnCount(int columns)
{
    beginResetModel();
    m_columnCount = columns;
    m_columns = QVector<QVector<QString>>(columns);
    m_utf8.clear();
    m_utf8Mode = false;
    m_order.clear();
    m_struck.clear();
    m_alignment = QVector<Qt::Alignment>(columns, Qt::AlignLeft | Qt::AlignVCenter);
    endResetModel();
}

void DataListModel::setAlignment(int column, Qt::Alignment alignment)
{
    if (column >= 0 && column < m_alignment.size())
        m_alignment[column] = alignment;
}

void DataListModel::setColumns(QVector<QVector<QString>> columns)
{
    beginResetModel();
    // Columns are padded or trimmed to the fixed count, and each one to the first column's length.
    // With 3 columns fixed and two given, the first having 4 rows, a third column of 4 empty cells
    // is added.
    columns.resize(m_columnCount);
    const int rows = columns.isEmpty() ? 0 : int(columns[0].size());
    for (auto &c : columns)
        c.resize(rows);
    m_columns = std::move(columns);
    m_utf8.clear();
    m_utf8Mode = false;
    m_order.resize(rows);
    std::iota(m_order.begin(), m_order.end(), 0);
    m_struck = QVector<quint32>(rows, 0);
    endResetModel();
}

void DataListModel::setUtf8Columns(QVector<Utf8Column> columns)
{
    beginResetModel();
    // The row count is read before padding, from the first column given. A column of any other
    // length is rebuilt with no bytes and a zero per row.
    const int rows = columns.isEmpty() ? 0 : int(columns[0].size());
    columns.resize(m_columnCount);
    for (Utf8Column &c : columns)
        if (c.size() != rows)
            c = Utf8Column{{}, QVector<quint32>(rows, 0)};
    m_utf8 = std::move(columns);
    m_utf8Mode = true;
    // m_columns stays as empty columns until makeText fills it.
    m_columns = QVector<QVector<QString>>(m_columnCount);
    m_order.resize(rows);
    std::iota(m_order.begin(), m_order.end(), 0);
    m_struck = QVector<quint32>(rows, 0);
    endResetModel();
}

void DataListModel::makeText()
{
    if (!m_utf8Mode)
        return;
    for (int c = 0; c < m_columnCount; ++c) {
        const Utf8Column &from = m_utf8[c];
        QVector<QString> &to = m_columns[c];
        to.resize(from.size());
        // Cells are copied by stored row, so m_order stays valid after the switch.
        for (qsizetype r = 0; r < from.size(); ++r)
            to[r] = from.text(r);
    }
    m_utf8.clear();
    m_utf8Mode = false;
}

int DataListModel::findRow(int column, const QString &text) const
{
    if (column < 0 || column >= m_columnCount)
        return -1;
    const int rows = int(m_order.size());
    if (m_utf8Mode) {
        // Cells are compared as bytes, so none is decoded during the search, and the result is a
        // display row.
        const QByteArray wanted = text.toUtf8();
        for (int r = 0; r < rows; ++r)
            if (utf8Cell(r, column) == QByteArrayView(wanted))
                return r;
        return -1;
    }
    for (int r = 0; r < rows; ++r)
        if (m_columns[column][m_order[r]] == text)
            return r;
    return -1;
}

void DataListModel::clear()
{
    setColumns({});
}

// A struck row gets all bits but bit 0. A later setStruckCell(row, 2, false) then clears only bit
// 2, and every other cell of the row stays struck.
void DataListModel::setStruck(int row, bool struck)
{
    // Column 0 holds the key and is never shown struck.
    m_struck[m_order[row]] = struck ? ~quint32(1) : 0;
}

void DataListModel::setStruckCell(int row, int column, bool struck)
{
    quint32 &bits = m_struck[m_order[row]];
    bits = struck ? bits | (quint32(1) << column) : bits & ~(quint32(1) << column);
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::FontRole});
}

void DataListModel::setCell(int row, int column, const QString &text)
{
    // UTF-8 columns cannot take new text, so the whole model switches to text first.
    makeText();
    m_columns[column][m_order[row]] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

int DataListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int DataListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant DataListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_alignment[index.column()]);
    case Qt::FontRole:
        // The column-0 test keeps the key plain even when setStruckCell has set its bit.
        if (index.column() > 0 && (m_struck[m_order[index.row()]] >> index.column() & 1)) {
            QFont f;
            f.setItalic(true);
            f.setStrikeOut(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

void DataListModel::sortBy(int column, bool ascending)
{
    if (m_utf8Mode && column >= 0 && column < m_columnCount) {
        // UTF-8 bytes compare in character-code order.
        emit layoutAboutToBeChanged();
        const Utf8Column &key = m_utf8[column];
        // stable_sort keeps rows with equal keys in their current display order, in either
        // direction.
        std::stable_sort(m_order.begin(), m_order.end(), [&key, ascending](int a, int b) {
            return ascending ? key.at(a) < key.at(b) : key.at(b) < key.at(a);
        });
        emit layoutChanged();
        return;
    }
    sortWith(column, [ascending](const QString &a, const QString &b) {
        // The case-sensitive compare orders by UTF-16 code unit, and a descending sort negates the
        // result.
        const int c = QString::compare(a, b, Qt::CaseSensitive);
        return ascending ? c : -c;
    });
}

void DataListModel::sortWith(int column, const std::function<int(const QString &, const QString &)> &compare)
{
    if (column < 0 || column >= m_columnCount)
        return;
    // The comparison takes QString cells, so UTF-8 columns are converted first.
    makeText();
    emit layoutAboutToBeChanged();
    const QVector<QString> &key = m_columns[column];
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return compare(key[a], key[b]) < 0; });
    emit layoutChanged();
}
