// Key generation: the key tool's argument lists, the folder layout, the
// signal order and the ends of a failed run, with a stand-in key tool; then
// real keys through the openssl wrapper, verified with openssl.
#include "signingtoolfolder.h"
#include "signtoolthread.h"
#include "tempappfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Records each call's arguments (one file per call, one argument a line) and
// makes every -out and -keyout file; fails at the call number in
// KVN_FAKE_GMSSL_FAIL_AT.
const char kStandIn[] = R"SH(#!/bin/bash
log=${KVN_FAKE_GMSSL_LOG:?}
n=$(( $(ls "$log" | wc -l) + 1 ))
printf '%s\n' "$@" > "$log/$(printf %03d $n)"
[ "${KVN_FAKE_GMSSL_FAIL_AT:-0}" = "$n" ] && { echo "step $n refused"; exit 1; }
while [ $# -gt 0 ]; do
  case "$1" in -out|-keyout) mkdir -p "$(dirname "$2")"; echo made > "$2"; shift ;; esac
  shift
done
echo "step $n done"
)SH";

// Builds settings in which key and digest type go together: 0 gives P-256 with SHA-256, 1 gives
// SM2 with SM3. The pass phrase is a distinctive text because a test searches the recorded command
// lines for it.
SignConfigModel model(int keyType, bool secondary)
{
    SignConfigModel m;
    m.keyType = keyType;
    m.digestType = keyType;
    m.years = "10";
    m.serialNumber = "12345678";
    m.password = "Secret-Pass_1";
    m.secondarySrk = secondary;
    return m;
}

// Keeps what one generation reported, so that it can be checked after the thread object is gone.
// Roots and SGK lists are collected separately, and order records how the two kinds of signal were
// interleaved.
struct GenerationRun
{
    QStringList logs;
    QList<QPair<QString, int>> roots;
    // One entry for each signal, so an SGK list that is announced twice shows in the size.
    QList<QStringList> sgks;
    QStringList order;  // "root N" / "sgk" in the order they came
    QString folder;
};

// Runs one generation to its end and returns what it reported. The handlers write into the local
// run by reference, so the thread has to be over before run is returned.
GenerationRun generate(const SignConfigModel &settings)
{
    GenerationRun run;
    SignToolThread thread(settings);
    // The folder is already known before the start, so it is also available for a run that fails
    // at its first check.
    run.folder = thread.certificateFolder();
    QObject::connect(&thread, &SignToolThread::signalAddLogs, [&run](const QString &log) { run.logs << log; });
    QObject::connect(&thread, &SignToolThread::signalRootKeyPemUpdated, [&run](const QString &path, int index) {
        run.roots << qMakePair(path, index);
        run.order << QStringLiteral("root %1").arg(index);
    });
    QObject::connect(&thread, &SignToolThread::signalSGKPemUpdated, [&run](const QStringList &list) {
        run.sgks << list;
        run.order << QStringLiteral("sgk");
    });
    thread.start();
    // EXPECT and not ASSERT, because an ASSERT can leave only functions that return nothing.
    EXPECT_TRUE(thread.wait(300000));
    QCoreApplication::processEvents();  // the queued signals
    return run;
}

// Puts a shell script in the place of the key tool, so the tests can see each call and make a
// chosen one fail. Script and tests meet in the calls folder and in two environment variables.
class SignToolStandInTest : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        tool = appFolder.filePath("tools/signing_tool");
        ASSERT_TRUE(QDir().mkpath(tool + "/linux64/bin"));
        // The ca folder stays empty: the script just records the names of the configuration files
        // and does not open them.
        ASSERT_TRUE(QDir().mkpath(tool + "/ca"));
        QFile script(tool + "/linux64/bin/gmssl");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(kStandIn);
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        // The script numbers a call by counting the files already in this folder, so the folder
        // has to exist and be empty when a generation starts.
        ASSERT_TRUE(QDir().mkpath(appFolder.filePath("calls")));
        // The script inherits the environment of the test process, so the variables have to be set
        // before a generation starts.
        qputenv("KVN_FAKE_GMSSL_LOG", appFolder.filePath("calls").toLocal8Bit());
        qunsetenv("KVN_FAKE_GMSSL_FAIL_AT");
    }
    // Environment variables belong to the whole process and would otherwise reach the tests that
    // run later.
    void TearDown() override
    {
        qunsetenv("KVN_FAKE_GMSSL_LOG");
        qunsetenv("KVN_FAKE_GMSSL_FAIL_AT");
    }

    // Returns one argument list for each recorded call. The files are named 001, 002 and so on, so
    // sorting by name gives the order of the calls.
    QList<QStringList> calls() const
    {
        QList<QStringList> result;
        QDir dir(appFolder.filePath("calls"));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::ReadOnly);
            // Skipping empty parts removes the piece after the last line break. An argument that
            // is itself empty would vanish as well.
            result << QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        }
        return result;
    }

    QString tool;
};

}  // namespace

