/*
 * Checks the labels of the About box and the splash screen, the message from the System Info
 * button, the keys and button that close the box, and that Help > About opens it as a modal child
 * of the main window.
 */
#include "QtPrint.h"
#include "TestEnv.h"
#include "WindowTest.h"

#include "platform/AppInfo.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class AboutTest : public TestEnv {};

TEST_F(AboutTest, ShowsTheRunningProgramsVersion)
{
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), "About Lorvath!");
    EXPECT_EQ(WindowTest::find<QLabel>(&about, "lblVersion")->text(), "Version 1.3.2");
    EXPECT_EQ(WindowTest::find<QLabel>(&about, "lblPlatform")->text(), "Windows '95, '98 and 2000");

    frmSplash splash;
    EXPECT_EQ(WindowTest::find<QLabel>(&splash, "lblVersion")->text(), "Version 1.3.2");
    // The splash's platform text differs from the About box's by a second space after the first
    // comma; both are matched exactly.
    EXPECT_EQ(WindowTest::find<QLabel>(&splash, "lblPlatform")->text(), "Windows '95,  '98 and 2000");

    const AppInfo::Version main = AppInfo::version();
    // The version is changed only while the box is built and is restored at once, yet the label
    // keeps 1.2.0, so the box reads the version when it is constructed.
    AppInfo::setVersion({1, 2, 0});
    frmAbout admin;
    AppInfo::setVersion(main);
    EXPECT_EQ(WindowTest::find<QLabel>(&admin, "lblVersion")->text(), "Version 1.2.0");
}

TEST_F(AboutTest, SystemInfoSaysItIsUnavailableAndTheBoxStaysOpen)
{
    frmAbout about;
    about.show();
    WindowTest::click(&about, "cmdSysInfo");
    ASSERT_EQ(m_prompt->asked().size(), 1);
    const MessageRequest &asked = m_prompt->asked().first().message;
    EXPECT_EQ(asked.text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(asked.icon, PromptIcon::None);
    EXPECT_EQ(asked.buttons, PromptButtons::Ok);
    EXPECT_EQ(asked.title, "Lorvath!");
    EXPECT_TRUE(about.isVisible());
}

TEST_F(AboutTest, EscEnterAndCloseCloseIt)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        frmAbout about;
        about.show();
        // Makes the fresh box active so the key press reaches it.
        QApplication::setActiveWindow(&about);
        WindowTest::press(&about, key);
        EXPECT_FALSE(about.isVisible()) << key;
    }
    frmAbout about;
    about.show();
    WindowTest::click(&about, "cmdOK");
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutTest, HelpAboutShowsItModallyOverTheMainWindow)
{
    frmMain w;
    w.show();
    QString version;
    QWidget *owner = nullptr;
    // Runs when the modal box opens; Escape closes it so trigger() returns and the captured values
    // can be checked.
    WindowTest::onNextModal([&](QWidget &box) {
        version = WindowTest::find<QLabel>(&box, "lblVersion")->text();
        owner = box.parentWidget();
        WindowTest::press(&box, Qt::Key_Escape);
    });
    WindowTest::find<QAction>(&w, "mnuHelpAbout")->trigger();
    EXPECT_EQ(version, "Version 1.3.2");
    EXPECT_EQ(owner, &w);
}
