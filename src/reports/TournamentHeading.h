#pragma once

class cTournament;

// The block at the top of the results list and the cross table: the title
// and event as headings, the free heading lines 1 to 5 that are set, and
// "Date of Congress: " with the first and last dates.
void PrintTournamentHeading(const cTournament &tournament);