// Checks the recorded command lines by position: calls 0 to 4 make the CA, then come seven calls
// for each certificate. Inserting or removing a step shifts the indexes used below.
TEST_F(SignToolStandInTest, ArgumentListsForEachKeyTypeAndMode)
{
    struct Case
    {
        int keyType;
        bool secondary;
        // Five CA calls plus seven for each of four SRKs make 33. With an SGK for each SRK it is
        // fourteen in place of seven, 61 in all.
        int calls;
        QStringList firstSrkCert;
        const char *curve;
        const char *digest;
    };
    const Case cases[] = {
        {0, false, 5 + 4 * 7, {"SRK0_sha256_prime256v1_v3_usr_crt.pem"}, "prime256v1", "sha256"},
        {1, false, 5 + 4 * 7, {"SRK0_sm3_SM2_v3_usr_crt.pem"}, "SM2", "sm3"},
        {0, true, 5 + 4 * 14, {"SRK0_sha256_prime256v1_v3_ca_crt.pem"}, "prime256v1", "sha256"},
        {1, true, 5 + 4 * 14, {"SRK0_sm3_SM2_v3_ca_crt.pem"}, "SM2", "sm3"},
    };
    for (const Case &c : cases) {
        // Emptying the folder lets the script's numbering begin at 001 again for the next case.
        QDir(appFolder.filePath("calls")).removeRecursively();
        QDir().mkpath(appFolder.filePath("calls"));
        const GenerationRun run = generate(model(c.keyType, c.secondary));
        const QList<QStringList> argv = calls();
        ASSERT_EQ(argv.size(), c.calls) << c.curve << c.secondary;
        const QString cnf = tool + "/ca/openssl.cnf";
        EXPECT_EQ(argv.at(0), (QStringList{"ecparam", "-out", QString("temp/ec-%1.pem").arg(c.curve), "-name",
                                           c.curve, "-config", cnf}));
        EXPECT_EQ(argv.at(1).mid(0, 6), (QStringList{"req", "-newkey", QString("ec:temp/ec-%1.pem").arg(c.curve),
                                                     "-passout", "file:./key_pass.txt", QString("-") + c.digest}));
        // The 10 years of the model become days at 365 each, without leap days.
        EXPECT_TRUE(argv.at(1).contains("3650"));
        // The CA's private key lies with the other keys.
        EXPECT_EQ(argv.at(2).last(), run.folder + QString("/keys/CA1_%1_%2_v3_ca_key.der").arg(c.digest, c.curve));
        EXPECT_EQ(argv.at(5), (QStringList{"ecparam", "-out", "./temp_srk.pem", "-name", c.curve, "-genkey", "-config", cnf}));
        // Call 8 is 5 + 3, the fourth step of SRK 0, in which the CA issues its certificate.
        const QStringList ca = argv.at(8);
        EXPECT_EQ(ca.mid(0, 6), (QStringList{"ca", "-batch", "-passin", "file:./key_pass.txt", "-md", c.digest}));
        // In secondary mode an SRK issues the certificate of an SGK and so needs the CA
        // extensions. Otherwise it signs images itself and gets the user extensions.
        EXPECT_EQ(ca.at(ca.indexOf("-extfile") + 1),
                  tool + (c.secondary ? "/ca/v3_ca.cnf" : "/ca/v3_usr.cnf"));
        ASSERT_EQ(run.roots.size(), 4);
        EXPECT_EQ(QFileInfo(run.roots.at(0).first).fileName(), c.firstSrkCert.at(0));
        EXPECT_EQ(QFileInfo(run.roots.at(0).first).dir().dirName(), QString("crts"));
        for (const QStringList &call : argv) {
            // Other users of a machine can often read the command lines of running processes, so
            // the pass phrase is handed over in key_pass.txt.
            EXPECT_FALSE(call.join(' ').contains("Secret-Pass_1"));
        }
        if (c.secondary) {
            EXPECT_EQ(run.order, (QStringList{"root 0", "root 1", "root 2", "root 3", "sgk"}));
            ASSERT_EQ(run.sgks.size(), 1);
            EXPECT_EQ(QFileInfo(run.sgks.at(0).at(3)).fileName(),
                      QString("SGK3_1_%1_%2_v3_usr_crt.pem").arg(c.digest, c.curve));
            EXPECT_EQ(argv.at(5 + 7 + 3).at(0), QString("ca"));  // the SGK's issue step
            // The steps of an SGK follow directly on those of its SRK, so call 5 + 7 + 3 = 15 is
            // the fourth step of SGK 0. In contrast to the SRK's issue step, -md comes right after
            // -batch.
            EXPECT_EQ(argv.at(5 + 7 + 3).mid(1, 5), (QStringList{"-batch", "-md", c.digest, "-outdir", "./"}));
        } else {
            EXPECT_EQ(run.order, (QStringList{"root 0", "root 1", "root 2", "root 3"}));
        }
    }
}

