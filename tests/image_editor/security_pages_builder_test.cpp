// The signing, EXIP and custom data pages in the real dock with the real
// builder, verified the way the builder's own tests verify its images: a
// signed image with keys the key generator dialog made (opened from the
// signing page) whose SRK table carries the generated keys, whose SRK hash is
// the digest of that table and whose signature verifies with OpenSSL; an EXIP
// flash image whose regions decrypt, with the keys unwrapped by the KEK, to
// the unencrypted image; a custom data image whose data decrypts at its
// offset; and the editor message lines for the programming tool, which carry
// the SoC's OTP words and the values of the image just built.
#include "controller_dock_test_support.h"
#include "editorfileselectwidget.h"
#include "fwinfotablewidget.h"
#include "imgexipinfowidget.h"
#include "imgfirmware0widget.h"
#include "imgfirmwaretypewidget.h"
#include "imgsigninfowidget.h"
#include "imguserdatawidget.h"
#include "scripteddialogs.h"
#include "signingtoolfolder.h"
#include "signkeyconfigdlg.h"

#include "create_image_test_support.h"
#include "exip_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

using namespace ImageEditor;

namespace {

// Copies the bytes into the container that the citest helpers take and return, so file contents
// read through Qt can be compared with their results directly.
citest::Bytes bytesOf(const QByteArray &data)
{
    return citest::Bytes(data.begin(), data.end());
}

// QByteArray::fromHex skips characters that are not hex digits and reports no error, so a
// malformed field would show up as a wrong or shorter key, not as a failure here. "a3f0" becomes
// the two bytes A3 F0.
citest::Bytes unhex(const QString &text)
{
    return bytesOf(QByteArray::fromHex(text.toLatin1()));
}

// Searches the widgets of type T at any depth below the parent and returns the first whose
// accessible name matches exactly. A missing name is recorded with ADD_FAILURE because the ASSERT
// macros return void and cannot be used in a function that returns a pointer.
template <typename T>
T *named(QWidget *parent, const QString &accessibleName)
{
    for (T *widget : parent->findChildren<T *>()) {
        if (widget->accessibleName() == accessibleName)
            return widget;
    }
    ADD_FAILURE() << "no widget named " << accessibleName.toStdString();
    return nullptr;
}

// Every info message (the editor message lines among them) while it lives.
class InfoCapture
{
public:
    // The message handler is a plain function pointer and cannot carry an object, so the text goes
    // to one static list shared by all captures. Constructing a capture empties that list, so
    // lines wanted later have to be copied out before the next capture starts.
    InfoCapture() { previous = qInstallMessageHandler(handler); lines().clear(); }
    // Puts back the handler that was active before. The collected lines stay in the static list
    // until another capture clears them.
    ~InfoCapture() { qInstallMessageHandler(previous); }
    static QStringList &lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    // Only info messages are kept; while a capture lives, messages of other types are neither
    // stored nor passed on to the previous handler.
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtInfoMsg)
            lines() << text;
    }
    QtMessageHandler previous = nullptr;
};

