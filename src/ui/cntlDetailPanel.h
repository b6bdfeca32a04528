#pragma once

#include <QHash>
#include <QLabel>
#include <QStatusBar>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;

// The base of every detail panel (tournament, entrant, register player,
// contact): one record shown either as read-only labels (frame `frmLabel`)
// or as edit fields (frame `frmText`), the frame chosen by the display mode.
//
// How a host uses a panel:
//   1. SetDisplayMode (0 view, 1 new, 2 update, 3 copy, 5 delete) and
//      SetStatusBar (a dialog passes its own bar; none by default),
//   2. the record, through the subclass's own setter (the panel works on the
//      very object it is given, never a copy), then Display(),
//   3. on the user's OK: Valid(), and only when it is true Update().
//   The host's Cancel button is marked with LetThrough(), so that a field
//   check never holds the user in the dialog they are leaving (nor does the
//   field's leave work read an entry that failed it). Esc and the close box
//   are never held.
//
// How a subclass is built:
//   - lay its labels into LabelFrame() and its edit fields into TextFrame();
//   - AddField() each edit field with its help text and, where the entry has
//     a form to keep, a check; AddNameField() for name fields; OnLeave() for
//     any other work on leaving a field;
//   - implement Display, Valid and Update; Valid may begin with CheckFields()
//     so that an entry confirmed with Enter, which never leaves its field, is
//     checked too;
//   - override FrameForMode where its modes differ from the usual ones;
//   - a panel that mostly shows labels (a view's) may hand its edit frame's
//     building to BuildTextFrameWhenNeeded, so that it is made only when
//     the panel first edits.
class cntlDetailPanel : public QWidget
{
    Q_OBJECT

public:
    explicit cntlDetailPanel(QWidget *parent = nullptr);

    int DisplayMode() const { return m_displayMode; }
    // Stores the mode and shows the frame that suits it at once.
    void SetDisplayMode(int mode);

    // Where field help goes: the bar's first panel, which is the first label
    // the host added to the bar (a bar without one shows the help as its
    // message), or a label the host names as that panel. nullptr: no help.
    QStatusBar *StatusBar() const { return m_statusBar; }
    void SetStatusBar(QStatusBar *bar);
    void SetStatusBar(QLabel *firstPanel);

    virtual void Display() = 0;
    virtual bool Valid() = 0;
    virtual void Update() = 0;

    // The focus may move from a field to this widget (a host's Cancel button)
    // without the field's check.
    static void LetThrough(QWidget *widget);

    // Runs every check of the shown frame's fields in their order; the first
    // refusal is handled as on leaving that field (beep, whole text selected,
    // focus kept there) and gives false.
    bool CheckFields();

protected:
    enum class Frame { Label, Text, Unchanged };
    // Usual modes: 0 and 5 labels, 1 and 2 edit fields, others unchanged.
    virtual Frame FrameForMode(int mode) const;

    QWidget *LabelFrame() const { return m_frmLabel; }
    QWidget *TextFrame() const { return m_frmText; }

    // `build` lays out the edit frame (as a constructor would) the first
    // time it is needed: just before a mode first shows it, or at
    // EnsureTextFrame. Its fields take their place in the tab order where a
    // constructor would have put them. Call from the constructor.
    void BuildTextFrameWhenNeeded(std::function<void()> build);
    // Builds an edit frame still waiting to be built.
    void EnsureTextFrame();
    bool TextFrameBuilt() const { return !m_buildTextFrame; }

    // A field whose focus shows its help (empty help empties the status
    // panel; a line edit selects its whole text). A line edit, or an
    // editable list's line, takes one line of text: no control characters,
    // and its maximum length counts characters as the database does (see
    // LineText; LineText::SetLimit changes it later). A check that returns false
    // when the user leaves the field beeps, selects the whole text and keeps
    // the focus there; `refusal`, when given, goes to the status panel.
    void AddField(QWidget *field, const QString &help, std::function<bool()> check = {},
                  const QString &refusal = QString());
    // A field whose text is capitalised word by word when the user leaves it.
    void AddNameField(QLineEdit *field, const QString &help);
    // A field that is empty or holds a date in any form the date reader
    // takes; a date is rewritten "dd/mm/yyyy" as soon as it is accepted, on
    // leaving the field or by CheckFields, before any OnLeave work.
    void AddDateField(QLineEdit *field, const QString &help, const QString &refusal = QString());
    // Work done when the user leaves a registered field and its check passed.
    void OnLeave(QWidget *field, std::function<void()> action);

    // The person panels' fields: a caption, a sunken read-only value and an
    // entry box holding at most what its column holds; widths in twips.
    static QLabel *Caption(QWidget *frame, const QString &text);
    static QLabel *ValueLabel(QWidget *frame, const QString &name, int twips);
    static QLineEdit *EntryBox(QWidget *frame, const QString &name, int twips, int maxLength);

    // The person panels' rule in the edit modes: a surname box empty or of
    // blanks (which saving trims away) holds no surname; the user is told
    // "Surname must be entered" and the focus goes to the box. True when
    // there is a surname.
    static bool SurnameEntered(QLineEdit *surname);
    // A grade or rating box: empty, or a whole number (negative ones too).
    static bool WholeNumberOrEmpty(const QLineEdit *field);
    // A grade-letter list refilled with one entry per letter of the
    // settings' BCFGradeChars (its trailing blank gives a blank entry), and
    // a blank entry at the end when the letters have none.
    static void FillGradeLetters(QComboBox *list);
    // A club or school list refilled with the distinct values of that
    // column the register already uses, read afresh each time.
    static void FillRegisterValues(QComboBox *list, const QString &column);

    // Replaces the text of the status panel, when there is one.
    void SetStatusText(const QString &text);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field {
        QString help;
        std::function<bool()> check;
        QString refusal;
        bool date = false;
        std::vector<std::function<void()>> leave;
    };

    void ApplyDisplayMode(Frame frame);
    void PlaceTextFrameInTabOrder();
    void ShowHelp(QWidget *field);
    bool FieldLeft(QWidget *field, Qt::FocusReason reason);   // false: refused
    void Refuse(QWidget *field);
    // The accepted entry of a date field in its one form.
    void RewriteDate(QWidget *field) const;

    QWidget *m_frmLabel;
    QWidget *m_frmText;
    std::function<void()> m_buildTextFrame;
    int m_displayMode = 0;
    QPointer<QStatusBar> m_statusBar;
    QPointer<QLabel> m_statusPanel;
    QHash<QWidget *, Field> m_fields;
    QList<QWidget *> m_order;
    bool m_refusing = false;
};
