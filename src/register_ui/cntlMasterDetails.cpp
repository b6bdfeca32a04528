/*
 * Shows one cMaster record either as read-only labels or as edit fields, the two frames of a
 * cntlDetailPanel, and writes edits back into that same shared record. Display always fills the
 * labels, and fills the edit fields only once they exist. The edit frame may be built late, and
 * m_displayed tells its builder whether Display already ran, so a late frame still shows the
 * record. Valid checks the fields before Update. Update copies the fields into m_master, then
 * creates, updates or deletes the record, chosen by DisplayMode. Two side paths change fields
 * outside that cycle: the grade-club picker reads the Club table, and "Match..." hands the record
 * to frmBCFMaster and then redisplays it.
 */
#include "register_ui/cntlMasterDetails.h"

#include "common/BusyCursor.h"
#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/AppInfo.h"
#include "platform/Basic.h"
#include "platform/CaseFold.h"
#include "platform/Prompt.h"
#include "records/cMaster.h"
#include "register_ui/frmBCFMaster.h"
#include "register_ui/frmGradeClub.h"
#include "ui/SaveOrUndo.h"
#include "ui/mGetSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// Widths below are written in twips and divided by this to get pixels, with integer division: 975
// twips gives a 65-pixel minimum, 2295 gives 153 and 495 gives 33.
constexpr int TwipsPerPixel = 15;

// Only editable combos get the no-insert policy and a typing limit; the fixed lists (gender, grade
// letters, user-defined flags) are plain drop-downs.
QComboBox *dropDown(QWidget *frame, const char *name, int width, bool editable)
{
    auto *c = new QComboBox(frame);
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    c->setMinimumWidth(width / TwipsPerPixel);
    if (editable) {
        // NoInsert keeps typed text as edit text only: pressing Enter does not add it to the list
        // that FillLists fills from the register's values.
        c->setInsertPolicy(QComboBox::NoInsert);
        // The record holds 25 characters of club or school.
        c->lineEdit()->setMaxLength(25);
    }
    return c;
}

// Maps a record's one-letter flag to the items of the user-defined combos. Any other value,
// including an empty one, gives an empty string, so the label stays blank.
QString flagToYesNo(const QString &flag)
{
    if (flag == QLatin1String("Y"))
        return QStringLiteral("Yes");
    if (flag == QLatin1String("N"))
        return QStringLiteral("No");
    return {};
}

// The inverse of flagToYesNo, so a "Y" or "N" survives a display and collect round trip. A combo
// left with no selection gives empty text, which stores an empty flag.
QString yesNoToFlag(const QString &text)
{
    if (text == QLatin1String("Yes"))
        return QStringLiteral("Y");
    if (text == QLatin1String("No"))
        return QStringLiteral("N");
    return {};
}

// A text put into a field from the record is cut as typing would be (the
// field's own limit cuts it, by whole characters).
void setCut(QLineEdit *field, const QString &text)
{
    field->setText(text);
}

}

// The label frame is always built here. With AtOnce the edit frame is built here too; otherwise
// the lambda is handed to BuildTextFrameWhenNeeded to run later.
cntlMasterDetails::cntlMasterDetails(QWidget *parent, Editing editing)
    : cntlDetailPanel(parent)
{
    setObjectName(QStringLiteral("cntlMasterDetails"));
    if (editing == Editing::AtOnce) {
        BuildTextFrame();
    } else {
        // Made late, the fields show what the panel last displayed.
        BuildTextFrameWhenNeeded([this] {
            BuildTextFrame();
            // If Display never ran, there is nothing to show yet; Display will call DisplayFields
            // itself once the frame exists.
            if (m_displayed)
                DisplayFields();
        });
    }
    BuildLabelFrame();
    // 7215 by 4935 twips gives an initial size of 481 by 329 pixels.
    resize(7215 / TwipsPerPixel, 4935 / TwipsPerPixel);
}

