/*
 * Shows a tournament's heading fields either as read-only labels or as edit fields, checks the
 * edits and writes them to the tournament record to create, update or delete it. The constructor
 * builds both frames with matching grid layouts, registers each edit field with a prompt (with a
 * numeric check for rounds and default grade) and records length limits in m_limits. Display fills
 * both frames from m_tournament; Valid checks the edits according to the display mode; Update
 * copies the fields into the record through CollectFields and then calls Create, Update or Delete.
 * An update keeps a PanelFields snapshot so that a failed save restores the record's earlier
 * values.
 */
#include "tournament_ui/cntlTournament.h"

#include "common/BusyCursor.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "records/cTournament.h"
#include "ui/LineText.h"
#include "ui/SaveOrUndo.h"
#include "ui/mGetSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// The type combo is refilled from this list by every Display, and CollectFields writes the chosen
// entry back as the type literal.
const QStringList cntlTournament::TypeLiterals{QStringLiteral("BCF Standard"), QStringLiteral("Rapidplay"),
                                               QStringLiteral("FIDE Rated"), QStringLiteral("Mixed BCF/FIDE"),
                                               QStringLiteral("Double Rnd Rpd")};

namespace {

// Widths throughout the panel are given in twips and divided by this to get pixels.
constexpr int TwipsPerPixel = 15;

// The fields the panel writes into a tournament, kept to put back when the
// save that follows fails: the open tournament then shows what is stored.
class PanelFields
{
public:
    // The six data lines are numbered 1 to 6 in the record but held 0 to 5 here; the type is kept
    // through TType, not its literal.
    explicit PanelFields(const cTournament &t)
        : m_title(t.Title()), m_tourn(t.Tourn()), m_tDate(t.TDate()), m_tEnd(t.TEnd()), m_tType(t.TType()),
          m_rounds(t.Rounds()), m_defGrade(t.DefGrade())
    {
        for (int i = 0; i < 6; ++i)
            m_tText[i] = t.TText(i + 1);
    }
    void PutBack(cTournament &t) const
    {
        t.SetTitle(m_title);
        t.SetTourn(m_tourn);
        t.SetTDate(m_tDate);
        t.SetTEnd(m_tEnd);
        t.SetTType(m_tType);
        t.SetRounds(m_rounds);
        t.SetDefGrade(m_defGrade);
        for (int i = 0; i < 6; ++i)
            t.SetTText(i + 1, m_tText[i]);
    }

private:
    QString m_title, m_tourn, m_tDate, m_tEnd, m_tType, m_rounds, m_defGrade, m_tText[6];
};

QLabel *caption(QWidget *frame, const QString &text)
{
    auto *label = new QLabel(text, frame);
    // Plain text, so a caption is never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A bordered read-only value; an ampersand shows as typed.
QLabel *valueLabel(QWidget *frame, const char *name, int twips)
{
    auto *label = new QLabel(frame);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(twips / TwipsPerPixel);
    // As tall as a line edit's preferred height, so label rows line up with the edit frame's rows.
    label->setMinimumHeight(QLineEdit().sizeHint().height());
    return label;
}

// The width in twips is the starting width; a field is never narrower than
// its longest entry needs.
QLineEdit *edit(QWidget *frame, const char *name, int twips, int maxLength)
{
    auto *field = new QLineEdit(frame);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(maxLength);
    // Room for up to ten '0' characters in the field's font plus 12 pixels: a 3-character field
    // gets the width of "000", a 40-character one that of ten digits.
    const int needed = field->fontMetrics().horizontalAdvance(QString(qMin(maxLength, 10), QLatin1Char('0'))) + 12;
    field->setMinimumWidth(qMax(twips / TwipsPerPixel, needed));
    // Fields of ten characters or fewer are fixed at that width; longer ones may stretch with the
    // layout.
    if (maxLength <= 10)
        field->setMaximumWidth(field->minimumWidth());
    return field;
}

bool emptyOrNumber(const QLineEdit *field)
{
    // An empty field counts as valid; only typed text must be numeric.
    return field->text().isEmpty() || Basic::IsNumeric(field->text());
}

}

cntlTournament::cntlTournament(QWidget *parent)
    : cntlDetailPanel(parent)
{
    setObjectName(QStringLiteral("cntlTournament"));

    // Labels: captions in the first column, values beside them; the second
    // date and the current round share a row with the first.
    QWidget *lf = LabelFrame();
    auto *lg = new QGridLayout(lf);
    lblTitle = valueLabel(lf, "lblTitle", 5895);
    lblTourn = valueLabel(lf, "lblTourn", 5895);
    lblFDate = valueLabel(lf, "lblFDate", 975);
    lblTDate = valueLabel(lf, "lblTDate", 975);
    lblType = valueLabel(lf, "lblType", 2295);
    lblRounds = valueLabel(lf, "lblRounds", 495);
    txtCurrRound = valueLabel(lf, "txtCurrRound", 495);
    lblDefGrade = valueLabel(lf, "lblDefGrade", 495);
    lg->addWidget(caption(lf, QStringLiteral("Title:")), 0, 0);
    lg->addWidget(lblTitle, 0, 1, 1, 4);
    lg->addWidget(caption(lf, QStringLiteral("Event:")), 1, 0);
    lg->addWidget(lblTourn, 1, 1, 1, 4);
    lg->addWidget(caption(lf, QStringLiteral("Date:")), 2, 0);
    lg->addWidget(lblFDate, 2, 1);
    lg->addWidget(caption(lf, QStringLiteral("to:")), 2, 2, Qt::AlignRight);
    lg->addWidget(lblTDate, 2, 3);
    lg->addWidget(caption(lf, QStringLiteral("Type:")), 3, 0);
    lg->addWidget(lblType, 3, 1, 1, 3);
    lg->addWidget(caption(lf, QStringLiteral("No. Rounds:")), 4, 0);
    lg->addWidget(lblRounds, 4, 1);
    lg->addWidget(caption(lf, QStringLiteral("Current Round:")), 4, 2, Qt::AlignRight);
    lg->addWidget(txtCurrRound, 4, 3);
    lg->addWidget(caption(lf, QStringLiteral("Default grade:")), 5, 0);
    lg->addWidget(lblDefGrade, 5, 1);
    // The six data lines take rows 6 to 11 under one "Data:" caption placed beside the first.
    for (int i = 0; i < 6; ++i) {
        lblText[i] = valueLabel(lf, "", 5895);
        lblText[i]->setObjectName(QStringLiteral("lblText%1").arg(i + 1));
        if (i == 0)
            lg->addWidget(caption(lf, QStringLiteral("Data:")), 6, 0);
        lg->addWidget(lblText[i], 6 + i, 1, 1, 4);
    }
    // Column 4 takes the spare width and row 12, below the last data line, the spare height,
    // keeping the fields packed at the top left.
    lg->setColumnStretch(4, 1);
    lg->setRowStretch(12, 1);

    QWidget *tf = TextFrame();
    auto *tg = new QGridLayout(tf);
    txtTitle = edit(tf, "txtTitle", 5895, 40);
    txtTourn = edit(tf, "txtTourn", 5895, 40);
    // Ten characters hold a date in DD/MM/YYYY form.
    txtFDate = edit(tf, "txtFDate", 975, 10);
    txtTDate = edit(tf, "txtTDate", 975, 10);
    txtType = new QComboBox(tf);
    txtType->setObjectName(QStringLiteral("txtType"));
    txtType->setMinimumWidth(2295 / TwipsPerPixel);
    // Three digits: the records hold rounds and default grades of 100 or more.
    txtRounds = edit(tf, "txtRounds", 495, 3);
    txtDefGrade = edit(tf, "txtDefGrade", 495, 3);
    tg->addWidget(caption(tf, QStringLiteral("Title:")), 0, 0);
    tg->addWidget(txtTitle, 0, 1, 1, 4);
    tg->addWidget(caption(tf, QStringLiteral("Event:")), 1, 0);
    tg->addWidget(txtTourn, 1, 1, 1, 4);
    tg->addWidget(caption(tf, QStringLiteral("Date:")), 2, 0);
    tg->addWidget(txtFDate, 2, 1);
    tg->addWidget(caption(tf, QStringLiteral("to")), 2, 2, Qt::AlignRight);
    tg->addWidget(txtTDate, 2, 3);
    tg->addWidget(caption(tf, QStringLiteral("Type:")), 3, 0);
    tg->addWidget(txtType, 3, 1, 1, 3, Qt::AlignLeft);
    tg->addWidget(caption(tf, QStringLiteral("No. Rounds:")), 4, 0);
    tg->addWidget(txtRounds, 4, 1);
    tg->addWidget(caption(tf, QStringLiteral("Default grade:")), 5, 0);
    tg->addWidget(txtDefGrade, 5, 1);
    for (int i = 0; i < 6; ++i) {
        txtText[i] = edit(tf, "", 5895, 60);
        txtText[i]->setObjectName(QStringLiteral("txtText%1").arg(i + 1));
        if (i == 0)
            tg->addWidget(caption(tf, QStringLiteral("Data:")), 6, 0);
        tg->addWidget(txtText[i], 6 + i, 1, 1, 4);
    }
    tg->setColumnStretch(4, 1);
    tg->setRowStretch(12, 1);

    // Tab follows the order the fields appear in, the type combo included.
    QWidget *order[] = {txtTitle, txtTourn, txtFDate, txtTDate, txtType, txtRounds, txtDefGrade,
                        txtText[0], txtText[1], txtText[2], txtText[3], txtText[4], txtText[5]};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    AddField(txtTitle, QStringLiteral("Enter the Tournament name."));
    AddField(txtTourn, QStringLiteral("Enter the name of the section"));
    AddDateField(txtFDate, QStringLiteral("Enter the start date of the tournament in DD/MM/YYYY format"));
    AddDateField(txtTDate, QStringLiteral("Enter the end date of the tournament in DD/MM/YYYY format"));
    AddField(txtType, QStringLiteral("Select the type of tournament"));
    AddField(txtRounds, QStringLiteral("Enter the number of rounds"), [this] { return emptyOrNumber(txtRounds); });
    AddField(txtDefGrade, QStringLiteral("Enter the default grade to be used for any ungraded players"),
             [this] { return emptyOrNumber(txtDefGrade); });
    for (QLineEdit *t : txtText)
        AddField(t, QStringLiteral("Enter any additional information for the tournament"));

    // The same lengths as the field limits set above; Fill uses them to widen a field's limit for
    // a longer value, and Valid to refuse over-long trimmed text.
    m_limits = {{txtTitle, QStringLiteral("Title"), 40},       {txtTourn, QStringLiteral("Event"), 40},
                {txtRounds, QStringLiteral("No. Rounds"), 3}, {txtDefGrade, QStringLiteral("Default grade"), 3}};
    for (QLineEdit *t : txtText)
        m_limits.append({t, QStringLiteral("Data"), 60});
}

cntlDetailPanel::Frame cntlTournament::FrameForMode(int mode) const
{
    // A copy is edited before it is stored.
    return mode == 3 ? Frame::Text : cntlDetailPanel::FrameForMode(mode);
}

// A value the program puts into a field shows whole, even one longer than
// the field takes when typed (a copy's title, imported data): Valid then
// asks the user to shorten it rather than cutting it unseen.
void cntlTournament::Fill(QLineEdit *field, const QString &value)
{
    for (const Limit &limit : m_limits)
        if (limit.field == field)
            LineText::SetLimit(field, qMax(limit.length, int(LineText::Length(value))));
    field->setText(value);
}

void cntlTournament::Display()
{
    const BusyCursor busy;
    // Refilled with no selection each time, so a tournament whose type is not in the list shows an
    // empty combo; with no tournament the method stops here and every other field keeps its
    // previous text.
    txtType->clear();
    txtType->addItems(TypeLiterals);
    txtType->setCurrentIndex(-1);
    if (!m_tournament)
        return;
    const cTournament &t = *m_tournament;
    Fill(txtTitle, t.Title());
    Fill(txtTourn, t.Tourn());
    // Dates are set directly, since they have no entry in m_limits.
    txtFDate->setText(t.TDate());
    txtTDate->setText(t.TEnd());
    mGetSet::SelectComboText(t.TTypeLiteral(), txtType);
    Fill(txtRounds, t.Rounds());
    // The current round is shown in the label frame only; no edit field exists for it.
    txtCurrRound->setText(t.CurrRound());
    Fill(txtDefGrade, t.DefGrade());
    for (int i = 0; i < 6; ++i)
        Fill(txtText[i], t.TText(i + 1));

    lblTitle->setText(t.Title());
    lblTourn->setText(t.Tourn());
    lblFDate->setText(t.TDate());
    lblTDate->setText(t.TEnd());
    lblType->setText(t.TTypeLiteral());
    lblRounds->setText(t.Rounds());
    lblDefGrade->setText(t.DefGrade());
    for (int i = 0; i < 6; ++i)
        lblText[i]->setText(t.TText(i + 1));
}

bool cntlTournament::Valid()
{
    // Modes 1 to 3 check the edit fields, mode 5 asks the tournament whether the delete may go
    // ahead, and every other mode passes.
    switch (DisplayMode()) {
    case 1:
    case 2:
    case 3:
        break;
    case 5:
        return m_tournament->DeleteRequired();
    default:
        return true;
    }
    if (!CheckFields())
        return false;
    // The record trims what it is given, so blanks alone are no title.
    if (txtTitle->text().trimmed().isEmpty() && txtTourn->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Either Title or Event must be entered"));
        txtTitle->setFocus();
        return false;
    }
    // The first field over its limit gets the focus with its text selected so it can be shortened
    // at once.
    for (const Limit &limit : m_limits)
        if (LineText::Length(limit.field->text().trimmed()) > limit.length) {
            MsgBox(QStringLiteral("%1 can't be longer than %2 characters.").arg(limit.caption).arg(limit.length));
            limit.field->setFocus();
            limit.field->selectAll();
            return false;
        }
    return true;
}

void cntlTournament::CollectFields()
{
    cTournament &t = *m_tournament;
    t.SetTitle(txtTitle->text());
    t.SetTourn(txtTourn->text());
    t.SetTDate(txtFDate->text());
    t.SetTEnd(txtTDate->text());
    // A stored type the list doesn't know stays as it was.
    if (txtType->currentIndex() >= 0)
        t.SetTTypeLiteral(txtType->currentText());
    t.SetRounds(txtRounds->text());
    t.SetDefGrade(txtDefGrade->text());
    for (int i = 0; i < 6; ++i)
        t.SetTText(i + 1, txtText[i]->text());
}

// Modes 1 and 3 store the fields as a new record, mode 2 updates the existing one and mode 5
// deletes it; other modes write nothing.
void cntlTournament::Update()
{
    switch (DisplayMode()) {
    case 1:
    case 3:
        CollectFields();
        m_tournament->Create();
        break;
    case 2: {
        // The snapshot is taken before CollectFields overwrites the record, so PutBack restores
        // the values from before the edit.
        const PanelFields before(*m_tournament);
        UndoOnFailure([this] {
            CollectFields();
            m_tournament->Update();
        }, [&] { before.PutBack(*m_tournament); });
        break;
    }
    case 5:
        m_tournament->Delete();
        break;
    default:
        break;
    }
}
