/*
 * Binds PersonRecord to the Master table. It adds a delete that first unlinks tournament entries,
 * a check that asks the user before deleting someone already entered, and copying of an entrant's
 * edited fields back into the master row.
 */
#include "records/cMaster.h"

#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/Prompt.h"
#include "records/cPlayer.h"

const PersonRecord::Storage &cMaster::Where()
{
    // Built on the first call; cDatabase::NextMasterId supplies new keys.
    static const Storage storage{QStringLiteral("Master"), QStringLiteral("MasterId"),
                                 QStringLiteral("cMaster"), QStringLiteral("master-list player"),
                                 &cDatabase::NextMasterId};
    return storage;
}

cMaster::cMaster() : PersonRecord(Where()) {}

void cMaster::Delete()
{
    RequireKey("Delete");
    SqlConnection &db = gDatabase->Db();
    // Ids are handed out again (the highest plus one), so entries left
    // pointing at this id would pass to whoever gets it next. The entries
    // keep their own copies of the name and grades.
    Transaction transaction(db);
    // Both statements share one transaction, so entries are unlinked exactly when the master row
    // goes.
    db.exec(QStringLiteral("UPDATE Player SET MasterId = NULL WHERE MasterId = ?"), {MasterId()});
    db.exec(QStringLiteral("DELETE FROM Master WHERE MasterId = ?"), {MasterId()});
    transaction.commit();
    ClearKey();
}

bool cMaster::DeleteRequired()
{
    RequireKey("DeleteRequired");
    // One matching entry is enough, so LIMIT 1 stops at the first; a null result means no entry
    // refers to the person.
    const QVariant entered =
        gDatabase->Db().scalar(QStringLiteral("SELECT 1 FROM Player WHERE MasterId = ? LIMIT 1"), {MasterId()});
    if (entered.isNull())
        return true;
    return AskYesNo(QStringLiteral(
        "The Player has been included in a Tournament. Do you still want to delete the player?"));
}

void cMaster::UpdateFromEntrant(const cPlayer &entrant)
{
    SetForename(entrant.Forename());
    SetSurname(entrant.Surname());
    SetDOB(entrant.DOB());
    SetClub(entrant.Club());
    SetClubName(entrant.ClubName());
    SetClubCode(entrant.ClubCode());
    SetSchool(entrant.School());
    SetGMTitle(entrant.GMTitle());
    SetLongPlay(entrant.LongPlay());
    SetLongPlayLett(entrant.LongPlayLett());
    SetRapidPlay(entrant.RapidPlay());
    SetRapidPlayLett(entrant.RapidPlayLett());
    SetFIDE(entrant.FIDE());
    SetBCFCode(entrant.BCFCode());
    // Update writes every field, so fields not copied above keep the record's current values.
    Update();
}
