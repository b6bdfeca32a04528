/*
 * Binds PersonRecord to the Contact table through its key, names and id source. Deleting a contact
 * clears the key once the row is gone.
 */
#include "records/cContact.h"

#include "data/Globals.h"
#include "data/cDatabase.h"

const PersonRecord::Storage &cContact::Where()
{
    // Built on the first call and shared by every cContact.
    static const Storage storage{QStringLiteral("Contact"), QStringLiteral("ContactId"),
                                 QStringLiteral("cContact"), QStringLiteral("contact"),
                                 &cDatabase::NextContactId};
    return storage;
}

cContact::cContact() : PersonRecord(Where()) {}

void cContact::Delete()
{
    RequireKey("Delete");
    gDatabase->Db().exec(QStringLiteral("DELETE FROM Contact WHERE ContactId = ?"), {ContactId()});
    ClearKey();
}

bool cContact::DeleteRequired()
{
    RequireKey("DeleteRequired");
    return true;
}
