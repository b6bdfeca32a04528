#include "register_ui/frmContact.h"

#include "register_ui/cntlContactDetails.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/cntlMasterrHistory.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int TwipsPerPixel = 15;

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(855 / TwipsPerPixel);
    return b;
}

// A tab page holding one panel.
QWidget *page(QWidget *panel)
{
    auto *tab = new QWidget;
    panel->setParent(tab);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(panel);
    return tab;
}

}

frmContact::frmContact(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmContact"));
    setWindowTitle(QStringLiteral("Contacts"));

    m_lstContact = new cntlMasterList(0, this);
    m_lstContact->setObjectName(QStringLiteral("lstContact"));
    m_lstContact->setMinimumWidth(qMax(3950 / TwipsPerPixel, m_lstContact->minimumSizeHint().width()));
    cmdNew = button(this, "cmdNew", QStringLiteral("New"));
    cmdUpdate = button(this, "cmdUpdate", QStringLiteral("Update"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("Delete"));
    cmdView = button(this, "cmdView", QStringLiteral("View"));
    cmdView->hide();
    cmdMatch = button(this, "cmdMatch", QStringLiteral("Match to BCF Grading List"));

    m_tbContact = new QTabWidget(this);
    m_tbContact->setObjectName(QStringLiteral("tbContact"));
    m_details = new cntlContactDetails;
    m_details->SetDisplayMode(0);
    QWidget *detailsTab = page(m_details);
    auto *txtMbrId = new QLineEdit(detailsTab);
    txtMbrId->setObjectName(QStringLiteral("txtMbrId"));
    txtMbrId->hide();
    m_history = new cntlMasterrHistory;
    m_history->setObjectName(QStringLiteral("cntlPlayerHist"));
    m_tbContact->addTab(detailsTab, QStringLiteral("Details"));
    m_tbContact->addTab(page(m_history), QStringLiteral("History"));

    auto *editButtons = new QHBoxLayout;
    for (QPushButton *b : {cmdNew, cmdUpdate, cmdDelete, cmdView})
        editButtons->addWidget(b);
    editButtons->addStretch(1);
    auto *matchRow = new QHBoxLayout;
    matchRow->addWidget(cmdMatch);
    matchRow->addStretch(1);
    auto *left = new QVBoxLayout;
    left->addWidget(m_lstContact, 1);
    left->addLayout(editButtons);
    left->addLayout(matchRow);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(left);
    layout->addWidget(m_tbContact, 1);

    QWidget *const order[] = {m_lstContact, cmdNew, cmdUpdate, cmdDelete, cmdMatch, m_tbContact};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}
