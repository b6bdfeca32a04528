/*
 * Builds the program's main window: the menus, a toolbar whose view buttons form one exclusive
 * group, three hidden status bars, and a stacked area holding the tournament view. The window's
 * placement is read from user settings in twips when it is built and written back on a normal
 * close, which also closes every other top-level window. The constructor registers the window as
 * the single instance and as the main-window host, and ties it to the shared print document, whose
 * states enable, disable or hide it. Tournament commands run modal dialogs, then make a new
 * tournament view, keep it, or unload it and show the master register. Menu items are enabled from
 * whether a tournament is open and whether it is locked.
 */
#include "shell/frmMain.h"

#include "common/BusyCursor.h"
#include "common/mCommon.h"
#include "data/cDatabase.h"
#include "ui/MenuItems.h"
#include "ui/SaveOrUndo.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/Basic.h"
#include "platform/UserSettings.h"
#include "platform/print/PrintControl.h"
#include "reports/mPrintCntrl.h"
#include "reports/ui/frmExport.h"
#include "reports/ui/frmPrint.h"
#include "register_ui/mMaster.h"
#include "shell/frmAbout.h"
#include "shell/StyleIconOnDemand.h"
#include "shell/mRegisterCommands.h"
#include "records/RecordFields.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "tournament_ui/cntlTournament.h"
#include "tournament_ui/frmTournament.h"
#include "tournament_ui/frmTournamentDetails.h"
#include "tournament_ui/frmTournamentOpen.h"
#include "platform/Prompt.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

// The four placement values are stored in twips under one settings section; RestorePlacement reads
// them and SavePlacement writes them.
const QString frmMain::PlacementSection = QStringLiteral("Placement");
const QString frmMain::MainLeft = QStringLiteral("MainLeft");
const QString frmMain::MainTop = QStringLiteral("MainTop");
const QString frmMain::MainWidth = QStringLiteral("MainWidth");
const QString frmMain::MainHeight = QStringLiteral("MainHeight");

using MenuItems::addItem;
using MenuItems::addMenu;
using MenuItems::addSeparator;

