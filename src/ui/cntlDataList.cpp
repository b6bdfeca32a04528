#include "ui/cntlDataList.h"

#include "common/mCommon.h"
#include "ui/DataListModel.h"
#include "ui/mGetSet.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "platform/CaseFold.h"
#include "platform/Prompt.h"
#include "platform/TextCut.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace {

using mGetSet::TwipsPerPixel;
constexpr int GridTop = mGetSet::GridTopTwips;
constexpr int Ascending = 7;
constexpr int Descending = 8;

struct ColumnSpec {
    const char *caption;
    int width;                    // twips
    const char *widest = nullptr; // the widest text the column must show whole
};

QList<ColumnSpec> columnsOf(int type)
{
    switch (type) {
    case 0: return {{"", 0}, {"Name", 2000}, {"Code", 1000}};
    // Pins, grades and score/games: the original's widths cut them short
    // at the desktop's default font.
    case 1: return {{"", 0}, {"Pin", 350, "999"}, {"Name", 2000}, {"Grade", 550, "2650A"}, {"Score", 600, "10\u00bd/10"},
                    {"", 0}};
    // Four-letter codes and unions such as "SOUTH" need more than the
    // original's widths at the desktop's default font.
    case 2: return {{"Code", 750}, {"Club", 3000}, {"County", 700}, {"Union", 900}};
    // Two full dates with their dash likewise; the title gives way.
    case 3: return {{"", 0}, {"Tournament", 4650}, {"Dates", 2750}, {"", 0}};
    case 4: return {{"", 0}, {"Name", 2000}, {"Code", 1000}};
    default: return {};
    }
}

// A LIKE pattern that matches the names beginning with the text, the text's
// own wildcards taken literally.
QString prefixPattern(const QString &text)
{
    QString escaped;
    for (const QChar c : text.trimmed()) {
        if (c == '%' || c == '_' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped + '%';
}

// A letter of the grading list read from its name index, in the order of
// the names' character codes: the capitals, the small letters, then the
// names beginning beyond ASCII (each looked at for its plain initial).
// Three ranges of one index, read one after the other, come out in that
// order (names alike by key) with no sort and no look at the other
// letters' rows.
QVector<Utf8Column> gradingListLetter(const QString &letter)
{
    SqlConnection &db = gDatabase->Db();
    const QString range = QStringLiteral("Select Ref, Name From BCFMast"
                                         " Where Name Collate Binary >= ? And Name Collate Binary < ?"
                                         " Order By Name Collate Binary, Ref");
    const QChar upper = letter[0], lower = upper.toLower();
    QVector<Utf8Column> cells = db.queryUtf8(range, {QString(upper), QString(QChar(upper.unicode() + 1))});
    const auto append = [&cells](const QVector<Utf8Column> &more) {
        for (int c = 0; c < cells.size(); ++c) {
            const quint32 base = quint32(cells[c].bytes.size());
            cells[c].bytes.append(more[c].bytes);
            cells[c].ends.reserve(cells[c].ends.size() + more[c].ends.size());
            for (const quint32 end : more[c].ends)
                cells[c].ends.append(base + end);
        }
    };
    append(db.queryUtf8(range, {QString(lower), QString(QChar(lower.unicode() + 1))}));
    append(db.queryUtf8(QStringLiteral("Select Ref, Name From BCFMast"
                                       " Where Name Collate Binary >= ? And %1(Name) = ?"
                                       " Order By Name Collate Binary, Ref")
                            .arg(QLatin1String(CaseFold::InitialFunction)),
                        {QString(QChar(0x80)), letter}));
    return cells;
}

QString yyyymmdd(const QVariant &stored)
{
    const QDate d = Basic::ParseDate(stored.toString());
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

}

cntlDataList::cntlDataList(int displayType, QWidget *parent)
    : QWidget(parent), m_displayType(displayType)
{
    setObjectName(QStringLiteral("cntlDataList"));
    m_model = new DataListModel(this);
    m_grid = new QTableView(this);
    mGetSet::SetUpListGrid(m_grid);
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->installEventFilter(this);
    // A host's tab order names the list, not its grid: without a proxy that
    // takes the focus, Qt leaves the list out of the order the host sets.
    setFocusPolicy(m_grid->focusPolicy());
    setFocusProxy(m_grid);
    mGetSet::MakeHeadingButtons(this, m_buttons, [this](int i) { HeaderPressed(i); });

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("tmrQuery"));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        m_search.clear();
        m_label->clear();
    });
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblQStr"));
    m_label->hide();

    connect(m_grid, &QTableView::doubleClicked, this, [this] { emit DblClick(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_grid->isVisible()) {
            RememberRowOffset();
            emit RowChange();
        }
    });
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_grid->isVisible())
            RememberRowOffset();
    });

    resize(5190 / TwipsPerPixel, 5235 / TwipsPerPixel);
    InitSort();
    SetupColumns();
}

