#include "ui/frmMsg.h"

#include "common/mCommon.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The window is never lower than the close button's width and a margin
// (1835 twips).
constexpr int MinimumHeight = 122;

}

frmMsg::frmMsg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMsg"));
    setSizeGripEnabled(true);

    m_txtNotes = new QPlainTextEdit(this);
    m_txtNotes->setObjectName(QStringLiteral("txtNotes"));
    m_txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtNotes->setMinimumHeight(0);
    m_txtNotes->installEventFilter(this);

    m_cmdClose = new QPushButton(tr("Close"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setDefault(true);
    m_cmdClose->setFixedSize(89, 25);
    connect(m_cmdClose, &QPushButton::clicked, this, &frmMsg::reject);

    // The text box fills the window less a band at the bottom, in which the
    // button sits at the right.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_txtNotes, 1);
    layout->addLayout(buttons);

    setTabOrder(m_txtNotes, m_cmdClose);
    m_txtNotes->setFocus();

    setMinimumHeight(MinimumHeight);
    resize(422, 272);
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

void frmMsg::SetNotes(const QString &text)
{
    QString notes = text;
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_txtNotes->setPlainText(notes);

    // The window opens wide enough for the report's longest line (a rule of
    // "=" across the report must not break), as far as the screen allows.
    const QFontMetrics metrics(m_txtNotes->font());
    int widest = 0;
    for (const QString &line : notes.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const int box = widest + 2 * int(m_txtNotes->document()->documentMargin()) + m_txtNotes->cursorWidth()
        + 2 * m_txtNotes->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_txtNotes);
    const QMargins margins = layout()->contentsMargins();
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    int wanted = box + margins.left() + margins.right();
    if (screen)
        wanted = qMin(wanted, screen->availableGeometry().width());
    if (wanted > width()) {
        resize(wanted, height());
        if (screen)
            move(screen->availableGeometry().center() - rect().center());
    }
}

void frmMsg::reject()
{
    mCommon::BusyOn();
    QDialog::reject();
    mCommon::BusyOff();
}

bool frmMsg::eventFilter(QObject *watched, QEvent *event)
{
    // The text box would take Enter as a new line; here it presses Close,
    // the window's default button.
    if (watched == m_txtNotes && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_cmdClose->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
