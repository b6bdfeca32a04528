#include "ui/cntlDetailPanel.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/Basic.h"
#include "platform/CaseFold.h"
#include "platform/Prompt.h"
#include "ui/LineText.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const char *const LetThroughProperty = "lorvathLetThrough";

// Swallows the click that moved the focus to a widget while a field refused
// to be left: the press gave the focus away before the field could refuse,
// and the click must not go on to act (an OK button saving a bad entry).
class ClickEater : public QObject
{
public:
    explicit ClickEater(QWidget *target)
        : QObject(target)
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease:
            deleteLater();
            return true;
        default:
            return false;
        }
    }
};

// Only a move the user makes inside the window leaves a field: a message box
// or another window taking the focus, or a popup list opening, does not.
bool userMovedFocus(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
        || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

}

cntlDetailPanel::cntlDetailPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    m_frmLabel = new QWidget(this);
    m_frmLabel->setObjectName(QStringLiteral("frmLabel"));
    m_frmText = new QWidget(this);
    m_frmText->setObjectName(QStringLiteral("frmText"));
    stack->addWidget(m_frmLabel);
    stack->addWidget(m_frmText);
    // Mode 0 shows the labels in every panel, so the base can apply it
    // before a subclass exists.
    ApplyDisplayMode(Frame::Label);
}

void cntlDetailPanel::SetDisplayMode(int mode)
{
    m_displayMode = mode;
    ApplyDisplayMode(FrameForMode(mode));
}

cntlDetailPanel::Frame cntlDetailPanel::FrameForMode(int mode) const
{
    switch (mode) {
    case 0:
    case 5:
        return Frame::Label;
    case 1:
    case 2:
        return Frame::Text;
    default:
        return Frame::Unchanged;
    }
}

void cntlDetailPanel::ApplyDisplayMode(Frame frame)
{
    if (frame == Frame::Unchanged)
        return;
    if (frame == Frame::Text)
        EnsureTextFrame();
    QWidget *shown = frame == Frame::Label ? m_frmLabel : m_frmText;
    QWidget *other = frame == Frame::Label ? m_frmText : m_frmLabel;
    other->setEnabled(false);
    shown->setEnabled(true);
    static_cast<QStackedLayout *>(layout())->setCurrentWidget(shown);
}

void cntlDetailPanel::BuildTextFrameWhenNeeded(std::function<void()> build)
{
    m_buildTextFrame = std::move(build);
}

void cntlDetailPanel::EnsureTextFrame()
{
    if (const std::function<void()> build = std::exchange(m_buildTextFrame, {})) {
        build();
        PlaceTextFrameInTabOrder();
    }
}

// Widgets made late join the end of their window's tab order; the edit
// frame's fields (a compound one moving whole, its parts inside it) go back
// to where the frame stands, after the last field before it, keeping their
// own order.
void cntlDetailPanel::PlaceTextFrameInTabOrder()
{
    auto takesFocus = [](const QWidget *w) { return w->focusPolicy() & Qt::TabFocus; };
    QWidget *anchor = nullptr;
    for (QWidget *w = m_frmText->previousInFocusChain(); w != m_frmText && w != window();
         w = w->previousInFocusChain())
        if (takesFocus(w) && !m_frmText->isAncestorOf(w)) {
            anchor = w;
            break;
        }
    if (!anchor)
        return;
    QList<QWidget *> fields;
    for (QWidget *w = m_frmText->nextInFocusChain(); w != m_frmText; w = w->nextInFocusChain())
        if (m_frmText->isAncestorOf(w) && takesFocus(w)
            && std::none_of(fields.cbegin(), fields.cend(), [w](const QWidget *f) { return f == w || f->isAncestorOf(w); }))
            fields << w;
    for (QWidget *field : fields) {
        QWidget::setTabOrder(anchor, field);
        anchor = field;
    }
}

void cntlDetailPanel::SetStatusBar(QStatusBar *bar)
{
    m_statusBar = bar;
    m_statusPanel = nullptr;
    if (bar) {
        const QList<QLabel *> panels = bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        if (!panels.isEmpty())
            m_statusPanel = panels.first();
    }
}

void cntlDetailPanel::SetStatusBar(QLabel *firstPanel)
{
    m_statusPanel = firstPanel;
    m_statusBar = firstPanel ? qobject_cast<QStatusBar *>(firstPanel->parentWidget()) : nullptr;
}

