#pragma once

#include "platform/SqlConnection.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVector>

#include <functional>

// The rows of a data list as text cells, kept column by column so that a
// list of half a million rows stays small and quick to sort. A list read
// straight from the database may keep its columns as the file's UTF-8
// text, each cell made text only when it is shown or asked for.
class DataListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataListModel(QObject *parent = nullptr);

    void setColumnCount(int columns);
    void setAlignment(int column, Qt::Alignment alignment);
    // Replaces every row; each inner vector is one column.
    void setColumns(QVector<QVector<QString>> columns);
    // Replaces every row with columns in the file's UTF-8.
    void setUtf8Columns(QVector<Utf8Column> columns);
    void clear();
    // Italic, struck-through type: every cell of the row but the key, or
    // one cell. Kept with the row through sorts.
    void setStruck(int row, bool struck);
    void setStruckCell(int row, int column, bool struck);
    // A cell's text, the row as shown.
    void setCell(int row, int column, const QString &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    QString cell(int row, int column) const
    {
        return m_utf8Mode ? m_utf8[column].text(m_order[row]) : m_columns[column][m_order[row]];
    }
    // Whether the columns are kept as UTF-8; then utf8Cell gives a cell's
    // bytes without making it text.
    bool holdsUtf8() const { return m_utf8Mode; }
    QByteArrayView utf8Cell(int row, int column) const { return m_utf8[column].at(m_order[row]); }
    // The first row whose cell in the column is exactly the text, or -1.
    int findRow(int column, const QString &text) const;

    // Orders the rows by the column's text, compared by character code.
    void sortBy(int column, bool ascending);
    // Orders the rows by the column with a comparison of two cell texts
    // (negative: the first comes first); rows it calls equal keep their order.
    void sortWith(int column, const std::function<int(const QString &, const QString &)> &compare);

private:
    // UTF-8 columns become text columns before a cell is changed or a
    // comparison of texts sorts them.
    void makeText();

    QVector<QVector<QString>> m_columns;
    QVector<Utf8Column> m_utf8;
    bool m_utf8Mode = false;
    QVector<int> m_order;            // display row -> stored row
    QVector<quint32> m_struck;       // by stored row, one bit a column
    QVector<Qt::Alignment> m_alignment;
    int m_columnCount = 0;
};
