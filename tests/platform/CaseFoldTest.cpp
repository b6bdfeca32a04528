/*
 * Checks case-folded matching and ordering of names, first on the CaseFold functions alone and
 * then through an SqlConnection. The connection's LIKE and its CASEFOLD collation must follow the
 * same rules, so a name search gives the same answer in code and in SQL.
 */
#include "TestEnv.h"

#include "platform/AppError.h"
#include "platform/CaseFold.h"
#include "platform/SqlConnection.h"

#include <gtest/gtest.h>

TEST(CaseFold, LikeFoldsEveryAlphabetAndKeepsWildcardsApart)
{
    struct Case { const char *pattern; const char *text; bool match; };
    // Folding works one character at a time: "ß" never becomes "SS", and "u" never matches "ü".
    // "_" needs exactly one character, so it fails on empty text.
    const Case cases[] = {
        {"müller%", "Müller", true}, {"MÜLLER", "Müller", true}, {"mül%", "MÜLLER, Hans", true},
        {"muller%", "Müller", false},   // accents are letters of their own
        {"ΣΩ%", "σωκράτης", true}, {"straß%", "Straße", true}, {"STRASS%", "Straße", false},
        {"a_b", "aXb", true}, {"a_b", "ab", false}, {"%b", "aaab", true}, {"a%b%c", "aXbYc", true},
        {"a%b%c", "aXcYb", false}, {"", "", true}, {"%", "", true}, {"_", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CaseFold::Like(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.match)
            << c.pattern << " / " << c.text;
    // The escape character takes the wildcard after it as it stands.
    EXPECT_TRUE(CaseFold::Like("100\\%%", "100%x", '\\'));
    EXPECT_FALSE(CaseFold::Like("100\\%%", "1000", '\\'));
    EXPECT_TRUE(CaseFold::Like("a\\_b", "a_b", '\\'));
    EXPECT_FALSE(CaseFold::Like("a\\_b", "axb", '\\'));

    // Compare folds case and then orders by code point. So "ü" sorts after "z", and "Émile" comes
    // before "éMILIO" because "e" precedes "o".
    EXPECT_EQ(CaseFold::Compare("Müller", "MÜLLER"), 0);
    EXPECT_GT(CaseFold::Compare("müller", "MZ"), 0);   // ü after z, by code point
    EXPECT_LT(CaseFold::Compare("Émile", "éMILIO"), 0);
}

class CaseFoldSql : public TestEnv
{
};

TEST_F(CaseFoldSql, EveryConnectionFoldsItsLikeAndHasTheCollation)
{
    SqlConnection db;
    db.createNew(path("fold.db"));
    db.exec("CREATE TABLE t (name TEXT COLLATE NOCASE)");
    for (const char *name : {"Müller", "MÜLLER, Anna", "muller", "O'Brien", "100%", "1000", "a_b", "axb", "Zorn"})
        db.exec("INSERT INTO t VALUES (?)", {QString::fromUtf8(name)});
    auto count = [&](const QString &pattern) {
        return db.scalar("SELECT count(*) FROM t WHERE name LIKE ? ESCAPE '\\'", {pattern}).toInt();
    };
    // "müller%" matches "Müller" and "MÜLLER, Anna" but not plain "muller", giving 2. The
    // unescaped "a_b%" takes both "a_b" and "axb", while the escaped form takes only "a_b".
    EXPECT_EQ(count(QString::fromUtf8("müller%")), 2);
    EXPECT_EQ(count("o'b%"), 1);
    EXPECT_EQ(count("100\\%%"), 1);
    EXPECT_EQ(count("a\\_b%"), 1);
    EXPECT_EQ(count("a_b%"), 2);
    // A NULL pattern gives a NULL result, and an escape of two characters comes back as an
    // AppError.
    EXPECT_TRUE(db.scalar("SELECT 'x' LIKE NULL").isNull());
    EXPECT_THROW(db.scalar("SELECT 'x' LIKE 'x' ESCAPE 'ab'"), AppError);

    QStringList order;
    // "muller" comes first because "u" is below "ü", and "Müller" folds to a prefix of "MÜLLER,
    // Anna", so it comes before it. rowid only orders names that fold alike.
    RecordSet rs = db.query("SELECT name FROM t WHERE name LIKE 'm%' ORDER BY name COLLATE CASEFOLD, rowid");
    for (; !rs.eof(); rs.moveNext())
        order << rs.text("name");
    EXPECT_EQ(order, (QStringList{"muller", QString::fromUtf8("Müller"), QString::fromUtf8("MÜLLER, Anna")}));
}
