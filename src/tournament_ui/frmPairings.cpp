/*
 * Shows the open tournament's pairing rows one round at a time in a result list, with a round
 * chooser, a first-board box and buttons that renumber, strip empty boards, reorder and validate
 * the round. Form_Load reads the stored rows afresh into the open tournament, fills the round list
 * from the Garvick row's Rounds and selects CurrRound, or "1" when that is null. Before a handler
 * acts, the list's pending cell is committed. Leaving a round and OK call UpdateResultsAndScores
 * for m_shownRound, the round the grid holds. Cancel rereads the stored rows and recalculates
 * every entrant when mChanged is set. mLoading mutes the round handler while code itself changes
 * the combo.
 */
#include "tournament_ui/frmPairings.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "records/cPlayers.h"
#include "records/cResult.h"
#include "records/cResults.h"
#include "records/cTournament.h"
#include "records/mFIDEPairings.h"
#include "tournament_ui/cntlResultList.h"
#include "ui/SaveOrUndo.h"
#include "ui/mGetSet.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Sizes below are given in twips and divided by this to get pixels, e.g. 855 / 15 = 57.
constexpr int TwipsPerPixel = 15;
// Highest board FirstBoardValue accepts, both for the first board and for the last board numbered
// from it.
constexpr int LargestBoard = 32767;

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// font() returns a copy, so the bold copy has to be set back on the label.
QLabel *BoldLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The stored rows take the place of those in memory once they have been
// read whole: rows changed by an earlier showing and never written go, and
// a read cut short changes nothing.
void ReadStoredRows(cTournament &open)
{
    auto rows = std::make_shared<cResults>();
    rows->LoadAllResults();
    open.SetResults(rows);
}

// The rows of the round in list order, and how far the last row that will
// be stored (one with a player) stands from the round's first row, from 1.
int StoredSpan(int round, bool pairingsFirst)
{
    // place counts the round's rows in list order, span keeps the place of the latest row with a
    // player, and withPlayer counts those rows.
    int place = 0, span = 0, withPlayer = 0;
    for (const auto &row : *OpenTournament().Results()) {
        // The row's round is compared as a number through Basic::Val.
        if (Basic::Val(row->Round()) != round)
            continue;
        ++place;
        // A row with only one side filled still counts as having a player.
        if (row->White() || row->Black()) {
            span = place;
            ++withPlayer;
        }
    }
    // Rows [A-B, empty, C-none]: place runs 1 to 3, span = 3, withPlayer = 2. Renumber keeps the
    // blank rows, so it checks 3 boards. Reorder removes the blank rows first, so it checks 2.
    return pairingsFirst ? withPlayer : span;
}

}

