// Keys made by the key generator sign an image with the real builder: the
// SRK table carries the generated certificates' keys, the printed SRK hash is
// the digest of that table, and the image signature verifies with the key
// that should have made it (the SGK in secondary mode). The image is read
// back with the builder tests' own independent readers.
#include "builderrun.h"
#include "signingtoolfolder.h"
#include "signtoolthread.h"
#include "tempappfolder.h"

#include "create_image_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Runs the signing test once for P-256 (0) and once for SM2 (1), each time in a temporary
// application folder that holds its own copy of the key tool. Keys, descriptor and signed image
// all go into that folder, so the two runs share no files.
class SigningWithGeneratedKeys : public kvntest::TempAppFolderTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override { ASSERT_TRUE(kvntest::layOutSigningTool(appFolder.path())); }
};

// A file that cannot be opened gives an empty result here, so a lack of output shows up in the
// checks of the caller.
citest::Bytes readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray data = file.readAll();
    return citest::Bytes(data.begin(), data.end());
}

}  // namespace

// The path runs from key generation through a JSON descriptor and the builder to the signed file.
// Its parts are then checked in the order of the chain: SRK table, printed hash, SGK certificate
// if there is one, image signature.
TEST_P(SigningWithGeneratedKeys, BuilderSignsWithTheGeneratedSet)
{
    const bool sm2 = GetParam() == 1;
    const bool secondary = sm2;  // P-256 signs with the SRK, SM2 with an SGK
    SignConfigModel model;
    model.keyType = model.digestType = sm2 ? 1 : 0;
    model.years = "2";
    model.serialNumber = "00000042";
    model.password = "gen-pass_42";
    model.secondarySrk = secondary;
    // The four places exist from the start because the signal handler writes straight to
    // roots[index]. A place that is still empty afterwards means that a root was not announced.
    QStringList roots{QString(), QString(), QString(), QString()};
    QStringList sgks;
    {
        SignToolThread thread(model);
        QObject::connect(&thread, &SignToolThread::signalRootKeyPemUpdated,
                         [&roots](const QString &path, int index) { roots[index] = path; });
        QObject::connect(&thread, &SignToolThread::signalSGKPemUpdated, [&sgks](const QStringList &list) { sgks = list; });
        thread.start();
        // The handlers have no context object and therefore run in the thread that emits. The
        // lists may be read only after the thread has ended.
        ASSERT_TRUE(thread.wait(300000));
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(roots.contains(QString()));
    ASSERT_EQ(sgks.size(), secondary ? 4 : 0);
    // The two runs choose different SRKs, so both index 0 and a later position in the table are
    // covered.
    const int srkIndex = sm2 ? 1 : 0;

    QFile app(appFolder.filePath("app.bin"));
    ASSERT_TRUE(app.open(QIODevice::WriteOnly));
    // 4101 bytes is an odd length, so the end of the firmware does not fall on an alignment
    // boundary.
    app.write(QByteArray(4096 + 5, '\x5a'));
    app.close();
    QString rootList;
    for (const QString &root : roots)
        rootList += (rootList.isEmpty() ? "\"" : ",\"") + root + "\"";
    // The leading comma belongs to this piece because it follows directly on root_key_list. In
    // plain mode the piece is empty and the descriptor names no signing key.
    const QString signingKey = secondary ? QString(",\"signing_key_path\":\"%1\"").arg(sgks.at(srkIndex)) : QString();
    // The last arg call fills %3 to %5 in one pass, so a percent sign in a path is not taken for a
    // place marker.
    const QString descriptor =
        QString(R"({"boot_image":{"header":{"signature_type":"%1","srk_index":%2,"srk_set":"oem"},)"
                R"("firmware_info":[{"binary_path":"app.bin","hash_type":"%3","load_addr":"0x80003000","entry_point":"0x80003000"}],)"
                R"("signing_info":{"root_key_list":[%4]%5}},"output_path":"signed.bin"})")
            .arg(sm2 ? "sm2" : "ecdsa_p256")
            .arg(srkIndex)
            .arg(sm2 ? "sm3" : "sha256", rootList, signingKey);
    QFile json(appFolder.filePath("image.json"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(descriptor.toUtf8());
    json.close();

    const kvntest::BuilderRun run = kvntest::runImageBuilder(json.fileName(), 120000);
    ASSERT_TRUE(run.finished);
    const std::string out = run.output.toStdString();
    ASSERT_EQ(run.exitCode, 0) << out;

    const citest::Bytes file = readAll(appFolder.filePath("signed.bin"));
    const citest::Image im = citest::readImage(file, 0);
    EXPECT_EQ(im.sigType, sm2 ? 4 : 1);
    const citest::Bytes table = im.srkTable();
    // The table is a head of 4 bytes and four records of 76, 308 bytes in all. Record i starts at
    // 4 + 76 * i, so record 2 is at 156.
    ASSERT_EQ(table.size(), 4u + 4 * 76);
    citest::Pkey srk[4];
    for (int i = 0; i < 4; ++i) {
        srk[i] = citest::keyFromRecord(table, 4 + 76 * size_t(i));
        const citest::Pkey fromCert = citest::certificateKey(roots.at(i).toStdString());
        ASSERT_TRUE(srk[i] && fromCert);
        // EVP_PKEY_eq gives 1 for equal keys but 0 or a negative number otherwise, so the result
        // is compared with 1 and not just tested for non-zero.
        EXPECT_EQ(EVP_PKEY_eq(srk[i].get(), fromCert.get()), 1) << "SRK " << i;
    }
    EXPECT_NE(out.find(citest::srkHashLine(citest::digest(sm2 ? "SM3" : "SHA256", table))), std::string::npos) << out;

    citest::Pkey signer;
    if (secondary) {
        ASSERT_NE(im.certOffset(), 0);
        // The certificate offset counts from the signature block, not from the start of the file.
        // The 16-bit value at cert + 4 is the length that the SRK signed; the signature on the
        // certificate follows right after it.
        const size_t cert = im.sig() + im.certOffset();
        const size_t own = citest::le16(file, cert + 4);
        signer = citest::keyFromRecord(file, cert + 8);
        EXPECT_EQ(EVP_PKEY_eq(signer.get(), citest::certificateKey(sgks.at(srkIndex).toStdString()).get()), 1);
        EXPECT_TRUE(citest::verifyRecord(srk[srkIndex].get(), citest::slice(file, cert, own), file, cert + own, sm2));
    } else {
        EXPECT_EQ(im.certOffset(), 0);
        signer = citest::keyFromRecord(table, 4 + 76 * size_t(srkIndex));
    }
    // The image signature covers everything from the first byte of the file up to its own record,
    // so the SRK table and the certificate are signed too.
    const size_t signedEnd = im.sig() + im.imageSigOffset();
    EXPECT_TRUE(citest::verifyRecord(signer.get(), citest::slice(file, 0, signedEnd), file, signedEnd, sm2));
    citest::Bytes changed = citest::slice(file, 0, signedEnd);
    // One flipped bit has to spoil the signature. This also shows that verifyRecord does not
    // simply accept whatever it is given.
    changed[8] ^= 1;
    EXPECT_FALSE(citest::verifyRecord(signer.get(), changed, file, signedEnd, sm2));
}

INSTANTIATE_TEST_SUITE_P(KeyTypes, SigningWithGeneratedKeys, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == 0 ? "P256Plain" : "Sm2Secondary");
                         });
