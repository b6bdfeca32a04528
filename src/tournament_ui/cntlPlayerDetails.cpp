/*
 * A panel for one tournament entrant with two faces: a label frame of read-only values and a text
 * frame of editors, with the base panel choosing between them by display mode through
 * FrameForMode. Display fills both faces from m_player. Valid checks the editors in modes 1 to 3.
 * Update then acts by mode: mode 1 creates the entrant in the open tournament, mode 2 saves it and
 * may copy the change to its register person, and modes 4 and 5 delete it. The grade-club button
 * and Select change the grade club or the entrant's code and grades while the panel is open.
 */
#include "tournament_ui/cntlPlayerDetails.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/Prompt.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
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


// Asked after a mode 2 save of an entrant linked to a register person; Yes copies the entrant's
// details there through PushToMaster.
const QString cntlPlayerDetails::PushQuestion =
    QStringLiteral("Do you want to update the master details with these changes?");

namespace {

// Layout widths are given in twips; for example, 2415 twips become 2415 / 15 = 161 pixels.
constexpr int TwipsPerPixel = 15;
const QString DateRefusal = QStringLiteral("Date of Birth must be entered in DD/MM/YYYY format");

// A width from the layout's twips, never narrower than the sample text
// needs at the desktop's font.
int widthFor(const QWidget *w, int twips, const QString &sample)
{
    // The 12 pixels leave room around the text. For 495 twips the layout asks for 33 pixels; if
    // "WW" measures 30 pixels, the width is 30 + 12 = 42.
    return qMax(twips / TwipsPerPixel, w->fontMetrics().horizontalAdvance(sample) + 12);
}

QLabel *caption(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    // Every caption built here passes a null name, so captions carry no object name.
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

// A read-only value: a bordered label.
QLabel *value(QWidget *parent, const char *name, int twips, const QString &sample = QStringLiteral("0000"))
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(widthFor(l, twips, sample));
    // Plain text, so a name holding markup characters shows as typed.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, int twips, int maxLength, const QString &sample)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setMinimumWidth(widthFor(e, twips, sample));
    return e;
}

QComboBox *editableList(QWidget *parent, const char *name, int twips)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    // NoInsert keeps typed text as the box's edit text only, so the drop-down keeps just the
    // values it was filled with.
    c->setInsertPolicy(QComboBox::NoInsert);
    // The entrant keeps at most 25 characters of a club or school.
    c->lineEdit()->setMaxLength(25);
    // Sized from the twips alone, with no sample text to widen it.
    c->setMinimumWidth(twips / TwipsPerPixel);
    return c;
}

QComboBox *letterList(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    // The grade-letter boxes get 495 twips (33 pixels), or more if "WW" needs it.
    c->setMinimumWidth(widthFor(c, 495, QStringLiteral("WW")));
    return c;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // A button without auto-default does not become a dialog's default when focused, so Return in
    // an editor does not press it.
    b->setAutoDefault(false);
    return b;
}

}

// Both frames are built once here; which one shows is the base panel's choice by mode.
cntlPlayerDetails::cntlPlayerDetails(QWidget *parent)
    : cntlDetailPanel(parent)
{
    setObjectName(QStringLiteral("cntlPlayerDetails"));
    BuildLabelFrame();
    BuildTextFrame();
}

