// The writers' rule for what is at a path: a missing target or a regular
// file (also through a link) gets a new file beside it, renamed on commit;
// a FIFO or a device is written in place; a folder, a socket, a FIFO nobody
// reads and a link loop fail the open at once; a reader that goes away fails
// the write without ending the process.
#include "specialtargets.h"
#include "targetfile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

struct TargetCase {
    const char *name;
    std::function<bool(const QString &path, const QString &folder)> make;  // false: cannot be made here
    bool opens;
    bool inPlace;
};

TEST(TargetFile, OpenFollowsWhatIsAtThePath)
{
    const QList<TargetCase> cases{
        {"nothing", [](const QString &, const QString &) { return true; }, true, false},
        {"regular file", [](const QString &p, const QString &) { return !kvntest::writeFile(p, "old").isEmpty(); },
         true, false},
        {"link to a missing file",
         [](const QString &p, const QString &f) { return QFile::link(f + "/elsewhere", p); }, true, false},
        {"FIFO with a reader", nullptr, true, true},
        {"FIFO nobody reads", [](const QString &p, const QString &) { return kvntest::makeFifo(p); }, false, false},
        {"null device node", [](const QString &p, const QString &) { return kvntest::makeNullDevice(p); }, true,
         true},
        {"socket", [](const QString &p, const QString &) { return kvntest::makeSocket(p); }, false, false},
        {"folder", [](const QString &p, const QString &) { return QDir().mkpath(p); }, false, false},
        {"link loop",
         [](const QString &p, const QString &f) {
             return QFile::link(f + "/loop2", p) && QFile::link(p, f + "/loop2");
         },
         false, false},
    };
    for (const TargetCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("target");
        std::unique_ptr<kvntest::FifoReader> reader;
        if (c.make == nullptr) {
            reader = std::make_unique<kvntest::FifoReader>(path);
            ASSERT_TRUE(reader->isValid());
        } else if (!c.make(path, folder.path())) {
            continue;  // a device node needs the superuser
        }
        const QString kindBefore = kvntest::fileKind(path);
        TargetFile file(path);
        EXPECT_EQ(file.open(), c.opens);
        EXPECT_EQ(file.isInPlace(), c.inPlace);
        if (c.opens) {
            EXPECT_TRUE(file.write(QByteArray("new")));
            EXPECT_TRUE(file.commit());
            EXPECT_EQ(file.isInPlace(), c.inPlace);
        }
        if (reader) {
            EXPECT_EQ(reader->takeAll(), "new");
        }
        // A special file stays what it was; a new or regular target holds the bytes.
        if (c.inPlace || !c.opens) {
            EXPECT_EQ(kvntest::fileKind(path), kindBefore);
        } else {
            EXPECT_EQ(kvntest::readFile(path), "new");
        }
    }
}

TEST(TargetFile, NothingAppearsAtARegularTargetBeforeTheCommit)
{
    QTemporaryDir folder;
    const QString path = kvntest::writeFile(folder.filePath("target"), "older");
    {
        TargetFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(QByteArray("half")));
        EXPECT_EQ(kvntest::readFile(path), "older");
        file.cancelWriting();
    }
    EXPECT_EQ(kvntest::readFile(path), "older");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"target"});
}

TEST(TargetFile, AReaderThatLeavesFailsTheWriteWithoutASignal)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("target");
    ASSERT_TRUE(kvntest::makeFifo(path));
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    TargetFile file(path);
    ASSERT_TRUE(file.open());
    ::close(reader);
    // Without the guard SIGPIPE would end this test program here.
    EXPECT_FALSE(file.write(QByteArray(100, 'x')));
    EXPECT_FALSE(file.commit());
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
    EXPECT_EQ(kvntest::fileKind(path), "FIFO");
}

}  // namespace
