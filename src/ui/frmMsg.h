#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The notes window: a check report in a multi-line text box, shown modally
// by its caller (which sets the window title) until the user closes it.
// Enter and Esc close it, even from inside the text box.
class frmMsg : public QDialog
{
    Q_OBJECT

public:
    explicit frmMsg(QWidget *parent = nullptr);

    // The whole report, lines separated by "\r\n" or "\n".
    void SetNotes(const QString &text);

    // Closing by the button, Esc or the close box comes here.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_txtNotes;
    QPushButton *m_cmdClose;
};
