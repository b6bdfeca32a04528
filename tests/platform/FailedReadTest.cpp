#include "FailingVfs.h"
#include "TestEnv.h"

#include "platform/AppError.h"
#include "platform/SqlConnection.h"

#include <functional>

namespace {

// Each way of reading many rows, giving the rows it read (one text each).
struct ReadPath {
    const char *name;
    std::function<QStringList(SqlConnection &, const QString &)> read;
};

const ReadPath ReadPaths[] = {
    {"RecordSet",
     [](SqlConnection &db, const QString &sql) {
         QStringList rows;
         for (RecordSet rs = db.query(sql); !rs.eof(); rs.moveNext())
             rows << rs.text("t");
         return rows;
     }},
    {"queryText", [](SqlConnection &db, const QString &sql) { return QStringList(db.queryText(sql)[0]); }},
    {"queryUtf8",
     [](SqlConnection &db, const QString &sql) {
         const Utf8Column column = db.queryUtf8(sql)[0];
         QStringList rows;
         for (qsizetype i = 0; i < column.size(); ++i)
             rows << column.text(i);
         return rows;
     }},
};

void PrintTo(const ReadPath &path, std::ostream *os)
{
    *os << path.name;
}

// Forty rows of 100 characters on pages of 512 bytes: a read of the file
// for every few rows, so a failed read can come part-way through.
class RowsOnSmallPages : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        m_db.createNew(path("rows.db"));
        m_db.exec("PRAGMA page_size = 512");
        m_db.exec("VACUUM");
        m_db.exec("CREATE TABLE r (t TEXT)");
        Transaction t(m_db);
        for (int i = 1; i <= 40; ++i)
            m_db.exec("INSERT INTO r VALUES (?)", {QStringLiteral("%1").arg(i, 100, 10, QChar('0'))});
        t.commit();
    }

    FailingVfs m_vfs;   // made before the connection, which opens through it
    SqlConnection m_db;
};

class FailedReadTest : public RowsOnSmallPages, public testing::WithParamInterface<ReadPath>
{
};

class FailedWriteTest : public RowsOnSmallPages
{
};

}

// The engine's failure at any read is the error, with the engine's number
// and text; never fewer rows read as if they were all.
TEST_P(FailedReadTest, AReadFailingAtAnyPointRaisesTheEnginesError)
{
    const QString sql = "SELECT t FROM r ORDER BY rowid";
    const QStringList all = GetParam().read(m_db, sql);
    ASSERT_EQ(all.size(), 40);

    int failures = 0;
    for (int k = 1;; ++k) {
        m_db.exec("PRAGMA shrink_memory");   // every page read from the file again
        m_vfs.failRead(k);
        QStringList rows;
        try {
            rows = GetParam().read(m_db, sql);
        } catch (const AppError &e) {
            EXPECT_TRUE(m_vfs.failed()) << k;
            EXPECT_EQ(e.number(), ErrorNumber::Database + 266) << k;   // SQLITE_IOERR_READ
            EXPECT_EQ(e.source(), "Database");
            EXPECT_TRUE(e.description().startsWith("disk I/O error")) << e.description().toStdString();
            ++failures;
            continue;
        }
        EXPECT_TRUE(rows == all) << "read " << k << (m_vfs.failed() ? " failed, and " : " did not fail, and ")
                                 << rows.size() << " rows of 40 came back";
        if (!m_vfs.failed())
            break;
    }
    // Reads of the first rows, and of later ones part-way through.
    EXPECT_GT(failures, 3);
}


// The layer's other half, for the tests of saves: a write failing at any
// point of a change raises, and the change lands whole or not at all.
TEST_F(FailedWriteTest, AWriteFailingAtAnyPointLeavesTheRowsAsTheyWere)
{
    const auto count = [this] { return m_db.scalar("SELECT count(*) FROM r").toInt(); };
    int failures = 0;
    for (int k = 1;; ++k) {
        m_vfs.failWrite(k);
        try {
            Transaction t(m_db);
            m_db.exec("UPDATE r SET t = 'changed' WHERE rowid % 2 = 0");
            m_db.exec("INSERT INTO r VALUES ('added')");
            t.commit();
        } catch (const AppError &e) {
            EXPECT_TRUE(m_vfs.failed()) << k;
            EXPECT_EQ(e.number(), ErrorNumber::Database + 778) << k;   // SQLITE_IOERR_WRITE
            m_vfs.disarm();
            EXPECT_EQ(count(), 40) << k;
            EXPECT_EQ(m_db.scalar("SELECT count(*) FROM r WHERE t = 'changed'").toInt(), 0) << k;
            ++failures;
            continue;
        }
        ASSERT_FALSE(m_vfs.failed()) << "write " << k << " failed unseen";
        EXPECT_EQ(count(), 41);
        break;
    }
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryReadPath, FailedReadTest, testing::ValuesIn(ReadPaths),
                         [](const testing::TestParamInfo<ReadPath> &info) { return std::string(info.param.name); });
