#pragma once

// Driving windows in tests: find widgets by their object names (the control
// names of the windows), type and click with Qt Test, and run modal dialogs
// with a scripted action so that a test never waits for a person. Message
// boxes and file dialogs are answered through ScriptedPrompt (TestEnv).

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace WindowTest {

inline QString describe(const QObject *o)
{
    if (!o)
        return QStringLiteral("(none)");
    const QString name = o->objectName();
    return QString::fromLatin1(o->metaObject()->className()) + (name.isEmpty() ? QString() : " '" + name + "'");
}

// The object of type T named `name` inside root (root itself included).
// A missing widget fails the test with its name and what was searched.
template <class T = QWidget>
T *find(QObject *root, const QString &name)
{
    if (!root)
        throw std::runtime_error("no window to look for '" + name.toStdString() + "' in");
    if (root->objectName() == name)
        if (T *self = qobject_cast<T *>(root))
            return self;
    if (T *found = root->findChild<T *>(name))
        return found;
    QString why = QStringLiteral("no %1 named '%2' in %3")
                      .arg(QString::fromLatin1(T::staticMetaObject.className()), name, describe(root));
    if (QObject *other = root->findChild<QObject *>(name))
        why += QStringLiteral(" (there is a %1 of that name)").arg(describe(other));
    throw std::runtime_error(why.toStdString());
}

// Keys typed one by one into the widget, as a user would; a letter beyond
// ASCII (an accent) comes as the key event a keyboard layout sends for it.
inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(w, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Selects what the field holds and types over it.
inline void replaceText(QWidget *w, const QString &text)
{
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(w, Qt::Key_Delete);
    else
        typeText(w, text);
}

inline void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w, key, modifiers);
}

// Option buttons and check boxes take a click on their mark or caption
// only, which may not reach the middle of a widget a layout has widened.
inline void click(QAbstractButton *button)
{
    QStyle::SubElement clickArea = QStyle::SE_CustomBase;
    if (qobject_cast<QRadioButton *>(button))
        clickArea = QStyle::SE_RadioButtonClickRect;
    else if (qobject_cast<QCheckBox *>(button))
        clickArea = QStyle::SE_CheckBoxClickRect;
    if (clickArea == QStyle::SE_CustomBase) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect area = button->style()->subElementRect(clickArea, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, area.center());
}

inline void click(QObject *root, const QString &buttonName)
{
    click(find<QAbstractButton>(root, buttonName));
}

// Runs the event loop until the condition holds; false after the timeout.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// The controls of `order` that take Tab (themselves or a field inside them)
// and the ones Tab reaches from the first of them, in turn, until it comes
// back to it: a focused field counts as the control of `order` it lies in.
struct TabWalk {
    QStringList expected;
    QStringList walked;
};
inline TabWalk walkTab(QWidget *root, const QStringList &order)
{
    auto takesTab = [](QWidget *w) {
        QList<QWidget *> all = w->findChildren<QWidget *>();
        all.prepend(w);
        return std::any_of(all.begin(), all.end(), [](QWidget *c) {
            return (c->focusPolicy() & Qt::TabFocus) && c->isVisible() && c->isEnabled() && !c->focusProxy();
        });
    };
    auto owner = [&](QWidget *w) {
        for (; w && w != root; w = w->parentWidget())
            if (order.contains(w->objectName()))
                return w->objectName();
        return QStringLiteral("outside");
    };
    TabWalk walk;
    for (const QString &name : order)
        if (takesTab(find<QWidget>(root, name)))
            walk.expected << name;
    if (walk.expected.isEmpty())
        return walk;
    walk.expected << walk.expected.first();
    find<QWidget>(root, walk.expected.first())->setFocus(Qt::TabFocusReason);
    walk.walked << owner(QApplication::focusWidget());
    for (int i = 0; i < 60 && (walk.walked.size() < 2 || walk.walked.last() != walk.walked.first()); ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus) {
            walk.walked << QStringLiteral("nothing");
            break;
        }
        QTest::keyClick(focus, Qt::Key_Tab);
        const QString now = owner(QApplication::focusWidget());
        if (now != walk.walked.last())
            walk.walked << now;
    }
    return walk;
}

namespace detail {

// Runs a test's action inside the event loop; a failure inside it (a widget
// not found) is reported instead of escaping through Qt.
inline void runAction(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        ADD_FAILURE() << "while a modal window was open: " << e.what();
    }
}

// Closes a modal window the action left open, so the test goes on. The
// watch ends when the dialog closes, so a dialog kept for reuse is safe.
inline void closeLeftOpen(QWidget *modal, int timeoutMs)
{
    QPointer<QWidget> watched(modal);
    auto *watch = new QTimer(qApp);
    watch->setSingleShot(true);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, watched] {
        watch->deleteLater();
        if (watched && watched->isVisible()) {
            ADD_FAILURE() << describe(watched).toStdString() << " was still open after the test's action";
            if (auto *dialog = qobject_cast<QDialog *>(watched.data()))
                dialog->reject();
            else
                watched->close();
        }
    });
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        QObject::connect(dialog, &QDialog::finished, watch, &QObject::deleteLater);
    watch->start(timeoutMs);
}

}

// Shows the dialog modally (exec) and runs the action once it is up; the
// action is expected to close it. Returns exec's result.
inline int runModal(QDialog &dialog, const std::function<void(QDialog &)> &action, int timeoutMs = 5000)
{
    QPointer<QDialog> target(&dialog);
    QTimer::singleShot(0, &dialog, [target, action, timeoutMs] {
        detail::closeLeftOpen(target, timeoutMs);
        detail::runAction([&] { action(*target); });
    });
    return dialog.exec();
}

// For a modal window that the code under test opens itself (a dialog shown
// by a button): runs the action on it as soon as it is up. Call before the
// step that opens it.
inline void onNextModal(const std::function<void(QWidget &)> &action, int timeoutMs = 5000)
{
    auto *poll = new QTimer(qApp);
    QPointer<QWidget> before(QApplication::activeModalWidget());
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, before, started, action, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            detail::closeLeftOpen(modal, timeoutMs);
            detail::runAction([&] { action(*modal); });
        } else if (started->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no modal window opened";
        }
    });
    poll->start(5);
}

}