namespace {

// Set by the constructor, and cleared by the destructor only while it still points at that window.
frmMain *g_instance = nullptr;

// The default size is 12200 × 8100 twips, which at 15 twips per pixel is about 813 × 540 pixels.
constexpr double TwipsPerPixel = 15;
constexpr double DefaultWidth = 12200;
constexpr double DefaultHeight = 8100;

// A stored placement value in twips. A missing value counts as its default
// and joins `missing`, to be written with the others at once; one that is not
// a number counts as its default, so a damaged setting can't stop the
// program from starting.
double placementValue(const QString &key, double defaultValue, UserSettings::Values *missing)
{
    const QString defaultText = QString::number(defaultValue);
    if (!UserSettings::Has(frmMain::PlacementSection, key)) {
        missing->append({key, defaultText});
        return defaultValue;
    }
    try {
        // A stored text that CDbl can't read falls to the catch; an infinite or NaN result also
        // falls through. Either way the default is returned, and the damaged setting is not
        // rewritten.
        const double value = Basic::CDbl(UserSettings::Get(frmMain::PlacementSection, key, defaultText));
        if (std::isfinite(value))
            return value;
    } catch (const AppError &) {
    }
    return defaultValue;
}

// Settings carried from a larger or since removed screen must not leave the
// window where the user can't reach it: it is fitted into the available
// area of the screen it was on, or of the main screen.
QRect onScreen(const QRectF &wanted)
{
    // Clamping the centre to ±1e6 before qRound keeps huge stored coordinates within int range.
    const double limit = 1e6;
    const QPoint centre(qRound(qBound(-limit, wanted.center().x(), limit)),
                        qRound(qBound(-limit, wanted.center().y(), limit)));
    QScreen *screen = QGuiApplication::screenAt(centre);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the window gets the default size at the origin.
    if (!screen)
        return QRect(0, 0, qRound(DefaultWidth / TwipsPerPixel), qRound(DefaultHeight / TwipsPerPixel));
    const QRect area = screen->availableGeometry();
    // The size is capped to the area first, so each qBound has max ≥ min. Example: area 0..1920
    // wide and wanted left 3000, width 800, gives left = qBound(0, 3000, 1120) = 1120.
    const double width = qMin(wanted.width(), double(area.width()));
    const double height = qMin(wanted.height(), double(area.height()));
    const double left = qBound(double(area.left()), wanted.left(), area.left() + area.width() - width);
    const double top = qBound(double(area.top()), wanted.top(), area.top() + area.height() - height);
    return QRect(qRound(left), qRound(top), qRound(width), qRound(height));
}

bool belongsTo(const QWidget *widget, const QWidget *window)
{
    // Walks up the parent chain; a window counts as belonging to itself.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == window)
            return true;
    return false;
}

}

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(AppInfo::Title);
    // The window has no right-click menu, so it offers no toolbar toggle there; View > Button bar
    // is the only way to hide the toolbar.
    setContextMenuPolicy(Qt::PreventContextMenu);

    BuildMenus();
    BuildToolbar();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);
    // BuildStatusBars needs the central widget's layout to be set already. Because it runs before
    // m_views is added, the hidden bars sit above the views in the layout.
    BuildStatusBars();
    m_views = new QStackedWidget(central);
    m_views->setObjectName(QStringLiteral("stkViews"));
    layout->addWidget(m_views);

    // Placement is restored only after the menus and toolbar exist.
    RestorePlacement();

    // The shared print document starts empty, is owned by this window and takes its title; its
    // state changes drive PrintStateChanged.
    PrintControl &doc = mPrintCntrl::spDoc();
    doc.newDocument();
    doc.setOwnerWindow(this);
    doc.setDocumentTitle(windowTitle());
    connect(&doc, &PrintControl::stateChanged, this, &frmMain::PrintStateChanged);

    g_instance = this;
    // RefreshMainMenus comes last because it looks up actions that BuildMenus created.
    installMainWindowHost(this);
    RefreshMainMenus();
}

frmMain::~frmMain()
{
    if (g_instance == this)
        g_instance = nullptr;
    if (mainWindowHost() == this)
        installMainWindowHost(nullptr);
}

void frmMain::RefreshMainMenus()
{
    // findChild returns null for any name BuildMenus did not give an action.
    auto item = [this](const char *name) { return findChild<QAction *>(QLatin1String(name)); };

    const std::shared_ptr<cTournament> tournament = gControl ? gControl->Tournament() : nullptr;
    const bool open = tournament != nullptr;
    // Grades can be refreshed and players removed only while a tournament is open and its Locked
    // field reads as no.
    const bool changeable = open && !RecordFields::YesNo(tournament->Locked());
    item("mnuFileCopy")->setEnabled(open);
    item("mnuFileDelete")->setEnabled(open);
    item("mnuTRefreshGrades")->setEnabled(changeable);
    item("mnuTRemoveAllPlayers")->setEnabled(changeable);
    QAction *match = item("mnuTBCFMaster");
    // The database check runs through ShowingFailure; with no database, the match command stays
    // disabled.
    ShowingFailure([match] { match->setEnabled(gDatabase && !gDatabase->BCFMasterIsEmpty()); });
}

void frmMain::RefreshTournamentButtons()
{
    // When a tournament view exists, it refreshes its own buttons; otherwise only the main menus
    // are refreshed.
    if (m_tournamentWindow)
        m_tournamentWindow->RefreshButtons();
    else
        RefreshMainMenus();
}

frmMain *frmMain::Instance()
{
    return g_instance;
}

