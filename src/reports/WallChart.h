#pragma once

class cPlayers;
struct PrintOptions;

// A ruled portrait chart of the open tournament's entrants in pin order,
// one row of 15.6 mm each holding grade and age group, name and pin, the
// rest of the row left to be filled in by hand. The last page is ruled
// down to its last row; a tournament without entrants gets one blank
// ruled page. players is the open tournament's collection; mode is
// ToPrinter or ToPreview.
void ListWallChart(cPlayers &players, int mode, const PrintOptions &options);