// Lays out a five-column grid. Captions go in columns 0 and 3, fields in 1 and 4, and column 2 is
// a 12-pixel gap. The left half holds the personal details; the right half holds club, grades and
// user-defined flags.
void cntlMasterDetails::BuildTextFrame()
{
    QWidget *f = TextFrame();
    auto *grid = new QGridLayout(f);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->setColumnMinimumWidth(2, 12);

    txtCode = EntryBox(f, "txtCode", 975, 7);
    cmdSelect = new QPushButton(QStringLiteral("Match..."), f);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(txtCode);
    codeRow->addWidget(cmdSelect);
    codeRow->addStretch(1);
    txtForename = EntryBox(f, "txtForename", 2295, 15);
    txtSurname = EntryBox(f, "txtSurname", 2295, 20);
    // The first three address lines share the "Address:" caption below; the fourth is captioned
    // "County:".
    for (int i = 0; i < 3; ++i)
        txtAddress[i] = EntryBox(f, QStringLiteral("txtAddress%1").arg(i + 1).toLatin1().constData(), 2295, 30);
    txtAddress[3] = EntryBox(f, "txtAddress4", 2295, 30);
    txtPostCode = EntryBox(f, "txtPostCode", 975, 8);
    txtPhone = EntryBox(f, "txtPhone", 2295, 18);
    cmbGender = dropDown(f, "cmbGender", 975, false);
    txtDOB = EntryBox(f, "txtDOB", 975, 50);
    txtAge = ValueLabel(f, QStringLiteral("txtAge"), 495);
    txtEMail = EntryBox(f, "txtEMail", 2295, 40);

    int r = 0;
    grid->addWidget(Caption(f, QStringLiteral("BCF Code:")), r, 0);
    grid->addLayout(codeRow, r++, 1);
    // Places a caption and a widget on row r, then advances r. Narrow widgets are left-aligned so
    // they keep their own width instead of filling the stretching column 1.
    auto leftRow = [&](const QString &text, QWidget *w, bool narrow = false) {
        grid->addWidget(Caption(f, text), r, 0);
        grid->addWidget(w, r++, 1, narrow ? Qt::AlignLeft : Qt::Alignment());
    };
    leftRow(QStringLiteral("Forename:"), txtForename);
    leftRow(QStringLiteral("Surname:"), txtSurname);
    leftRow(QStringLiteral("Address:"), txtAddress[0]);
    leftRow(QString(), txtAddress[1]);
    leftRow(QString(), txtAddress[2]);
    leftRow(QStringLiteral("County:"), txtAddress[3]);
    leftRow(QStringLiteral("Post code:"), txtPostCode, true);
    leftRow(QStringLiteral("Telephone:"), txtPhone);
    leftRow(QStringLiteral("Gender:"), cmbGender, true);
    leftRow(QStringLiteral("DOB:"), txtDOB, true);
    leftRow(QStringLiteral("Age:"), txtAge, true);
    leftRow(QStringLiteral("Email:"), txtEMail);
    // Stretch on the row after the last one keeps the left rows packed at the top when the frame
    // is taller than they need.
    grid->setRowStretch(r, 1);

    cmbClub = dropDown(f, "cmbClub", 2415, true);
    txtGradeClub = ValueLabel(f, QStringLiteral("txtGradeClub"), 2055);
    cmdGradeClub = new QPushButton(QStringLiteral("..."), f);
    cmdGradeClub->setObjectName(QStringLiteral("cmdGradeClub"));
    cmdGradeClub->setAutoDefault(false);
    // The button is at most 375 twips (25 px) wide, unless the "..." text plus 16 px is wider;
    // then that width is the cap, so the text is not clipped.
    cmdGradeClub->setMaximumWidth(qMax(375 / TwipsPerPixel, fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16));
    auto *gradeClubRow = new QHBoxLayout;
    gradeClubRow->addWidget(txtGradeClub, 1);
    gradeClubRow->addWidget(cmdGradeClub);
    cmbSchool = dropDown(f, "cmbSchool", 2415, true);
    txtUnion = EntryBox(f, "txtUnion", 495, 1);
    txtGradeCode = EntryBox(f, "txtGradeCode", 495, 20);
    // Hidden but still filled by DisplayFields and read by CollectFields. It carries the code of
    // the club whose name txtGradeClub shows.
    txtGradeCode->hide();
    txtNation = EntryBox(f, "txtNation", 495, 3);
    txtGMTitle = EntryBox(f, "txtGMTitle", 495, 2);
    txtMasterId = new QLabel(f);
    txtMasterId->setObjectName(QStringLiteral("txtMasterId"));
    txtMasterId->hide();
    txtGrade = EntryBox(f, "txtGrade", 495, 3);
    cmbGLett = dropDown(f, "cmbGLett", 495, false);
    txtRGrade = EntryBox(f, "txtRGrade", 495, 4);
    cmbRLett = dropDown(f, "cmbRLett", 495, false);
    txtELO = EntryBox(f, "txtELO", 975, 4);
    // These short-code fields are capped at five "W" widths plus 12 px, so they stay narrow inside
    // the stretching column 4.
    for (QLineEdit *e : {txtUnion, txtNation, txtGMTitle, txtGrade, txtRGrade})
        e->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 12);

    // Two widgets side by side followed by a stretch, used to keep a grade beside its letter.
    auto pair = [&](QWidget *a, QWidget *b) {
        auto *row = new QHBoxLayout;
        row->addWidget(a);
        row->addWidget(b);
        row->addStretch(1);
        return row;
    };
    // The right half restarts at row 0, so each right row sits beside the left row with the same
    // index.
    r = 0;
    auto rightRow = [&](const QString &text, QWidget *w) {
        grid->addWidget(Caption(f, text), r, 3);
        grid->addWidget(w, r++, 4, Qt::AlignLeft);
    };
    auto rightLayout = [&](QLabel *cap, QLayout *l) {
        grid->addWidget(cap, r, 3);
        grid->addLayout(l, r++, 4);
    };
    rightRow(QStringLiteral("Club:"), cmbClub);
    rightLayout(Caption(f, QStringLiteral("Grade Club:")), gradeClubRow);
    rightRow(QStringLiteral("School:"), cmbSchool);
    rightLayout(Caption(f, QStringLiteral("Union:")), pair(txtUnion, txtGradeCode));
    rightRow(QStringLiteral("Nation:"), txtNation);
    rightRow(QStringLiteral("Title:"), txtGMTitle);
    rightLayout(Caption(f, QStringLiteral("Long play:")), pair(txtGrade, cmbGLett));
    rightLayout(Caption(f, QStringLiteral("Rapid play")), pair(txtRGrade, cmbRLett));
    rightRow(QStringLiteral("FIDE:"), txtELO);
    // The captions get their real text in FillLists and Display, from the user-defined names
    // gControl holds.
    for (int i = 0; i < 4; ++i) {
        ltUD[i] = Caption(f, QStringLiteral("User Defined %1").arg(i + 1));
        ltUD[i]->setObjectName(QStringLiteral("ltUD%1").arg(i + 1));
        cmbUD[i] = dropDown(f, QStringLiteral("cmbUD%1").arg(i + 1).toLatin1().constData(), 975, false);
        grid->addWidget(ltUD[i], r, 3);
        grid->addWidget(cmbUD[i], r++, 4, Qt::AlignLeft);
    }
    // The hidden master id takes the row after the last user-defined flag.
    grid->addWidget(txtMasterId, r, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    // Tab order reads down the left half, then down the right half. "Match..." comes last although
    // it sits beside the code. txtAge and txtGradeClub are labels and are left out.
    QWidget *order[] = {txtCode, txtForename, txtSurname, txtAddress[0], txtAddress[1], txtAddress[2], txtAddress[3],
                        txtPostCode, txtPhone, cmbGender, txtDOB, txtEMail, cmbClub, cmdGradeClub, cmbSchool,
                        txtUnion, txtNation, txtGMTitle, txtGrade, cmbGLett, txtRGrade, cmbRLett, txtELO,
                        cmbUD[0], cmbUD[1], cmbUD[2], cmbUD[3], cmdSelect};
    // Chains each widget to the next: the 28 entries make 27 setTabOrder calls.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Each control is registered with its prompt text. The two grades and the FIDE field also pass
    // a check that accepts a whole number or an empty field.
    AddField(txtCode, QStringLiteral("Enter the player's BCF Code"));
    AddNameField(txtForename, QStringLiteral("Enter the player's forename"));
    AddNameField(txtSurname, QStringLiteral("Enter the player's surname"));
    for (QLineEdit *line : txtAddress)
        AddField(line, QStringLiteral("Enter the player's address"));
    AddField(txtPostCode, QStringLiteral("Enter the player's postcode"));
    // Leaving the post code uppercases it. CollectFields uppercases it again, because an entry
    // confirmed with Enter never left the field.
    OnLeave(txtPostCode, [this] { txtPostCode->setText(txtPostCode->text().toUpper()); });
    AddField(txtPhone, QStringLiteral("Enter the player's telephone number"));
    AddField(cmbGender, QStringLiteral("Enter the player's gender"));
    AddDateField(txtDOB, QStringLiteral("Enter the player's date of birth in DD/MM/YYYY format"),
                 QStringLiteral("Date of Birth must be entered in DD/MM/YYYY format"));
    // Leaving the date recomputes the age shown, without touching the record.
    OnLeave(txtDOB, [this] { DateOfBirthLeft(); });
    AddField(txtEMail, QStringLiteral("Enter the player's email address"));
    AddField(cmbClub, QStringLiteral("Select or Enter Player's club"));
    AddField(cmdGradeClub, QStringLiteral("Click to select from a list of BCF Clubs"));
    AddField(cmbSchool, QStringLiteral("Select or Enter the Player's school"));
    AddField(txtUnion, QStringLiteral("Enter the player's chess union"));
    AddField(txtNation, QStringLiteral("Enter the player's chess nation"));
    AddField(txtGMTitle, QStringLiteral("Enter the player's FIDE title"));
    AddField(txtGrade, QStringLiteral("Enter the player's BCF long play grade"), [this] { return WholeNumberOrEmpty(txtGrade); });
    AddField(cmbGLett, QStringLiteral("Enter the player's BCF long play grade letter"));
    AddField(txtRGrade, QStringLiteral("Enter the player's BCF Rapid play grade"), [this] { return WholeNumberOrEmpty(txtRGrade); });
    AddField(cmbRLett, QStringLiteral("Enter the player's BCF rapid play grade letter"));
    AddField(txtELO, QStringLiteral("Enter the player's FIDE grade"), [this] { return WholeNumberOrEmpty(txtELO); });
    for (QComboBox *c : cmbUD)
        AddField(c, QString());
    AddField(cmdSelect, QString());

    connect(cmdGradeClub, &QPushButton::clicked, this, Guarded(this, &cntlMasterDetails::PickGradeClub));
    connect(cmdSelect, &QPushButton::clicked, this, Guarded(this, &cntlMasterDetails::MatchToGradingList));
}