void cntlDataList::SetDisplayType(int type)
{
    m_displayType = type;
    SetupColumns();
}

QString cntlDataList::FilterText(const QString &filter)
{
    if (filter.isEmpty())
        return QStringLiteral("<empty list>");
    if (filter == QLatin1String("*"))
        return QString();
    return filter;
}

void cntlDataList::SetDisplayFilter(const QString &filter)
{
    m_filter = FilterText(filter);
    m_initial.clear();
}

void cntlDataList::SetDisplayInitial(const QString &letter)
{
    m_filter = FilterText(letter);
    m_initial = CaseFold::PlainInitial(letter);
}

void cntlDataList::InitSort()
{
    if (m_displayType == 3) {
        m_sortColumn = 3;
        m_sortOrder = Descending;
    } else {
        m_sortColumn = 1;
        m_sortOrder = Ascending;
    }
    m_marks[m_sortColumn] = QString::number(m_sortOrder);
}

void cntlDataList::SetupColumns()
{
    const QList<ColumnSpec> spec = columnsOf(m_displayType);
    if (!spec.isEmpty()) {
        m_model->setColumnCount(int(spec.size()));
        m_columnWidths.clear();
        for (int i = 0; i < spec.size(); ++i) {
            const QString caption = QString::fromLatin1(spec[i].caption);
            int width = spec[i].width;
            if (width != 0) {
                width = qMax(width, (m_buttons[i]->fontMetrics().horizontalAdvance(caption) + 12) * TwipsPerPixel);
                if (spec[i].widest)
                    width = qMax(width, (m_grid->fontMetrics().horizontalAdvance(QString::fromUtf8(spec[i].widest)) + 12)
                                            * TwipsPerPixel);
            }
            m_columnWidths << width;
            m_grid->setColumnHidden(i, width == 0);
            if (width)
                m_grid->setColumnWidth(i, width / TwipsPerPixel);
            m_buttons[i]->setText(caption);
        }
        if (m_displayType == 1) {
            const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
            m_model->setAlignment(1, right);
            m_model->setAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
            m_model->setAlignment(3, right);
            m_model->setAlignment(4, right);
        }
    }
    if (m_sortColumn >= 0 && m_sortColumn < 11)
        m_marks[m_sortColumn] = QString::number(m_sortOrder);
    LayoutHeaderButtons();
}

// The name column takes the room the list has beyond its other columns.
void cntlDataList::LayoutHeaderButtons()
{
    mGetSet::FitColumns(m_grid, m_buttons, m_columnWidths, NameColumn());
}

void cntlDataList::DisplayList()
{
    QString failure;
    {
        mCommon::BusyOn();
        struct BusyEnd {
            ~BusyEnd() { mCommon::BusyOff(); }
        } busyEnd;
        // The grid is hidden while it fills. A grid that has the focus keeps it:
        // hidden with it, the focus would pass to the window's next control
        // (a button Enter then presses), so a key would do one thing before the
        // fill and another after it.
        struct Hidden {
            QTableView *grid;
            bool focused = grid->hasFocus();
            ~Hidden()
            {
                grid->show();
                if (focused)
                    grid->setFocus(Qt::OtherFocusReason);
            }
        } hidden{m_grid};
        if (hidden.focused)
            m_grid->clearFocus();
        m_grid->hide();
        m_model->clear();
        try {
            if (m_displayType == 1) {
                LoadPlayers();
                ApplySort();
            } else {
                LoadFromDatabase();
            }
        } catch (const AppError &error) {
            // Rows read only in part would pass for the whole list: it
            // shows none, and says why.
            m_model->clear();
            UpdateNameIndex();
            failure = error.numberAndText();
        }
        // As a grid refilled by the user's own list: the first row is current.
        SelectRow(m_model->rowCount() > 0 ? 0 : -1);
    }
    if (!failure.isEmpty())
        MsgBox(failure, PromptIcon::Critical);
}

