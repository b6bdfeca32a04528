#include "tournament_ui/cntlPlayerList.h"

#include "common/BusyCursor.h"
#include "platform/TextCut.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "ui/EntrantRows.h"
#include "ui/cntlDataList.h"
#include "ui/mGetSet.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QTableView>
#include <QTimer>

namespace {

constexpr int Ascending = 7;
const QString PinRefusal = QStringLiteral("A pin is a whole number from 1 to 32767");

}

cntlPlayerList::cntlPlayerList(QWidget *parent)
    : cntlEditGrid(parent)
{
    setObjectName(QStringLiteral("cntlPlayerList"));
    InitSort(1, Ascending);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    SetupColumns({{QString(), 0},
                  {QStringLiteral("Pin"), 350, right},
                  {QStringLiteral("Name"), 2000, Qt::AlignLeft | Qt::AlignVCenter, true},
                  {QStringLiteral("Grade"), 550, right},
                  {QStringLiteral("Score"), 600, right},
                  {QString(), 0}});

    m_tmrQuery = new QTimer(this);
    m_tmrQuery->setObjectName(QStringLiteral("tmrQuery"));
    m_tmrQuery->setSingleShot(true);
    connect(m_tmrQuery, &QTimer::timeout, this, [this] {
        m_search.clear();
        m_lblQStr->clear();
        m_lblQStr->hide();
    });
    // The search text shows in the grid's bottom corner while there is one.
    m_lblQStr = new QLabel(this);
    m_lblQStr->setObjectName(QStringLiteral("lblQStr"));
    m_lblQStr->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblQStr->setFrameShape(QFrame::Box);
    m_lblQStr->setAutoFillBackground(true);
    m_lblQStr->setBackgroundRole(QPalette::ToolTipBase);
    m_lblQStr->setForegroundRole(QPalette::ToolTipText);
    m_lblQStr->hide();

    // The current entrant's whole row shows as selected, whichever cell the
    // pin box stands on.
    Grid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid()->installEventFilter(this);
    // Tab reaches the grid, where typing searches; a click still goes to
    // the pin box, which checks its text before it lets go.
    Grid()->setFocusPolicy(Qt::TabFocus);
    connect(Grid(), &QTableView::doubleClicked, this, [this] { emit DblClick(); });
}

void cntlPlayerList::DisplayList()
{
    const BusyCursor busy;
    EntrantRows rows = MakeEntrantRows(*OpenTournament().Players());
    QVector<QPoint> struck;
    struck.reserve(rows.withdrawn.size() * 4);
    for (int line : rows.withdrawn)
        for (int column = 1; column <= 4; ++column)
            struck << QPoint(line, column);
    Fill(std::move(rows.columns), struck);
}

QString cntlPlayerList::SelKey() const
{
    const int row = Row();
    return row < 0 ? QString() : Cell(row, 0);
}

void cntlPlayerList::SetSelKey(const QString &key)
{
    FindRow(FindMode::Key, key);
}

QString cntlPlayerList::SelName() const
{
    const int row = Row();
    return row < 0 ? QString() : Cell(row, 2);
}

void cntlPlayerList::SetSelName(const QString &name)
{
    FindRow(FindMode::Name, name);
}

void cntlPlayerList::SetFocus()
{
    if (!CommitPending())
        return;
    InputBox()->hide();
    Grid()->setFocus(Qt::OtherFocusReason);
}

QString cntlPlayerList::SetDisplayFilter(const QString &filter)
{
    m_filter = cntlDataList::FilterText(filter);
    return m_filter;
}

// The grid's own order: plain text by character code, blanks included, so
// entrants without a pin come first in ascending order.
int cntlPlayerList::CompareCells(int, const QString &a, const QString &b, bool ascending) const
{
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    if (c == 0)
        return 0;
    return (c < 0) == ascending ? -1 : 1;
}

bool cntlPlayerList::Accepts(int, int, const QString &text, QString &why) const
{
    if (cPlayer::PinFromText(text))
        return true;
    why = PinRefusal;
    return false;
}

// The pin belongs to the entrant of the line it was typed on, whichever
// entrant is selected by the time the box lets go of it.
void cntlPlayerList::Commit(int line, int, const QString &text)
{
    const QString pin = *cPlayer::PinFromText(text);
    SetCell(line, 1, PinCell(pin));
    const std::shared_ptr<cPlayer> player = OpenTournament().Players()->Find(Cell(line, 0));
    if (!player || player->Pin() == pin)
        return;
    const QString before = player->Pin();
    player->SetPin(pin);
    try {
        player->Update();
    } catch (...) {
        player->SetPin(before);
        SetCell(line, 1, PinCell(before));
        throw;
    }
}

bool cntlPlayerList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace) {
            TypeAhead(SearchKey::Back);
            return true;
        }
        if ((key->key() == Qt::Key_Escape && !m_search.isEmpty())
            || (key->key() == Qt::Key_L && (key->modifiers() & Qt::ControlModifier))) {
            TypeAhead(SearchKey::Clear);
            return true;
        }
        const QString text = key->text();
        if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            TypeAhead(SearchKey::Add, text[0]);
            return true;
        }
    }
    return cntlEditGrid::eventFilter(watched, event);
}

void cntlPlayerList::TypeAhead(SearchKey kind, QChar c)
{
    // The lines may move under the box: its pin goes to its own line first.
    if (InputBox()->isVisible() && !CommitPending())
        return;
    m_tmrQuery->start(5000);
    switch (kind) {
    case SearchKey::Back: m_search = TextCut::DropLast(m_search); break;
    case SearchKey::Clear: m_search.clear(); break;
    case SearchKey::Add: m_search += c; break;
    }
    m_lblQStr->setText(m_search);
    m_lblQStr->setVisible(!m_search.isEmpty());
    m_lblQStr->adjustSize();
    m_lblQStr->move(width() - m_lblQStr->width() - 4, height() - m_lblQStr->height() - 4);
    m_lblQStr->raise();
    const int before = Row();
    FindRow(FindMode::Name, m_search);
    if (Rows() == 0)
        return;
    mGetSet::KeepGridRowVisible(Grid(), 5);
    // A search that lands on another entrant opens that entrant's pin.
    if (Row() != before)
        cntlEditGrid::SetFocus();
}
