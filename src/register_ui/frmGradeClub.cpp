/*
 * Keeps one club picker in g_instance; Load makes it hidden, and every PickFor call reuses it.
 * PickFor sets mClub to the first non-empty start name, runs the dialog modally, and returns mClub
 * unless mCancel was left true. The club list is read once, on the first showing or the first
 * List() call, and each showing selects the row for mClub. OK needs a selected row and returns its
 * key, and Clear returns an empty code. Cancel, Esc and the close box leave mClub as it was.
 */
#include "register_ui/frmGradeClub.h"

#include "common/BusyCursor.h"
#include "ui/SaveOrUndo.h"
#include "ui/cntlDataList.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

frmGradeClub *g_instance = nullptr;

// Sizes below are in twips, turned into pixels by integer division: the starting size of 6140 by
// 4500 becomes 409 by 300 pixels.
constexpr int TwipsPerPixel = 15;

}

frmGradeClub &frmGradeClub::Load(QWidget *owner)
{
    if (!g_instance)
        g_instance = new frmGradeClub(owner);
    return *g_instance;
}

frmGradeClub *frmGradeClub::Instance()
{
    return g_instance;
}

void frmGradeClub::Unload()
{
    // The destructor clears g_instance, so the next Load makes a fresh picker that reads the list
    // again.
    delete g_instance;
}

std::optional<QString> frmGradeClub::PickFor(QWidget *owner, const QStringList &startNames)
{
    frmGradeClub &picker = Load(owner);
    // Cleared first, so a call whose names are all empty preselects nothing, not the last pick.
    picker.mClub.clear();
    for (const QString &name : startNames)
        if (!name.isEmpty()) {
            picker.mClub = name;
            break;
        }
    picker.exec();
    if (picker.mCancel)
        return std::nullopt;
    return picker.mClub;
}

frmGradeClub::frmGradeClub(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmGradeClub"));
    setWindowTitle(QStringLiteral("BCF Club List"));

    lstClub = new cntlDataList(2, this);
    lstClub->setObjectName(QStringLiteral("lstClub"));
    // Wide enough for every column and the scroll bar.
    lstClub->setMinimumSize(5900 / TwipsPerPixel, 1000 / TwipsPerPixel);
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(1095 / TwipsPerPixel);
        return b;
    };
    cmdClear = button("cmdClear", QStringLiteral("Clear"));
    cmdOk = button("cmdOk", QStringLiteral("OK"));
    cmdCancel = button("cmdCancel", QStringLiteral("Cancel"));
    cmdOk->setDefault(true);
    // Focus on Clear or Cancel does not take Enter away from OK.
    cmdClear->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstClub, 1);
    layout->addLayout(buttons);
    // It can't be made lower than the original's 2600 twips.
    setMinimumHeight(2600 / TwipsPerPixel);
    resize(6140 / TwipsPerPixel, 4500 / TwipsPerPixel);

    setTabOrder(lstClub, cmdClear);
    setTabOrder(cmdClear, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(cmdOk, &QPushButton::clicked, this, &frmGradeClub::cmdOk_Click);
    connect(lstClub, &cntlDataList::DblClick, this, &frmGradeClub::cmdOk_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmGradeClub::cmdClear_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGradeClub::reject);
    connect(lstClub, &cntlDataList::RowChange, this, &frmGradeClub::UpdateButtons);

    UpdateButtons();
}

cntlDataList *frmGradeClub::List()
{
    ListClubs();
    return lstClub;
}

void frmGradeClub::ListClubs()
{
    // Reads the list at most once per picker; later showings keep its rows and selection.
    if (m_listed)
        return;
    m_listed = true;
    lstClub->DisplayList();
    UpdateButtons();
}

frmGradeClub::~frmGradeClub()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void frmGradeClub::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BusyCursor busy;
    ShowingFailure([this] { ListClubs(); });
    lstClub->SetSelName(mClub);
    lstClub->SetFocus();
    UpdateButtons();
}

// With no club selected, OK (or a double click on an empty list) would hand
// back an empty code and silently clear the caller's grade club; Clear is
// the way to do that.
void frmGradeClub::UpdateButtons()
{
    cmdOk->setEnabled(!lstClub->SelKey().isEmpty());
}

void frmGradeClub::cmdOk_Click()
{
    const QString code = lstClub->SelKey();
    // A double click reaches here whatever UpdateButtons did, so the empty key is checked again.
    if (code.isEmpty())
        return;
    BusyCursor busy;
    mClub = code;
    mCancel = false;
    accept();
}

void frmGradeClub::cmdClear_Click()
{
    BusyCursor busy;
    mClub.clear();
    mCancel = false;
    accept();
}

void frmGradeClub::reject()
{
    BusyCursor busy;
    // Esc and the close box come through here too, because QDialog sends both to reject.
    mCancel = true;
    QDialog::reject();
}