void cntlPlayerDetails::BuildLabelFrame()
{
    QWidget *f = LabelFrame();
    auto *g = new QGridLayout(f);
    // Columns 0–1 hold the left captions and values, column 2 is a 12-pixel gap, and columns 3–4
    // hold the right half; only the value columns stretch.
    g->setColumnMinimumWidth(2, 12);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
    m_lblCode = value(f, "lblCode", 975, QStringLiteral("0000000"));
    m_lblForename = value(f, "lblForename", 2415);
    m_lblSurname = value(f, "lblSurname", 2415);
    m_lblDOB = value(f, "lblDOB", 975, QStringLiteral("00/00/0000"));
    m_lblAge = value(f, "lblAge", 495, QStringLiteral("000+"));
    m_lblMasterId = value(f, "lblMasterId", 975);
    // Hidden, but still filled by Display.
    m_lblMasterId->hide();
    m_lblClub = value(f, "lblClub", 2415);
    m_lblGradeClub = value(f, "lblGradeClub", 2415);
    m_lblSchool = value(f, "lblSchool", 2415);
    m_lblGMTitle = value(f, "lblGMTitle", 495, QStringLiteral("WW"));
    m_lblGrade = value(f, "lblGrade", 495, QStringLiteral("000W"));
    m_lblRGrade = value(f, "lblRGrade", 495, QStringLiteral("0000W"));
    m_lblELO = value(f, "lblELO", 975);

    // Wide values fill their cell; narrow ones sit at the left and keep their own minimum width.
    const auto left = [&](int row, const QString &text, QLabel *v, bool wide) {
        g->addWidget(caption(f, nullptr, text), row, 0);
        g->addWidget(v, row, 1, wide ? Qt::Alignment() : Qt::AlignLeft);
    };
    const auto right = [&](int row, const QString &text, QLabel *v, bool wide) {
        g->addWidget(caption(f, nullptr, text), row, 3);
        g->addWidget(v, row, 4, wide ? Qt::Alignment() : Qt::AlignLeft);
    };
    left(0, QStringLiteral("BCF Code:"), m_lblCode, false);
    left(1, QStringLiteral("Forename:"), m_lblForename, true);
    left(2, QStringLiteral("Surname:"), m_lblSurname, true);
    left(3, QStringLiteral("DOB:"), m_lblDOB, false);
    left(4, QStringLiteral("Age:"), m_lblAge, false);
    g->addWidget(m_lblMasterId, 5, 1);
    right(0, QStringLiteral("Club:"), m_lblClub, true);
    right(1, QStringLiteral("Grade Club:"), m_lblGradeClub, true);
    right(2, QStringLiteral("School:"), m_lblSchool, true);
    right(3, QStringLiteral("Title:"), m_lblGMTitle, false);
    right(4, QStringLiteral("Long play:"), m_lblGrade, false);
    right(5, QStringLiteral("Rapid play:"), m_lblRGrade, false);
    right(6, QStringLiteral("FIDE:"), m_lblELO, false);
    // The empty row 7 takes the spare height, so the rows stay packed at the top.
    g->setRowStretch(7, 1);
}