void frmMain::BuildMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *file = addMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    addItem(file, QStringLiteral("mnuFileNew"), QStringLiteral("&New Tournament..."), QKeySequence(Qt::CTRL | Qt::Key_N));
    addItem(file, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open Tournament..."),
                            QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(file, QStringLiteral("mnuFileCopy"), QStringLiteral("&Copy Tournament..."));
    addItem(file, QStringLiteral("mnuFileDelete"), QStringLiteral("&Delete Tournament..."));
    addSeparator(file, QStringLiteral("mnuFileSep4"));
    QAction *print = addItem(file, QStringLiteral("mnuPrint"), QStringLiteral("&Print..."));
    QAction *printSetup = addItem(file, QStringLiteral("mnuPPrintSetup"), QStringLiteral("Print setup..."));
    // The e-mail lists submenu and its separator are built with the other items but kept hidden.
    addSeparator(file, QStringLiteral("mnuFileSep"))->setVisible(false);
    QMenu *mailLists = addMenu(file, QStringLiteral("mnuFileMailLists"), QStringLiteral("&eMail Lists"));
    mailLists->menuAction()->setVisible(false);
    addItem(mailLists, QStringLiteral("mnuFileMailListPlayers"), QStringLiteral("All &Players"));
    addSeparator(file, QStringLiteral("mnuFileSep3"));
    QAction *exit = addItem(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"));

    QMenu *tools = addMenu(bar, QStringLiteral("mnuTools"), QStringLiteral("&Tools"));
    QAction *batchMatch =
        addItem(tools, QStringLiteral("mnuTBCFMaster"), QStringLiteral("Match Players to BCF Master List"));
    addSeparator(tools, QStringLiteral("mnuTSep1"));
    addItem(tools, QStringLiteral("mnuTRemoveAllPlayers"), QStringLiteral("Remove all players from Tournament"));
    addItem(tools, QStringLiteral("mnuTRefreshGrades"), QStringLiteral("Refresh players grades for Tournament"));
    addSeparator(tools, QStringLiteral("mnuTSep2"));
    QAction *exportPlayers = addItem(tools, QStringLiteral("mnuTExport"), QStringLiteral("Export..."));
    QMenu *import = addMenu(tools, QStringLiteral("mnuFileDB"), QStringLiteral("Import"));
    QAction *loadClubs = addItem(import, QStringLiteral("mnuLoadClubList"), QStringLiteral("Import new BCF Club List..."));
    QAction *loadGrades =
        addItem(import, QStringLiteral("mnuLoadBCFMasterList"), QStringLiteral("Import new BCF Master List..."));
    // Backup, restore and tidy are safe here with the program's own
    // connection open, so the administration menu shows everywhere.
    addSeparator(tools, QStringLiteral("mnuSep1"));
    QMenu *admin = addMenu(tools, QStringLiteral("mnuFileDBAdmin"), QStringLiteral("Database administration"));
    QAction *tidy = addItem(admin, QStringLiteral("mnuFileDBTidy"), QStringLiteral("&Tidy"));
    addSeparator(admin, QStringLiteral("mnuFileBar0"));
    QAction *backup = addItem(admin, QStringLiteral("mnuFileDBBackup"), QStringLiteral("&Backup..."));
    QAction *restore = addItem(admin, QStringLiteral("mnuFileDBRestore"), QStringLiteral("&Restore..."));
    addSeparator(tools, QStringLiteral("mnuViewBar2"));
    QAction *options = addItem(tools, QStringLiteral("mnuVOptions"), QStringLiteral("&Options..."));

    QMenu *view = addMenu(bar, QStringLiteral("mnuView"), QStringLiteral("&View"));
    addItem(view, QStringLiteral("mnuViewNotes"), QStringLiteral("&Notes..."))->setVisible(false);
    addSeparator(view, QStringLiteral("mnuVSep4"))->setVisible(false);
    addItem(view, QStringLiteral("mnuViewPlayers"), QStringLiteral("&Master"),
                                  QKeySequence(Qt::CTRL | Qt::Key_M));
    addItem(view, QStringLiteral("mnuViewTournament"), QStringLiteral("&Tournament"), QKeySequence(Qt::CTRL | Qt::Key_T));
    addSeparator(view, QStringLiteral("mnuViewBar0"));
    QAction *toolbar = addItem(view, QStringLiteral("mnuViewToolbar"), QStringLiteral("&Button bar"));
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    QAction *infoBar = addItem(view, QStringLiteral("mnuViewInfoBar"), QStringLiteral("&Information Bar"));
    infoBar->setCheckable(true);
    infoBar->setChecked(true);
    infoBar->setVisible(false);

    QMenu *help = addMenu(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    addItem(help, QStringLiteral("mnuHelpContents"), QStringLiteral("&Contents"))->setVisible(false);
    addItem(help, QStringLiteral("mnuHelpSearchForHelpOn"), QStringLiteral("&Search For Help On..."))->setVisible(false);
    addSeparator(help, QStringLiteral("mnuHelpBar0"))->setVisible(false);
    QAction *about = addItem(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About ") + AppInfo::Title + QStringLiteral("..."));

    // A command that fails shows why and leaves the window as it was.
    auto command = [this](const char *name, void (frmMain::*handler)()) {
        connect(findChild<QAction *>(QLatin1String(name)), &QAction::triggered, this, Guarded(this, handler));
    };
    command("mnuFileOpen", &frmMain::FileOpen);
    command("mnuFileNew", &frmMain::FileNew);
    command("mnuFileCopy", &frmMain::FileCopy);
    command("mnuFileDelete", &frmMain::FileDelete);
    command("mnuTRemoveAllPlayers", &frmMain::RemoveAllPlayers);
    command("mnuTRefreshGrades", &frmMain::RefreshGrades);
    command("mnuViewPlayers", &frmMain::ViewMaster);
    command("mnuViewTournament", &frmMain::ViewTournament);
    connect(print, &QAction::triggered, this, Guarded([this] { frmPrint::ShowDialog(this); }));
    connect(exportPlayers, &QAction::triggered, this, Guarded([this] { frmExport::ShowDialog(this); }));
    connect(printSetup, &QAction::triggered, this, Guarded([] { mPrintCntrl::ShowPrinterSetup(); }));
    // Exit closes the window, which goes through closeEvent and saves the placement.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(toolbar, &QAction::triggered, this, &frmMain::ViewToolbar);
    connect(about, &QAction::triggered, this, Guarded(this, &frmMain::HelpAbout));
    connect(batchMatch, &QAction::triggered, this, Guarded([this] { mRegisterCommands::BatchMatch(this); }));
    connect(loadClubs, &QAction::triggered, this, Guarded([this] { mRegisterCommands::LoadClubList(this); }));
    connect(loadGrades, &QAction::triggered, this, Guarded([this] { mRegisterCommands::LoadBCFMasterList(this); }));
    connect(options, &QAction::triggered, this, Guarded([this] { mRegisterCommands::Options(this); }));
    connect(tidy, &QAction::triggered, this, Guarded(&mRegisterCommands::Tidy));
    connect(backup, &QAction::triggered, this, Guarded(&mRegisterCommands::Backup));
    connect(restore, &QAction::triggered, this, Guarded(&mRegisterCommands::Restore));
}

void frmMain::BuildToolbar()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    // The toolbar's own show/hide action is disabled; mnuViewToolbar and ViewToolbar control it
    // instead.
    m_toolbar->toggleViewAction()->setEnabled(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    m_viewGroup = new QActionGroup(this);
    // Master, Tournament and Contacts are checked one at a time; Open Tournament is left out of
    // the group and is never checked.
    m_viewGroup->setExclusive(true);
    auto button = [this](const QString &key, const QString &caption, QStyle::StandardPixmap picture,
                         const QString &file, bool grouped) {
        // Each icon reads its picture only when it is first drawn (see StyleIconOnDemand). The
        // action text is the trimmed caption, while the icon text keeps the padding made by PadTo.
        auto *action = new QAction(QIcon(new StyleIconOnDemand(picture, file)), caption.trimmed(), this);
        action->setObjectName(key);
        // The padding sets the button's width; the icon text keeps it.
        action->setIconText(caption);
        if (grouped) {
            action->setCheckable(true);
            m_viewGroup->addAction(action);
        }
        m_toolbar->addAction(action);
        m_buttons.insert(key, action);
        return action;
    };
    m_toolbar->addSeparator();
    // Master starts checked, matching the register view that shows when no tournament is open.
    button(QStringLiteral("Players"), mCommon::PadTo(QStringLiteral("Master"), 17, QStringLiteral(" ")),
           QStyle::SP_FileDialogDetailedView, QStringLiteral("viewdetailed"), true)->setChecked(true);
    button(QStringLiteral("Tournament"), mCommon::PadTo(QStringLiteral("Tournament"), 16, QStringLiteral(" ")),
           QStyle::SP_FileDialogListView, QStringLiteral("viewlist"), true);
    // Contacts has nothing behind it yet, so it is not offered.
    button(QStringLiteral("Contacts"), mCommon::PadTo(QStringLiteral("Contacts"), 16, QStringLiteral(" ")),
           QStyle::SP_DirHomeIcon, QStringLiteral("home"), true)->setVisible(false);
    m_toolbar->addSeparator();
    m_toolbar->addSeparator();
    button(QStringLiteral("OpenTournament"), mCommon::PadTo(QStringLiteral("Open Tournament"), 17, QStringLiteral(" ")),
           QStyle::SP_DialogOpenButton, QStringLiteral("standardbutton-open"), false);

    // Every toolbar action arrives here, and ToolbarClick picks the command by the action's object
    // name.
    connect(m_toolbar, &QToolBar::actionTriggered, this, Guarded(this, &frmMain::ToolbarClick));
}

// Three status bars the window carries but never shows.
void frmMain::BuildStatusBars()
{
    // The cast holds because the constructor gives the central widget a QVBoxLayout before calling
    // this.
    auto *layout = static_cast<QVBoxLayout *>(centralWidget()->layout());
    for (const char *name : {"StatusBar2", "sbInfoBar", "StatusBar1"}) {
        auto *bar = new QStatusBar(centralWidget());
        bar->setObjectName(QString::fromLatin1(name));
        bar->setSizeGripEnabled(false);
        bar->hide();
        layout->addWidget(bar);
        // Only the information bar gets the five labelled panels.
        if (bar->objectName() != QLatin1String("sbInfoBar"))
            continue;
        const std::pair<const char *, const char *> panels[] = {
            {"LgNm", "League:"}, {"LgSsn", "Session:"}, {"LgSts", "Status:"},
            {"StrtDt", "Start Date:"}, {"EndDt", "End Date"}};
        for (const auto &[key, caption] : panels) {
            auto *panel = new QLabel(QString::fromLatin1(caption), bar);
            panel->setObjectName(QString::fromLatin1(key));
            bar->addWidget(panel);
        }
    }
}

void frmMain::RestorePlacement()
{
    UserSettings::Values missing;
    const double left = placementValue(MainLeft, 0, &missing);
    const double top = placementValue(MainTop, 0, &missing);
    double width = placementValue(MainWidth, DefaultWidth, &missing);
    double height = placementValue(MainHeight, DefaultHeight, &missing);
    // Missing keys are written together, so the next start finds all four.
    if (!missing.isEmpty())
        UserSettings::SaveAll(PlacementSection, missing);
    // A zero or negative stored size falls back to its default. Example: width 0 becomes 12200
    // twips, which is about 813 pixels.
    if (width <= 0)
        width = DefaultWidth;
    if (height <= 0)
        height = DefaultHeight;
    const QRect r = onScreen(QRectF(left / TwipsPerPixel, top / TwipsPerPixel,
                                    width / TwipsPerPixel, height / TwipsPerPixel));
    move(r.topLeft());
    resize(r.size());
}

void frmMain::SavePlacement()
{
    // Pixels go back to twips: 800 pixels is stored as "12000".
    auto twips = [](int pixels) { return QString::number(qRound(pixels * TwipsPerPixel)); };
    // x() and y() give the frame's position, the same point that move() sets in RestorePlacement.
    UserSettings::SaveAll(PlacementSection, {{MainLeft, twips(x())},
                                             {MainTop, twips(y())},
                                             {MainWidth, twips(width())},
                                             {MainHeight, twips(height())}});
}

void frmMain::closeEvent(QCloseEvent *event)
{
    mCommon::BusyOn();
    // A minimised or maximised window would store a placement the user
    // never chose; the last normal one stays.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        SavePlacement();
    // The other windows are closed after the placement is saved, and the close itself is always
    // accepted.
    UnloadOtherWindows();
    mCommon::BusyOff();
    event->accept();
}

void frmMain::UnloadOtherWindows()
{
    // The list is taken first because closing a window changes topLevelWidgets. QPointer skips any
    // window that was deleted while an earlier one closed.
    QList<QPointer<QWidget>> others;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!belongsTo(w, this))
            others << w;
    for (const QPointer<QWidget> &w : others)
        if (w)
            w->close();
}

void frmMain::PrintStateChanged(int state)
{
    // State 0 re-enables the window and brings it to the front; 1, 2 and 4 disable it; 3 disables
    // it and hides it. Any other value changes nothing.
    switch (state) {
    case 0:
        setEnabled(true);
        show();
        raise();
        activateWindow();
        setFocus();
        break;
    case 1:
    case 2:
    case 4:
        setEnabled(false);
        break;
    case 3:
        setEnabled(false);
        hide();
        break;
    default:
        break;
    }
}

void frmMain::ToolbarClick(QAction *button)
{
    // Contacts and any unknown key do nothing.
    const QString key = button->objectName();
    if (key == QLatin1String("Players"))
        ViewMaster();
    else if (key == QLatin1String("Tournament"))
        ViewTournament();
    else if (key == QLatin1String("OpenTournament"))
        FileOpen();
}

namespace {

std::shared_ptr<cTournament> openTournament()
{
    // Null when there is no control object or no tournament is open.
    return gControl ? gControl->Tournament() : nullptr;
}

}

void frmMain::PressView(const QString &key)
{
    // value() gives null for a key that has no button; the callers pass only "Players" and
    // "Tournament". Checking one button in the exclusive group unchecks the others.
    m_buttons.value(key)->setChecked(true);
}

// The tournament view, made anew when another tournament became the open
// one, so that nothing of the one before stays on screen.
void frmMain::ShowTournamentWindow(bool anew)
{
    if (anew)
        UnloadTournamentWindow();
    PressView(QStringLiteral("Tournament"));
    // The view is made only when none exists: it is added to the stack and made current, then
    // loaded once.
    if (!m_tournamentWindow) {
        m_tournamentWindow = new frmTournament(m_views);
        m_views->addWidget(m_tournamentWindow);
        m_views->setCurrentWidget(m_tournamentWindow);
        m_tournamentWindow->Load();
    }
    m_views->setCurrentWidget(m_tournamentWindow);
    m_tournamentWindow->show();
}

void frmMain::UnloadTournamentWindow()
{
    // Deleting null does nothing, so this holds when no view exists.
    delete m_tournamentWindow;
    m_tournamentWindow = nullptr;
}

void frmMain::FileOpen()
{
    // Last, whatever happened on the way, even a failure: with no
    // tournament open the register view stays current, whatever pressed
    // "Tournament" to get here.
    struct PlayersUnlessOpen {
        frmMain *main;
        // Runs when FileOpen leaves, including by an exception.
        ~PlayersUnlessOpen()
        {
            if (!openTournament())
                main->PressView(QStringLiteral("Players"));
        }
    } last{this};
    // The tournament open before the dialog, kept so a change can be detected in mode 5.
    const std::shared_ptr<cTournament> previous = openTournament();
    frmTournamentOpen dialog(this);
    // The dialog may change mDisplayMode, and the switch below acts on the value it leaves.
    dialog.mDisplayMode = 0;
    dialog.exec();
    if (!dialog.mCancel) {
        switch (dialog.mDisplayMode) {
        case 0:
        case 1:
        case 3:
            ShowTournamentWindow(true);
            break;
        case 5: {
            const std::shared_ptr<cTournament> now = openTournament();
            // Ids are compared through Val, so texts such as "007" and "7" count as the same
            // tournament. The view is unloaded only if a tournament had been open and now none is,
            // or another one is.
            if (previous && (!now || Basic::Val(now->TournId()) != Basic::Val(previous->TournId()))) {
                UnloadTournamentWindow();
                ViewMaster();
            }
            break;
        }
        default:
            break;
        }
    }
}

void frmMain::FileNew()
{
    frmTournamentDetails details(this);
    // The details dialog runs in mode 1 here, mode 3 in FileCopy and mode 5 in FileDelete.
    details.mDisplayMode = 1;
    details.exec();
    if (!details.mCancel)
        ShowTournamentWindow(true);
}

void frmMain::FileCopy()
{
    frmTournamentDetails details(this);
    details.mDisplayMode = 3;
    details.exec();
    if (!details.mCancel)
        ShowTournamentWindow(true);
    // Runs even after a cancelled copy.
    RefreshTournamentButtons();
}

void frmMain::FileDelete()
{
    frmTournamentDetails details(this);
    details.mDisplayMode = 5;
    details.exec();
    if (details.mCancel)
        return;
    // After a confirmed delete, the tournament view is removed and the master register is shown.
    UnloadTournamentWindow();
    ViewMaster();
}

void frmMain::ViewMaster()
{
    // The tournament view is only hidden here, and it keeps its state for the next ViewTournament.
    if (m_tournamentWindow)
        m_tournamentWindow->hide();
    mMaster::ShowMasterWindow();
}

void frmMain::ViewTournament()
{
    // With no tournament open, the Tournament view first runs the Open dialog.
    if (openTournament())
        ShowTournamentWindow(false);
    else
        FileOpen();
}

void frmMain::RefreshGrades()
{
    cTournament &t = OpenTournament();
    {
        // The busy scope closes before the message box, so the box is not shown while busy.
        const BusyCursor busy;
        t.Players()->LoadGradesFromMaster();
        if (m_tournamentWindow)
            m_tournamentWindow->RefreshList();
    }
    MsgBox(QStringLiteral("All grades for all the players in this tournament have been updated."),
           PromptIcon::Information);
}

void frmMain::RemoveAllPlayers()
{
    cTournament &t = OpenTournament();
    if (AskYesNo(QStringLiteral("Do you want to clear all players from this Tournament?"))) {
        // Any Result row for this tournament means players have played, so none are removed; eof()
        // means no such row exists.
        if (!gDatabase->Db().query(QStringLiteral("SELECT 1 FROM Result WHERE TId = ? LIMIT 1"), {t.TournId()}).eof()) {
            MsgBox(QStringLiteral("Some Players have taken part in this tournament, so they can not be removed."));
            return;
        }
        const BusyCursor busy;
        t.Players()->RemoveAll();
        // The selected player is cleared, because the player it named has just been removed.
        t.SetSelPlayer(nullptr);
        if (m_tournamentWindow)
            m_tournamentWindow->RefreshList();
    }
    // Runs whether the user answered yes or no.
    RefreshTournamentButtons();
}

void frmMain::ViewToolbar()
{
    // The toolbar follows the menu item's checked state.
    m_toolbar->setVisible(findChild<QAction *>(QStringLiteral("mnuViewToolbar"))->isChecked());
}

void frmMain::HelpAbout()
{
    frmAbout about(this);
    about.exec();
}