QLabel *cntlDetailPanel::Caption(QWidget *frame, const QString &text)
{
    auto *l = new QLabel(text, frame);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel *cntlDetailPanel::ValueLabel(QWidget *frame, const QString &name, int twips)
{
    auto *l = new QLabel(frame);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(twips / 15);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit *cntlDetailPanel::EntryBox(QWidget *frame, const QString &name, int twips, int maxLength)
{
    auto *e = new QLineEdit(frame);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMinimumWidth(twips / 15);
    return e;
}

bool cntlDetailPanel::SurnameEntered(QLineEdit *surname)
{
    if (!surname->text().trimmed().isEmpty())
        return true;
    MsgBox(QStringLiteral("Surname must be entered"));
    surname->setFocus();
    return false;
}

bool cntlDetailPanel::WholeNumberOrEmpty(const QLineEdit *field)
{
    const QString text = field->text();
    if (text.trimmed().isEmpty())
        return true;
    if (!Basic::IsNumeric(text))
        return false;
    const double value = Basic::CDbl(text);
    return value == std::floor(value);
}

void cntlDetailPanel::FillGradeLetters(QComboBox *list)
{
    list->clear();
    if (!gControl)
        return;
    const QString letters = gControl->BCFGradeChars();
    for (const QChar c : letters)
        list->addItem(QString(c));
    // A letter must be clearable: the first row's letters have no blank
    // until Options saves them with one.
    if (!letters.contains(' '))
        list->addItem(QStringLiteral(" "));
}

void cntlDetailPanel::FillRegisterValues(QComboBox *list, const QString &column)
{
    QStringList values;
    RecordSet rs = gDatabase->Db().query(
        QStringLiteral("SELECT DISTINCT %1 FROM Master WHERE %1 <> '' ORDER BY %1 COLLATE %2")
            .arg(column, QLatin1String(CaseFold::Collation)));
    for (; !rs.eof(); rs.moveNext())
        values << rs.text(column);
    list->clear();
    list->addItems(values);
}

void cntlDetailPanel::SetStatusText(const QString &text)
{
    if (m_statusPanel)
        m_statusPanel->setText(text);
    else if (m_statusBar)
        m_statusBar->showMessage(text);
}

void cntlDetailPanel::LetThrough(QWidget *widget)
{
    widget->setProperty(LetThroughProperty, true);
}

void cntlDetailPanel::AddField(QWidget *field, const QString &help, std::function<bool()> check,
                               const QString &refusal)
{
    if (!m_fields.contains(field)) {
        m_order << field;
        field->installEventFilter(this);
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            LineText::Guard(edit);
        else if (auto *list = qobject_cast<QComboBox *>(field); list && list->lineEdit())
            LineText::Guard(list->lineEdit());
    }
    Field &f = m_fields[field];
    f.help = help;
    f.check = std::move(check);
    f.refusal = refusal;
}

void cntlDetailPanel::AddNameField(QLineEdit *field, const QString &help)
{
    AddField(field, help);
    OnLeave(field, [field] { field->setText(mCommon::CapitaliseWords(field->text())); });
}

namespace {
// The longest date a user types: "30 September 2026" and some room.
constexpr int DateEntryLength = 20;
}

void cntlDetailPanel::AddDateField(QLineEdit *field, const QString &help, const QString &refusal)
{
    AddField(
        field, help,
        [field] { return field->text().trimmed().isEmpty() || Basic::ParseDate(field->text()).isValid(); },
        refusal);
    m_fields[field].date = true;
    // Room for a month written out, whatever the stored form's length.
    LineText::SetLimit(field, qMax(LineText::Limit(field), DateEntryLength));
}

void cntlDetailPanel::RewriteDate(QWidget *field) const
{
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (!edit || !m_fields.value(field).date)
        return;
    const QDate date = Basic::ParseDate(edit->text());
    if (date.isValid() && edit->text() != Basic::DateText(date))
        edit->setText(Basic::DateText(date));
}

void cntlDetailPanel::OnLeave(QWidget *field, std::function<void()> action)
{
    if (!m_fields.contains(field))
        AddField(field, QString());
    m_fields[field].leave.push_back(std::move(action));
}

bool cntlDetailPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn && m_fields.contains(field))
        ShowHelp(field);
    // A refused leave keeps the FocusOut from the field as well, so that it
    // never acts as if it had lost the focus (a line edit would drop its
    // selection and stop its cursor).
    else if (event->type() == QEvent::FocusOut && m_fields.contains(field))
        return !FieldLeft(field, static_cast<QFocusEvent *>(event)->reason());
    return QWidget::eventFilter(watched, event);
}

void cntlDetailPanel::ShowHelp(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    SetStatusText(m_fields.value(field).help);
}

bool cntlDetailPanel::FieldLeft(QWidget *field, Qt::FocusReason reason)
{
    // The focus leaving because the frame was hidden, or while a refusal
    // puts it back, is no leaving by the user.
    if (m_refusing || !userMovedFocus(reason) || !field->isVisible())
        return true;
    QWidget *next = QApplication::focusWidget();
    if (next && next->window() != window())
        return true;
    const Field &f = m_fields[field];
    const bool letThrough = next && next->property(LetThroughProperty).toBool();
    if (f.check && !f.check()) {
        // Going to Cancel with an entry that fails its check: no refusal,
        // and no work on an entry the leave work could not read.
        if (letThrough)
            return true;
        Refuse(field);
        if (next && reason == Qt::MouseFocusReason)
            new ClickEater(next);
        return false;
    }
    RewriteDate(field);
    for (const auto &action : f.leave)
        action();
    return true;
}

void cntlDetailPanel::Refuse(QWidget *field)
{
    m_refusing = true;
    field->setFocus(Qt::OtherFocusReason);
    m_refusing = false;
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    QApplication::beep();
    const QString refusal = m_fields.value(field).refusal;
    if (!refusal.isEmpty())
        SetStatusText(refusal);
}

bool cntlDetailPanel::CheckFields()
{
    for (QWidget *field : m_order) {
        const Field &f = m_fields[field];
        if (f.check && field->isVisibleTo(this) && field->isEnabled() && !f.check()) {
            Refuse(field);
            return false;
        }
        RewriteDate(field);
    }
    return true;
}
