/*
 * Builds and runs the export dialog: a destination file with a browse button, whom to export, and
 * check boxes for groups of columns. ShowDialog keeps a single dialog in a guarded pointer and
 * runs it modally. Each show requested by the program refreshes the user-flag captions and the
 * tournament option from the global control. On OK, Options gathers the choices into an
 * ExportOptions and hands it to ListPlayersExport, with either the open tournament's players or
 * the whole control. Any AppError is reported only after the dialog has been accepted.
 */
#include "reports/ui/frmExport.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/Prompt.h"
#include "records/cTournament.h"
#include "reports/PlayersExport.h"
#include "ui/SaveOrUndo.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The one dialog. The guarded pointer turns null if the dialog is destroyed, for instance together
// with its owner, and ShowDialog then makes a new one.
QPointer<frmExport> g_instance;

// Makes a button of type Button with the given caption and object name, parented to parent, and
// appends it to layout.
template <typename Button>
Button *Named(QWidget *parent, QLayout *layout, const QString &name, const QString &caption)
{
    auto *button = new Button(caption, parent);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

QFrame *SeparatorLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Null when there is no global control; otherwise whatever the control's Tournament returns, which
// callers test for null.
std::shared_ptr<cTournament> TournamentOpen()
{
    return gControl ? gControl->Tournament() : nullptr;
}

}

// A fixed-size dialog with a title bar, system menu and close box. It is built top to bottom: the
// destination row, the selection and details frames side by side, the buttons, then the status
// bar.
frmExport::frmExport(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    mCommon::BusyOn();
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Export"));

    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Destination:"), this);
    label->setObjectName(QStringLiteral("lblDestination"));
    top->addWidget(label);
    txtDestination = new QLineEdit(this);
    txtDestination->setObjectName(QStringLiteral("txtDestination"));
    txtDestination->setMinimumWidth(320);
    top->addWidget(txtDestination, 1);
    cmdBrowse = Named<QPushButton>(this, top, QStringLiteral("cmdBrowse"), QStringLiteral("..."));
    // Because browse is not auto-default, Enter pressed while it has the focus goes to OK, the
    // default button, instead of reopening the file dialog.
    cmdBrowse->setAutoDefault(false);

    auto *selection = new QGroupBox(QStringLiteral("Selection"), this);
    selection->setObjectName(QStringLiteral("fraSelection"));
    auto *selectionLayout = new QVBoxLayout(selection);
    optAll = Named<QRadioButton>(selection, selectionLayout, QStringLiteral("optAll"), QStringLiteral("All players"));
    for (int n = 0; n < 4; ++n)
        optUser[n] = Named<QRadioButton>(selection, selectionLayout, QStringLiteral("optUser%1").arg(n + 1),
                                         QStringLiteral("User Defined %1").arg(n + 1));
    selectionLayout->addWidget(SeparatorLine(selection));
    optTournament = Named<QRadioButton>(selection, selectionLayout, QStringLiteral("optTournament"),
                                        QStringLiteral("Current Tournament"));
    // Reserves room so a longer tournament name, set on each show, does not make the frame grow.
    optTournament->setMinimumHeight(2 * optAll->sizeHint().height());
    optAll->setChecked(true);
    // Stays disabled until a show finds an open tournament (Form_Activate).
    optTournament->setEnabled(false);

    auto *details = new QGroupBox(QStringLiteral("Details"), this);
    details->setObjectName(QStringLiteral("fraDetails"));
    auto *detailsLayout = new QVBoxLayout(details);
    chkPersonal = Named<QCheckBox>(details, detailsLayout, QStringLiteral("chkPersonal"), QStringLiteral("Personal details"));
    chkContact = Named<QCheckBox>(details, detailsLayout, QStringLiteral("chkContact"), QStringLiteral("Contact details"));
    chkClub = Named<QCheckBox>(details, detailsLayout, QStringLiteral("chkClub"), QStringLiteral("Club/School details"));
    chkGrade = Named<QCheckBox>(details, detailsLayout, QStringLiteral("chkGrade"), QStringLiteral("Grade details"));
    chkUser = Named<QCheckBox>(details, detailsLayout, QStringLiteral("chkUser"), QStringLiteral("User defined details"));
    detailsLayout->addWidget(SeparatorLine(details));
    chkResults = Named<QCheckBox>(details, detailsLayout, QStringLiteral("chkResults"), QStringLiteral("Tournament Results"));
    // Results belong only to a tournament selection. Selection_Click and Form_Activate enable this
    // box while the tournament option is checked.
    chkResults->setEnabled(false);
    detailsLayout->addStretch(1);

    auto *frames = new QHBoxLayout;
    frames->addWidget(selection);
    frames->addWidget(details);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = Named<QPushButton>(this, buttons, QStringLiteral("cmdOk"), QStringLiteral("OK"));
    cmdCancel = Named<QPushButton>(this, buttons, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    cmdOk->setDefault(true);

    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(frames, 1);
    layout->addLayout(buttons);
    layout->addWidget(sbStatusBar);

    // Every change of selection decides again whether results can be chosen.
    for (QRadioButton *option : {optAll, optUser[0], optUser[1], optUser[2], optUser[3], optTournament})
        connect(option, &QRadioButton::clicked, this, &frmExport::Selection_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, Guarded(this, &frmExport::cmdBrowse_Click));
    connect(cmdOk, &QPushButton::clicked, this, Guarded(this, &frmExport::cmdOk_Click));
    connect(cmdCancel, &QPushButton::clicked, this, &frmExport::reject);

    // With no database loaded the destination starts empty.
    if (gDatabase)
        txtDestination->setText(gDatabase->DataDir() + QStringLiteral("Export.csv"));
    mCommon::BusyOff();
}

void frmExport::ShowDialog(QWidget *owner)
{
    // Only the first call uses owner. Later calls run the same hidden dialog again, so its choices
    // carry over.
    if (!g_instance)
        g_instance = new frmExport(owner);
    g_instance->exec();
}

frmExport *frmExport::Instance()
{
    return g_instance;
}

// Reads the controls as they stand. The radio buttons share one frame, so at most one is checked,
// and the tournament option overrides any earlier match.
ExportOptions frmExport::Options() const
{
    ExportOptions o;
    o.destination = txtDestination->text();
    o.selection = ExportOptions::Selection::All;
    // The nth user option maps to User1 + n; for example, the third option (n = 2) gives User1 +
    // 2.
    for (int n = 0; n < 4; ++n)
        if (optUser[n]->isChecked())
            o.selection = ExportOptions::Selection(int(ExportOptions::Selection::User1) + n);
    if (optTournament->isChecked())
        o.selection = ExportOptions::Selection::Tournament;
    o.personal = chkPersonal->isChecked();
    o.contact = chkContact->isChecked();
    o.club = chkClub->isChecked();
    o.grade = chkGrade->isChecked();
    o.user = chkUser->isChecked();
    o.results = chkResults->isChecked();
    return o;
}

void frmExport::showEvent(QShowEvent *event)
{
    // Refreshed when the program shows the dialog, not when the window
    // system merely brings it back.
    if (!event->spontaneous())
        Form_Activate();
    QDialog::showEvent(event);
}

void frmExport::Form_Activate()
{
    mCommon::BusyOn();
    // The tournament option can stay checked from the last use even after it is disabled below.
    // Results then become enabled again, and OK reports that no tournament is open.
    chkResults->setEnabled(false);
    if (gControl)
        for (int n = 0; n < 4; ++n) {
            QString label = gControl->UserDefined(n + 1);
            // Doubling "&" makes an ampersand in the user's label show as typed instead of marking
            // a shortcut key.
            optUser[n]->setText(mCommon::DoubleAmpersands(label));
        }
    // The tournament is fetched again here because it can change between uses of the dialog.
    if (const std::shared_ptr<cTournament> tournament = TournamentOpen()) {
        optTournament->setEnabled(true);
        QString name = tournament->DisplayName();
        optTournament->setText(mCommon::DoubleAmpersands(name));
    } else {
        optTournament->setEnabled(false);
    }
    chkResults->setEnabled(optTournament->isChecked());
    mCommon::BusyOff();
}

// Results can be ticked only while the tournament option is the selection.
void frmExport::Selection_Click()
{
    chkResults->setEnabled(optTournament->isChecked());
}

void frmExport::cmdBrowse_Click()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Export");
    request.defaultExt = QStringLiteral("csv");
    // Starts in the data folder when a database is loaded, and proposes the current destination as
    // the file name.
    request.initialDir = gDatabase ? gDatabase->DataDir() : QString();
    request.fileName = txtDestination->text();
    // Each filter is a description and its pattern, separated by "|".
    request.filter = QStringLiteral("Text file (*.csv)|*.csv|All Files (*.*)|*.*");
    request.filterIndex = 1;
    // A cancelled dialog leaves the destination as it was.
    if (const std::optional<QString> chosen = prompt().saveFile(request))
        txtDestination->setText(*chosen);
}