// Fixture that runs the dock against the real builder. SetUp puts the builder and a patterned
// firmware in the application folder, makeRealDock builds the dock for one image type, and
// fillFirmware needs that dock. plainImage reads the descriptor that a generation wrote, so it can
// only follow one.
class SecurityPagesBuilder : public kvntest::DockFixture
{
protected:
    // The base fixture is set up first because everything after it works inside appFolder. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        DockFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(appFolder->filePath("tools")));
        // The tools folder has to exist before the link can be created in it. plainImage() starts
        // the builder through this same path.
        ASSERT_TRUE(QFile::link(QStringLiteral(KVN_APP_DIR "/tools/kvn_img_util"), builderPath()));
        // 0x4800 bytes loaded at 0x80003000 reach 0x800077FF, so both regions of the EXIP flash
        // test, ending at 0x80003FFF and 0x80004FFF, cover part of the firmware.
        QByteArray firmware(0x4800, '\0');
        // 13 is odd, so each run of 256 bytes holds every byte value once: 5, 18, 31 and so on.
        // Shifted or wrongly decrypted data therefore does not pass for the input, as it could
        // with constant bytes.
        for (int i = 0; i < firmware.size(); ++i)
            firmware[i] = char(i * 13 + 5);
        kvntest::writeFile(appFolder->filePath("app.bin"), firmware);
    }

    // The dock with its own pages, for a SoC and image type.
    void makeRealDock(EImageType type, bool launchedByMfgTool)
    {
        // The SoC name and the boot parameters live in singletons and are set before the dock is
        // constructed, so its pages are created under the values of this test and not those of an
        // earlier one.
        CommonInfo::instance()->setCurrentSocName(QStringLiteral("KVN7A00/KVN7B00"));
        BootParameters boot;
        boot.imageType = type;
        boot.launchedByMfgTool = launchedByMfgTool;
        AppInfo::instance()->setBootParams(boot);
        dock = std::make_unique<ControllerDock>();
        dock->imageTypePage()->setImageType(type);
    }

    // Load address and entry point are the same, so execution starts at the first byte of app.bin.
    // The two fields are found by object name inside the firmware table, while the path is set on
    // the page itself.
    void fillFirmware()
    {
        dock->firmwareTypeWidget()->setFirmwareType(ExecutableFirmware);
        dock->firmware0Widget()->setFirmwarePath(appFolder->filePath("app.bin"));
        FWInfoTableWidget *table = dock->firmware0Widget()->firmwareTable();
        table->findChild<QLineEdit *>("LoadAddressEdit")->setText("0x80003000");
        table->findChild<QLineEdit *>("EntryPointEdit")->setText("0x80003000");
    }

    // The dock hands out its pages by item under a general type; the cast gives null if the page
    // for ItemExip is of another class.
    ImgExipInfoWidget *exipPage() const { return qobject_cast<ImgExipInfoWidget *>(dock->page(ItemExip)); }

    // Rows count from 0, as in the accessible names: row 2 fills "Region 2 start address". The key
    // and nonce are left alone, so a test that wants new ones presses the random buttons itself.
    static void fillRegion(ImgExipInfoWidget *page, int row, const QString &start, const QString &length)
    {
        named<QCheckBox>(page, QStringLiteral("Region %1").arg(row))->setChecked(true);
        named<QLineEdit>(page, QStringLiteral("Region %1 start address").arg(row))->setText(start);
        named<QLineEdit>(page, QStringLiteral("Region %1 byte length").arg(row))->setText(length);
    }

    // Drops the commas from the copy of the text, not from the field, so the result can go to
    // unhex() or be compared with plain hex: "a1,b2" becomes "a1b2".
    static QString fieldText(QWidget *page, const QString &name)
    {
        return named<QLineEdit>(page, name)->text().remove(',');
    }

    // Runs the builder on the written descriptor without its EXIP section.
    citest::Bytes plainImage()
    {
        // Starting from the descriptor of the last generation keeps every other setting equal, so
        // the two images can differ only through the encryption and the signatures. The separate
        // output path keeps the encrypted image from being overwritten.
        QJsonObject descriptor = readDescriptor();
        descriptor.remove("exip_image_info");
        descriptor.insert("output_path", appFolder->filePath("plain.bin"));
        kvntest::writeFile(appFolder->filePath("plain.json"), QJsonDocument(descriptor).toJson());
        QProcess builder;
        // Error output is merged into standard output so that readAll() below shows both when the
        // exit code is not 0.
        builder.setProcessChannelMode(QProcess::MergedChannels);
        builder.start(builderPath(), {"--", "create_image", appFolder->filePath("plain.json")});
        EXPECT_TRUE(builder.waitForFinished(60000));
        EXPECT_EQ(builder.exitCode(), 0) << builder.readAll().toStdString();
        return bytesOf(kvntest::readFile(appFolder->filePath("plain.bin")));
    }

    // The text the builder prints between "SRK_HASH:[" and "]" for the
    // digest of the image's SRK table.
    static QString srkHashWords(const citest::Image &image, bool sm3)
    {
        // "SRK_HASH:[" is 10 characters and the closing bracket one more, hence size - 11.
        // "SRK_HASH:[0x1,0x2]" has 18 characters, and the 7 from position 10 are "0x1,0x2".
        const std::string line = citest::srkHashLine(citest::digest(sm3 ? "SM3" : "SHA256", image.srkTable()));
        return QString::fromStdString(line.substr(10, line.size() - 11));
    }
};

}  // namespace