// Uses the same grid geometry as the edit frame, so switching frames keeps captions and values in
// the same places.
void cntlMasterDetails::BuildLabelFrame()
{
    QWidget *f = LabelFrame();
    auto *grid = new QGridLayout(f);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->setColumnMinimumWidth(2, 12);

    int r = 0;
    // Creates a value label, then places its caption in the given column and the value one column
    // to the right, on row r, and advances r.
    auto row = [&](int column, const QString &text, const QString &name, int width) {
        auto *value = ValueLabel(f, name, width);
        grid->addWidget(Caption(f, text), r, column);
        grid->addWidget(value, r++, column + 1);
        return value;
    };
    lblCode = row(0, QStringLiteral("BCF Code:"), QStringLiteral("lblCode"), 975);
    lblForename = row(0, QStringLiteral("Forename:"), QStringLiteral("lblForename"), 2295);
    lblSurname = row(0, QStringLiteral("Surname:"), QStringLiteral("lblSurname"), 2295);
    lblAddress[0] = row(0, QStringLiteral("Address:"), QStringLiteral("lblAddress1"), 2295);
    lblAddress[1] = row(0, QString(), QStringLiteral("lblAddress2"), 2295);
    lblAddress[2] = row(0, QString(), QStringLiteral("lblAddress3"), 2295);
    lblAddress[3] = row(0, QStringLiteral("County:"), QStringLiteral("lblAddress4"), 2295);
    lblPostcode = row(0, QStringLiteral("Post code:"), QStringLiteral("lblPostcode"), 975);
    lblPhone = row(0, QStringLiteral("Telephone:"), QStringLiteral("lblPhone"), 2295);
    lblGender = row(0, QStringLiteral("Gender:"), QStringLiteral("lblGender"), 975);
    lblDOB = row(0, QStringLiteral("DOB:"), QStringLiteral("lblDOB"), 975);
    lblAge = row(0, QStringLiteral("Age:"), QStringLiteral("lblAge"), 495);
    lblemail = row(0, QStringLiteral("Email:"), QStringLiteral("lblemail"), 2295);
    grid->setRowStretch(r, 1);

    // The right half of the labels also restarts at row 0, beside the left half.
    r = 0;
    lblClub = row(3, QStringLiteral("Club:"), QStringLiteral("lblClub"), 2415);
    lblGradeClub = row(3, QStringLiteral("Grade Club:"), QStringLiteral("lblGradeClub"), 2415);
    lblSchool = row(3, QStringLiteral("School:"), QStringLiteral("lblSchool"), 2415);
    lblUnion = row(3, QStringLiteral("Union:"), QStringLiteral("lblUnion"), 495);
    lblNation = row(3, QStringLiteral("Nation:"), QStringLiteral("lblNation"), 495);
    lblGMTitle = row(3, QStringLiteral("Title"), QStringLiteral("lblGMTitle"), 495);
    lblGrade = row(3, QStringLiteral("Long play:"), QStringLiteral("lblGrade"), 975);
    lblRGrade = row(3, QStringLiteral("Rapid play:"), QStringLiteral("lblRGrade"), 975);
    lblELO = row(3, QStringLiteral("FIDE:"), QStringLiteral("lblELO"), 975);
    for (int i = 0; i < 4; ++i) {
        llUD[i] = Caption(f, QStringLiteral("User Defined %1").arg(i + 1));
        llUD[i]->setObjectName(QStringLiteral("llUD%1").arg(i + 1));
        lblUD[i] = ValueLabel(f, QStringLiteral("lblUD%1").arg(i + 1), 975);
        grid->addWidget(llUD[i], r, 3);
        grid->addWidget(lblUD[i], r++, 4);
    }
    // Carried but never shown.
    lblGradeCode = ValueLabel(f, QStringLiteral("lblGradeCode"), 300);
    lblMasterId = ValueLabel(f, QStringLiteral("lblMasterId"), 300);
    lblGradeCode->hide();
    lblMasterId->hide();
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
}

