// The builder run thread with stand-in builders: what it passes, what it
// reports for each way a builder can fail, the second run that signs the
// boot-loader firmware and the certificate copy after it. Every run is
// waited for under a time limit.
#include "imageeditthread.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Runs ImageEditThread against small shell scripts put where the builder is expected, and checks
// the signals, exit codes and files that result. The fixture writes a script into the temporary
// application folder, run() starts the thread, waits for it and gathers what it sent into a
// RunReport. The signing tests add a second JSON file and a key set, so that a good first run
// leads to a second one and then to the certificate copy. This limit, 20 seconds, bounds the wait
// in run(), so a stuck thread fails a test instead of blocking the suite.
constexpr unsigned long kRunLimitMs = 20000;

// `ended` stays false when the wait times out, and `texts` is then left empty. `finished` is a
// list so that a missing or repeated end signal shows up; a completed run is expected to give
// exactly one code.
struct RunReport {
    bool ended = false;
    QStringList outputs;  // one text per builder run
    QStringList logs;     // the thread's own texts
    QStringList texts;    // both, in the order they were sent
    QList<int> finished;
};

class ImageEditThreadTest : public kvntest::TempAppFolderTest
{
protected:
    QString builderPath() const { return appFolder.filePath("tools/kvn_img_util"); }

    // The script is made executable by default. Passing empty permissions leaves it readable but
    // not runnable, which is how the "not executable" case is made.
    void writeBuilder(const QByteArray &script, QFile::Permissions extra = QFile::ExeOwner)
    {
        kvntest::writeFile(builderPath(), "#!/bin/sh\n" + script, QFile::ReadOwner | QFile::WriteOwner | extra);
    }

    RunReport run(const ImageEditConfig &config)
    {
        RunReport report;
        ImageEditThread thread(config);
        QSignalSpy outputs(&thread, &ImageEditThread::signalBuilderOutput);
        QSignalSpy logs(&thread, &ImageEditThread::signalAddLogs);
        QSignalSpy finished(&thread, &ImageEditThread::signalFinished);
        // Sent from the thread; read once it has ended.
        QStringList texts;
        const auto record = [&texts](const QString &text) { texts << text; };
        // Must be a direct connection: the thread object belongs to the test's thread, which is
        // blocked in wait() and runs no event loop, so queued calls would not arrive. The lambda
        // therefore runs in the worker and writes `texts` without a lock.
        QObject::connect(&thread, &ImageEditThread::signalBuilderOutput, &thread, record, Qt::DirectConnection);
        QObject::connect(&thread, &ImageEditThread::signalAddLogs, &thread, record, Qt::DirectConnection);
        thread.start();
        report.ended = thread.wait(kRunLimitMs);
        for (const QList<QVariant> &args : outputs)
            report.outputs << args.at(0).toString();
        for (const QList<QVariant> &args : logs)
            report.logs << args.at(0).toString();
        for (const QList<QVariant> &args : finished)
            report.finished << args.at(0).toInt();
        // The worker may still be appending if the wait timed out, so the list is copied only once
        // the thread has ended.
        if (report.ended)
            report.texts = texts;
        return report;
    }

    ImageEditConfig config() const
    {
        ImageEditConfig c;
        c.jsonPath = appFolder.filePath("imageutil.json");
        return c;
    }
};

TEST_F(ImageEditThreadTest, BuilderGetsItsArgumentsInTheAppFolderWithInputClosed)
{
    // cat would wait for ever on an open standard input.
    writeBuilder("cat\necho \"args:$*\"\necho \"cwd:$(pwd)\"\necho oops >&2\nexit 0\n");
    const RunReport report = run(config());
    ASSERT_TRUE(report.ended);
    // One text for the whole run, with standard output and standard error together in it.
    ASSERT_EQ(report.outputs.size(), 1);
    EXPECT_TRUE(report.logs.isEmpty());
    // The arguments are "--", "create_image" and the JSON path, so the path is $3 in the scripts
    // of the signing tests.
    EXPECT_TRUE(report.outputs[0].contains("args:-- create_image " + appFolder.filePath("imageutil.json")));
    // Resolved to the canonical path so that a symbolic link in the temporary folder's path does
    // not cause a mismatch.
    EXPECT_TRUE(report.outputs[0].contains("cwd:" + QDir(appFolder.path()).canonicalPath()));
    EXPECT_TRUE(report.outputs[0].contains("oops"));  // standard error merged
    EXPECT_EQ(report.finished, QList<int>({0}));
}

// `logPart` is looked for in the texts of both signals, since a builder that cannot be started is
// reported by the thread itself and a failing one by its own output.
struct FailureCase {
    const char *name;
    const char *script;  // null: no builder at all
    bool executable;
    int exitCode;
    const char *logPart;
};

