/*
 * A contact's details panel with two frames built from the same captions. One holds entry boxes
 * and the other read-only labels. Display copies the contact, or an empty one, into both. In
 * display modes 1 and 2, Update collects the boxes into the contact and creates or updates it. In
 * modes 4 and 5 it deletes the contact and drops it. Valid asks for a surname only in modes 1 to
 * 3.
 */
#include "register_ui/cntlContactDetails.h"

#include "common/BusyCursor.h"
#include "common/mCommon.h"
#include "records/cContact.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QGridLayout *frameGrid(QWidget *frame)
{
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    return grid;
}

// The captions down the left of both frames, in their order; an empty
// caption continues the address.
const QString Captions[] = {QStringLiteral("Member id:"), QStringLiteral("Forename:"), QStringLiteral("Surname:"),
                            QStringLiteral("Address:"),   QString(),                   QString(),
                            QStringLiteral("County:"),    QStringLiteral("Post code:"), QStringLiteral("Telephone:")};

}

cntlContactDetails::cntlContactDetails(QWidget *parent)
    : cntlDetailPanel(parent)
{
    setObjectName(QStringLiteral("cntlContactDetails"));
    BuildTextFrame();
    BuildLabelFrame();
}

void cntlContactDetails::BuildTextFrame()
{
    QWidget *f = TextFrame();
    txtContactId = ValueLabel(f, QStringLiteral("txtContactId"), 975);
    txtForename = EntryBox(f, QStringLiteral("txtForename"), 2295, 15);
    txtSurname = EntryBox(f, QStringLiteral("txtSurname"), 2295, 20);
    for (int i = 0; i < 4; ++i)
        txtAddress[i] = EntryBox(f, QStringLiteral("txtAddress%1").arg(i + 1), 2295, 30);
    txtPostcode = EntryBox(f, QStringLiteral("txtPostcode"), 975, 8);
    txtPhone = EntryBox(f, QStringLiteral("txtPhone"), 2295, 18);
    txtMobile = EntryBox(f, QStringLiteral("txtMobile"), 2295, 18);
    txtFax = EntryBox(f, QStringLiteral("txtFax"), 2295, 18);
    txtEmail = EntryBox(f, QStringLiteral("txtEmail"), 2295, 40);

    QWidget *const column[] = {txtContactId, txtForename,  txtSurname,  txtAddress[0], txtAddress[1], txtAddress[2],
                               txtAddress[3], txtPostcode, txtPhone,    txtMobile,     txtFax,        txtEmail};
    const QString more[] = {QStringLiteral("Mobile:"), QStringLiteral("Fax:"), QStringLiteral("Email:")};
    auto *grid = frameGrid(f);
    int r = 0;
    for (QWidget *w : column) {
        // Rows 0 to 8 take the shared captions and rows 9 to 11 take `more`, so row 10 is "Fax:".
        const QString text = r < int(std::size(Captions)) ? Captions[r] : more[r - int(std::size(Captions))];
        grid->addWidget(Caption(f, text), r, 0);
        // The id and post code sit left at their own width instead of filling the column.
        const bool narrow = w == txtContactId || w == txtPostcode;
        grid->addWidget(w, r++, 1, narrow ? Qt::AlignLeft : Qt::Alignment());
    }
    // The stretch row below the last field takes the spare height, which keeps the fields at the
    // top.
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);
    // Starting at 2 chains the boxes from Forename on; the contact id label is left out of the tab
    // order.
    for (size_t i = 2; i < std::size(column); ++i)
        setTabOrder(column[i - 1], column[i]);

    AddNameField(txtForename, QStringLiteral("Enter the player's forename"));
    AddNameField(txtSurname, QStringLiteral("Enter the player's surname"));
    for (QLineEdit *name : {txtForename, txtSurname})
        OnLeave(name, [name] { name->setText(name->text().trimmed()); });
    for (QLineEdit *line : txtAddress)
        AddField(line, QStringLiteral("Enter the player's address"));
    AddField(txtPostcode, QStringLiteral("Enter the player's postcode"));
    // Leaving the post code upper-cases it.
    OnLeave(txtPostcode, [this] { txtPostcode->setText(txtPostcode->text().toUpper()); });
    for (QLineEdit *line : {txtPhone, txtMobile, txtFax})
        AddField(line, QStringLiteral("Enter the player's telephone number"));
    AddField(txtEmail, QStringLiteral("Enter the player's email address"));
}

