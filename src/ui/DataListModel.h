#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVector>

#include <functional>

// The rows of a data list as text cells, kept column by column so that a
// list of half a million rows stays small and quick to sort.
class DataListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataListModel(QObject *parent = nullptr);

    void setColumnCount(int columns);
    void setAlignment(int column, Qt::Alignment alignment);
    // Replaces every row; each inner vector is one column.
    void setColumns(QVector<QVector<QString>> columns);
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

    const QString &cell(int row, int column) const { return m_columns[column][m_order[row]]; }

    // Orders the rows by the column's text, compared by character code.
    void sortBy(int column, bool ascending);
    // Orders the rows by the column with a comparison of two cell texts
    // (negative: the first comes first); rows it calls equal keep their order.
    void sortWith(int column, const std::function<int(const QString &, const QString &)> &compare);

private:
    QVector<QVector<QString>> m_columns;
    QVector<int> m_order;            // display row -> stored row
    QVector<quint32> m_struck;       // by stored row, one bit a column
    QVector<Qt::Alignment> m_alignment;
    int m_columnCount = 0;
};
