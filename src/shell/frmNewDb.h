#pragma once

#include <QDialog>

class QLineEdit;

// The first-run dialog: a new empty database, the take-over of the earlier
// DOS product's data folder (found by its "Master.dbf"), or the end of the
// program. It creates nothing itself; it leaves the choice in mCancel and
// the import folder in gDatabase's SourceDb for the start-up to act on.
class frmNewDb : public QDialog
{
    Q_OBJECT

public:
    explicit frmNewDb(QWidget *parent = nullptr);

    // True until New or an Import whose folder checked out; closing the
    // dialog any other way leaves it true and the program ends.
    bool mCancel = true;

    // What the path box starts with and gets back after a refusal.
    static QString DefaultPath();

private:
    void NewClicked();
    void BrowseClicked();
    void ImportClicked();
    void ExitClicked();
    // Beeps, warns, puts the default path back and hands it the focus.
    void Refuse(const QString &message);

    QLineEdit *m_txtSelectDb = nullptr;
};
