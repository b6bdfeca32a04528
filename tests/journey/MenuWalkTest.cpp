// Every menu item of the main window and every enabled button of its two
// views, chosen in turn on a congress in progress: each must be seen to do
// something (a window, a question or message, another view, a changed list
// or stored row), unless it is one the program leaves without an action.

#include "JourneyFixture.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using namespace WindowTest;

namespace {

class MenuWalkTest : public JourneyFixture
{
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(firstStart());
        // A congress in progress: a grading list, a register, a tournament
        // of three rounds with its first round played.
        db().exec("INSERT INTO BCFMast (Ref, Name, Grade, Cat) VALUES ('100001A', 'Adams, Ann', 150, 'A'),"
                  " ('100002B', 'Baker, Bob', 120, 'B')");
        db().exec("INSERT INTO Master (MasterId, Surname, Forename, Code, Grade, GLett) VALUES"
                  " (1, 'Adams', 'Ann', '100001A', 150, 'A'), (2, 'Baker', 'Bob', NULL, 120, 'B'),"
                  " (3, 'Cole', 'Cy', NULL, 90, 'C'), (4, 'Dunn', 'Di', NULL, 80, 'D'),"
                  " (5, 'Allen', 'Al', NULL, 70, 'E'), (6, 'Abbott', 'Ab', NULL, 160, 'A')");
        db().exec("INSERT INTO Garvick (TId, Title, Tourn, TDate, TType, Rounds, CurrRound, DefGrade) VALUES"
                  " (1, 'Walk', 'Open', '2026-10-03', 'B', 3, 1, 50)");
        db().exec("INSERT INTO Player (TId, PId, MasterId, Pin, Surname, Forename, Grade, GLett) VALUES"
                  " (1, 1, 1, 1, 'Adams', 'Ann', 150, 'A'), (1, 2, 2, 2, 'Baker', 'Bob', 120, 'B'),"
                  " (1, 3, 3, 3, 'Cole', 'Cy', 90, 'C'), (1, 4, 4, 4, 'Dunn', 'Di', 80, 'D')");
        db().exec("INSERT INTO Result (TId, Round, Board, White, Black, Result) VALUES"
                  " (1, 1, 1, 1, 3, 'W'), (1, 1, 2, 4, 2, 'D')");
        mMain::RefreshMainMenus();
        onNextModal([&](QWidget &dialog) {
            activate(dialog);
            auto *grid = find<QTableView>(find<QWidget>(&dialog, "lstGarvick"), "lstData");
            ASSERT_NO_FATAL_FAILURE(clickRowNamed(grid, "Walk"));
            press(grid, Qt::Key_Return);
        });
        press(&shell(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_NE(tournamentView(), nullptr);
        // Whatever window comes up is noted and closed as Cancel would.
        QObject::connect(&m_closer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            m_seen << "window " + (modal->windowTitle().isEmpty() ? modal->objectName() : modal->windowTitle());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        m_closer.start(5);
    }

    // What the user can see or find stored, to tell whether a command did
    // anything.
    QByteArray state()
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const char *table : {"Cntrl", "Master", "Garvick", "Player", "Result", "BCFMast", "Club"})
            for (const std::string &row : rows(QStringLiteral("SELECT * FROM %1").arg(table)))
                hash.addData(QByteArray::fromStdString(row));
        return hash.result();
    }
    QStringList shownLists(QWidget *view)
    {
        QStringList cells;
        for (QTableView *grid : view->findChildren<QTableView *>())
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                cells << grid->model()->index(r, 2).data().toString() + grid->model()->index(r, 1).data().toString();
        return cells;
    }
    QString shownView() { return shell().Views()->currentWidget()->objectName(); }

    // Does the thing and tells what came of it.
    QString outcome(const std::function<void()> &act)
    {
        m_seen.clear();
        m_prompt->clear();
        const QByteArray stored = state();
        const QString view = shownView();
        QWidget *current = shell().Views()->currentWidget();
        const QStringList lists = shownLists(current);
        const bool toolbar = find<QToolBar>(&shell(), "Toolbar")->isVisible();
        act();
        QTest::qWait(20);
        QStringList seen = m_seen;
        for (const auto &asked : m_prompt->asked())
            seen << (asked.kind == ScriptedPrompt::Asked::Message ? "message " + asked.message.text.section('\n', 0, 0)
                                                                  : "file dialog " + asked.file.title);
        if (shownView() != view)
            seen << "view " + shownView();
        else if (shownLists(current) != lists)
            seen << "list";
        if (state() != stored)
            seen << "stored";
        if (find<QToolBar>(&shell(), "Toolbar")->isVisible() != toolbar)
            seen << "toolbar";
        return seen.join("; ");
    }