// Looks at what a plain generation leaves on disk: the bookkeeping files of the CA, the access
// rights and the separation of keys from certificates. A second run then has to leave the first
// one's files in place.
TEST_F(SignToolStandInTest, FolderLayoutAndPermissions)
{
    const GenerationRun run = generate(model(0, false));
    const QString keys = run.folder + "/keys";
    QFile pass(keys + "/key_pass.txt");
    ASSERT_TRUE(pass.open(QIODevice::ReadOnly));
    // The phrase is written twice because openssl, given one file for both -passin and -passout,
    // takes the first line for the input and the second for the output.
    EXPECT_EQ(pass.readAll(), QByteArray("Secret-Pass_1\nSecret-Pass_1\n"));
    // The mask keeps the bits for owner, group and others and drops those Qt reports for the
    // current user, which repeat one of the other sets. What remains means read and write for the
    // owner alone.
    EXPECT_EQ(QFile::permissions(keys + "/key_pass.txt") & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    // A folder also needs the execute bit, without which its owner could not enter it.
    EXPECT_EQ(QFile::permissions(keys) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile serial(keys + "/temp/serial");
    ASSERT_TRUE(serial.open(QIODevice::ReadOnly));
    EXPECT_EQ(serial.readAll(), QByteArray("12345678"));
    QFile attr(keys + "/temp/index.txt.attr");
    ASSERT_TRUE(attr.open(QIODevice::ReadOnly));
    // With this setting the openssl CA database accepts several certificates with the same
    // subject.
    EXPECT_EQ(attr.readAll(), QByteArray("unique_subject = no\n"));
    EXPECT_EQ(QFileInfo(keys + "/temp/index.txt").size(), 0);
    EXPECT_TRUE(QDir(run.folder + "/crts").entryList({"*_key*"}, QDir::Files).isEmpty());
    // The first step for each SRK writes this intermediate key file, so it has to be cleared away
    // by the end of the run.
    EXPECT_FALSE(QFile::exists(keys + "/temp_srk.pem"));

    // A second generation in the same second gets its own folder; the first
    // one is left alone.
    const GenerationRun again = generate(model(0, false));
    EXPECT_NE(again.folder, run.folder);
    EXPECT_TRUE(QFile::exists(keys + "/key_pass.txt"));
}

// Lets one chosen call fail and checks that the run stops there, with the right last log line and
// just the root paths announced before it.
TEST_F(SignToolStandInTest, AFailingStepEndsTheRunWithNoLaterPath)
{
    struct Case { bool secondary; int failAt; const char *line; int roots; };
    // Calls count from 1. 5 + 7 + 4 = 16 fails in SRK 1 after SRK 0 was announced, so one root is
    // expected. 5 + 14 + 7 + 4 = 30 passes SRK 0, SGK 0 and SRK 1 and fails in SGK 1, which leaves
    // two roots.
    const Case cases[] = {
        {false, 2, "generateCA failed!", 0},
        {false, 5 + 7 + 4, "Generate SRK failed! SRK Index: 1", 1},
        {true, 5 + 14 + 7 + 4, "Generate SRK SGK failed! SRK SGK Index: 1", 2},
    };
    for (const Case &c : cases) {
        QDir(appFolder.filePath("calls")).removeRecursively();
        QDir().mkpath(appFolder.filePath("calls"));
        qputenv("KVN_FAKE_GMSSL_FAIL_AT", QByteArray::number(c.failAt));
        const GenerationRun run = generate(model(0, c.secondary));
        // The refused call is recorded too, so a count equal to failAt means that nothing was
        // started after it.
        EXPECT_EQ(calls().size(), c.failAt) << c.line;
        EXPECT_EQ(run.logs.last(), QString(c.line));
        // The tool's own output has to reach the log unchanged, including the line break that echo
        // adds.
        EXPECT_TRUE(run.logs.contains(QString("step %1 refused\n").arg(c.failAt))) << c.line;
        EXPECT_EQ(run.roots.size(), c.roots) << c.line;
        EXPECT_TRUE(run.sgks.isEmpty()) << c.line;
    }
}

// The tool is looked for before anything is written, so without it the run ends with one log line,
// no files and no paths.
TEST_F(SignToolStandInTest, MissingKeyToolCreatesNothing)
{
    QFile::remove(tool + "/linux64/bin/gmssl");
    const GenerationRun run = generate(model(0, false));
    EXPECT_EQ(run.logs, QStringList{"gmssl.exe can not be found!"});
    EXPECT_TRUE(QDir(run.folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(run.roots.isEmpty());
}

namespace {

// Lays out the real key tool (the wrapper of openssl) in the test's folder.
class SignToolRealTest : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override { ASSERT_TRUE(kvntest::layOutSigningTool(appFolder.path())); }
};

// Runs the openssl found through PATH and returns its output together with the exit code. The
// caller decides on the exit code; the text serves to explain a failure.
QString openssl(const QStringList &args, int *exitCode)
{
    QProcess process;
    // openssl writes its errors to the error channel, so merging the channels brings them into the
    // returned text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("openssl", args);
    process.waitForFinished(60000);
    *exitCode = process.exitCode();
    return QString::fromLocal8Bit(process.readAll());
}

}  // namespace

// Makes real keys for both key types in both modes and follows each chain with openssl: the CA
// vouches for the SRKs and, in secondary mode, each SRK for the SGK with the same index.
TEST_F(SignToolRealTest, GeneratedChainsVerifyAndKeysStayPrivate)
{
    struct Case { int keyType; bool secondary; };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true}}) {
        const GenerationRun run = generate(model(c.keyType, c.secondary));
        ASSERT_EQ(run.roots.size(), 4) << run.logs.join("\n").toStdString();
        const QString keys = run.folder + "/keys";
        const QString digest = c.keyType == 0 ? "sha256" : "sm3";
        const QString curve = c.keyType == 0 ? "prime256v1" : "SM2";
        const QString caCert = keys + QString("/CA1_%1_%2_v3_ca_crt.pem").arg(digest, curve);
        for (const auto &root : run.roots) {
            int status = -1;
            const QString out = openssl({"verify", "-CAfile", caCert, root.first}, &status);
            EXPECT_EQ(status, 0) << out.toStdString();
        }
        if (c.secondary) {
            ASSERT_EQ(run.sgks.size(), 1);
            for (int i = 0; i < 4; ++i) {
                int status = -1;
                // An SRK certificate is not self-signed. Without -partial_chain openssl would look
                // for the CA above it and fail, as just the SRK is given here.
                const QString out = openssl({"verify", "-partial_chain", "-CAfile", run.roots.at(i).first,
                                             run.sgks.at(0).at(i)},
                                            &status);
                EXPECT_EQ(status, 0) << out.toStdString();
            }
        }
        EXPECT_TRUE(QDir(run.folder + "/crts").entryList({"*_key*"}, QDir::Files).isEmpty());
        const QStringList privateKeys = QDir(keys).entryList({"*_key.pem", "*_key.der", "key_pass.txt"}, QDir::Files);
        // Each key is stored as PEM and as DER, the CA's key adds two files and key_pass.txt one:
        // 8 * 2 + 3 = 19 in secondary mode, 4 * 2 + 3 = 11 otherwise.
        EXPECT_EQ(privateKeys.size(), (c.secondary ? 8 : 4) * 2 + 2 + 1);
        for (const QString &key : privateKeys)
            EXPECT_EQ(QFile::permissions(keys + "/" + key) & 0x7077, QFile::ReadOwner | QFile::WriteOwner) << key.toStdString();
        // The builder opens each key with the first line of key_pass.txt.
        int status = -1;
        // value(0) gives an empty name when nothing matches, so the openssl call fails and the
        // check below reports it.
        const QString key = QDir(keys).entryList({"SRK0_*_key.pem"}, QDir::Files).value(0);
        openssl({"pkey", "-in", keys + "/" + key, "-passin", "file:" + keys + "/key_pass.txt", "-noout"}, &status);
        EXPECT_EQ(status, 0);
    }
}