void frmExport::cmdOk_Click()
{
    const ExportOptions options = Options();
    // A disabled tournament option can still be checked, so the choice alone does not prove that a
    // tournament is open.
    const bool tournament = options.selection == ExportOptions::Selection::Tournament;
    // The choice can outlive the tournament it named; say so rather than
    // write the register in its place.
    if (tournament && !TournamentOpen()) {
        MsgBox(QStringLiteral("No tournament is open. Open a tournament to export its players."));
        return;
    }

    mCommon::BusyOn();
    // Records that the dialog ended by OK rather than by Cancel.
    mCancel = false;
    // Taken off the screen before the export starts, so the dialog is not visible during a long
    // export.
    hide();
    QString failure;
    // The error is caught here so the busy state is always ended and the dialog still reaches
    // accept before any message is shown.
    try {
        // A tournament selection exports that tournament's players; every other selection passes
        // the whole control, with options carrying which rows and columns to write.
        if (tournament)
            ListPlayersExport(*TournamentOpen()->Players(), options);
        else
            ListPlayersExport(*gControl, options);
    } catch (const AppError &error) {
        failure = error.numberAndText();
    }
    mCommon::BusyOff();
    // Accepted even after a failure, so the modal run ends and the message then appears with no
    // dialog behind it.
    accept();
    if (!failure.isEmpty())
        MsgBox(failure);
}

void frmExport::reject()
{
    // Set before the base class ends the modal run with Rejected and hides the dialog.
    mCancel = true;
    QDialog::reject();
}
