#pragma once

class cControl;
class cPlayers;
struct PrintOptions;

// The print dialog's "Player List": landscape, one fixed-width row per
// person (name, postal address, telephone, e-mail), grouped by the dialog's
// sequence with the group's title repeated at the top of its pages. mode is
// an output mode of mPrintCntrl.

// The register's name-and-address list: every master-list person, or those
// carrying the chosen user flag.
void ListPlayers(cControl &control, int mode, const PrintOptions &options);
// The open tournament's entrants with the contact details of their
// master-list records; with a user flag chosen only the entrants whose
// record carries it. The collection keeps its order.
void ListPlayers(cPlayers &players, int mode, const PrintOptions &options);