void cntlPlayerDetails::BuildTextFrame()
{
    QWidget *f = TextFrame();
    auto *g = new QGridLayout(f);
    g->setColumnMinimumWidth(2, 12);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);

    m_txtCode = edit(f, "txtCode", 975, 7, QStringLiteral("0000000"));
    m_cmdSelect = button(f, "cmdSelect", QStringLiteral("Select..."));
    m_txtForename = edit(f, "txtForename", 2415, 15, QString());
    m_txtSurname = edit(f, "txtSurname", 2415, 20, QString());
    m_txtDOB = edit(f, "txtDOB", 975, 50, QStringLiteral("00/00/0000"));
    m_txtAge = value(f, "txtAge", 495, QStringLiteral("000+"));
    m_txtMasterId = new QLabel(f);
    m_txtMasterId->setObjectName(QStringLiteral("txtMasterId"));
    m_txtMasterId->hide();
    m_cmbClub = editableList(f, "cmbClub", 2415);
    m_txtGradeClub = value(f, "txtGradeClub", 2055);
    m_cmdGradeClub = button(f, "cmdGradeClub", QStringLiteral("..."));
    m_cmdGradeClub->setFixedWidth(widthFor(m_cmdGradeClub, 375, QStringLiteral("...")));
    m_cmbSchool = editableList(f, "cmbSchool", 2415);
    m_txtGMTitle = edit(f, "txtGMTitle", 495, 2, QStringLiteral("WW"));
    // A hidden holder for the grade club's code: GradeClubClicked sets it, Display fills it, and
    // CollectFields stores it as the club code.
    m_txtGradeCode = new QLabel(f);
    m_txtGradeCode->setObjectName(QStringLiteral("txtGradeCode"));
    m_txtGradeCode->hide();
    m_txtGrade = edit(f, "txtGrade", 495, 3, QStringLiteral("000"));
    m_cmbGLett = letterList(f, "cmbGLett");
    m_txtRGrade = edit(f, "txtRGrade", 495, 4, QStringLiteral("0000"));
    m_cmbRLett = letterList(f, "cmbRLett");
    m_txtELO = edit(f, "txtELO", 975, 4, QStringLiteral("0000"));

    // Packs widgets at the left of a cell, with no margins so they line up with plain cells and a
    // trailing stretch to take the rest.
    const auto row = [f](std::initializer_list<QWidget *> widgets) {
        auto *h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget *w : widgets)
            h->addWidget(w);
        h->addStretch();
        return h;
    };
    g->addWidget(caption(f, nullptr, QStringLiteral("BCF Code:")), 0, 0);
    g->addLayout(row({m_txtCode, m_cmdSelect}), 0, 1);
    g->addWidget(caption(f, nullptr, QStringLiteral("Forename:")), 1, 0);
    g->addWidget(m_txtForename, 1, 1);
    g->addWidget(caption(f, nullptr, QStringLiteral("Surname:")), 2, 0);
    g->addWidget(m_txtSurname, 2, 1);
    g->addWidget(caption(f, nullptr, QStringLiteral("DOB:")), 3, 0);
    g->addWidget(m_txtDOB, 3, 1, Qt::AlignLeft);
    g->addWidget(caption(f, nullptr, QStringLiteral("Age:")), 4, 0);
    g->addWidget(m_txtAge, 4, 1, Qt::AlignLeft);
    g->addWidget(m_txtMasterId, 5, 1);
    g->addWidget(caption(f, nullptr, QStringLiteral("Club:")), 0, 3);
    g->addWidget(m_cmbClub, 0, 4);
    g->addWidget(caption(f, nullptr, QStringLiteral("Grade Club:")), 1, 3);
    auto *gradeClub = new QHBoxLayout;
    gradeClub->setContentsMargins(0, 0, 0, 0);
    gradeClub->addWidget(m_txtGradeClub, 1);
    gradeClub->addWidget(m_cmdGradeClub);
    g->addLayout(gradeClub, 1, 4);
    g->addWidget(caption(f, nullptr, QStringLiteral("School:")), 2, 3);
    g->addWidget(m_cmbSchool, 2, 4);
    g->addWidget(caption(f, nullptr, QStringLiteral("Title:")), 3, 3);
    g->addLayout(row({m_txtGMTitle, m_txtGradeCode}), 3, 4);
    g->addWidget(caption(f, nullptr, QStringLiteral("Long play:")), 4, 3);
    g->addLayout(row({m_txtGrade, m_cmbGLett}), 4, 4);
    g->addWidget(caption(f, nullptr, QStringLiteral("Rapid play:")), 5, 3);
    g->addLayout(row({m_txtRGrade, m_cmbRLett}), 5, 4);
    g->addWidget(caption(f, nullptr, QStringLiteral("FIDE:")), 6, 3);
    g->addWidget(m_txtELO, 6, 4, Qt::AlignLeft);
    g->setRowStretch(7, 1);

    // Tab order runs down the names and date, through the grade club, title, grades and FIDE, then
    // club and school, with Select last; this is not the grid's on-screen order.
    QWidget *order[] = {m_txtCode, m_txtForename, m_txtSurname, m_txtDOB, m_cmdGradeClub, m_txtGMTitle,
                        m_txtGrade, m_cmbGLett, m_txtRGrade, m_cmbRLett, m_txtELO, m_cmbClub, m_cmbSchool,
                        m_cmdSelect};
    // Links each widget to the next, so the 14 widgets give 13 links.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    AddField(m_txtCode, QString());
    AddNameField(m_txtForename, QString());
    AddNameField(m_txtSurname, QString());
    AddDateField(m_txtDOB, QString(), DateRefusal);
    OnLeave(m_txtDOB, [this] { DateLeft(); });
    AddField(m_cmdGradeClub, QString());
    AddField(m_txtGMTitle, QString());
    // The grade and FIDE fields carry an extra check beyond what plain AddField gives the others.
    AddField(m_txtGrade, QString(), [this] { return WholeNumberOrEmpty(m_txtGrade); });
    AddField(m_cmbGLett, QString());
    AddField(m_txtRGrade, QString(), [this] { return WholeNumberOrEmpty(m_txtRGrade); });
    AddField(m_cmbRLett, QString());
    AddField(m_txtELO, QString(), [this] { return WholeNumberOrEmpty(m_txtELO); });
    AddField(m_cmbClub, QStringLiteral("Select or Enter Player's club"));
    AddField(m_cmbSchool, QStringLiteral("Select or Enter the Player's school"));
    AddField(m_cmdSelect, QString());

    connect(m_cmdGradeClub, &QPushButton::clicked, this, Guarded(this, &cntlPlayerDetails::GradeClubClicked));
    connect(m_cmdSelect, &QPushButton::clicked, this, Guarded(this, &cntlPlayerDetails::SelectClicked));
}

// Mode 4 deletes too, so it shows the labels as 5 does.
cntlDetailPanel::Frame cntlPlayerDetails::FrameForMode(int mode) const
{
    // Update deletes in mode 4 as in mode 5, so mode 4 shows the read-only labels too.
    return mode == 4 ? Frame::Label : cntlDetailPanel::FrameForMode(mode);
}

