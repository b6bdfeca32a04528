/*
 * Builds and runs the print dialog: a list of reports, one option group per report stacked in the
 * same place, and buttons for HTML, preview and printing. ShowDialog keeps a single dialog in a
 * guarded pointer and runs it modally. Each show requested by the program refills the report and
 * round lists and the captions from the global control, then refits the dialog to its largest
 * group. Output_Click checks the chosen report with PrintReports, runs its generator in the chosen
 * mode, and then shows or prints the result through mPrintCntrl.
 */
#include "reports/ui/frmPrint.h"

#include "common/mCommon.h"
#include "ui/SaveOrUndo.h"
#include "ui/mGetSet.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "records/cTournament.h"
#include "reports/PrintReports.h"
#include "reports/mPrintCntrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The one dialog. It turns null if the dialog is destroyed, and ShowDialog then builds a new one.
QPointer<frmPrint> g_instance;

// The one card stock the pairing cards are laid out for.
const QString CardStock = QStringLiteral("Index Card (4\" x 6\")");

// Radio buttons that share a parent exclude one another, so each group box below holds a single
// choice.
QRadioButton *Option(QWidget *parent, QLayout *layout, const QString &name, const QString &caption)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    layout->addWidget(option);
    return option;
}

// The group box gets a vertical layout here, so callers add their options through layout().
QGroupBox *Frame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    new QVBoxLayout(frame);
    return frame;
}

QLabel *Label(QWidget *parent, const QString &name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// Captions made of user data show every "&" as typed.
QString Caption(QString text)
{
    return mCommon::DoubleAmpersands(text);
}

}

// The output buttons stay disabled until a report is chosen. The groups are built first and then
// moved into the shared area.
frmPrint::frmPrint(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    mCommon::BusyOn();
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Print"));

    auto *top = new QHBoxLayout;
    top->addWidget(Label(this, QStringLiteral("lblPrint"), QStringLiteral("Print:")));
    cmbPrint = new QComboBox(this);
    cmbPrint->setObjectName(QStringLiteral("cmbPrint"));
    cmbPrint->setEditable(false);
    cmbPrint->setMinimumContentsLength(16);
    top->addWidget(cmbPrint, 1);

    // The five option groups share one place; only the chosen report's
    // group shows, and the dialog keeps the size of the largest.
    auto *area = new QWidget(this);
    // Every group is placed in row 0, column 0, aligned top-left, so whichever group shows appears
    // in the same spot.
    auto *stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    fPlayerList = BuildPlayerList();
    fPairingList = BuildPairingList();
    fResultList = BuildResultList();
    fCrossTable = BuildCrossTable();
    fPairingCards = BuildPairingCards();
    for (QWidget *group : Groups()) {
        // Each Build method parented its group to the dialog; moving it into the area lets the
        // grid place it.
        group->setParent(area);
        stack->addWidget(group, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        group->hide();
    }
    // Kept so FitGroups can give the area the size of the largest group.
    m_groupArea = area;

    cmdHTML = new QPushButton(QStringLiteral("HTML"), this);
    cmdHTML->setObjectName(QStringLiteral("cmdHTML"));
    cmdPreview = new QPushButton(QStringLiteral("Preview"), this);
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {cmdHTML, cmdPreview, cmdPrint, cmdCancel}) {
        // Enter on a button that has the focus presses that button, not
        // Print: a user on Close must not get a print job.
        button->setAutoDefault(true);
        buttons->addWidget(button);
    }
    // Enter elsewhere prints; Esc closes (reject).
    cmdPrint->setDefault(true);
    // cmbPrint_Click enables these once a real report is selected.
    for (QPushButton *button : {cmdHTML, cmdPreview, cmdPrint})
        button->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(area, 1);
    layout->addLayout(buttons);

    // Index changes made while Form_Activate refills the combo are ignored. Form_Activate calls
    // cmbPrint_Click itself once the list is complete, so the groups and buttons are updated once,
    // from the final choice.
    connect(cmbPrint, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            cmbPrint_Click();
    });
    // The three output buttons differ only in the mode they pass to Output_Click.
    connect(cmdHTML, &QPushButton::clicked, this, Guarded([this] { Output_Click(mPrintCntrl::ToHtml); }));
    connect(cmdPreview, &QPushButton::clicked, this, Guarded([this] { Output_Click(mPrintCntrl::ToPreview); }));
    connect(cmdPrint, &QPushButton::clicked, this, Guarded([this] { Output_Click(mPrintCntrl::ToPrinter); }));
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::reject);

    // Sizes the dialog before its first show; Form_Activate sizes it again after the captions
    // change.
    FitGroups();
    mCommon::BusyOff();
}

