#pragma once

#include "records/PersonRecord.h"

#include <QString>

// A person kept apart from the register of players (a row of Contact, key
// ContactId), with the same fields and rules as a register player. The
// record keeps no cache: each operation runs its own SQL.
class cContact : public PersonRecord
{
public:
    cContact();

    void SetContactId(const QString &v) { SetKey(v); }
    // Empty while the record has no row.
    QString ContactId() const { return Key(); }

    void Delete();
    // Always true, asking nothing: tournament entries come from the
    // register, never from a contact.
    bool DeleteRequired();

private:
    static const Storage &Where();
};