TEST_F(ImageEditThreadTest, FailingBuildersEndTheRunAtOnceAsFailed)
{
    const FailureCase cases[] = {
        {"missing", nullptr, false, ImageEditThread::kFailedToRun, "Can't find image util: "},
        {"not executable", "exit 0\n", false, ImageEditThread::kFailedToRun, "Can't start image util: "},
        {"exits 1", "echo 'Invalid Firmwares were detected'\nexit 1\n", true, 1, "Invalid Firmwares were detected"},
        {"crashes", "echo before\nkill -9 $$\n", true, ImageEditThread::kFailedToRun, "before"},
    };
    for (const FailureCase &c : cases) {
        // Clears the builder left by the previous case, so that "missing" really finds none and
        // permissions do not carry over.
        QFile::remove(builderPath());
        if (c.script != nullptr)
            writeBuilder(c.script, c.executable ? QFile::ExeOwner : QFile::Permissions());
        QElapsedTimer timer;
        timer.start();
        const RunReport report = run(config());
        ASSERT_TRUE(report.ended) << c.name;
        // Half of the wait limit: a builder that cannot start or dies early must end the run by
        // itself, not by a timeout.
        EXPECT_LT(timer.elapsed(), 10000) << c.name;
        EXPECT_EQ(report.finished, QList<int>({c.exitCode})) << c.name;
        EXPECT_TRUE(report.texts.join('\n').contains(c.logPart)) << c.name << ": " << report.texts.join('\n').toStdString();
    }
}

TEST_F(ImageEditThreadTest, HangingBuilderIsKilledOnInterruptionAndReportsNothing)
{
    // `exec` turns the shell into the sleep process, so killing the builder ends it all. As a
    // child of the shell, sleep would outlive the kill and keep the output pipe open.
    writeBuilder("echo started > \"$(dirname \"$0\")/started\"\nexec sleep 60\n");
    ImageEditThread thread(config());
    QSignalSpy outputs(&thread, &ImageEditThread::signalBuilderOutput);
    QSignalSpy logs(&thread, &ImageEditThread::signalAddLogs);
    QSignalSpy finished(&thread, &ImageEditThread::signalFinished);
    thread.start();
    QElapsedTimer timer;
    timer.start();
    // Waits for the script's marker file, so that the interruption meets a running builder and not
    // one yet to be started.
    while (!QFileInfo::exists(appFolder.filePath("tools/started")) && timer.elapsed() < 10000)
        QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(appFolder.filePath("tools/started")));
    thread.requestInterruption();
    // Five seconds against a sleep of 60: the wait can succeed only if the builder is stopped
    // early.
    ASSERT_TRUE(thread.wait(5000));
    EXPECT_EQ(outputs.count(), 0);
    EXPECT_EQ(logs.count(), 0);
    // An interrupted run sends no end signal at all, so a receiver must not count on one after
    // requesting the interruption.
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(ImageEditThreadTest, MegabytesOfOutputArriveAsOneTextUpToTheLimit)
{
    // The last line comes after 3,000,000 bytes and the script exits with 1, so a long output must
    // lose neither its end nor the exit code.
    writeBuilder("head -c 3000000 /dev/zero | tr '\\0' 'a'\necho\necho last-line\nexit 1\n");
    RunReport report = run(config());
    ASSERT_TRUE(report.ended);
    ASSERT_EQ(report.outputs.size(), 1);
    EXPECT_GE(report.outputs[0].size(), 3000000);
    EXPECT_TRUE(report.outputs[0].endsWith("last-line\n"));
    EXPECT_EQ(report.finished, QList<int>({1}));

    writeBuilder("head -c 20000000 /dev/zero | tr '\\0' 'b'\nexit 0\n");
    report = run(config());
    ASSERT_TRUE(report.ended);
    ASSERT_EQ(report.outputs.size(), 1);
    // The 200 extra characters leave room for the note saying that output was left out.
    EXPECT_LE(report.outputs[0].size(), ImageEditThread::kMaxOutputBytes + 200);
    EXPECT_TRUE(report.outputs[0].contains("was left out"));
    // Exit code 0 shows that the builder ran to its end: output past the limit must still be read,
    // or the script would block on a full pipe.
    EXPECT_EQ(report.finished, QList<int>({0}));
}

