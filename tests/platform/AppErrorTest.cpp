#include "platform/AppError.h"

#include <gtest/gtest.h>

// Every message that shows an error gives its number, ": " and its text, so
// that the number never runs into the first word.
TEST(AppErrorTest, NumberAndTextAreSetApart)
{
    const struct {
        int number;
        const char *description;
        const char *shown;
    } cases[] = {
        {ErrorNumber::PathFileAccess, "The lock file '/d/Lorvath!.lock' could not be made: Permission denied.",
         "75: The lock file '/d/Lorvath!.lock' could not be made: Permission denied."},
        {ErrorNumber::NotOurDatabase, "'/d/T.bak' is not a Lorvath! database.",
         "3343: '/d/T.bak' is not a Lorvath! database."},
        {ErrorNumber::DbaseFile, "Could not find file '/d/club.dbf'.", "3044: Could not find file '/d/club.dbf'."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppError(c.number, "test", c.description).numberAndText().toStdString(), c.shown) << c.number;
}
