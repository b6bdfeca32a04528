/*
 * Builds two read-only panels of captions and value labels and fills them from a register player
 * or a grading-list entry. Each constructor puts one frame grid in its panel through labelFrame
 * and adds captions in column 0 and named value labels beside them. Display later finds each value
 * label by its object name through setValue and sets its text from the held record, so the names
 * used in a constructor and in its Display must match. A last empty row with stretch keeps the
 * rows packed at the top.
 */
#include "register_ui/cntlMasterSummary.h"

#include "common/BusyCursor.h"
#include "records/cBCFMaster.h"
#include "records/cMaster.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The frame that fills a panel, with its grid of captions and values.
QGridLayout *labelFrame(QWidget *panel)
{
    auto *frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("frmLabel"));
    // The zero-margin outer layout makes the frame fill the whole panel.
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *grid = new QGridLayout(frame);
    // Column 1 takes the spare width, so column 0 stays as wide as its longest caption.
    grid->setColumnStretch(1, 1);
    return grid;
}

QLabel *caption(QGridLayout *grid, int row, const QString &text, int column = 0)
{
    // The label has no parent until addWidget places it in the frame.
    auto *label = new QLabel(text);
    grid->addWidget(label, row, column, Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// `sample` is the widest text the value usually holds: the label keeps room
// for it whatever the window's size was when the values arrived.
QLabel *value(QGridLayout *grid, int row, const char *name, int column = 1, int span = 1,
              const QString &sample = QStringLiteral("0000000A"))
{
    auto *label = new QLabel;
    // The default sample is eight characters, so the label keeps at least that width in its own
    // font.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(sample));
    // setValue finds the label by this name.
    label->setObjectName(QLatin1String(name));
    // Plain text, so a record value holding markup characters shows as typed.
    label->setTextFormat(Qt::PlainText);
    grid->addWidget(label, row, column, 1, span, Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void setValue(QWidget *panel, const char *name, const QString &text)
{
    // findChild searches the frame inside the panel as well; the name must be one the constructor
    // created.
    panel->findChild<QLabel *>(QLatin1String(name))->setText(text);
}

}

cntlMasterSummary::cntlMasterSummary(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cntlMasterSummary"));
    QGridLayout *grid = labelFrame(this);
    // Each value call advances the row with row++, so a caption and its value share a row.
    int row = 0;
    caption(grid, row, QStringLiteral("BCF Code:"));
    value(grid, row++, "lblCode", 1, 3);
    caption(grid, row, QStringLiteral("Name:"));
    value(grid, row++, "lblName", 1, 3);
    caption(grid, row, QStringLiteral("Address:"));
    // One caption on the first address row; the two rows after it carry only values.
    for (const char *line : {"lblAddress1", "lblAddress2", "lblAddress3"})
        value(grid, row++, line, 1, 3);
    caption(grid, row, QStringLiteral("County:"));
    value(grid, row++, "lblAddress4", 1, 3);
    caption(grid, row, QStringLiteral("Post code:"));
    value(grid, row++, "lblPostcode", 1, 3);
    caption(grid, row, QStringLiteral("Gender:"));
    value(grid, row++, "lblGender", 1, 3);
    caption(grid, row, QStringLiteral("DOB:"));
    // DOB takes only column 1, sized for a date; the Age caption and value fill columns 2 and 3 of
    // the same row, and the row advances only after Age.
    value(grid, row, "lblDOB", 1, 1, QStringLiteral("00/00/0000"));
    caption(grid, row, QStringLiteral("Age:"), 2);
    value(grid, row++, "lblAge", 3);
    caption(grid, row, QStringLiteral("Long play:"));
    value(grid, row++, "lblGrade", 1, 3);
    caption(grid, row, QStringLiteral("Rapid play:"));
    value(grid, row++, "lblRGrade", 1, 3);
    caption(grid, row, QStringLiteral("FIDE:"));
    value(grid, row++, "lblFide", 1, 3);
    caption(grid, row, QStringLiteral("Club:"));
    value(grid, row++, "lblClub", 1, 3);
    caption(grid, row, QStringLiteral("Grade Club:"));
    value(grid, row++, "lblGradeClub", 1, 3);
    caption(grid, row, QStringLiteral("School:"));
    value(grid, row++, "lblSchool", 1, 3);
    // The empty row after the last one takes any spare height.
    grid->setRowStretch(row, 1);
}

void cntlMasterSummary::Display()
{
    BusyCursor busy;
    // SetMaster must have given a player before Display runs.
    const cMaster &m = *m_master;
    setValue(this, "lblCode", m.BCFCode());
    setValue(this, "lblName", m.DisplayName(false));
    setValue(this, "lblAddress1", m.Address1());
    setValue(this, "lblAddress2", m.Address2());
    setValue(this, "lblAddress3", m.Address3());
    setValue(this, "lblAddress4", m.Address4());
    setValue(this, "lblPostcode", m.Postcode());
    setValue(this, "lblGender", m.Gender());
    setValue(this, "lblDOB", m.DOB());
    setValue(this, "lblAge", m.Age());
    // The grade and its letter are joined with no space between them.
    setValue(this, "lblGrade", m.LongPlay() + m.LongPlayLett());
    setValue(this, "lblRGrade", m.RapidPlay() + m.RapidPlayLett());
    setValue(this, "lblFide", m.FIDE());
    setValue(this, "lblClub", m.Club());
    setValue(this, "lblGradeClub", m.ClubName());
    setValue(this, "lblSchool", m.School());
}

cntlBCFMasterDetails::cntlBCFMasterDetails(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cntlBCFMasterDetails"));
    QGridLayout *grid = labelFrame(this);
    // Column 2 also stretches, so the Current and Previous value columns share the spare width.
    grid->setColumnStretch(2, 1);
    int row = 0;
    caption(grid, row, QStringLiteral("BCF Code:"));
    value(grid, row++, "lblCode", 1, 3);
    caption(grid, row, QStringLiteral("Name:"));
    value(grid, row++, "lblName", 1, 3);
    caption(grid, row, QStringLiteral("Gender:"));
    value(grid, row++, "lblSex", 1, 3);
    caption(grid, row, QStringLiteral("DOB:"));
    value(grid, row, "lblDOB", 1, 1, QStringLiteral("00/00/0000"));
    caption(grid, row, QStringLiteral("Age:"), 2);
    value(grid, row++, "lblAge", 3);
    // A heading row: Current over column 1 and Previous over column 2, matching where the value
    // rows below put current and previous grades.
    caption(grid, row, QStringLiteral("Current:"), 1);
    caption(grid, row++, QStringLiteral("Previous:"), 2);
    caption(grid, row, QStringLiteral("Long play:"));
    value(grid, row, "lblGrade");
    value(grid, row++, "lblGrade1", 2);
    caption(grid, row, QStringLiteral("Rapid play:"));
    value(grid, row, "lblRGrade");
    value(grid, row++, "lblRGrade1", 2);
    caption(grid, row, QStringLiteral("FIDE:"));
    value(grid, row++, "lblFIDECode", 1, 3);
    caption(grid, row, QStringLiteral("Clubs:"));
    auto *clubs = new QListWidget;
    clubs->setObjectName(QStringLiteral("lstClubs"));
    clubs->setFocusPolicy(Qt::NoFocus);
    // The club list only displays: it takes no focus and allows no selection.
    clubs->setSelectionMode(QAbstractItemView::NoSelection);
    // Room for six rows of the font's height plus 2 pixels each, plus 6; a 14-pixel font gives 6 ×
    // 16 + 6 = 102 pixels.
    clubs->setMinimumHeight(6 * (fontMetrics().height() + 2) + 6);
    grid->addWidget(clubs, row++, 1, 1, 3);
    grid->setRowStretch(row, 1);
}

void cntlBCFMasterDetails::Display()
{
    BusyCursor busy;
    const cBCFMaster none;
    // With no entry, a default-built record fills every label, so the panel shows empty values.
    const cBCFMaster &e = m_entry ? *m_entry : none;
    // The club names are read before anything shows, and with no entry not
    // at all: a read that fails leaves the panel as it was.
    QStringList clubNames(6);
    if (m_entry)
        clubNames = {e.ClubName1(), e.ClubName2(), e.ClubName3(), e.ClubName4(), e.ClubName5(), e.ClubName6()};
    setValue(this, "lblCode", e.BCFCode());
    setValue(this, "lblName", e.FullName());
    setValue(this, "lblSex", e.Gender());
    setValue(this, "lblDOB", e.DOB());
    setValue(this, "lblAge", e.Age());
    setValue(this, "lblGrade", e.LongPlay() + e.LongPlayLett());
    setValue(this, "lblGrade1", e.PrevLongPlay() + e.PrevLongPlayLett());
    setValue(this, "lblRGrade", e.RapidPlay() + e.RapidPlayLett());
    setValue(this, "lblRGrade1", e.PrevRapidPlay() + e.PrevRapidPlayLett());
    setValue(this, "lblFIDECode", e.FIDECode());
    auto *clubs = findChild<QListWidget *>(QStringLiteral("lstClubs"));
    // The list is cleared before refilling, so names from an earlier entry never remain.
    clubs->clear();
    clubs->addItems(clubNames);
}