// The edit frame's lists and captions.
void cntlMasterDetails::FillLists()
{
    FillGradeLetters(cmbGLett);
    FillGradeLetters(cmbRLett);
    for (int i = 0; i < 4; ++i)
        ltUD[i]->setText(gControl->UserDefined(i + 1) + ':');
    // The grade-club picker is usable only when the BCF club table has rows.
    cmdGradeClub->setEnabled(!gDatabase->BCFClubIsEmpty());
    cmbGender->clear();
    cmbGender->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    for (QComboBox *c : cmbUD) {
        c->clear();
        c->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    }
    FillRegisterValues(cmbClub, QStringLiteral("Club"));
    FillRegisterValues(cmbSchool, QStringLiteral("School"));
}

namespace {

// Without a record the panel shows an empty one.
const cMaster &shownRecord(const std::shared_ptr<cMaster> &master)
{
    static const cMaster none;
    return master ? *master : none;
}

}

// Fills the labels on every call. The edit fields are filled here only if that frame exists;
// otherwise m_displayed makes the late builder fill them.
void cntlMasterDetails::Display()
{
    BusyCursor busy;
    m_displayed = true;
    if (TextFrameBuilt())
        DisplayFields();
    const cMaster &m = shownRecord(m_master);
    // The captions are reread on each display, so a change to the user-defined names shows the
    // next time.
    for (int i = 0; i < 4; ++i)
        llUD[i]->setText(gControl->UserDefined(i + 1) + ':');
    lblMasterId->setText(m.MasterId());
    lblForename->setText(m.Forename());
    lblSurname->setText(m.Surname());
    const QString address[4] = {m.Address1(), m.Address2(), m.Address3(), m.Address4()};
    for (int i = 0; i < 4; ++i)
        lblAddress[i]->setText(address[i]);
    lblPostcode->setText(m.Postcode());
    lblPhone->setText(m.Phone());
    lblGender->setText(m.Gender());
    lblDOB->setText(m.DOB());
    lblAge->setText(m.Age());
    lblemail->setText(m.eMail());
    lblClub->setText(m.Club());
    lblGradeClub->setText(m.ClubName());
    lblGradeCode->setText(m.ClubCode());
    lblSchool->setText(m.School());
    lblUnion->setText(m.Union());
    lblNation->setText(m.Nation());
    lblGMTitle->setText(m.GMTitle());
    // The grade shows as number then letter: "150" with "A" gives "150A".
    lblGrade->setText(m.LongPlay() + m.LongPlayLett());
    lblRGrade->setText(m.RapidPlay() + m.RapidPlayLett());
    lblELO->setText(m.FIDE());
    lblCode->setText(m.BCFCode());
    const QString flags[4] = {m.Special1(), m.Special2(), m.Special3(), m.Special4()};
    for (int i = 0; i < 4; ++i)
        lblUD[i]->setText(flagToYesNo(flags[i]));
}

