#pragma once

#include "ui/cntlDetailPanel.h"

#include <memory>

class QLabel;
class QLineEdit;
class cContact;

// One contact as labels (view, delete) or edit fields (new, update): the
// name, address, telephone and email of the register panel, nothing more.
// Works on the very record the host hands it.
class cntlContactDetails : public cntlDetailPanel
{
    Q_OBJECT
public:
    explicit cntlContactDetails(QWidget *parent = nullptr);

    std::shared_ptr<cContact> Contact() const { return m_contact; }
    void SetContact(std::shared_ptr<cContact> contact) { m_contact = std::move(contact); }

    void Display() override;
    bool Valid() override;
    void Update() override;

private:
    void BuildTextFrame();
    void BuildLabelFrame();
    void CollectFields();

    std::shared_ptr<cContact> m_contact;

    // Edit frame. Mobile and fax are shown but kept nowhere.
    QLabel *txtContactId;
    QLineEdit *txtForename, *txtSurname, *txtAddress[4], *txtPostcode, *txtPhone, *txtMobile, *txtFax, *txtEmail;
    // Label frame.
    QLabel *lblContactId, *lblForename, *lblSurname, *lblAddress[4], *lblPostcode, *lblPhone, *lblemail;
};