QList<QWidget *> frmPrint::Groups() const
{
    // Holds the members as they stand, so it is used only after the five Build methods have set
    // them.
    return {fPlayerList, fPairingList, fResultList, fCrossTable, fPairingCards};
}

void frmPrint::FitGroups()
{
    // The user can't resize the dialog; it takes the size of its largest
    // group, which a tournament's name in a caption may change.
    QSize largest;
    for (QWidget *group : Groups()) {
        // A hidden group's layouts still hold the sizes of old captions.
        for (QWidget *control : group->findChildren<QWidget *>())
            control->updateGeometry();
        // expandedTo keeps the larger width and the larger height separately; for example, groups
        // of 300x120 and 250x200 give 300x200.
        largest = largest.expandedTo(group->sizeHint());
    }
    // The area keeps this minimum even while a smaller group shows, so switching reports never
    // changes the dialog's size; the dialog is then fixed at its own size hint.
    m_groupArea->setMinimumSize(largest);
    setFixedSize(sizeHint());
}

QWidget *frmPrint::BuildPlayerList()
{
    auto *group = new QWidget(this);
    group->setObjectName(QStringLiteral("fPlayerList"));
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);

    QGroupBox *selection = Frame(group, QStringLiteral("Frame1"), QStringLiteral("Selection"));
    // The selection frame mirrors the export dialog's: all players, four user flags, then the open
    // tournament below a line.
    optAll = Option(selection, selection->layout(), QStringLiteral("optAll"), QStringLiteral("All players"));
    for (int n = 0; n < 4; ++n)
        optUser[n] = Option(selection, selection->layout(), QStringLiteral("optUser%1").arg(n + 1),
                            QStringLiteral("User Defined %1").arg(n + 1));
    auto *line = new QFrame(selection);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    selection->layout()->addWidget(line);
    optTournament = Option(selection, selection->layout(), QStringLiteral("optTournament"),
                           QStringLiteral("Current Tournament"));
    // Defaults: all players, sorted by name.
    optAll->setChecked(true);

    QGroupBox *sequence = Frame(group, QStringLiteral("Frame2"), QStringLiteral("Sequence"));
    optName = Option(sequence, sequence->layout(), QStringLiteral("optName"), QStringLiteral("Name"));
    optAge = Option(sequence, sequence->layout(), QStringLiteral("optAge"), QStringLiteral("Age"));
    optClub = Option(sequence, sequence->layout(), QStringLiteral("optClub"), QStringLiteral("Club"));
    optGradeCode = Option(sequence, sequence->layout(), QStringLiteral("optGradeCode"), QStringLiteral("Grade Club"));
    optSchool = Option(sequence, sequence->layout(), QStringLiteral("optSchool"), QStringLiteral("School"));
    optCounty = Option(sequence, sequence->layout(), QStringLiteral("optCounty"), QStringLiteral("County"));
    optName->setChecked(true);

    layout->addWidget(selection, 0, Qt::AlignTop);
    layout->addWidget(sequence, 0, Qt::AlignTop);

    // The county is known for master-list players only.
    for (QRadioButton *option : {optAll, optUser[0], optUser[1], optUser[2], optUser[3]})
        connect(option, &QRadioButton::clicked, this, [this] { Selection_Click(false); });
    // Choosing the tournament turns off the county order; see Selection_Click.
    connect(optTournament, &QRadioButton::clicked, this, [this] { Selection_Click(true); });
    return group;
}

QWidget *frmPrint::BuildPairingList()
{
    auto *group = new QWidget(this);
    group->setObjectName(QStringLiteral("fPairingList"));
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label(group, QStringLiteral("lblRound"), QStringLiteral("Round:")));
    // Form_Activate fills this with the numbers 1 up to the tournament's round count.
    cmbRound = new QComboBox(group);
    cmbRound->setObjectName(QStringLiteral("cmbRound"));
    cmbRound->setEditable(false);
    cmbRound->setMinimumContentsLength(4);
    layout->addWidget(cmbRound);
    layout->addStretch();
    return group;
}