// The edit frame's lists, then the record in its fields.
void cntlMasterDetails::DisplayFields()
{
    // The lists are filled first, because SelectComboText can only pick among items that are
    // already present.
    FillLists();
    const cMaster &m = shownRecord(m_master);
    txtMasterId->setText(m.MasterId());
    setCut(txtForename, m.Forename());
    setCut(txtSurname, m.Surname());
    const QString address[4] = {m.Address1(), m.Address2(), m.Address3(), m.Address4()};
    for (int i = 0; i < 4; ++i)
        setCut(txtAddress[i], address[i]);
    setCut(txtPostCode, m.Postcode());
    setCut(txtPhone, m.Phone());
    // Each fixed-list combo is reset to no selection before SelectComboText runs, so the previous
    // record's choice is not kept.
    cmbGender->setCurrentIndex(-1);
    mGetSet::SelectComboText(m.Gender(), cmbGender);
    setCut(txtDOB, m.DOB());
    txtAge->setText(m.Age());
    setCut(txtEMail, m.eMail());
    cmbClub->setCurrentIndex(-1);
    // Club and school are editable, so the record's text shows even when it is not in the list.
    cmbClub->setEditText(m.Club());
    txtGradeClub->setText(m.ClubName());
    setCut(txtGradeCode, m.ClubCode());
    cmbSchool->setCurrentIndex(-1);
    cmbSchool->setEditText(m.School());
    setCut(txtUnion, m.Union());
    setCut(txtNation, m.Nation());
    setCut(txtGMTitle, m.GMTitle());
    setCut(txtGrade, m.LongPlay());
    cmbGLett->setCurrentIndex(-1);
    mGetSet::SelectComboText(m.LongPlayLett(), cmbGLett);
    setCut(txtRGrade, m.RapidPlay());
    cmbRLett->setCurrentIndex(-1);
    mGetSet::SelectComboText(m.RapidPlayLett(), cmbRLett);
    setCut(txtELO, m.FIDE());
    setCut(txtCode, m.BCFCode());
    const QString flags[4] = {m.Special1(), m.Special2(), m.Special3(), m.Special4()};
    for (int i = 0; i < 4; ++i) {
        cmbUD[i]->setCurrentIndex(-1);
        mGetSet::SelectComboText(flagToYesNo(flags[i]), cmbUD[i]);
    }
    // A player not stored yet has nothing to match: the match saves at once.
    cmdSelect->setEnabled(DisplayMode() != 1);
}