frmPairings::frmPairings(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPairings"));
    setWindowTitle(QStringLiteral("Pairings and Results"));
    setModal(true);

    // Made in the order of the Tab key.
    m_list = new cntlResultList(this);
    // At least 7335 / 15 = 489 pixels wide, or the list's own hint if that is wider, and 4095 / 15
    // = 273 high.
    m_list->setMinimumSize(qMax(7335 / TwipsPerPixel, m_list->sizeHint().width()), 4095 / TwipsPerPixel);
    cmdRemove = Button(this, "cmdRemove", QStringLiteral("Remove Blanks"));
    cmdReorder = Button(this, "cmdReorder", QStringLiteral("Reorder Boards"));
    cmdValidate = Button(this, "cmdValidate", QStringLiteral("Validate"));
    cmdOk = Button(this, "cmdOk", QStringLiteral("OK"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmbRound = new QComboBox(this);
    cmbRound->setObjectName(QStringLiteral("cmbRound"));
    cmbRound->setMinimumWidth(615 / TwipsPerPixel);
    txtFirstBoard = new QLineEdit(this);
    txtFirstBoard->setObjectName(QStringLiteral("txtFirstBoard"));
    txtFirstBoard->setFixedWidth(855 / TwipsPerPixel);
    // Lets eventFilter see the box's focus in and out.
    txtFirstBoard->installEventFilter(this);
    cmdRenumber = Button(this, "cmdRenumber", QStringLiteral("Renumber"));
    cmdAutoPair = Button(this, "cmdAutoPair", QStringLiteral("Auto pair"));
    cmdAutoPair->hide();
    auto *label1 = new QLabel(QStringLiteral("Round:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto *lblFirstBoard = new QLabel(QStringLiteral("First Board:"), this);
    lblFirstBoard->setObjectName(QStringLiteral("lblFirstBoard"));
    auto *label2 = BoldLabel(this, "Label2", QStringLiteral("Result keys: W=White win, D=Draw, B=Black win"));
    auto *label3 = BoldLabel(this, "Label3", QStringLiteral("Z=Double default, N=No result, Delete=Remove result"));
    sbMsg = new QStatusBar(this);
    sbMsg->setObjectName(QStringLiteral("sbMsg"));
    sbMsg->setSizeGripEnabled(false);
    cmdAuto = Button(this, "cmdAuto", QStringLiteral("Auto"));
    // Hidden, but still wired to cmdAuto_Click below.
    cmdAuto->hide();

    cmdOk->setDefault(true);
    // The list's messages share the status bar with the first-board refusals.
    m_list->SetStatusBar(sbMsg);

    auto *top = new QHBoxLayout;
    top->addWidget(label1);
    top->addWidget(cmbRound);
    top->addStretch(1);
    top->addWidget(lblFirstBoard);
    top->addWidget(txtFirstBoard);
    top->addWidget(cmdRenumber);

    auto *legend = new QVBoxLayout;
    legend->setSpacing(0);
    legend->addWidget(label2);
    legend->addWidget(label3, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdRemove);
    buttons->addWidget(cmdReorder);
    buttons->addWidget(cmdValidate);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto *body = new QVBoxLayout;
    body->addLayout(top);
    body->addWidget(m_list, 1);
    body->addLayout(legend);
    body->addLayout(buttons);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(body);
    outer->addWidget(sbMsg);
    // The dialog can't be resized; its size follows the layouts' hints.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    // Only the body gets the style's margins, so the status bar runs the full width with none.
    body->setContentsMargins(margin, margin, margin, margin);

    QWidget::setTabOrder(m_list, cmdRemove);
    QWidget::setTabOrder(cmdRemove, cmdReorder);
    QWidget::setTabOrder(cmdReorder, cmdValidate);
    QWidget::setTabOrder(cmdValidate, cmdOk);
    QWidget::setTabOrder(cmdOk, cmdCancel);
    QWidget::setTabOrder(cmdCancel, cmbRound);
    QWidget::setTabOrder(cmbRound, txtFirstBoard);
    QWidget::setTabOrder(txtFirstBoard, cmdRenumber);

    // currentIndexChanged also fires when code clears or fills the combo; mLoading turns those
    // calls away.
    connect(cmbRound, &QComboBox::currentIndexChanged, this, Guarded(this, &frmPairings::cmbRound_Click));
    connect(cmdRenumber, &QPushButton::clicked, this, Guarded(this, &frmPairings::cmdRenumber_Click));
    connect(cmdRemove, &QPushButton::clicked, this, Guarded(this, &frmPairings::cmdRemove_Click));
    connect(cmdReorder, &QPushButton::clicked, this, Guarded(this, &frmPairings::cmdReorder_Click));
    connect(cmdValidate, &QPushButton::clicked, this, Guarded(this, &frmPairings::cmdValidate_Click));
    // OK and Cancel go through the overridden accept and reject, not straight to QDialog.
    connect(cmdOk, &QPushButton::clicked, this, Guarded(this, &frmPairings::accept));
    connect(cmdCancel, &QPushButton::clicked, this, Guarded(this, &frmPairings::reject));
    connect(cmdAuto, &QPushButton::clicked, this, Guarded(this, &frmPairings::cmdAuto_Click));

    // Loading happens in the constructor, so each new dialog starts from the stored rows.
    Form_Load();
}

void frmPairings::Form_Load()
{
    BusyCursor busy;
    // Set so that clear, addItem and setCurrentIndex below don't run cmbRound_Click.
    mLoading = true;
    mChanged = false;
    cTournament &open = OpenTournament();
    cmbRound->clear();
    try {
        ReadStoredRows(open);

        // Only the first row returned is read.
        RecordSet rs = gDatabase->Db().query(QStringLiteral("SELECT Rounds, CurrRound FROM Garvick WHERE TId = ?"),
                                             {open.TournId()});
        if (!rs.eof()) {
            const QVariant rounds = rs.value(0), current = rs.value(1);
            // A null Rounds leaves the round list empty, so SelectedRound gives 0.
            if (!rounds.isNull())
                for (int r = 1; r <= rounds.toInt(); ++r)
                    cmbRound->addItem(QString::number(r));
            // addItem made the first entry current. Clearing it leaves SelectComboText as the only
            // thing that picks the round.
            cmbRound->setCurrentIndex(-1);
            mGetSet::SelectComboText(current.isNull() ? QStringLiteral("1") : Basic::ValueText(current), cmbRound);
        }

        // With no round selected the grid and the first-board box are left as they are.
        m_shownRound = SelectedRound();
        if (m_shownRound > 0) {
            m_list->DisplayList(m_shownRound);
            txtFirstBoard->setText(open.Results()->FirstBoard(m_shownRound));
        }
    } catch (const AppError &e) {
        // Rows half read must never be written back over the stored round:
        // the dialog offers Cancel only.
        m_shownRound = 0;
        cmbRound->clear();
        cmbRound->setEnabled(false);
        m_list->setEnabled(false);
        cmdOk->setEnabled(false);
        ShowFailure(e.numberAndText());
    }
    // Runs after a failed load too. OK is not among these buttons, so it stays disabled.
    EnableButtons();
    mLoading = false;
}

void frmPairings::EnableButtons()
{
    // The four round buttons need at least one row in the grid.
    const bool lines = m_list->Rows() != 0;
    for (QPushButton *b : {cmdRenumber, cmdRemove, cmdReorder, cmdValidate})
        b->setEnabled(lines);
}

int frmPairings::SelectedRound() const
{
    // The entry's text is read as a number, e.g. "3" gives 3.
    return cmbRound->currentIndex() < 0 ? 0 : int(Basic::Val(cmbRound->currentText()));
}

void frmPairings::ShowFailure(const QString &text)
{
    MsgBox(text, PromptIcon::Critical);
}

void frmPairings::cmbRound_Click()
{
    // Changes made by code are not a user choosing a round.
    if (mLoading)
        return;
    // Read before anything else, since putting the combo back would change it.
    const int selected = SelectedRound();
    // Entries run 1 to Rounds in order, so round 2 sits at index 1. mLoading keeps this change
    // from calling back in here.
    const auto stayOnShownRound = [this] {
        mLoading = true;
        cmbRound->setCurrentIndex(m_shownRound > 0 ? m_shownRound - 1 : -1);
        mLoading = false;
    };
    // If the typed cell can't go into its row, the user stays on the round shown.
    if (!m_list->CommitPending()) {
        stayOnShownRound();
        return;
    }
    BusyCursor busy;
    // The round being left is written with its scores before the grid moves on. A failure keeps
    // the grid on that round.
    try {
        if (m_shownRound > 0)
            OpenTournament().Results()->UpdateResultsAndScores(m_shownRound);
    } catch (const AppError &e) {
        stayOnShownRound();
        ShowFailure(e.numberAndText());
        return;
    }
    // Tells Cancel that stored figures changed and entrants need recalculating.
    mChanged = true;
    m_shownRound = selected;
    m_list->DisplayList(selected);
    txtFirstBoard->setText(OpenTournament().Results()->FirstBoard(selected));
    EnableButtons();
}

bool frmPairings::FirstBoardValue(int boards, int &first)
{
    const QString text = txtFirstBoard->text().trimmed();
    QString why;
    // Refused: not numeric, not whole (e.g. "2.5") or outside -32768 to 32767 (e.g. "40000").
    if (!Basic::IsNumeric(text) || Basic::CDbl(text) != std::floor(Basic::CDbl(text))
        || Basic::CDbl(text) < -32768 || Basic::CDbl(text) > LargestBoard) {
        why = QStringLiteral("The first board is a whole number, at most 32767.");
    } else {
        first = int(Basic::CDbl(text));
        // First 32760 over 10 boards would end at 32769 and is refused. boards 0 skips this span
        // check.
        if (boards > 0 && first + boards - 1 > LargestBoard)
            why = QStringLiteral("Numbering %1 boards from %2 would pass board 32767.").arg(boards).arg(first);
    }
    if (why.isEmpty())
        return true;
    QApplication::beep();
    sbMsg->showMessage(why);
    // Also asked while the box is losing the focus: it takes it back after.
    QTimer::singleShot(0, txtFirstBoard, [box = txtFirstBoard] {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    });
    return false;
}

void frmPairings::cmdRenumber_Click()
{
    const int round = SelectedRound();
    int first = 0;
    // Nothing happens with no round, an uncommitted cell or a refused first board.
    if (round == 0 || !m_list->CommitPending() || !FirstBoardValue(StoredSpan(round, false), first))
        return;
    BusyCursor busy;
    try {
        OpenTournament().Results()->RenumberBoards(round, first);
    } catch (const AppError &e) {
        ShowFailure(e.numberAndText());
    }
    // Redisplayed even after a failure, so the grid shows what the collection holds.
    m_list->DisplayList(round);
}

void frmPairings::cmdRemove_Click()
{
    const int round = SelectedRound();
    if (round == 0 || !m_list->CommitPending())
        return;
    BusyCursor busy;
    // Set before the work, so Cancel recalculates even if the write below fails.
    mChanged = true;
    const auto rows = OpenTournament().Results();
    rows->RemoveEmptyBoards(round);
    try {
        // Writes the thinned round and the scores worked out from it.
        rows->UpdateResultsAndScores(round);
    } catch (const AppError &e) {
        ShowFailure(e.numberAndText());
    }
    m_list->DisplayList(round);
}

void frmPairings::cmdReorder_Click()
{
    const int round = SelectedRound();
    int first = 0;
    // The span counts rows with a player only, because empty boards go before numbering.
    if (round == 0 || !m_list->CommitPending() || !FirstBoardValue(StoredSpan(round, true), first))
        return;
    mChanged = true;
    const auto rows = OpenTournament().Results();
    try {
        // Blanks go first, then the order, then numbers from the first board. These rows stay in
        // memory; leaving the round or OK writes them.
        rows->RemoveEmptyBoards(round);
        rows->ReOrderBoards(round);
        rows->RenumberBoards(round, first);
    } catch (const AppError &e) {
        ShowFailure(e.numberAndText());
    }
    m_list->DisplayList(round);
}

void frmPairings::cmdValidate_Click()
{
    const int round = SelectedRound();
    if (round == 0 || !m_list->CommitPending())
        return;
    // Commits the typed cell first so the check sees it.
    OpenTournament().ValidatePairings(round);
}

void frmPairings::cmdAuto_Click()
{
    const int round = SelectedRound();
    if (round > 0)
        mFIDEPairings::AutoPair(round);
}

void frmPairings::accept()
{
    // OK is disabled only after a failed load; accept then does nothing.
    if (!cmdOk->isEnabled() || !m_list->CommitPending())
        return;
    BusyCursor busy;
    cTournament &open = OpenTournament();
    try {
        // The round and the scores worked out from it land together, or
        // neither does.
        if (m_shownRound > 0)
            open.Results()->UpdateResultsAndScores(m_shownRound);
        else
            open.Players()->RecalcAll(Basic::CInt(Basic::Val(open.Rounds())));
    } catch (const AppError &e) {
        // Nothing typed is lost: the dialog stays open on the round, the
        // entrants showing the figures still stored.
        ShowFailure(e.numberAndText());
        return;
    }
    // OK counts as a change.
    mChanged = true;
    mCancel = false;
    QDialog::accept();
}

void frmPairings::reject()
{
    // The cell being typed goes to its row first, as everywhere else; the
    // rows then go back to what is stored, so that the scores saved and the
    // reports printed after Cancel follow the stored results only.
    m_list->CommitPending();
    // The committed cell is dropped again with every other edit still held in the list.
    m_list->DiscardPending();
    BusyCursor busy;
    mCancel = true;
    cTournament &open = OpenTournament();
    try {
        ReadStoredRows(open);
        // Recalculation is only needed when a round was written or changed during this showing.
        if (mChanged)
            open.Players()->RecalcAll(Basic::CInt(Basic::Val(open.Rounds())));
    } catch (const AppError &e) {
        ShowFailure(e.numberAndText());
    }
    // Closes even when the reread or recalculation failed.
    QDialog::reject();
}

bool frmPairings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFirstBoard) {
        if (event->type() == QEvent::FocusIn) {
            // An old refusal is cleared when the user comes back to the box.
            sbMsg->clearMessage();
            // Deferred so that a mouse click placing the cursor doesn't undo the selection.
            QTimer::singleShot(0, txtFirstBoard, [box = txtFirstBoard] { box->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            int first = 0;
            // Focus lost to another window or a popup, or while the dialog is hidden, is not
            // checked. boards 0 checks the number alone.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
                FirstBoardValue(0, first);
        }
    }
    // The event is never consumed here.
    return QDialog::eventFilter(watched, event);
}