void cntlDataList::LoadFromDatabase()
{
    SqlConnection &db = gDatabase->Db();
    QStringList columns;
    QString from, where;
    QVariantList params;
    const auto nameFilter = [&](const QString &column) {
        if (!m_initial.isEmpty()) {
            // A plain initial is a range the engine compares itself (the
            // column folds ASCII case), so only the names that begin with
            // some other character are looked at letter by letter.
            const QChar lower = m_initial[0].toLower();
            where = QStringLiteral("(%1 >= ? AND %1 < ?) OR (%1 >= ? AND %2(%1) = ?)")
                        .arg(column, QLatin1String(CaseFold::InitialFunction));
            params << QString(lower) << QString(QChar(lower.unicode() + 1)) << QString(QChar(0x80)) << m_initial;
        } else if (!m_filter.isEmpty()) {
            where = column + QStringLiteral(" Like ? Escape '\\'");
            params << prefixPattern(m_filter);
        }
    };
    switch (m_displayType) {
    case 0:
        columns = {QStringLiteral("MasterId"), QStringLiteral("ifnull(Surname,'') || ', ' || ifnull(Forename,'')"),
                   QStringLiteral("Code")};
        from = QStringLiteral("Master");
        nameFilter(QStringLiteral("Surname"));
        break;
    case 2:
        columns = {QStringLiteral("Code"), QStringLiteral("Club"), QStringLiteral("County"), QStringLiteral("\"Union\"")};
        from = QStringLiteral("Club");
        break;
    case 3:
        columns = {QStringLiteral("TId"), QStringLiteral("ifnull(Title,'') || ': ' || ifnull(Tourn,'')"),
                   QStringLiteral("TDate"), QStringLiteral("TEnd")};
        from = QStringLiteral("Garvick");
        break;
    case 4:
        columns = {QStringLiteral("Ref"), QStringLiteral("Name")};
        from = QStringLiteral("BCFMast");
        nameFilter(QStringLiteral("Name"));
        break;
    default:
        throw AppError(ErrorNumber::InvalidArgument, QStringLiteral("cntlDataList"),
                       QStringLiteral("No list of kind %1").arg(m_displayType));
    }

    QString sql = QStringLiteral("Select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" From ") + from;
    if (!where.isEmpty())
        sql += QStringLiteral(" Where ") + where;
    // The engine hands the rows over already in the starting order (cells
    // compared as text by character code), so a long list needs no sort here.
    const bool sortedByEngine = m_displayType != 3 && m_sortColumn < columns.size();
    if (sortedByEngine)
        sql += QStringLiteral(" Order By CAST(%1 AS TEXT) COLLATE BINARY %2")
                   .arg(columns[m_sortColumn], m_sortOrder == Ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));

    if (m_displayType == 3) {
        QVector<QVector<QString>> cells = db.queryText(sql, params);
        QVector<QString> &first = cells[2], &last = cells[3];
        for (int r = 0; r < first.size(); ++r) {
            QString dates = Basic::DateText(Basic::ParseDate(first[r])) + QStringLiteral(" - ")
                + Basic::DateText(Basic::ParseDate(last[r]));
            const QString key = yyyymmdd(first[r]) + yyyymmdd(last[r]);
            // Without a last date the column shows the first date alone.
            if (dates.trimmed().endsWith('-'))
                dates = dates.left(dates.indexOf('-') - 1).trimmed();
            first[r] = dates;
            last[r] = key;
        }
        m_model->setColumns(std::move(cells));
        ApplySort();
        return;
    }
    // The longest lists (half a million grading-list rows) stay as the
    // file's text until a row is shown.
    const bool gradingLetter = m_displayType == 4 && !m_initial.isEmpty();
    QVector<Utf8Column> cells = gradingLetter ? gradingListLetter(m_initial) : db.queryUtf8(sql, params);
    if (m_displayType == 4)
        cells.append(cells[0]);   // the code column shows the key again
    m_model->setUtf8Columns(std::move(cells));
    // A grading-list letter comes in its names' order whatever the sort.
    if (gradingLetter ? m_sortColumn == 1 && m_sortOrder == Ascending : sortedByEngine)
        UpdateNameIndex();
    else
        ApplySort();
}