QWidget *frmPrint::BuildResultList()
{
    // Unlike the other groups, the group box itself is the group, with no plain widget around it.
    QGroupBox *group = Frame(this, QStringLiteral("fResultList"), QStringLiteral("Tie break method"));
    optNone = Option(group, group->layout(), QStringLiteral("optNone"), QStringLiteral("None"));
    optSum = Option(group, group->layout(), QStringLiteral("optSum"), QStringLiteral("Sum of opponents scores"));
    optPro = Option(group, group->layout(), QStringLiteral("optPro"), QStringLiteral("Progressive scores"));
    optSB = Option(group, group->layout(), QStringLiteral("optSB"), QStringLiteral("Sonneborn-Berger"));
    optNone->setChecked(true);
    return group;
}

QWidget *frmPrint::BuildCrossTable()
{
    auto *group = new QWidget(this);
    group->setObjectName(QStringLiteral("fCrossTable"));
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);

    QGroupBox *order = Frame(group, QStringLiteral("Frame5"), QStringLiteral("Order"));
    optByPin = Option(order, order->layout(), QStringLiteral("optByPin"), QStringLiteral("By Pin"));
    optByName = Option(order, order->layout(), QStringLiteral("optByName"), QStringLiteral("By Name"));
    optByGrade = Option(order, order->layout(), QStringLiteral("optByGrade"), QStringLiteral("By Grade"));
    optByScore = Option(order, order->layout(), QStringLiteral("optByScore"), QStringLiteral("By Score"));
    // Pin order is the default. The detail options stay disabled until By Score is chosen, and
    // CrossOrder_Click switches them.
    optByPin->setChecked(true);

    QGroupBox *details = Frame(group, QStringLiteral("Frame4"), QStringLiteral("Details"));
    optPPin = Option(details, details->layout(), QStringLiteral("optPPin"), QStringLiteral("Pin"));
    optPPos = Option(details, details->layout(), QStringLiteral("optPPos"), QStringLiteral("Positon"));
    chkPlayerCodes = new QCheckBox(QStringLiteral("Player codes"), details);
    chkPlayerCodes->setObjectName(QStringLiteral("chkPlayerCodes"));
    details->layout()->addWidget(chkPlayerCodes);
    optPPin->setChecked(true);
    optPPin->setEnabled(false);
    optPPos->setEnabled(false);

    layout->addWidget(order, 0, Qt::AlignTop);
    layout->addWidget(details, 0, Qt::AlignTop);

    for (QRadioButton *option : {optByPin, optByName, optByGrade, optByScore})
        connect(option, &QRadioButton::clicked, this, &frmPrint::CrossOrder_Click);
    return group;
}

QWidget *frmPrint::BuildPairingCards()
{
    auto *group = new QWidget(this);
    group->setObjectName(QStringLiteral("fPairingCards"));
    auto *layout = new QGridLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);

    cmbCardType = new QComboBox(group);
    cmbCardType->setObjectName(QStringLiteral("cmbCardType"));
    // The only card stock the cards are laid out for is offered, already selected.
    cmbCardType->addItem(CardStock);
    cmbCardType->setCurrentIndex(0);
    cmbRounds = new QComboBox(group);
    cmbRounds->setObjectName(QStringLiteral("cmbRounds"));
    cmbRounds->addItem(QStringLiteral("9 Rounds"));
    cmbRounds->setCurrentIndex(0);
    chkUserDetails = new QCheckBox(QStringLiteral("Include User details."), group);
    chkUserDetails->setObjectName(QStringLiteral("chkUserDetails"));
    chkUserDetails->setChecked(true);

    QLabel *important = Label(group, QStringLiteral("lblImportant"), QStringLiteral("Important"));
    QFont bold = important->font();
    bold.setBold(true);
    important->setFont(bold);
    QLabel *paper = Label(group, QStringLiteral("lblPaper"),
                          QStringLiteral("Enusre that the paper size is set to Index Card (4\" x 6\") before you "
                                         "print. The system will automatically set the orientation to landscape "
                                         "for correct priniting."));
    QLabel *feed = Label(group, QStringLiteral("lblFeed"),
                         QStringLiteral("Experiment to find thecorrect way to put the pairing cards in the printer. "
                                        "On a HP deskjet the need to be face down with the top of the card to the "
                                        "left."));
    for (QLabel *label : {paper, feed}) {
        label->setWordWrap(true);
        // The fixed width makes the long notes wrap instead of widening the dialog.
        label->setFixedWidth(300);
    }

    layout->addWidget(Label(group, QStringLiteral("lblCard"), QStringLiteral("Card:")), 0, 0);
    layout->addWidget(cmbCardType, 0, 1);
    layout->addWidget(Label(group, QStringLiteral("lblRounds"), QStringLiteral("Rounds:")), 1, 0);
    layout->addWidget(cmbRounds, 1, 1);
    layout->addWidget(chkUserDetails, 2, 0, 1, 2);
    layout->addWidget(important, 3, 0, 1, 2);
    layout->addWidget(paper, 4, 0, 1, 2);
    layout->addWidget(feed, 5, 0, 1, 2);
    return group;
}

