/*
 * Prints one line to an HTML page in SetUp and shows it in a web preview window pointed at that
 * page. The tests then check what the window shows and what its Save As button does. clickSaveAs
 * presses that button through the toolbar. The prompt is given its file answer before each click,
 * and its recorded requests and messages are checked afterwards.
 */
#include "TestEnv.h"
#include "WindowTest.h"

#include "platform/print/PrintControl.h"
#include "reports/mPrintCntrl.h"
#include "reports/ui/frmWebPreview.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

using namespace mPrintCntrl;

namespace {

// Holds &, <, > and ½, so the text must survive being written as HTML and read back by the browser
// unchanged.
const QString Line = QStringLiteral("  1 Tom & Jerry <Club>      2½");

class WebPreviewTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        createDatabase();
        SetPrintMargin(100);
        BeginPrintDoc(ToHtml, PrintControl::Portrait);
        PrintLine(Line);
        EndPrintDoc();
        // Set before show() so the window opens on the page just written.
        window.mAddress = WebPagePath();
        window.show();
    }

    void clickSaveAs()
    {
        auto *toolbar = WindowTest::find<QToolBar>(&window, QStringLiteral("tbCommands"));
        auto *action = WindowTest::find<QAction>(&window, QStringLiteral("SaveAs"));
        // Clicks the toolbar's widget for the action, as a user would, rather than triggering the
        // action directly.
        QTest::mouseClick(toolbar->widgetForAction(action), Qt::LeftButton);
    }

    frmWebPreview window;
};

TEST_F(WebPreviewTest, ShowsTheReportAsPrinted)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Web page preview"));
    EXPECT_EQ(WindowTest::find<QAction>(&window, QStringLiteral("SaveAs"))->text(), QStringLiteral("Save As  "));
    auto *browser = WindowTest::find<QTextBrowser>(&window, QStringLiteral("brwWebBrowser"));
    EXPECT_TRUE(browser->toPlainText().split('\n').contains(Line)) << browser->toPlainText().toStdString();
}

TEST_F(WebPreviewTest, SaveAsCopiesThePageAndSaysWhere)
{
    const QString copy = path(QStringLiteral("copies/results.htm"));
    QDir().mkpath(path(QStringLiteral("copies")));
    // An existing file at the target, which the save must replace; the contents are compared
    // below.
    writeFile(copy, "an older copy");
    m_prompt->chooseFile(copy);
    clickSaveAs();

    // The file dialog first, then the message saying where the page went.
    ASSERT_EQ(m_prompt->asked().size(), 2);
    const FileDialogRequest &request = m_prompt->asked()[0].file;
    EXPECT_EQ(request.title, QStringLiteral("Save Web page as "));
    EXPECT_EQ(request.filter, QStringLiteral("HTML (*.htm;*.html)|*.htm;*.html|All Files(*.*)|*.*"));
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.defaultExt, QStringLiteral("htm"));
    // initialDir comes without the trailing separator that dataDir() carries.
    EXPECT_EQ(request.initialDir + '/', dataDir());
    EXPECT_TRUE(request.fileName.isEmpty());

    EXPECT_EQ(readFile(copy), readFile(WebPagePath()));
    EXPECT_EQ(m_prompt->lastMessage(), QStringLiteral("Web page saved to ") + copy);
    EXPECT_EQ(m_prompt->asked()[1].message.title, QStringLiteral("Lorvath!"));

    // A later report replaces the page, not the copy.
    const QByteArray saved = readFile(copy);
    BeginPrintDoc(ToHtml, PrintControl::Portrait);
    PrintLine(QStringLiteral("Another report"));
    EndPrintDoc();
    EXPECT_EQ(readFile(copy), saved);
}

TEST_F(WebPreviewTest, CancelledOrFailedSaveLeavesNothingBehind)
{
    m_prompt->cancelFile();
    clickSaveAs();
    EXPECT_TRUE(m_prompt->messages().isEmpty());

    // A target inside a folder that was never created.
    const QString unwritable = path(QStringLiteral("no such folder/copy.htm"));
    m_prompt->chooseFile(unwritable);
    clickSaveAs();
    EXPECT_TRUE(m_prompt->lastMessage().startsWith("75: '" + unwritable + "' could not be written"))
        << m_prompt->lastMessage().toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));

    // With the page itself gone, the copy fails at its source although the target folder is
    // writable.
    QFile::remove(WebPagePath());
    const QString target = path(QStringLiteral("copy.htm"));
    m_prompt->chooseFile(target);
    clickSaveAs();
    EXPECT_EQ(m_prompt->lastMessage(), QStringLiteral("53: File not found"));
    EXPECT_FALSE(QFile::exists(target));
}
}
