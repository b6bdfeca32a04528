#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVector>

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
    void setStruck(int row, bool struck);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const QString &cell(int row, int column) const { return m_columns[column][m_order[row]]; }

    // Orders the rows by the column's text, compared by character code.
    void sortBy(int column, bool ascending);

private:
    QVector<QVector<QString>> m_columns;
    QVector<int> m_order;            // display row -> stored row
    QVector<bool> m_struck;          // by stored row
    QVector<Qt::Alignment> m_alignment;
    int m_columnCount = 0;
};
