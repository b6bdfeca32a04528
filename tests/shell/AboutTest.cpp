#include "QtPrint.h"
#include "TestEnv.h"

#include "platform/AppInfo.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class AboutTest : public TestEnv {};

TEST_F(AboutTest, ShowsTheRunningProgramsVersion)
{
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), "About Lorvath!");
    EXPECT_EQ(about.findChild<QLabel *>("lblVersion")->text(), "Version 1.3.2");
    EXPECT_EQ(about.findChild<QLabel *>("lblPlatform")->text(), "Windows '95, '98 and 2000");

    frmSplash splash;
    EXPECT_EQ(splash.findChild<QLabel *>("lblVersion")->text(), "Version 1.3.2");
    EXPECT_EQ(splash.findChild<QLabel *>("lblPlatform")->text(), "Windows '95,  '98 and 2000");

    const AppInfo::Version main = AppInfo::version();
    AppInfo::setVersion({1, 2, 0});
    frmAbout admin;
    AppInfo::setVersion(main);
    EXPECT_EQ(admin.findChild<QLabel *>("lblVersion")->text(), "Version 1.2.0");
}

TEST_F(AboutTest, SystemInfoSaysItIsUnavailableAndTheBoxStaysOpen)
{
    frmAbout about;
    about.show();
    QTest::mouseClick(about.findChild<QPushButton *>("cmdSysInfo"), Qt::LeftButton);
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
        QApplication::setActiveWindow(&about);
        QTest::keyClick(&about, key);
        EXPECT_FALSE(about.isVisible()) << key;
    }
    frmAbout about;
    about.show();
    QTest::mouseClick(about.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutTest, HelpAboutShowsItModallyOverTheMainWindow)
{
    frmMain w;
    w.show();
    QString version;
    QWidget *owner = nullptr;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        version = box->findChild<QLabel *>("lblVersion")->text();
        owner = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    w.findChild<QAction *>("mnuHelpAbout")->trigger();
    EXPECT_EQ(version, "Version 1.3.2");
    EXPECT_EQ(owner, &w);
}
