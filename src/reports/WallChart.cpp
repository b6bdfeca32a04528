#include "reports/WallChart.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/TextCut.h"
#include "platform/print/PrintControl.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/mPlayerArray.h"
#include "reports/PrintOptions.h"
#include "reports/mPrintCntrl.h"

#include <algorithm>

using namespace mPrintCntrl;

namespace {

constexpr int ByPin = 4;
constexpr int Normal = -1;
constexpr int RowHeight = 156;
constexpr int ChartWidth = 2000;
// Where the column lines stand, from the chart's left edge.
constexpr int GradeColumnEnd = 410;
constexpr int NameColumnEnd = 1680;
constexpr int NameLeft = 470;
// A name stops this far short of its column's line.
constexpr int NameGap = 20;
constexpr int BorderWidth = 20;
constexpr int RuleWidth = 2;
constexpr int Solid = 0;
constexpr int Black = 0;

// Where the chart stands on the sheet: the page box, except that a pen is
// drawn centred on its line, so on a sheet printed to its very edge (a
// printer that reports no margin, the PDF) the chart stands in by half a
// pen and no line runs off the sheet.
struct Frame {
    int left;
    int top;
    int bottom;
};

Frame ChartFrame()
{
    return {std::max(PageLeft(), BorderWidth / 2), std::max(PageTop(), RuleWidth / 2),
            std::min(PageBottom(), spDoc().pageHeight() - RuleWidth / 2)};
}

// The frame of a page: the heavy left border down to the last row line,
// the top line and the column lines.
void RulePage(const Frame &f, int page, int lastRowLine)
{
    const int L = f.left;
    const int T = f.top;
    SetPrintPage(page);
    SetPrintPen(Solid, BorderWidth, Black);
    DrawPrintLine(L, T, L, lastRowLine);
    SetPrintPen(Solid, RuleWidth, Black);
    DrawPrintLine(L, T, L + ChartWidth, T);
    for (const int column : {GradeColumnEnd, NameColumnEnd, ChartWidth})
        DrawPrintLine(L + column, T, L + column, lastRowLine);
}

void RowLine(const Frame &f, int y)
{
    DrawPrintLine(f.left, y, f.left + ChartWidth, y);
}

// The name as far as it fits its column in the current font, cut by whole
// characters: a long name must not run over the pin.
QString FitName(const QString &name)
{
    constexpr int room = NameColumnEnd - NameLeft - NameGap;
    QString text = name;
    while (!text.isEmpty() && spDoc().textExtent(text).width() > room)
        text = TextCut::DropLast(text);
    return text;
}

}

void ListWallChart(cPlayers &players, int mode, const PrintOptions &)
{
    BusyCursor busy;

    mPlayerArray::PlayerArray rows;
    mPlayerArray::LoadPlayerArray(players, rows);
    mPlayerArray::SortPlayers(ByPin, rows);

    const bool upperSurname = gControl->SurnameCase() != 0;

    SetPrintMargin(0);
    BeginPrintDoc(mode, PrintControl::Portrait);

    const Frame frame = ChartFrame();
    const int L = frame.left;
    const int T = frame.top;
    const int B = frame.bottom;
    const int rowsPerPage = (B - T) / RowHeight;
    const int lastRowLine = T + rowsPerPage * RowHeight;

    // y is the lower edge of the row last drawn; starting at the bottom
    // makes the first entrant open page 1.
    int y = B;
    int page = 0;
    for (const auto &player : rows) {
        y += RowHeight;
        if (y > B) {
            RulePage(frame, ++page, lastRowLine);
            y = T + RowHeight;
        }
        SetPrintPen(Solid, RuleWidth, Black);
        RowLine(frame, y);
        SetPrintFont(QString(), Normal, 20);
        PrintLine(player->DisplayGrade().rightJustified(4, ' '), L + 60, y - 90);
        SetPrintFont(QString(), Normal, 12);
        PrintLine(player->AgeGroup(), L + 265, y - 75);
        SetPrintFont(QString(), Normal, 20);
        PrintLine(FitName(player->DisplayName(upperSurname)), L + NameLeft, y - 90);
        PrintLine(player->Pin().rightJustified(3, ' '), L + 1740, y - 90);
    }

    // Without entrants the chart is still worth having: a blank one to fill
    // in by hand.
    if (page == 0) {
        RulePage(frame, ++page, lastRowLine);
        y = T;
    }
    SetPrintPen(Solid, RuleWidth, Black);
    while (y < lastRowLine) {
        y += RowHeight;
        RowLine(frame, y);
    }

    EndPrintDoc();
}
