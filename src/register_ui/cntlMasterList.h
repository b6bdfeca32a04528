#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class cntlDataList;

// The register (display type 0) or the federation grading list (4) with a
// letter index down its left side: "?" and "A" to "Z". A letter lists the
// names beginning with it, accented or not; "?" shows a search row and
// lists the names beginning with the text searched for. Hosts read SelKey
// when RowChange tells them the selection may have changed.
class cntlMasterList : public QWidget
{
    Q_OBJECT
public:
    // The kind comes from the host's layout and stays for the control's life.
    explicit cntlMasterList(int displayType = 0, QWidget *parent = nullptr);
    ~cntlMasterList() override;

    int DisplayType() const { return m_displayType; }
    void SetDisplayType(int type);

    // The key of the selected row, empty when the list shows none. Setting it
    // selects that row and reports a row change.
    QString SelKey() const;
    void SetSelKey(const QString &key);
    QString SelCode() const;
    // Selects the tab of the name's first letter, then the first row whose
    // name begins with it.
    void SetSelName(const QString &name);
    // "Surname, F" (or the first two characters of a text without a comma)
    // into the search box, and the "?" tab selected; DisplayList then lists it.
    void SetSelSearch(const QString &name);
    // Selects the tab of the text's first letter (any case); a text that
    // begins with no letter leaves the tab as it is.
    void SetTab(const QString &text);

    // Fills the list by the selected tab: the letter, or on "?" the search text.
    void DisplayList();
    void SetFocus();
    void Refresh();

    // The selected tab: 0 is "?", 1 to 26 are "A" to "Z".
    int SelectedTab() const;
    static QString TabKey(int index);

signals:
    void RowChange();
    void DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SelectTab(int index);
    void TabChanged(int index);
    void Search();
    void ShowSearchRow(bool show);

    int m_displayType = 0;
    QWidget *m_tabs = nullptr;
    QButtonGroup *m_tabGroup = nullptr;
    QWidget *m_searchRow = nullptr;
    QLabel *m_lblSearch = nullptr;
    QLineEdit *m_txtSearch = nullptr;
    QPushButton *m_cmdSearch = nullptr;
    cntlDataList *m_list = nullptr;
    QWidget *m_grid = nullptr;
    // Whether the grid's last focus came by Tab, until the focus move ends.
    bool m_gridTabbedIn = false;
    // The application's focus changes, watched for that Tab.
    QMetaObject::Connection m_focusWatch;
};