void cntlPlayerDetails::FillLists()
{
    // The lists are refilled on every Display, so clubs and schools stored since the last one
    // appear.
    FillGradeLetters(m_cmbGLett);
    FillGradeLetters(m_cmbRLett);
    FillRegisterValues(m_cmbClub, QStringLiteral("Club"));
    FillRegisterValues(m_cmbSchool, QStringLiteral("School"));
}

void cntlPlayerDetails::Display()
{
    const BusyCursor busy;
    FillLists();
    const cPlayer &p = *m_player;

    m_txtMasterId->setText(p.MasterId());
    m_txtForename->setText(p.Forename());
    m_txtSurname->setText(p.Surname());
    m_txtDOB->setText(p.DOB());
    m_txtAge->setText(p.Age());
    m_cmbClub->setEditText(p.Club());
    m_txtGradeClub->setText(p.ClubName());
    m_txtGradeCode->setText(p.ClubCode());
    m_cmbSchool->setEditText(p.School());
    m_txtGMTitle->setText(p.GMTitle());
    m_txtGrade->setText(p.LongPlay());
    // Cleared before the selection, so a letter that isn't picked does not leave the previous
    // entrant's letter showing.
    m_cmbGLett->setCurrentIndex(-1);
    mGetSet::SelectComboText(p.LongPlayLett(), m_cmbGLett);
    m_txtRGrade->setText(p.RapidPlay());
    m_cmbRLett->setCurrentIndex(-1);
    mGetSet::SelectComboText(p.RapidPlayLett(), m_cmbRLett);
    m_txtELO->setText(p.FIDE());
    m_txtCode->setText(p.BCFCode());
    // Taking the grading-list match needs a stored entrant linked to a
    // stored register person: there is nothing to save it to otherwise.
    m_cmdSelect->setEnabled(DisplayMode() == 2 && !p.MasterId().isEmpty() && !p.PlayerId().isEmpty());

    m_lblMasterId->setText(p.MasterId());
    m_lblForename->setText(p.Forename());
    m_lblSurname->setText(p.Surname());
    m_lblDOB->setText(p.DOB());
    m_lblAge->setText(p.Age());
    m_lblClub->setText(p.Club());
    m_lblGradeClub->setText(p.ClubName());
    m_lblSchool->setText(p.School());
    m_lblGMTitle->setText(p.GMTitle());
    // Grade and letter are joined for display; for example, "150" and "A" show as "150A".
    m_lblGrade->setText(p.LongPlay() + p.LongPlayLett());
    m_lblRGrade->setText(p.RapidPlay() + p.RapidPlayLett());
    m_lblELO->setText(p.FIDE());
    m_lblCode->setText(p.BCFCode());
}

bool cntlPlayerDetails::Valid()
{
    const int mode = DisplayMode();
    // Modes outside 1–3, including the deleting modes 4 and 5, pass without checks because nothing
    // typed is stored in them.
    if (mode < 1 || mode > 3)
        return true;
    if (!CheckFields())
        return false;
    // The surname is checked only after every registered field has passed.
    return SurnameEntered(m_txtSurname);
}

void cntlPlayerDetails::Update()
{
    switch (DisplayMode()) {
    case 1: {
        CollectFields();
        cTournament &open = OpenTournament();
        // The tournament id is set before Create so the new row belongs to the open tournament.
        // The collection then loads it by both ids and it becomes the selected entrant.
        m_player->SetTournId(open.TournId());
        m_player->Create();
        open.SetSelPlayer(open.Players()->Load(m_player->TournId(), m_player->PlayerId()));
        break;
    }
    case 2:
        // The entrant is the tournament's own: a save that fails leaves it
        // as it was.
        RestoreOnFailure(*m_player, [this] {
            CollectFields();
            m_player->Update();
        });
        // The entrant is stored: a register person that can't take the
        // change is shown, and the entrant's OK stands.
        if (!m_player->MasterId().isEmpty() && AskYesNo(PushQuestion))
            ShowingFailure([this] { PushToMaster(); });
        break;
    // Deletion removes the entrant through the open tournament's collection when it is held there;
    // otherwise it deletes through m_player alone.
    case 4:
    case 5: {
        // Through the collection, so that the entrant and the pairing rows
        // it plays in leave memory as they leave the tables.
        cTournament &open = OpenTournament();
        // The id is read first, because Clear empties the entrant.
        const QString id = m_player->PlayerId();
        const std::shared_ptr<cPlayer> held = open.Players()->Find(id);
        const std::shared_ptr<cPlayer> selected = open.SelPlayer();
        if (held)
            open.Players()->Remove(id);
        else
            m_player->Delete();
        m_player->Clear();
        // The selection is cleared if it points at either the collection's object or the panel's,
        // so nothing selected refers to a deleted entrant.
        if (selected && (selected == held || selected == m_player))
            open.SetSelPlayer(nullptr);
        break;
    }
    default:
        break;
    }
}