void frmPrint::ShowDialog(QWidget *owner)
{
    // Only the first call builds the dialog with owner as its parent. Later calls run the same
    // dialog again, so every group keeps its last choices.
    if (!g_instance)
        g_instance = new frmPrint(owner);
    g_instance->exec();
}

frmPrint *frmPrint::Instance()
{
    return g_instance;
}

// Reads every group, hidden ones included, so the options carry the last choices of all reports,
// not just the one shown.
PrintOptions frmPrint::Options() const
{
    PrintOptions o;
    o.selection = PrintOptions::Selection::All;
    for (int n = 0; n < 4; ++n)
        if (optUser[n]->isChecked())
            o.selection = PrintOptions::Selection(int(PrintOptions::Selection::User1) + n);
    if (optTournament->isChecked())
        o.selection = PrintOptions::Selection::Tournament;

    using Sequence = PrintOptions::Sequence;
    // Name is used when none of the other sequence options is checked, which matches the default
    // check.
    o.sequence = optAge->isChecked()         ? Sequence::Age
                 : optClub->isChecked()      ? Sequence::Club
                 : optGradeCode->isChecked() ? Sequence::GradeClub
                 : optSchool->isChecked()    ? Sequence::School
                 : optCounty->isChecked()    ? Sequence::County
                                             : Sequence::Name;

    // Empty when no round is selected, for instance when no tournament has ever filled the list.
    o.round = cmbRound->currentIndex() < 0 ? QString() : cmbRound->currentText();
    // The three flags are passed as they stand; choosing None is what leaves all three false.
    o.tieBreak = TieBreakMethodOf(optSum->isChecked(), optPro->isChecked(), optSB->isChecked());

    using CrossOrder = PrintOptions::CrossOrder;
    o.crossOrder = optByName->isChecked()    ? CrossOrder::ByName
                   : optByGrade->isChecked() ? CrossOrder::ByGrade
                   : optByScore->isChecked() ? CrossOrder::ByScore
                                             : CrossOrder::ByPin;
    // Position can be checked only while the order is By Score, because CrossOrder_Click sets Pin
    // for every other order.
    o.crossByPosition = optPPos->isChecked();
    o.playerCodes = chkPlayerCodes->isChecked();
    o.userDetails = chkUserDetails->isChecked();
    return o;
}

void frmPrint::showEvent(QShowEvent *event)
{
    // Rebuilt when the program shows the dialog, not when the window
    // system merely brings it back.
    if (!event->spontaneous())
        Form_Activate();
    QDialog::showEvent(event);
}

void frmPrint::Form_Activate()
{
    mCommon::BusyOn();
    m_filling = true;
    // Remembered so the same report stays chosen after the list is rebuilt.
    const int chosen = cmbPrint->currentIndex();
    cmbPrint->clear();

    const std::shared_ptr<cTournament> tournament = gControl ? gControl->Tournament() : nullptr;
    if (!tournament) {
        optTournament->setEnabled(false);
    } else {
        optTournament->setEnabled(true);
        // The tournament's title and name go on two lines in the option's caption.
        optTournament->setText(Caption(tournament->Title() + QStringLiteral(":\n") + tournament->Tourn()));
        cmbRound->clear();
        // The stored round count is text and is converted to a number; for example, a count of 7
        // lists rounds 1 to 7.
        const int rounds = Basic::CInt(Basic::Val(tournament->Rounds()));
        for (int round = 1; round <= rounds; ++round)
            cmbRound->addItem(QString::number(round));
        // The selection is cleared before SelectComboText looks for the current round's entry.
        cmbRound->setCurrentIndex(-1);
        mGetSet::SelectComboText(tournament->CurrRound(), cmbRound);
    }
    // The reports offered depend on whether a tournament is open.
    cmbPrint->addItems(PrintReports::Entries(tournament != nullptr));

    fPlayerList->hide();
    if (gControl)
        for (int n = 0; n < 4; ++n)
            optUser[n]->setText(Caption(gControl->UserDefined(n + 1)));

    // With no earlier choice, nothing is selected. An earlier index past the end of the new list,
    // for example 9 when only 5 entries remain, falls back to the first entry.
    if (chosen < 0)
        cmbPrint->setCurrentIndex(-1);
    else
        cmbPrint->setCurrentIndex(chosen < cmbPrint->count() ? chosen : 0);
    m_filling = false;
    // Called once here because the index changes made during the refill were ignored.
    cmbPrint_Click();
    // Fits again, because the tournament caption and the user-flag captions may have changed the
    // sizes of the groups.
    FitGroups();
    mCommon::BusyOff();
}

