#pragma once

#include "records/PersonRecord.h"

#include <QString>

class cPlayer;

// One person of the club's master list (a row of Master, key MasterId).
// The record keeps no cache: each operation runs its own SQL and is done
// when it returns.
class cMaster : public PersonRecord
{
public:
    cMaster();

    void SetMasterId(const QString &v) { SetKey(v); }
    // Empty while the record has no row.
    QString MasterId() const { return Key(); }

    // Removes the person. Tournament entries stay, unlinked from the id.
    void Delete();
    // True when the person may go: at once when no tournament entry refers
    // to the person, else when the user answers Yes to the question.
    bool DeleteRequired();
    // Takes an entrant's edited person fields (names, date of birth, clubs,
    // school, title, grades, rating, federation code) and saves; address,
    // contact details, gender, union, nation and flags stay. The age follows
    // the date of birth, as the register keeps it: never the entrant's age,
    // which may have been read back from a shown "20+".
    void UpdateFromEntrant(const cPlayer &entrant);

private:
    static const Storage &Where();
};
