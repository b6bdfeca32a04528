/*
 * Checks that when a write or the commit of a CheckedSaveFile fails, any earlier file stays as it
 * was, no other file is left in the folder, and the AppError names the file and the cause.
 * Failures come from a full disk, tried only where one can be mounted, or from a file size limit
 * on the process.
 */
#include "TestEnv.h"

#include "FailingDisk.h"
#include "platform/AppError.h"
#include "platform/CheckedSaveFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <functional>

class CheckedSaveFileTest : public TestEnv {};

// A write that fails, at any point, keeps the file that was there (or leaves
// none), leaves no temporary file behind and says why.
TEST_F(CheckedSaveFileTest, AFailedWriteKeepsTheEarlierFileAndSaysWhy)
{
    FullDisk disk(path("full"), 64);
    const QByteArray line(100, 'a');
    struct Case {
        const char *what;
        bool needsRoot;
        QString folder;
        int lines;
        QString says;
    };
    const Case cases[] = {
        {"full disk, large file", true, path("full"), 2000, "disk full"},
        {"full disk, small file", true, path("full"), 3, "disk full"},   // fails only at the commit
        {"file size limit", false, path("limited"), 2000, qt_error_string(EFBIG)},
    };
    for (const Case &c : cases) {
        if (c.needsRoot && !disk.available())
            continue;   // not root, or no mounting here: the size limit shows the rest
        QDir().mkpath(c.folder);
        // Each case runs both with an earlier file and without one: the first must keep its
        // contents, and the second must end with no file at all.
        for (const bool earlierFile : {true, false}) {
            const QString target = c.folder + "/list.csv";
            QFile::remove(target);
            if (earlierFile)
                writeFile(target, "the earlier file\r\n");
            if (c.needsRoot)
                disk.fill();
            try {
                // In the full-disk cases the limit is RLIM_INFINITY, so only the disk can fail. In
                // the limited folder the lines total 200000 bytes, far past 4096, so writing fails
                // with EFBIG.
                FileSizeLimit limit(c.needsRoot ? RLIM_INFINITY : 4096);
                CheckedSaveFile file(target, "Test");
                for (int i = 0; i < c.lines; ++i)
                    file.Write(line);
                file.Commit();
                // Reaching this line means neither Write nor Commit threw, which counts as a
                // failure.
                ADD_FAILURE() << c.what << ": reported as saved";
            } catch (const AppError &e) {
                EXPECT_EQ(e.number(), ErrorNumber::PathFileAccess);
                EXPECT_TRUE(e.description().contains(c.says)) << c.what << ": " << e.description().toStdString();
                EXPECT_TRUE(e.description().contains("list.csv")) << e.description().toStdString();
            }
            if (earlierFile)
                EXPECT_EQ(readFile(target), "the earlier file\r\n") << c.what;
            else
                EXPECT_FALSE(QFile::exists(target)) << c.what;
            // The filler is removed before the listing, so the check sees only what the save left:
            // the earlier list.csv or nothing, and no temporary file.
            QFile::remove(c.folder + "/filler");
            EXPECT_EQ(QDir(c.folder).entryList(QDir::Files), earlierFile ? QStringList{"list.csv"} : QStringList{})
                << c.what;
        }
    }
}
