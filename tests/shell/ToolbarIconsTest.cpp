/*
 * Checks that four toolbar actions of the running main window, found by object name, carry icons
 * that draw exactly like the matching standard icons of the window's style. Each icon is compared
 * at eight square sizes, in all four modes and both states, and the two icons' lists of available
 * sizes must also match.
 */
#include "RunningMain.h"

#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>

using namespace WindowTest;

// The toolbar reads its pictures when they are first drawn: at every size
// and in every state they must be the style's own, pixel for pixel.
class ToolbarIconsTest : public RunningMain
{
};

TEST_F(ToolbarIconsTest, ButtonsShowTheStylesPicturesAtEverySize)
{
    const std::pair<const char *, QStyle::StandardPixmap> buttons[] = {
        {"Players", QStyle::SP_FileDialogDetailedView},
        {"Tournament", QStyle::SP_FileDialogListView},
        {"Contacts", QStyle::SP_DirHomeIcon},
        {"OpenTournament", QStyle::SP_DialogOpenButton}};
    for (const auto &[name, picture] : buttons) {
        const QIcon shown = find<QAction>(&main(), QLatin1String(name))->icon();
        const QIcon style = main().style()->standardIcon(picture);
        // ASSERT ends the whole test on a null icon, since every pixmap comparison below would
        // fail for it anyway.
        ASSERT_FALSE(shown.isNull()) << name;
        for (int side : {16, 20, 24, 32, 48, 64, 128, 200})
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                for (QIcon::State state : {QIcon::Off, QIcon::On}) {
                    const QImage got = shown.pixmap(QSize(side, side), mode, state).toImage();
                    const QImage want = style.pixmap(QSize(side, side), mode, state).toImage();
                    EXPECT_FALSE(got.isNull()) << name << " " << side;
                    // QImage equality compares size, format and every pixel, so a rescaled or
                    // differently tinted pixmap fails.
                    EXPECT_EQ(got, want) << name << " at " << side << " mode " << mode << " state " << state;
                }
        EXPECT_EQ(shown.availableSizes(), style.availableSizes()) << name;
    }
}
