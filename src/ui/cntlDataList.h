#pragma once

#include <QWidget>

class DataListModel;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

// A sortable, searchable list of one of five kinds: 0 master list, 1 the
// open tournament's players, 2 federation clubs, 3 tournaments, 4 the
// federation grading list. Header buttons sort a column ascending, then
// descending; typed keys search the name column until five seconds pass
// without a key.
class cntlDataList : public QWidget
{
    Q_OBJECT
public:
    // The kind comes from the host's stored layout; it fixes the starting sort.
    explicit cntlDataList(int displayType = 0, QWidget *parent = nullptr);

    int DisplayType() const { return m_displayType; }
    void SetDisplayType(int type);
    QString DisplayFilter() const { return m_filter; }
    void SetDisplayFilter(const QString &filter);
    // Lists the names whose first letter, without its accent, is the given
    // capital A to Z ("Żółć" under "Z"), as a letter index does.
    void SetDisplayInitial(const QString &letter);
    // The filter as kept: the empty text as "<empty list>", which lists no
    // row, and "*" as the empty text, which lists every row.
    static QString FilterText(const QString &filter);

    QString SelKey() const;
    void SetSelKey(const QString &key);
    QString SelName() const;
    void SetSelName(const QString &name);
    qint16 SelPin() const { return 0; }
    QString SelCode() const;
    int Row() const;

    // Fills the list anew. A read that fails leaves it empty, the error
    // shown as number and text.
    void DisplayList();
    void Refresh();
    void SetFocus();

    // The search text typed so far (shown in the hidden lblQStr).
    QString SearchText() const { return m_search; }

signals:
    void RowChange();
    void DblClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitSort();
    void SetupColumns();
    void LayoutHeaderButtons();
    void FindRow(bool byName, const QString &value);
    void HeaderPressed(int index);
    void TypeAhead(QChar c, bool backspace, bool clear);
    void ApplySort();
    void LoadFromDatabase();
    void LoadPlayers();
    void SelectRow(int row);
    int NameColumn() const { return m_displayType == 1 ? 2 : 1; }
    void RememberRowOffset();
    void UpdateNameIndex();

    QTableView *m_grid;
    DataListModel *m_model;
    QPushButton *m_buttons[11];
    QString m_marks[11];
    QTimer *m_timer;
    QLabel *m_label;

    int m_displayType = 0;
    QString m_filter;
    // A letter index's letter, when the list is by initial.
    QString m_initial;
    int m_sortColumn = 1;
    int m_sortOrder = 7;   // 7 ascending, 8 descending
    QString m_search;
    int m_rowOffset = 0;
    QVector<int> m_columnWidths;   // twips

    // Whether the upper-cased names never decrease down the list, which lets
    // the name search jump instead of walking every row.
    bool m_namesAscending = false;
};
