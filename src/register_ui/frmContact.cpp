/*
 * Builds the contacts window through the same RegisterLayout as the register view and keeps the
 * pointers it hands back; nothing is connected, so the buttons do nothing.
 */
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
    m_details = new cntlContactDetails;
    // Build lays out the list and the details panel, and makes the buttons, the history control
    // and the tabs that the accessors return.
    const RegisterLayout::View view = RegisterLayout::Build(this, m_lstContact, m_details, QStringLiteral("tbContact"));
    cmdNew = view.buttons.cmdNew;
    cmdUpdate = view.buttons.cmdUpdate;
    cmdDelete = view.buttons.cmdDelete;
    cmdView = view.buttons.cmdView;
    cmdMatch = view.buttons.cmdMatch;
    m_history = view.history;
    m_tbContact = view.tabs;
}