void frmPrint::cmbPrint_Click()
{
    for (QWidget *group : Groups())
        group->hide();
    // An empty selection or a separator entry counts as no report, so all three outputs are
    // disabled and no group shows.
    const QString entry = cmbPrint->currentIndex() < 0 ? QString() : cmbPrint->currentText();
    const bool report = !entry.isEmpty() && entry != PrintReports::Separator;
    // Pairing cards and the wall chart are drawn at fixed places: they
    // have no web page.
    const bool html = report && entry != PrintReports::PairingCards && entry != PrintReports::WallChart;
    cmdHTML->setEnabled(html);
    cmdPreview->setEnabled(report);
    cmdPrint->setEnabled(report);

    if (entry == PrintReports::PlayerList)
        fPlayerList->show();
    else if (entry == PrintReports::PairingList)
        fPairingList->show();
    else if (entry == PrintReports::ResultsList)
        fResultList->show();
    else if (entry == PrintReports::CrossTable)
        fCrossTable->show();
    else if (entry == PrintReports::PairingCards)
        fPairingCards->show();
}

// By Score checks Position and every other order checks Pin. The choice between the two is open to
// the user only while ordering by score.
void frmPrint::CrossOrder_Click()
{
    const bool byScore = optByScore->isChecked();
    (byScore ? optPPos : optPPin)->setChecked(true);
    optPPin->setEnabled(byScore);
    optPPos->setEnabled(byScore);
}

// Called with true only for the tournament option. Moving a checked County back to Name means
// Options never returns the County sequence for a tournament.
void frmPrint::Selection_Click(bool tournament)
{
    optCounty->setEnabled(!tournament);
    if (tournament && optCounty->isChecked())
        optName->setChecked(true);
}

void frmPrint::Output_Click(int mode)
{
    // The buttons are enabled only when this entry names a report.
    const QString entry = cmbPrint->currentText();
    const PrintOptions options = Options();
    // A report that can't be made is explained with the dialog still up,
    // so the user can change the choice.
    const QString refusal = PrintReports::Refusal(entry, options);
    if (!refusal.isEmpty()) {
        MsgBox(refusal);
        return;
    }

    mCommon::BusyOn();
    // The dialog is off the screen while the report is generated and then shown or printed.
    hide();
    QString failure;
    try {
        // GeneratorOf gives the function for the chosen report, which builds the document in the
        // given mode from the options.
        PrintReports::GeneratorOf(entry)(mode, options);
    } catch (const AppError &error) {
        failure = error.numberAndText();
    }
    hide();
    mCommon::BusyOff();
    // After a failure, nothing is shown or printed.
    if (!failure.isEmpty()) {
        MsgBox(failure);
        return;
    }

    // Reached only when generation succeeded. HTML and Preview show their windows; every other
    // mode sends the document to the printer.
    try {
        switch (mode) {
        case mPrintCntrl::ToHtml:
            mPrintCntrl::ShowWebPreview();
            break;
        case mPrintCntrl::ToPreview:
            mPrintCntrl::ShowPrintPreview();
            break;
        default:
            mPrintCntrl::PrintDocument();
            break;
        }
    } catch (const AppError &error) {
        MsgBox(error.numberAndText());
    }
}

// Close, Esc and the close box all come here. The dialog is only hidden, so it keeps its choices
// for the next ShowDialog.
void frmPrint::reject()
{
    mCommon::BusyOn();
    mCancel = false;
    QDialog::reject();
    mCommon::BusyOff();
}
