#include "tournament_ui/frmTournamentOpen.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/Basic.h"
#include "records/cPlayers.h"
#include "records/cResults.h"
#include "records/cTournament.h"
#include "tournament_ui/frmTournamentDetails.h"
#include "ui/SaveOrUndo.h"
#include "ui/cntlDataList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int TwipsPerPixel = 15;

// A tournament read only in part is never the open one, so nothing can
// later be saved from it: the one open before comes back, the user is
// told why, and the dialog ends as cancelled.
bool LoadOrTellWhy(const std::shared_ptr<cTournament> &before, const std::function<void()> &load)
{
    return SaveOrUndo(load, [&] { gControl->SetTournament(before); });
}

}

frmTournamentOpen::frmTournamentOpen(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTournamentOpen"));
    setWindowTitle(QStringLiteral("Open Tournament"));

    m_lstGarvick = new cntlDataList(3, this);
    m_lstGarvick->setObjectName(QStringLiteral("lstGarvick"));
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setFixedWidth(qMax(1095 / TwipsPerPixel, b->sizeHint().width()));
        return b;
    };
    m_cmdNew = button("cmdNew", QStringLiteral("New"));
    m_cmdCopy = button("cmdCopy", QStringLiteral("Copy"));
    m_cmdDelete = button("cmdDelete", QStringLiteral("Delete"));
    m_cmdOk = button("cmdOk", QStringLiteral("Open"));
    m_cmdOk->setDefault(true);
    m_cmdCancel = button("cmdCancel", QStringLiteral("Cancel"));

    // Widening the window leaves the list and the buttons where they are;
    // only the height follows the window.
    m_lstGarvick->setFixedWidth(7455 / TwipsPerPixel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdNew);
    buttons->addWidget(m_cmdCopy);
    buttons->addWidget(m_cmdDelete);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdCancel);
    auto *column = new QVBoxLayout;
    column->addWidget(m_lstGarvick, 1);
    column->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(column);
    layout->addStretch(1);
    resize(7695 / TwipsPerPixel, 5760 / TwipsPerPixel);

    connect(m_lstGarvick, &cntlDataList::RowChange, this, &frmTournamentOpen::EnableOpenButtons);
    connect(m_lstGarvick, &cntlDataList::DblClick, this, Guarded([this] {
        if (!m_lstGarvick->SelKey().isEmpty())
            OpenClicked();
    }));
    connect(m_cmdOk, &QPushButton::clicked, this, Guarded(this, &frmTournamentOpen::OpenClicked));
    connect(m_cmdNew, &QPushButton::clicked, this, Guarded(this, &frmTournamentOpen::NewClicked));
    connect(m_cmdCopy, &QPushButton::clicked, this, Guarded([this] { CopyOrDelete(3); }));
    connect(m_cmdDelete, &QPushButton::clicked, this, Guarded([this] { CopyOrDelete(5); }));
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmTournamentOpen::reject);
}

int frmTournamentOpen::exec()
{
    Load();
    return QDialog::exec();
}

void frmTournamentOpen::Load()
{
    const BusyCursor busy;
    m_lstGarvick->SetDisplayType(3);
    m_lstGarvick->DisplayList();
    if (const std::shared_ptr<cTournament> open = gControl->Tournament())
        m_lstGarvick->SetSelKey(open->TournId());
    EnableOpenButtons();
}

// The window's outer height never goes below the rule's minimum, whatever
// the window frame takes of it.
void frmTournamentOpen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const int frame = frameGeometry().height() - height();
    setMinimumHeight(qMax(minimumSizeHint().height(), MinimumHeightTwips / TwipsPerPixel - frame));
    m_lstGarvick->setFocus();
}

void frmTournamentOpen::EnableOpenButtons()
{
    const bool selected = !m_lstGarvick->SelKey().isEmpty();
    m_cmdOk->setEnabled(selected);
    m_cmdCopy->setEnabled(selected);
    m_cmdDelete->setEnabled(selected);
}

void frmTournamentOpen::OpenClicked()
{
    const QString key = m_lstGarvick->SelKey();
    if (key.isEmpty())
        return;
    const std::shared_ptr<cTournament> before = gControl->Tournament();
    hide();
    const bool opened = LoadOrTellWhy(before, [&key] {
        const BusyCursor busy;
        auto t = std::make_shared<cTournament>();
        gControl->SetTournament(t);
        t->Load(key);
        t->Players()->LoadAllPlayers();
        t->Results()->LoadAllResults();
        t->Players()->RecalcAll(int(Basic::Val(t->Rounds())));
    });
    mCancel = !opened;
    done(opened ? QDialog::Accepted : QDialog::Rejected);
}

void frmTournamentOpen::NewClicked()
{
    mDisplayMode = 1;
    hide();
    frmTournamentDetails details(parentWidget());
    details.mDisplayMode = 1;
    details.exec();
    mCancel = details.mCancel;
    done(mCancel ? QDialog::Rejected : QDialog::Accepted);
}

void frmTournamentOpen::CopyOrDelete(int mode)
{
    const QString key = m_lstGarvick->SelKey();
    if (key.isEmpty())
        return;
    const std::shared_ptr<cTournament> before = gControl->Tournament();
    hide();
    // The chosen tournament is open with its row alone while its details
    // show. A read that fails on the way, there or as the details load,
    // brings back the tournament open before, whole, and the error is shown.
    if (!LoadOrTellWhy(before, [&] {
            {
                const BusyCursor busy;
                auto t = std::make_shared<cTournament>();
                t->Load(key);
                gControl->SetTournament(t);
            }
            mDisplayMode = mode;
            frmTournamentDetails details(parentWidget());
            details.mDisplayMode = mode;
            details.exec();
            mCancel = details.mCancel;
        })) {
        mCancel = true;
        done(QDialog::Rejected);
        return;
    }
    // Nothing done: the tournament open before comes back as it was, with
    // its entrants and pairing rows.
    if (mCancel)
        gControl->SetTournament(before);
    done(mCancel ? QDialog::Rejected : QDialog::Accepted);
}

void frmTournamentOpen::reject()
{
    mCancel = true;
    QDialog::reject();
}
