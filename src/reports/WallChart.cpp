#include "reports/WallChart.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/print/PrintControl.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/mPlayerArray.h"
#include "reports/PrintOptions.h"
#include "reports/mPrintCntrl.h"

using namespace mPrintCntrl;

namespace {

constexpr int ByPin = 4;
constexpr int Normal = -1;
constexpr int RowHeight = 156;
constexpr int ChartWidth = 2000;
// Where the column lines stand, from the chart's left edge.
constexpr int GradeColumnEnd = 410;
constexpr int NameColumnEnd = 1680;
constexpr int Solid = 0;
constexpr int Black = 0;

// The frame of a page: the heavy left border down to the last row line,
// the top line and the column lines.
void RulePage(int page, int lastRowLine)
{
    const int L = PageLeft();
    const int T = PageTop();
    SetPrintPage(page);
    SetPrintPen(Solid, 20, Black);
    DrawPrintLine(L, T, L, lastRowLine);
    SetPrintPen(Solid, 2, Black);
    DrawPrintLine(L, T, L + ChartWidth, T);
    for (const int column : {GradeColumnEnd, NameColumnEnd, ChartWidth})
        DrawPrintLine(L + column, T, L + column, lastRowLine);
}

void RowLine(int y)
{
    DrawPrintLine(PageLeft(), y, PageLeft() + ChartWidth, y);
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

    const int L = PageLeft();
    const int T = PageTop();
    const int B = PageBottom();
    const int rowsPerPage = (B - T) / RowHeight;
    const int lastRowLine = T + rowsPerPage * RowHeight;

    // y is the lower edge of the row last drawn; starting at the bottom
    // makes the first entrant open page 1.
    int y = B;
    int page = 0;
    for (const auto &player : rows) {
        y += RowHeight;
        if (y > B) {
            RulePage(++page, lastRowLine);
            y = T + RowHeight;
        }
        SetPrintPen(Solid, 2, Black);
        RowLine(y);
        SetPrintFont(QString(), Normal, 20);
        PrintLine(player->DisplayGrade().rightJustified(4, ' '), L + 60, y - 90);
        SetPrintFont(QString(), Normal, 12);
        PrintLine(player->AgeGroup(), L + 265, y - 75);
        SetPrintFont(QString(), Normal, 20);
        PrintLine(player->DisplayName(upperSurname), L + 470, y - 90);
        PrintLine(player->Pin().rightJustified(3, ' '), L + 1740, y - 90);
    }

    // Without entrants the chart is still worth having: a blank one to fill
    // in by hand.
    if (page == 0) {
        RulePage(++page, lastRowLine);
        y = T;
    }
    SetPrintPen(Solid, 2, Black);
    while (y < lastRowLine) {
        y += RowHeight;
        RowLine(y);
    }

    EndPrintDoc();
}
