#pragma once

class cPlayers;
struct PrintOptions;

// One index card per entrant of the open tournament, in pin order, each on
// its own landscape page: pin, name and grade across the top, the labels of
// the entrant's first two user flags when the dialog asks for the user's
// details, and the event, club and school along the foot. players is the
// open tournament's collection; mode is ToPrinter or ToPreview.
void ListPairingCards(cPlayers &players, int mode, const PrintOptions &options);
