#pragma once

class cControl;
class cPlayers;
struct ExportOptions;

// The CSV exports of the export dialog. Each writes the whole file at once,
// replacing the destination only when every line is written (a failure
// leaves the file as it was and reaches the caller as an AppError), then
// says "Export Completed.". Text is UTF-8, every line ends in CR LF.

// The register: every field in double quotes (inner quotes doubled), the
// header of quoted column names with the user flags named by their current
// labels.
void ListPlayersExport(cControl &control, const ExportOptions &options);
// The entrants of a tournament in the collection's order, a field quoted
// only where it holds a comma, quote, CR or LF, the header joined by a comma
// and a blank; contact details and user flags
// from each entrant's master-list record.
void ListPlayersExport(cPlayers &players, const ExportOptions &options);
