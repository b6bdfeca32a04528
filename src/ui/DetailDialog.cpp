/*
 * Builds the widgets that detail dialogs share and sets them for a display mode. These are the
 * OK/Cancel pair, a bold message line, and a status bar whose one stretching label is the help
 * panel. An event filter empties that label when a watched button gains focus. A dialog creates
 * the parts, lays them out itself, and calls ApplyMode for its mode.
 */
#include "ui/DetailDialog.h"

#include "ui/cntlDetailPanel.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr int TwipsPerPixel = 15;

class HelpClearer : public QObject
{
public:
    // Owned by the help label, so the one filter shared by all the buttons lives as long as that
    // label.
    HelpClearer(QLabel *helpPanel)
        : QObject(helpPanel)
        , m_helpPanel(helpPanel)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && m_helpPanel)
            m_helpPanel->clear();
        // Returning the base result lets the focus event reach the button as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QLabel> m_helpPanel;
};

} // namespace

namespace DetailDialog {

Buttons MakeOkCancel(QWidget *parent)
{
    Buttons b{new QPushButton(QStringLiteral("OK"), parent), new QPushButton(QStringLiteral("Cancel"), parent)};
    b.ok->setObjectName(QStringLiteral("cmdOk"));
    b.ok->setDefault(true);
    b.cancel->setObjectName(QStringLiteral("cmdCancel"));
    b.cancel->setAutoDefault(false);
    cntlDetailPanel::LetThrough(b.cancel);
    for (QPushButton *button : {b.ok, b.cancel}) {
        // At 15 twips a pixel, 1095 twips gives a 73-pixel minimum, and the fixed policy keeps
        // each button at its size hint.
        button->setMinimumWidth(1095 / TwipsPerPixel);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    return b;
}

QLabel *MakeMessageLine(QWidget *parent)
{
    auto *line = new QLabel(parent);
    line->setObjectName(QStringLiteral("lblMsg"));
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);
    return line;
}

QStatusBar *MakeStatusBar(QWidget *parent, QLabel **helpPanel, const QString &helpPanelName)
{
    auto *bar = new QStatusBar(parent);
    bar->setObjectName(QStringLiteral("sbMsg"));
    bar->setSizeGripEnabled(false);
    auto *help = new QLabel(bar);
    if (!helpPanelName.isEmpty())
        help->setObjectName(helpPanelName);
    bar->addWidget(help, 1);
    if (helpPanel)
        *helpPanel = help;
    return bar;
}

void ClearHelpOnFocus(std::initializer_list<QWidget *> buttons, QLabel *helpPanel)
{
    auto *clearer = new HelpClearer(helpPanel);
    for (QWidget *button : buttons)
        button->installEventFilter(clearer);
}

void ApplyMode(int mode, const Buttons &buttons, QLabel *message, const QString &deleteWarning,
               bool viewCloseIsDefault)
{
    if (mode == 0) {
        buttons.ok->hide();
        buttons.cancel->setText(QStringLiteral("Close"));
        if (viewCloseIsDefault)
            buttons.cancel->setDefault(true);
    } else if (mode == 5) {
        message->setText(deleteWarning);
        message->show();
        buttons.ok->setText(QStringLiteral("Delete"));
    }
}

} // namespace DetailDialog