// Parameter 0 is P-256 signed directly by an SRK; parameter 1 is SM2 with a signing key certified
// by an SRK.
class SignedThroughThePage : public SecurityPagesBuilder, public ::testing::WithParamInterface<int>
{
};

// Goes from key generation through the page to the finished file, then checks the file on its own:
// the SRK table against the certificates, the printed hash against the table, and the chain of
// signatures from the SRK down to the image.
TEST_P(SignedThroughThePage, GeneratedKeysSignTheImage)
{
    const bool sm2 = GetParam() == 1;
    const bool secondary = sm2;  // P-256 signs with the SRK, SM2 with an SGK
    ASSERT_TRUE(kvntest::layOutSigningTool(appFolder->path()));
    makeRealDock(SerialBootImage, false);
    fillFirmware();
    ImgSignInfoWidget *page = dock->signWidget();
    page->setChecked(true);
    {
        // The key generator dialog is filled in and run to its end as a
        // person would (Generate, wait), then closed by its title bar.
        kvntest::ScriptedDialogs dialogs;
        // Declared outside the callback and checked after the click, because an ASSERT inside the
        // lambda would only leave the lambda and let the test go on.
        bool generated = false;
        dialogs.onDialog<SignKeyConfigDlg>([&](SignKeyConfigDlg &dialog) {
            dialog.findChild<QLineEdit *>("serialEdit")->setText("00000042");
            dialog.findChild<QLineEdit *>("passwordEdit")->setText("gen-pass_42");
            dialog.findChild<QRadioButton *>(sm2 ? "sm2Btn" : "prime256v1Btn")->setChecked(true);
            dialog.findChild<QCheckBox *>("secondaryCheck")->setChecked(secondary);
            dialog.findChild<QToolButton *>("OkButton")->click();
            // qWaitFor keeps the event loop running, which the generation needs to finish, and
            // gives false after five minutes.
            generated = QTest::qWaitFor([&dialog] { return !dialog.isGenerating(); }, 300000);
            QApplication::processEvents();
        });
        named<QToolButton>(page, "New Super Root Key")->click();
        ASSERT_TRUE(generated);
        // Nothing else asked on the way.
        EXPECT_EQ(dialogs.texts(), QStringList{"signKeyConfigDlg"});
    }
    QStringList roots;
    for (int i = 0; i < 4; ++i)
        roots << page->findChild<ImageEditor::FileSelectWidget *>(QStringLiteral("RootKey%1Select").arg(i))->text();
    // A null QString compares equal to an empty one, so this catches any of the four certificate
    // fields that the dialog left unfilled.
    ASSERT_FALSE(roots.contains(QString())) << roots.join('|').toStdString();
    EXPECT_EQ(page->findChild<QComboBox *>("SignatureTypeComboBox")->currentText(), sm2 ? "SM2" : "ECDSA_P256");
    // The SM2 run picks the second key, so an image that ignored the chosen index and used SRK 0
    // would fail.
    const int srkIndex = sm2 ? 1 : 0;
    page->findChild<QComboBox *>("SrkIndexComboBox")->setCurrentIndex(srkIndex);
    const QString signingKey = page->findChild<ImageEditor::FileSelectWidget *>("SigningKeySelect")->text();
    // The signing key field is empty exactly when no secondary keys were made; the selected SRK
    // then signs the image itself.
    EXPECT_EQ(signingKey.isEmpty(), !secondary);

    setOutputPath(appFolder->filePath("signed.bin"));
    kvntest::ScriptedDialogs dialogs;
    clickGenerate();
    ASSERT_TRUE(waitForRun(120000));
    ASSERT_TRUE(outputLog().contains("create success!")) << outputLog().toStdString();
    EXPECT_TRUE(dialogs.requests().isEmpty()) << dialogs.texts().join('|').toStdString();
    // The signature type chose the firmware's hash.
    const QJsonObject descriptor = readDescriptor();
    EXPECT_EQ(descriptor["boot_image"].toObject()["firmware_info"].toArray()[0].toObject()["hash_type"].toString(),
              sm2 ? "sm3" : "sha256");

    const citest::Bytes file = bytesOf(kvntest::readFile(appFolder->filePath("signed.bin")));
    // The serial boot image is read from offset 0 of its file, while the flash image of the EXIP
    // test is read from 0x1000.
    const citest::Image im = citest::readImage(file, 0);
    EXPECT_EQ(im.sigType, sm2 ? 4 : 1);
    EXPECT_EQ(im.srkIndex, srkIndex);
    EXPECT_EQ(im.srkSet, 2) << "oem";
    const citest::Bytes table = im.srkTable();
    // Four leading bytes and four records of 76 make 308 bytes. The size is asserted because the
    // loop reads the records at 4, 80, 156 and 232.
    ASSERT_EQ(table.size(), 4u + 4 * 76);
    citest::Pkey srk[4];
    for (int i = 0; i < 4; ++i) {
        srk[i] = citest::keyFromRecord(table, 4 + 76 * size_t(i));
        const citest::Pkey fromCert = citest::certificateKey(roots.at(i).toStdString());
        ASSERT_TRUE(srk[i] && fromCert);
        // EVP_PKEY_eq gives 1 only for equal keys and may return negative values when keys cannot
        // be compared, so the result is tested against 1 and not for being nonzero.
        EXPECT_EQ(EVP_PKEY_eq(srk[i].get(), fromCert.get()), 1) << "SRK " << i;
    }
    EXPECT_TRUE(outputLog().contains("SRK_HASH:[" + srkHashWords(im, sm2) + "]")) << outputLog().toStdString();

    citest::Pkey signer;
    if (secondary) {
        // An offset of 0 means that the signature block holds no certificate; otherwise the offset
        // counts from the start of that block.
        ASSERT_NE(im.certOffset(), 0);
        const size_t cert = im.sig() + im.certOffset();
        // The length of the certificate's own data. The SRK signs exactly these bytes, and the
        // signature record follows straight after them at cert + own.
        const size_t own = citest::le16(file, cert + 4);
        signer = citest::keyFromRecord(file, cert + 8);
        EXPECT_EQ(EVP_PKEY_eq(signer.get(), citest::certificateKey(signingKey.toStdString()).get()), 1);
        EXPECT_TRUE(citest::verifyRecord(srk[srkIndex].get(), citest::slice(file, cert, own), file, cert + own, sm2));
    } else {
        EXPECT_EQ(im.certOffset(), 0);
        // Without a certificate the verifying key comes from the image's own table, at the record
        // the chosen index points to.
        signer = citest::keyFromRecord(table, 4 + 76 * size_t(srkIndex));
    }
    // The image signature covers every byte from the start of the file up to its own record, whose
    // offset counts from the signature block.
    const size_t signedEnd = im.sig() + im.imageSigOffset();
    EXPECT_TRUE(citest::verifyRecord(signer.get(), citest::slice(file, 0, signedEnd), file, signedEnd, sm2));
    citest::Bytes changed = citest::slice(file, 0, signedEnd);
    // One flipped bit inside the signed range must break the verification, which shows that the
    // check above depends on the content.
    changed[20] ^= 1;
    EXPECT_FALSE(citest::verifyRecord(signer.get(), changed, file, signedEnd, sm2));
}