void cntlContactDetails::BuildLabelFrame()
{
    QWidget *f = LabelFrame();
    lblContactId = ValueLabel(f, QStringLiteral("lblContactId"), 975);
    lblForename = ValueLabel(f, QStringLiteral("lblForename"), 2295);
    lblSurname = ValueLabel(f, QStringLiteral("lblSurname"), 2295);
    for (int i = 0; i < 4; ++i)
        lblAddress[i] = ValueLabel(f, QStringLiteral("lblAddress%1").arg(i + 1), 2295);
    lblPostcode = ValueLabel(f, QStringLiteral("lblPostcode"), 975);
    lblPhone = ValueLabel(f, QStringLiteral("lblPhone"), 2295);
    lblemail = ValueLabel(f, QStringLiteral("lblemail"), 2295);

    QLabel *const column[] = {lblContactId,  lblForename,   lblSurname,  lblAddress[0], lblAddress[1],
                              lblAddress[2], lblAddress[3], lblPostcode, lblPhone,      lblemail};
    auto *grid = frameGrid(f);
    int r = 0;
    for (QLabel *l : column) {
        // The label frame has ten rows: the nine shared captions, then "Email:".
        const QString text = r < int(std::size(Captions)) ? Captions[r] : QStringLiteral("Email:");
        grid->addWidget(Caption(f, text), r, 0);
        const bool narrow = l == lblContactId || l == lblPostcode;
        grid->addWidget(l, r++, 1, narrow ? Qt::AlignLeft : Qt::Alignment());
    }
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);
}

void cntlContactDetails::Display()
{
    BusyCursor busy;
    // Without a record the panel shows an empty one.
    static const cContact none;
    const cContact &c = m_contact ? *m_contact : none;
    const QString values[] = {c.Forename(), c.Surname(),  c.Address1(), c.Address2(), c.Address3(),
                              c.Address4(), c.Postcode(), c.Phone(),    c.eMail()};
    QLineEdit *const boxes[] = {txtForename,   txtSurname,  txtAddress[0], txtAddress[1], txtAddress[2],
                                txtAddress[3], txtPostcode, txtPhone,      txtEmail};
    QLabel *const labels[] = {lblForename,   lblSurname,  lblAddress[0], lblAddress[1], lblAddress[2],
                              lblAddress[3], lblPostcode, lblPhone,      lblemail};
    // The id goes to both frames as a label; there is no box in which to edit it.
    txtContactId->setText(c.ContactId());
    lblContactId->setText(c.ContactId());
    for (size_t i = 0; i < std::size(values); ++i) {
        // Cut as typing would be, by the box's own limit.
        boxes[i]->setText(values[i]);
        labels[i]->setText(values[i]);
    }
}

bool cntlContactDetails::Valid()
{
    // Modes below 1 or above 3 pass without checks.
    const int mode = DisplayMode();
    return mode < 1 || mode > 3 || SurnameEntered(txtSurname);
}

void cntlContactDetails::Update()
{
    // Mode 3, like every mode not listed, does nothing here. After a delete the panel holds no
    // contact.
    switch (DisplayMode()) {
    case 1:
        CollectFields();
        m_contact->Create();
        break;
    case 2:
        CollectFields();
        m_contact->Update();
        break;
    case 4:
    case 5:
        m_contact->Delete();
        m_contact.reset();
        break;
    default:
        break;
    }
}

void cntlContactDetails::CollectFields()
{
    // The caller must have a contact set; the text is read from the boxes, not from the labels.
    cContact &c = *m_contact;
    // An entry confirmed with Enter never left its field: the rules for
    // leaving names and the post code still hold.
    c.SetForename(mCommon::CapitaliseWords(txtForename->text()));
    // Names are word-capitalised here as well as trimmed on leaving.
    c.SetSurname(mCommon::CapitaliseWords(txtSurname->text()));
    c.SetAddress1(txtAddress[0]->text());
    c.SetAddress2(txtAddress[1]->text());
    c.SetAddress3(txtAddress[2]->text());
    c.SetAddress4(txtAddress[3]->text());
    c.SetPostcode(txtPostcode->text().toUpper());
    c.SetPhone(txtPhone->text());
    c.SeteMail(txtEmail->text());
}