bool cntlMasterDetails::Valid()
{
    // Only modes 1, 2 and 3 check the fields; any other mode passes without building or reading
    // them.
    const int mode = DisplayMode();
    if (mode != 1 && mode != 2 && mode != 3)
        return true;
    // CheckFields and SurnameEntered read the edit fields, so a lazily built frame must exist
    // first.
    EnsureTextFrame();
    // An entry confirmed with Enter never left its field.
    if (!CheckFields())
        return false;
    return SurnameEntered(txtSurname);
}

void cntlMasterDetails::Update()
{
    switch (DisplayMode()) {
    case 1:
        CollectFields();
        // In mode 1 the fields go straight into the record before Create, with no restore on
        // failure.
        m_master->Create();
        break;
    case 2:
        // The record is the caller's: a save that fails leaves it as it was.
        RestoreOnFailure(*m_master, [this] {
            CollectFields();
            m_master->Update();
        });
        break;
    case 4:
    case 5:
        // After Delete the panel drops its reference, so Master() then returns null and a later
        // Display shows the empty record.
        m_master->Delete();
        m_master.reset();
        break;
    default:
        break;
    }
}

// Writes every edit field into m_master in place. A record must be set, and the edit frame is
// built first if needed.
void cntlMasterDetails::CollectFields()
{
    EnsureTextFrame();
    cMaster &m = *m_master;
    // Without a date of birth the age on show is the record's own (or none
    // once the date was cleared); the label may show it capped ("20+"), so
    // the record's uncapped age is kept, never the label's digits.
    const QString ageWithoutDate = txtAge->text().isEmpty() ? QString() : m.StoredAge();
    // An entry confirmed with Enter never left its field: the rules for
    // leaving names and the post code still hold.
    m.SetForename(mCommon::CapitaliseWords(txtForename->text()));
    m.SetSurname(mCommon::CapitaliseWords(txtSurname->text()));
    m.SetAddress1(txtAddress[0]->text());
    m.SetAddress2(txtAddress[1]->text());
    m.SetAddress3(txtAddress[2]->text());
    m.SetAddress4(txtAddress[3]->text());
    m.SetPostcode(txtPostCode->text().toUpper());
    m.SetPhone(txtPhone->text());
    // The gender is stored as the item's first letter: "Male" gives "M", and no selection gives an
    // empty string.
    m.SetGender(cmbGender->currentText().left(1).trimmed());
    // With a date the record computes the age from it.
    m.SetDOB(txtDOB->text());
    // Example: the age label reads "20+" and the date is cleared. The record's stored, uncapped
    // age is written back, not the capped text.
    if (m.DOB().isEmpty())
        m.SetAge(ageWithoutDate);
    m.SeteMail(txtEMail->text());
    // An editable combo's currentText is its edit text, so a club or school typed in but not in
    // the list is stored as typed.
    m.SetClub(cmbClub->currentText());
    m.SetClubCode(txtGradeCode->text());
    m.SetClubName(txtGradeClub->text());
    m.SetSchool(cmbSchool->currentText());
    m.SetUnion(txtUnion->text());
    m.SetNation(txtNation->text());
    m.SetGMTitle(txtGMTitle->text());
    m.SetLongPlay(txtGrade->text());
    m.SetLongPlayLett(cmbGLett->currentText());
    m.SetRapidPlay(txtRGrade->text());
    m.SetRapidPlayLett(cmbRLett->currentText());
    m.SetFIDE(txtELO->text());
    m.SetBCFCode(txtCode->text());
    m.SetSpecial1(yesNoToFlag(cmbUD[0]->currentText()));
    m.SetSpecial2(yesNoToFlag(cmbUD[1]->currentText()));
    m.SetSpecial3(yesNoToFlag(cmbUD[2]->currentText()));
    m.SetSpecial4(yesNoToFlag(cmbUD[3]->currentText()));
}