void cntlDataList::ApplySort()
{
    m_model->sortBy(m_sortColumn, m_sortOrder == Ascending);
    UpdateNameIndex();
}

namespace {

// Compares the first t.size() characters of the name, upper-cased, with t.
int compareUpperPrefix(const QString &name, const QString &t)
{
    const qsizetype n = qMin(name.size(), t.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = name[i].toUpper().unicode(), b = t[i].unicode();
        if (a != b)
            return a < b ? -1 : 1;
    }
    return name.size() < t.size() ? -1 : 0;
}

int compareUpper(const QString &a, const QString &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].toUpper().unicode(), y = b[i].toUpper().unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The same comparisons on a cell's UTF-8: ASCII compares byte by byte,
// and a name reaching any other character is made text first.
char16_t upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char16_t(c - 'a' + 'A') : char16_t(uchar(c));
}

int compareUpperPrefix(QByteArrayView name, const QString &t)
{
    const qsizetype n = qMin(name.size(), t.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (uchar(name[i]) >= 0x80)
            return compareUpperPrefix(QString::fromUtf8(name), t);
        const char16_t a = upperAscii(name[i]), b = t[i].unicode();
        if (a != b)
            return a < b ? -1 : 1;
    }
    return name.size() < t.size() ? -1 : 0;
}