// The age stays the entrant's own: the label may show a capped "20+".
void cntlPlayerDetails::CollectFields()
{
    // Every editor is copied to the entrant; the age is not, because its label may show a capped
    // value.
    cPlayer &p = *m_player;
    p.SetForename(m_txtForename->text());
    p.SetSurname(m_txtSurname->text());
    // Valid has checked the date and written it dd/mm/yyyy.
    p.SetDOB(m_txtDOB->text());
    p.SetClub(m_cmbClub->currentText());
    p.SetClubName(m_txtGradeClub->text());
    p.SetClubCode(m_txtGradeCode->text());
    p.SetSchool(m_cmbSchool->currentText());
    p.SetGMTitle(m_txtGMTitle->text());
    p.SetLongPlay(m_txtGrade->text());
    p.SetLongPlayLett(m_cmbGLett->currentText());
    p.SetRapidPlay(m_txtRGrade->text());
    p.SetRapidPlayLett(m_cmbRLett->currentText());
    p.SetFIDE(m_txtELO->text());
    p.SetBCFCode(m_txtCode->text());
}

void cntlPlayerDetails::PushToMaster()
{
    cMaster master;
    master.Load(m_player->MasterId());
    // An empty id after Load means no register row has that id, so only the entrant was saved.
    if (master.MasterId().isEmpty()) {
        MsgBox(QStringLiteral("The master list no longer holds this player, so only the tournament entry was updated."),
               PromptIcon::Information);
        return;
    }
    master.UpdateFromEntrant(*m_player);
}

// The entrant keeps the date typed only on OK: a Cancel, or a later save of
// the entrant (a withdrawal, a pin), must not store it. The entrant's age is
// its own and does not follow the date, so the age shown stays.
void cntlPlayerDetails::DateLeft()
{
    // The shown age is reset from the entrant rather than worked out from the typed date.
    m_txtAge->setText(m_player->Age());
}

void cntlPlayerDetails::GradeClubClicked()
{
    // The current grade club, club and school go to the picker. No value means the pick was
    // cancelled and nothing changes; an empty code clears both fields.
    const std::optional<QString> code = frmGradeClub::PickFor(
        window(), {m_txtGradeClub->text(), m_cmbClub->currentText(), m_cmbSchool->currentText()});
    if (!code)
        return;
    if (code->isEmpty()) {
        m_txtGradeCode->clear();
        m_txtGradeClub->clear();
        return;
    }
    // The club is read before either field changes: a read that fails
    // leaves the code and the club as they were, never a new code beside
    // the club before for OK to store.
    RecordSet rs = gDatabase->Db().query(QStringLiteral("SELECT Club FROM Club WHERE Code = ?"), {*code});
    // A code with no Club row gives an empty club name beside the code.
    const QString club = rs.eof() ? QString() : rs.text(QStringLiteral("Club"));
    m_txtGradeCode->setText(*code);
    m_txtGradeClub->setText(club);
}

// The federation code and grades for an entrant who came from the register:
// matched on the register person, then taken from there.
void cntlPlayerDetails::SelectClicked()
{
    // An entrant typed in directly has no register person, so Select does nothing.
    if (!m_player || m_player->MasterId().isEmpty())
        return;
    auto master = std::make_shared<cMaster>();
    master->Load(m_player->MasterId());
    // The button stops here if the register person has gone or no match was taken.
    if (master->MasterId().isEmpty() || !frmBCFMaster::MatchPlayer(master, window()))
        return;
    BusyCursor busy;
    // The register person's match is saved, and the caller shows it; an
    // entrant that can't take it stays as it was.
    emit Matched();
    RestoreOnFailure(*m_player, [&] {
        m_player->SetBCFCode(master->BCFCode());
        m_player->UpdateGradesFromMaster(*master);
    });
    // Redraws both faces with the entrant's code and grades as they stand after the update.
    Display();
}