// The age the date gives, worked out on a copy: the record takes the date
// only on OK, so that a "Match..." (which saves the record) or a Cancel never
// stores a date the user did not confirm.
void cntlMasterDetails::DateOfBirthLeft()
{
    // Example: a date typed but followed by Cancel leaves m_master's date unchanged; only txtAge
    // shows the age that date would give.
    cMaster withDate = *m_master;
    withDate.SetDOB(txtDOB->text());
    txtAge->setText(withDate.Age());
}

// Only the fields change; the record takes the new values when CollectFields runs on OK.
void cntlMasterDetails::ApplyGradeClub(const QString &code)
{
    EnsureTextFrame();
    if (code.isEmpty()) {
        txtGradeCode->clear();
        txtGradeClub->clear();
        return;
    }
    // The club is read before any field changes: a read that fails leaves
    // the code, the club and the union as they were, never a new code beside
    // the club before for OK to store.
    RecordSet rs = gDatabase->Db().query(QStringLiteral("SELECT Club, \"Union\" FROM Club WHERE Code = ?"), {code});
    // A code with no Club row still goes into the code field, with empty club and union.
    const QString club = rs.eof() ? QString() : rs.text(QStringLiteral("Club"));
    const QString clubUnion = rs.eof() ? QString() : rs.text(QStringLiteral("Union"));
    setCut(txtGradeCode, code);
    txtGradeClub->setText(club);
    setCut(txtUnion, clubUnion);
}

// PickFor returns an empty optional when nothing is picked, which changes nothing; a picked empty
// code clears the grade club through ApplyGradeClub.
void cntlMasterDetails::PickGradeClub()
{
    // The picker stands on the grade club, else the club, else the school.
    if (const std::optional<QString> code =
            frmGradeClub::PickFor(window(), {txtGradeClub->text(), cmbClub->currentText(), cmbSchool->currentText()}))
        ApplyGradeClub(*code);
}

// MatchPlayer works on the shared record itself. When it returns false, the panel and record are
// left as they are.
void cntlMasterDetails::MatchToGradingList()
{
    if (!frmBCFMaster::MatchPlayer(m_master, window()))
        return;
    BusyCursor busy;
    // Refreshes both frames from the record as MatchPlayer left it, before the host hears Matched.
    Display();
    emit Matched();
}