class BlfwSigningRun : public ImageEditThreadTest
{
protected:
    // Of the seven files written here three are to be copied, the .pem and .der files under crts.
    // The others are there to be left behind: a text file beside them, the two files under keys,
    // and a .pem at the top whose name merely contains "crt". The destination is not created, so a
    // test can take its absence as proof that nothing was copied.
    void SetUp() override
    {
        // A key set as the key generator lays it out.
        certs = appFolder.filePath("tools/signing_tool/certs/20260101000000");
        kvntest::writeFile(certs + "/crts/SRK1_sha256_prime256v1_v3_usr_crt.pem", "cert 1");
        kvntest::writeFile(certs + "/crts/SRK1_sha256_prime256v1_v3_usr_crt.der", "cert 1 der");
        kvntest::writeFile(certs + "/crts/CA1_sha256_prime256v1_v3_ca_crt.pem", "ca cert");
        kvntest::writeFile(certs + "/crts/notes.txt", "not a certificate");
        kvntest::writeFile(certs + "/keys/SRK1_sha256_prime256v1_v3_usr_key.pem", "private");
        kvntest::writeFile(certs + "/keys/key_pass.txt", "pass");
        kvntest::writeFile(certs + "/SRK1_key_crt.pem", "a key by its name");
        dst = appFolder.filePath("bl_fw/KVN7A00/srk");
    }

    ImageEditConfig signingConfig() const
    {
        ImageEditConfig c = config();
        // This second JSON path is what asks for the signing run; the plain config() leaves it
        // unset and gets a single run.
        c.blfwJsonPath = appFolder.filePath("imageutil_blfw_sign.json");
        c.srcSrkPath = certs;
        c.dstSrkPath = dst;
        return c;
    }

    QStringList copied() const
    {
        QStringList files;
        // Starts at bl_fw, above the destination, and includes hidden files, so a file copied to a
        // wrong place also upsets the comparison. The iterator promises no order, hence the sort.
        QDirIterator it(appFolder.filePath("bl_fw"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(dst.size() + 1);
        files.sort();
        return files;
    }

    QString certs;
    QString dst;
};

TEST_F(BlfwSigningRun, SecondRunSignsThenOnlyCertificatesAreCopied)
{
    writeBuilder("echo \"run on $3\"\nexit 0\n");
    // Placed before the run under the name of a certificate that is to be copied, with other
    // content, so that overwriting would show.
    kvntest::writeFile(dst + "/crts/SRK1_sha256_prime256v1_v3_usr_crt.pem", "older cert");
    const RunReport report = run(signingConfig());
    ASSERT_TRUE(report.ended);
    EXPECT_EQ(report.finished, QList<int>({0}));
    kvntest::expectInOrder(report.texts,
                           {"run on " + appFolder.filePath("imageutil.json") + "\n",
                            "Create signed boot loader firmware: " + appFolder.filePath("imageutil_blfw_sign.json"),
                            "run on " + appFolder.filePath("imageutil_blfw_sign.json") + "\n"});
    EXPECT_EQ(copied(), QStringList({"crts/CA1_sha256_prime256v1_v3_ca_crt.pem",
                                     "crts/SRK1_sha256_prime256v1_v3_usr_crt.der",
                                     "crts/SRK1_sha256_prime256v1_v3_usr_crt.pem"}));
    // A certificate already there stays as it was.
    EXPECT_EQ(kvntest::readFile(dst + "/crts/SRK1_sha256_prime256v1_v3_usr_crt.pem"), "older cert");
    EXPECT_TRUE(report.logs.contains(dst + "/crts/SRK1_sha256_prime256v1_v3_usr_crt.pem is exist!"));
}

TEST_F(BlfwSigningRun, FailedSecondRunIsReportedWithItsOutputAndCopiesNothing)
{
    // Only the second JSON file has "blfw" in its name, so the first run passes and the signing
    // run fails.
    writeBuilder("case \"$3\" in *blfw*) echo 'SRK index is out of range'; exit 1;; esac\nexit 0\n");
    const RunReport report = run(signingConfig());
    ASSERT_TRUE(report.ended);
    // A single code, that of the second run; the success of the first must not be reported on its
    // own.
    EXPECT_EQ(report.finished, QList<int>({1}));
    EXPECT_TRUE(report.outputs.join('\n').contains("SRK index is out of range"));
    EXPECT_FALSE(QFileInfo::exists(dst));
}

TEST_F(BlfwSigningRun, FailedFirstRunStartsNoSecond)
{
    writeBuilder("echo \"run on $3\"\nexit 1\n");
    const RunReport report = run(signingConfig());
    ASSERT_TRUE(report.ended);
    EXPECT_EQ(report.finished, QList<int>({1}));
    EXPECT_EQ(report.outputs.size(), 1);
    // No text from the thread means that the signing run was not even announced.
    EXPECT_TRUE(report.logs.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dst));
}

}  // namespace