int compareUpper(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (uchar(a[i]) >= 0x80 || uchar(b[i]) >= 0x80)
            return compareUpper(QString::fromUtf8(a), QString::fromUtf8(b));
        const char16_t x = upperAscii(a[i]), y = upperAscii(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}

void cntlDataList::UpdateNameIndex()
{
    const int rows = m_model->rowCount();
    const int nameColumn = NameColumn();
    m_namesAscending = true;
    const bool utf8 = m_model->holdsUtf8();
    for (int r = 1; r < rows && m_namesAscending; ++r) {
        const int c = utf8 ? compareUpper(m_model->utf8Cell(r - 1, nameColumn), m_model->utf8Cell(r, nameColumn))
                           : compareUpper(m_model->cell(r - 1, nameColumn), m_model->cell(r, nameColumn));
        if (c > 0)
            m_namesAscending = false;
    }
}

void cntlDataList::HeaderPressed(int index)
{
    if (m_model->rowCount() == 0) {
        m_grid->setFocus();
        return;
    }
    mCommon::BusyOn();
    if (index == m_model->columnCount()) {
        m_grid->setFocus();
        mCommon::BusyOff();
        return;
    }
    m_grid->hide();
    const QString key = SelKey();
    const bool hadRow = Row() >= 0;

    int first = Ascending, second = Descending;
    m_sortColumn = index;
    if (m_displayType == 3 && index == 2) {
        m_sortColumn = 3;
        first = Descending;
        second = Ascending;
    }
    for (int i = 0; i <= 9; ++i)
        if (i != m_sortColumn)
            m_marks[i].clear();
    const bool marked = !m_marks[m_sortColumn].isEmpty()
        && int(Basic::Val(m_marks[m_sortColumn])) == first;
    m_marks[m_sortColumn] = QString::number(marked ? second : first);
    m_sortOrder = marked ? second : first;

    ApplySort();
    if (hadRow)
        FindRow(false, key);
    m_grid->show();
    m_grid->setFocus();
    mCommon::BusyOff();
}

void cntlDataList::RememberRowOffset()
{
    const int offset = mGetSet::RowOffset(m_grid);
    if (offset >= 0)
        m_rowOffset = offset;
}

void cntlDataList::SelectRow(int row)
{
    const QSignalBlocker block(m_grid->selectionModel());
    if (row < 0) {
        m_grid->selectionModel()->clearCurrentIndex();
        m_grid->clearSelection();
        return;
    }
    m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->selectRow(row);
}

// Selects the row with the key, or the first row whose name begins with the
// text (else the last row before where the text would stand). A key that is
// not in the list selects nothing.
void cntlDataList::FindRow(bool byName, const QString &value)
{
    mCommon::BusyOn();
    const int rows = m_model->rowCount();
    if (rows == 0) {
        mCommon::BusyOff();
        return;
    }
    const int offset = m_rowOffset;
    int found = -1;

    if (!byName) {
        if (!value.isEmpty())
            found = m_model->findRow(0, value);
    } else if (value.isEmpty()) {
        found = 0;
    } else {
        const QString upperValue = value.toUpper();
        QString t = m_displayType == 4 ? upperValue.left(1) : upperValue;
        const int nameColumn = NameColumn();
        const bool utf8 = m_model->holdsUtf8();
        auto prefixCompare = [&](int r) {
            return utf8 ? compareUpperPrefix(m_model->utf8Cell(r, nameColumn), t)
                        : compareUpperPrefix(m_model->cell(r, nameColumn), t);
        };
        int r = 0;
        while (r < rows) {
            if (m_namesAscending) {
                // Jump over the rows that sort before the text.
                int lo = r, hi = rows;
                while (lo < hi) {
                    const int mid = lo + (hi - lo) / 2;
                    if (prefixCompare(mid) < 0)
                        lo = mid + 1;
                    else
                        hi = mid;
                }
                if (lo > r)
                    found = lo - 1;
                r = lo;
                if (r >= rows)
                    break;
            }
            const int c = prefixCompare(r);
            if (c < 0) {
                found = r++;
                continue;
            }
            if (c > 0)
                break;
            found = r;
            if (m_displayType != 4)
                break;
            // The grading list narrows one character at a time.
            bool stillEqual = true;
            while (stillEqual && upperValue.size() > t.size()) {
                t = upperValue.left(t.size() + 1);
                stillEqual = prefixCompare(r) == 0;
            }
            if (stillEqual)
                break;
            ++r;
        }
        if (found < 0)
            found = 0;   // the text sorts before every row
    }

    SelectRow(found);
    if (found >= 0) {
        mGetSet::KeepGridRowVisible(m_grid, offset);
        RememberRowOffset();
    }
    if (m_grid->isVisible())
        emit RowChange();
    mCommon::BusyOff();
}

QString cntlDataList::SelKey() const
{
    const int row = Row();
    return row < 0 ? QString() : m_model->cell(row, 0);
}

void cntlDataList::SetSelKey(const QString &key)
{
    FindRow(false, key);
}

QString cntlDataList::SelName() const
{
    const int row = Row();
    return row < 0 ? QString() : m_model->cell(row, NameColumn());
}

void cntlDataList::SetSelName(const QString &name)
{
    FindRow(true, name);
}

QString cntlDataList::SelCode() const
{
    const int row = Row();
    return row < 0 || m_displayType != 0 ? QString() : m_model->cell(row, 2);
}

int cntlDataList::Row() const
{
    if (m_model->rowCount() == 0)
        return -1;
    return m_grid->currentIndex().row();
}

void cntlDataList::Refresh()
{
    m_grid->viewport()->update();
}

void cntlDataList::SetFocus()
{
    m_grid->setFocus();
}

void cntlDataList::TypeAhead(QChar c, bool backspace, bool clear)
{
    m_timer->stop();
    m_timer->start(5000);
    if (backspace)
        m_search = TextCut::DropLast(m_search);
    else if (clear)
        m_search.clear();
    else
        m_search += c;
    m_label->setText(m_search);
    FindRow(true, m_search);
    if (m_model->rowCount() > 0 && Row() >= 0)
        mGetSet::KeepGridRowVisible(m_grid, 5);
}

bool cntlDataList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace) {
            TypeAhead({}, true, false);
            return true;
        }
        // Esc clears a search being typed; with none it is the window's
        // (a dialog's Cancel).
        if ((key->key() == Qt::Key_Escape && !m_search.isEmpty()) || key->text() == QString(QChar(12))) {
            TypeAhead({}, false, true);
            return true;
        }
        if (key->key() == Qt::Key_Escape)
            return false;
        // In a dialog Enter belongs to the default button (Open, OK), as it
        // does from every other field there; a line end is in no name.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && qobject_cast<QDialog *>(window()))
            return false;
        const QString text = key->text();
        if (!text.isEmpty() && (text[0].isPrint() || enter)) {
            TypeAhead(text[0], false, false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void cntlDataList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_grid->resize(width(), qMax(0, height() - GridTop / TwipsPerPixel));
    LayoutHeaderButtons();
}