    // The menu bar's items that can be chosen, submenus opened.
    QList<QAction *> menuItems()
    {
        QList<QAction *> items;
        std::function<void(QMenu *)> walk = [&](QMenu *menu) {
            for (QAction *a : menu->actions()) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                if (a->menu())
                    walk(a->menu());
                else
                    items << a;
            }
        };
        for (QAction *top : shell().menuBar()->actions())
            if (top->menu() && top->isVisible())
                walk(top->menu());
        return items;
    }

    QTimer m_closer;
    QStringList m_seen;
};

}

TEST_F(MenuWalkTest, EveryMenuItemAndEveryEnabledButtonAnswers)
{
    // What each command did, over both views: a view's own command does
    // nothing while that view shows, so each must act in one of them.
    QMap<QString, QStringList> outcomes;
    QStringList report;
    const auto note = [&](const QString &where, const QString &what, const QString &seen) {
        report << where + " " + what + ": " + (seen.isEmpty() ? "(nothing)" : seen);
        outcomes[what] << seen;
    };

    for (const char *viewKey : {"Players", "Tournament"}) {
        const bool onRegister = QLatin1String(viewKey) == "Players";
        // Each command starts from the same place: the view shown, and on
        // its list a current player among several.
        const auto reset = [&](const QString &next) {
            shell().ToolbarButton(viewKey)->trigger();
            activate(shell());
            QWidget *view = shell().Views()->currentWidget();
            if (onRegister)
                click(view, next == "tabChar_1" ? "tabChar_2" : "tabChar_1");
            else
                clickRow(find<QTableView>(find<QWidget>(view, "lstPlayer"), "lstData"), 0);
        };
        reset({});
        const QString where = shownView();
        for (QAction *item : menuItems()) {
            reset(item->objectName());
            if (!item->isEnabled() || item->objectName() == "mnuFileExit")
                continue;
            note(where, item->objectName(), outcome([&] { item->trigger(); }));
        }
        for (QAction *button : find<QToolBar>(&shell(), "Toolbar")->actions()) {
            if (button->isSeparator() || !button->isVisible())
                continue;
            reset(button->objectName());
            note(where, "toolbar " + button->objectName(), outcome([&] { button->trigger(); }));
        }
        QWidget *view = shell().Views()->currentWidget();
        QList<QAbstractButton *> buttons = view->findChildren<QAbstractButton *>();
        // Lock last: it leaves most of the others disabled.
        std::stable_partition(buttons.begin(), buttons.end(),
                              [](QAbstractButton *b) { return b->objectName() != "cmdTLocked"; });
        for (QAbstractButton *button : buttons) {
            reset(button->objectName());
            if (!button->isVisibleTo(view) || !button->isEnabled() || button->width() == 0)
                continue;
            const bool checked = button->isChecked();
            QString seen = outcome([&] { click(button); });
            if (button->isChecked() != checked)
                seen += seen.isEmpty() ? "checked" : "; checked";
            note(where, where + " " + button->objectName(), seen);
        }
    }
    // The heading button after a list's last column sorts nothing: it only
    // gives the list the focus.
    const QStringList withoutAction = {"frmMaster cmdButton_3", "frmTournament cmdButton_6"};
    QStringList silent;
    for (auto it = outcomes.begin(); it != outcomes.end(); ++it)
        if (std::all_of(it->begin(), it->end(), [](const QString &seen) { return seen.isEmpty(); })
            && !withoutAction.contains(it.key()))
            silent << it.key();
    EXPECT_EQ(silent, QStringList()) << report.join('\n').toStdString();
    EXPECT_FALSE(report.join('\n').contains("not available")) << report.join('\n').toStdString();

    // Exit last: it closes the main window.
    find<QAction>(&shell(), "mnuFileExit")->trigger();
    EXPECT_FALSE(shell().isVisible());
}
