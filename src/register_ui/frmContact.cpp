#include "register_ui/frmContact.h"

#include "register_ui/RegisterLayout.h"
#include "register_ui/cntlContactDetails.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/cntlMasterrHistory.h"

#include <QTabWidget>

frmContact::frmContact(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmContact"));
    setWindowTitle(QStringLiteral("Contacts"));

    m_lstContact = new cntlMasterList(0, this);
    m_lstContact->setObjectName(QStringLiteral("lstContact"));
    const RegisterLayout::Buttons buttons = RegisterLayout::MakeButtons(this);
    cmdNew = buttons.cmdNew;
    cmdUpdate = buttons.cmdUpdate;
    cmdDelete = buttons.cmdDelete;
    cmdView = buttons.cmdView;
    cmdMatch = buttons.cmdMatch;
    m_details = new cntlContactDetails;
    m_details->SetDisplayMode(0);
    m_history = new cntlMasterrHistory;
    m_history->setObjectName(QStringLiteral("cntlPlayerHist"));
    m_tbContact = RegisterLayout::MakeTabs(this, QStringLiteral("tbContact"), m_details, m_history);
    RegisterLayout::Arrange(this, m_lstContact, buttons, m_tbContact);
}