INSTANTIATE_TEST_SUITE_P(KeyTypes, SignedThroughThePage, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, and the names must be unique.
                             return std::string(info.param == 0 ? "P256" : "Sm2WithSigningKey");
                         });

// Generates a signed and encrypted flash image, builds the same image without encryption, and
// undoes the encryption with keys taken from the image to compare the two. The messages captured
// during the run are then checked against values computed from that same image.
TEST_F(SecurityPagesBuilder, ExipFlashImageDecryptsAndTheOtpLinesCarryItsValues)
{
    makeRealDock(FlashImage, true);
    fillFirmware();
    // The builder tests' SRK set, laid out as the key generator makes it.
    const QString keySet = appFolder->filePath("tools/signing_tool/certs/20260101000000");
    QDirIterator it(QStringLiteral(KVN_TEST_DATA_DIR "/keys"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Cutting off the length of the source folder keeps the path below it, so a file in crts
        // lands in crts of the key set.
        const QString target = keySet + source.mid(QStringLiteral(KVN_TEST_DATA_DIR "/keys").size());
        // QFile::copy does not create missing folders, so the target's folder is made first.
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_TRUE(QFile::copy(source, target));
    }
    ImgSignInfoWidget *sign = dock->signWidget();
    sign->setChecked(true);
    // The certificate files are numbered from 1 and the page's slots from 0, hence i + 1.
    for (int i = 0; i < 4; ++i)
        sign->slotRootKeyPemUpdated(keySet + QStringLiteral("/crts/srk%1_p256_ca_crt.pem").arg(i + 1), i);
    sign->findChild<QComboBox *>("SignatureTypeComboBox")->setCurrentIndex(1);
    sign->findChild<QCheckBox *>("SrkHashSyncCheckBox")->setChecked(true);

    ImgExipInfoWidget *exip = exipPage();
    exip->setChecked(true);
    named<QToolButton>(exip, "Random KEK")->click();
    // The second choice in the list; the EXIPKEK line below is expected to name word 104 for it.
    exip->findChild<QComboBox *>("KekWordComboBox")->setCurrentIndex(1);
    fillRegion(exip, 0, "0x80002000", "0x2000");
    // Row 1 is skipped on purpose of the check below: the region of row 2 is expected as the
    // second entry in the image, directly after that of row 0.
    fillRegion(exip, 2, "0x80004000", "0x1000");
    named<QToolButton>(exip, "Random AES key of region 2")->click();
    named<QToolButton>(exip, "Random nonce of region 2")->click();
    // The texts are read before the run, so the image is compared with what the form held when the
    // generation started.
    const QString kekText = fieldText(exip, "Key of Encryption Key(KEK)");
    const QString key2 = fieldText(exip, "Region 2 AES key");
    const QString nonce2 = fieldText(exip, "Region 2 nonce");

    setOutputPath(appFolder->filePath("exip.bin"));
    kvntest::ScriptedDialogs dialogs({"No"});
    QStringList info;
    {
        // The capture spans only the run, so messages from later steps, such as building the plain
        // image, do not mix with its lines.
        InfoCapture capture;
        clickGenerate();
        ASSERT_TRUE(waitForRun(60000));
        info = InfoCapture::lines();
    }
    ASSERT_TRUE(outputLog().contains("create success!")) << outputLog().toStdString();

    // Each region, its key unwrapped with the KEK, decrypts to the image
    // built without encryption.
    const citest::Bytes plain = plainImage();
    const citest::Bytes encrypted = bytesOf(kvntest::readFile(appFolder->filePath("exip.bin")));
    ASSERT_EQ(encrypted.size(), plain.size());
    const citest::Bytes kek = unhex(kekText);
    exiptest::Region regions[2];
    // The region entries stand at the very start of the flash image, 64 bytes apart. Unwrapping
    // with the KEK yields the region's key and nonce as well as its start address.
    ASSERT_TRUE(exiptest::unwrapEntry(kek.data(), encrypted.data(), regions[0]));
    ASSERT_TRUE(exiptest::unwrapEntry(kek.data(), encrypted.data() + 64, regions[1]));
    EXPECT_EQ(regions[0].start, 0x80002000u);
    EXPECT_EQ(regions[1].start, 0x80004000u);
    EXPECT_EQ(citest::hexText(citest::Bytes(regions[1].key, regions[1].key + 16), false), key2.toStdString());
    EXPECT_EQ(citest::hexText(citest::Bytes(regions[1].nonce, regions[1].nonce + 8), false), nonce2.toStdString());
    // The slice takes an offset and a length: 0x3000 bytes from 0x2000 span both regions. They
    // must differ from the plain image, or nothing was encrypted.
    EXPECT_NE(citest::slice(encrypted, 0x2000, 0x3000), citest::slice(plain, 0x2000, 0x3000));
    citest::Bytes decrypted = encrypted;
    // CTR mode uses the same operation in both directions, so this decrypts in place. The last
    // address is inclusive: 0x80002000 + 0x2000 - 1 = 0x80003FFF.
    exiptest::ctrCryptRegion(decrypted, 0x80000000u, regions[0].key, regions[0].nonce, 0x80002000u, 0x80003FFFu);
    exiptest::ctrCryptRegion(decrypted, 0x80000000u, regions[1].key, regions[1].nonce, 0x80004000u, 0x80004FFFu);
    // Signatures differ from run to run: the images are compared apart
    // from the signature block (before the regions), and the decrypted
    // firmware is the input with the digest its entry names.
    const citest::Image im = citest::readImage(decrypted, 0x1000);
    const citest::Image plainIm = citest::readImage(plain, 0x1000);
    ASSERT_EQ(im.entries.size(), 1u);
    const size_t signatureEnd = im.sig() + im.sigLength();
    // With the signature block ending before the first region, leaving it out of the comparison
    // hides no decrypted byte.
    ASSERT_LE(signatureEnd, 0x2000u);
    ASSERT_GT(plain.size(), 0x5000u);
    // The first 256 bytes are left out because the region entries stand there, and the plain image
    // was built without them.
    EXPECT_EQ(citest::slice(decrypted, 256, im.sig() - 256), citest::slice(plain, 256, im.sig() - 256));
    EXPECT_EQ(citest::slice(decrypted, signatureEnd, plain.size() - signatureEnd),
              citest::slice(plain, signatureEnd, plain.size() - signatureEnd));
    EXPECT_EQ(im.srkTable(), plainIm.srkTable());
    const QByteArray app = kvntest::readFile(appFolder->filePath("app.bin"));
    // The firmware in the image may be longer than the input, so only the first app.size() bytes
    // are compared; the digest below is taken over its full length.
    EXPECT_EQ(citest::slice(im.fw(0), 0, size_t(app.size())), bytesOf(app));
    EXPECT_EQ(im.entries[0].digest, citest::digest("SHA256", im.fw(0)));

    // The lines: the SoC's OTP words (EXIP1_KEK is word 104, the SRK hash
    // word 80) and the values of this image.
    const QStringList lines = messageLines(info);
    ASSERT_EQ(messageKinds(info), QStringList({"FILE", "EXIPKEK", "EXIPENABLE", "EXIPLOCK", "SRKHASH"}))
        << info.join('\n').toStdString();
    QStringList kekWords;
    // The words go out last first, each read as little endian. For a KEK of bytes 00 01 ... 0f the
    // first word is 0x0f0e0d0c and the last 0x03020100.
    for (int i = 3; i >= 0; --i)
        kekWords << QStringLiteral("0x%1").arg(exiptest::le32(kek.data() + 4 * i), 8, 16, QLatin1Char('0'));
    EXPECT_EQ(lines[1], "MESSAGE#EXIPKEK#104;" + kekWords.join(',') + "#MESSAGE");
    EXPECT_EQ(lines[2], "MESSAGE#EXIPENABLE#1,24,12,1#MESSAGE");
    EXPECT_EQ(lines[4], "MESSAGE#SRKHASH#80;" + srkHashWords(im, false) + "#MESSAGE");
}

// Only the second half of the data is encrypted, so the test shows both that the region is changed
// and that the bytes before it are not.
TEST_F(SecurityPagesBuilder, CustomDataDecryptsAtItsOffset)
{
    QByteArray data(0x800, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + 1);
    kvntest::writeFile(appFolder->filePath("data.bin"), data);
    makeRealDock(UserDataImage, false);
    ImgUserDataWidget *page = dock->userDataWidget();
    page->setUserDataPath(appFolder->filePath("data.bin"));
    page->findChild<QLineEdit *>("UserDataOffsetEdit")->setText("0x2000");
    ImgExipInfoWidget *exip = exipPage();
    // For this image type the page cannot be switched off, so unlike in the flash test there is no
    // setChecked() call.
    EXPECT_FALSE(exip->isCheckable());
    named<QToolButton>(exip, "Random KEK")->click();
    // The data starts at 0x80002000, so this region begins at byte 0x400 of the file and ends at
    // 0x800027FF, the last of its 0x800 bytes.
    fillRegion(exip, 0, "0x80002400", "0x400");
    named<QToolButton>(exip, "Random AES key of region 0")->click();
    named<QToolButton>(exip, "Random nonce of region 0")->click();

    setOutputPath(appFolder->filePath("user.bin"));
    kvntest::ScriptedDialogs dialogs;
    clickGenerate();
    ASSERT_TRUE(waitForRun(60000));
    ASSERT_TRUE(outputLog().contains("create success!")) << outputLog().toStdString();
    EXPECT_TRUE(dialogs.requests().isEmpty());

    citest::Bytes out = bytesOf(kvntest::readFile(appFolder->filePath("user.bin")));
    const citest::Bytes input = bytesOf(data);
    // The output holds the data alone, without padding for the 0x2000 offset, so positions in the
    // two files correspond directly.
    ASSERT_EQ(out.size(), input.size());
    EXPECT_EQ(citest::slice(out, 0, 0x400), citest::slice(input, 0, 0x400));
    EXPECT_NE(citest::slice(out, 0x400, 0x400), citest::slice(input, 0x400, 0x400));
    // Key and nonce are taken from the form, since the output has the size of the input and no
    // room for region entries.
    const citest::Bytes key = unhex(fieldText(exip, "Region 0 AES key"));
    const citest::Bytes nonce = unhex(fieldText(exip, "Region 0 nonce"));
    // The data's first byte sits at the flash base plus the offset.
    exiptest::ctrCryptRegion(out, 0x80002000u, key.data(), nonce.data(), 0x80002400u, 0x800027FFu);
    EXPECT_EQ(out, input);
}

// Asks for the boot loader synchronisation with certificates from an ordinary folder: the person
// gets one message, the synchronisation is dropped, and the signed image is still built.
TEST_F(SecurityPagesBuilder, CertificatesOutsideACertificateFolderStillSignTheImageButNotTheBootLoader)
{
    makeRealDock(SerialBootImage, true);
    fillFirmware();
    // Certificates and keys side by side in a folder of the person's own.
    const QString folder = appFolder->filePath("mykeys");
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList roots;
    for (int i = 1; i <= 4; ++i) {
        // The source keeps certificates and keys in separate folders, the target in one: for i = 2
        // and "key", keys/srk2_p256_ca_key.pem is copied to mykeys/srk2_p256_ca_key.pem.
        for (const QString &kind : {QStringLiteral("crt"), QStringLiteral("key")}) {
            const QString name = QStringLiteral("srk%1_p256_ca_%2.pem").arg(i).arg(kind);
            ASSERT_TRUE(QFile::copy(QStringLiteral(KVN_TEST_DATA_DIR "/keys/") + kind + "s/" + name,
                                    folder + "/" + name));
        }
        roots << folder + QStringLiteral("/srk%1_p256_ca_crt.pem").arg(i);
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVN_TEST_DATA_DIR "/keys/keys/key_pass.txt"), folder + "/key_pass.txt"));
    ImgSignInfoWidget *sign = dock->signWidget();
    sign->setChecked(true);
    for (int i = 0; i < 4; ++i)
        sign->slotRootKeyPemUpdated(roots[i], i);
    sign->findChild<QComboBox *>("SignatureTypeComboBox")->setCurrentIndex(1);
    sign->findChild<QCheckBox *>("BlfwSyncCheckBox")->setChecked(true);

    setOutputPath(appFolder->filePath("signed.bin"));
    kvntest::ScriptedDialogs dialogs;
    clickGenerate();
    ASSERT_TRUE(waitForRun(60000));
    // The comparison is with the whole list, so a second dialog would fail the test too. The
    // message names the certificate of the first slot.
    EXPECT_EQ(dialogs.texts(), QStringList{roots[0] + " is not standard certificate folder. Thus bootloader firmware "
                                                      "can not be synchronized!"});
    ASSERT_TRUE(outputLog().contains("create success!")) << outputLog().toStdString();
    const citest::Image im = citest::readImage(bytesOf(kvntest::readFile(appFolder->filePath("signed.bin"))), 0);
    EXPECT_EQ(im.sigType, 1);
    // Neither the boot loader's signing descriptor nor a reference to it in the image's descriptor
    // may remain once the synchronisation is dropped.
    EXPECT_FALSE(QFileInfo::exists(appFolder->filePath("imageutil_blfw_sign.json")));
    EXPECT_FALSE(readDescriptor().contains("sign_blfw_path"));
}
