/*
 * Checks that QtPrompt's save dialog turns the program's filter strings, which are label and
 * pattern pairs split by "|", into Qt name filters. Semicolon-separated patterns are shown
 * separated by spaces, a label without brackets gets its patterns appended in brackets, and the
 * 1-based filterIndex picks the filter selected at first.
 */
#include "TestEnv.h"
#include "WindowTest.h"

#include "platform/ui/QtPrompt.h"

#include <QFileDialog>

namespace {

class QtPromptTest : public TestEnv
{
protected:
    // Puts back the prompt the environment keeps, so the QtPrompt a test installs, which dies with
    // the test, is not left in use.
    void TearDown() override
    {
        installPrompt(m_prompt.get());
        TestEnv::TearDown();
    }
};

TEST_F(QtPromptTest, FileDialogsShowEachFiltersPatternOnce)
{
    QtPrompt qt;
    installPrompt(&qt);
    // The filters as the program's own file dialogs pass them.
    const struct {
        QString filter;
        int index;
        QStringList shown;
    } cases[] = {
        {"HTML (*.htm;*.html)|*.htm;*.html|All Files(*.*)|*.*", 1, {"HTML (*.htm *.html)", "All Files (*.*)"}},
        {"Text file (*.csv)|*.csv|All Files (*.*)|*.*", 2, {"Text file (*.csv)", "All Files (*.*)"}},
        {"Backup|*.bak|All Files|*.*", 1, {"Backup (*.bak)", "All Files (*.*)"}},
        {"*.dbf|*.dbf", 1, {"*.dbf"}},
        {"*.dbf|*.dbf;*.DBF", 1, {"*.dbf *.DBF"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        FileDialogRequest request;
        request.filter = c.filter;
        request.filterIndex = c.index;
        request.initialDir = home();
        QStringList shown;
        QString selected;
        // The handler records what the dialog shows and then rejects it, so saveFile returns no
        // file.
        WindowTest::onNextModal([&](QWidget &w) {
            auto *dialog = qobject_cast<QFileDialog *>(&w);
            ASSERT_NE(dialog, nullptr);
            shown = dialog->nameFilters();
            selected = dialog->selectedNameFilter();
            dialog->reject();
        });
        EXPECT_EQ(prompt().saveFile(request), std::nullopt);
        EXPECT_EQ(shown, c.shown);
        // filterIndex counts from 1: an index of 2 selects the second filter shown.
        EXPECT_EQ(selected, c.shown.value(c.index - 1));
    }
}

}
