// The signing, EXIP and user data pages on their own and in the dock: the
// keys they write, the inputs they refuse (each with its message and the
// descriptor unchanged), what they restore, the key generator's signals, and
// the OTP synchronisation choices, which are never made up for a SoC that
// does not name its OTP words.
#include "appinfo.h"
#include "controllerdock.h"
#include "editorcommoninfo.h"
#include "editorfileselectwidget.h"
#include "fwinfotablewidget.h"
#include "imgexipinfowidget.h"
#include "imgfirmware0widget.h"
#include "imgsigninfowidget.h"
#include "imguserdatawidget.h"
#include "imguserguidewidget.h"
#include "scripteddialogs.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace ImageEditor;

namespace {

// Thirty-two hexadecimal digits, so 16 bytes, the length the KEK check asks for. The refusal case
// takes left(31) of it to be one digit short. The raw JSON literals further down repeat the same
// digits, because a raw string can not refer to this constant.
const QString kKek = QStringLiteral("000102030405060708090a0b0c0d0e0f");
// SoCs added for these tests: flash memories but no OTP options, and an
// SRK hash word that does not read.
const QString kNoOtpSoc = QStringLiteral("TEST_NO_OTP");
const QString kBadSrkSoc = QStringLiteral("TEST_BAD_SRK");

// Looks a descendant up by object name at whatever depth it sits, as findChild() is recursive by
// default. ASSERT macros need a function returning void, so a missing widget is recorded with its
// name and null still goes back to the caller, which normally dereferences it at once. Where
// absence is the expected result, call findChild() directly instead.
template <typename T>
T *child(QWidget *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// The widget of that accessible name among the parent's children.
template <typename T>
T *named(QWidget *parent, const QString &accessibleName)
{
    // The first match wins, so an accessible name has to be unique among the widgets of type T
    // under the parent. The EXIP rows manage this by carrying their row number in the name.
    for (T *widget : parent->findChildren<T *>()) {
        if (widget->accessibleName() == accessibleName)
            return widget;
    }
    ADD_FAILURE() << "no widget named " << accessibleName.toStdString();
    return nullptr;
}

// A literal that does not parse gives a null document and so an empty object, not an error. A
// typing mistake in a test's JSON therefore shows up as a missing value later on.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

// QJsonObject keeps its keys sorted, so two objects with the same content give the same text
// however their literals order the keys. Comparing text instead of objects also makes a failed
// expectation readable.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The value at a path of object keys.
QJsonValue valueAt(const QJsonObject &object, const QStringList &keys)
{
    // A missing key or a step through something that is not an object yields an undefined value
    // rather than a crash, since toObject() then returns an empty object. The caller's toString()
    // or toObject() turns that into an empty result, which fails the comparison.
    QJsonValue value = object;
    for (const QString &key : keys)
        value = value.toObject().value(key);
    return value;
}

// Delivers the focus event straight to the widget and returns once it is handled. Handlers run
// without an active window, which a test run can not count on, but hasFocus() does not change.
void focus(QWidget *widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

// Common ground for the page tests. CommonInfo and AppInfo are singletons that outlive a test, so
// SetUp puts the values the pages read and write back to known ones; a test that leans on a
// further piece of that state has to reset it here or by itself.
class SecurityPages : public kvntest::TempAppFolderTest
{
protected:
    void SetUp() override
    {
        CommonInfo *common = CommonInfo::instance();
        common->init();
        // SetUp runs before each test while the SoC list belongs to a singleton. The lookup
        // answers with the asked name only if the entry is already there, so the two test SoCs are
        // not appended a second time.
        if (common->commonSocInfo(kNoOtpSoc).name != kNoOtpSoc) {
            // Copied from a real SoC and then stripped of its options, so it differs from that SoC
            // only in its name and the missing OTP words. What a page does differently for it must
            // come from those words.
            CommonSocInfo noOtp = common->commonSocInfo(QStringLiteral("KVN7A00/KVN7B00"));
            noOtp.name = kNoOtpSoc;
            noOtp.otherOptions.clear();
            common->socList << noOtp;
            CommonSocInfo badSrk = noOtp;
            badSrk.name = kBadSrkSoc;
            OtherOptionItem srk;
            srk.name = QStringLiteral("srkHash");
            // The SoC this entry was copied from yields 80 for the same option, as the table of
            // the sync row test expects. Spelled in letters, the word is present but can not be
            // converted to a number.
            srk.value = QStringLiteral("eighty");
            badSrk.otherOptions << srk;
            common->socList << badSrk;
        }
        // The plain start: not launched by the programming tool, so no synchronisation rows. Tests
        // that need the rows call useSoc() with true before they construct their page.
        useSoc(QStringLiteral("KVN7A00/KVN7B00"), false);
        AppInfo *app = AppInfo::instance();
        app->setImageType(FlashImage);
        app->setFirmwareType(ExecutableFirmware);
        app->setKekSyncEnabled(false);
        app->setSrkHashSyncEnabled(false);
        app->setExipInfo(ExipParameters());
        // 7 is a marker that differs from the 80 of the real SoC. Finding it afterwards shows that
        // a page left the address alone.
        app->setSrkHashAddress(7);
    }

    // Replaces the boot parameters as a whole, so fields not set here fall back to their defaults.
    // That is why the image type has to be given again with each call.
    static void useSoc(const QString &soc, bool launchedByMfgTool)
    {
        CommonInfo::instance()->setCurrentSocName(soc);
        BootParameters boot;
        boot.imageType = FlashImage;
        boot.launchedByMfgTool = launchedByMfgTool;
        AppInfo::instance()->setBootParams(boot);
    }

    // Four certificate paths in a folder named crts, as the key generator
    // lays them out.
    QStringList rootKeys(const QString &folder = QStringLiteral("certs/20260101/crts"))
    {
        QStringList paths;
        // The files really exist, with dummy content. Plain signing does not depend on that: the
        // key generator test passes bare names such as "srk0.pem" and still gets its descriptor.
        for (int i = 0; i < 4; ++i) {
            paths << appFolder.filePath(folder + QStringLiteral("/SRK%1_crt.pem").arg(i));
            kvntest::writeFile(paths.last(), "cert");
        }
        return paths;
    }

    static void fillRoots(ImgSignInfoWidget &page, const QStringList &paths)
    {
        // value(i) gives an empty string past the end of the list, so a short list clears the
        // remaining selectors instead of asserting.
        for (int i = 0; i < 4; ++i)
            child<FileSelectWidget>(&page, QStringLiteral("RootKey%1Select").arg(i))->setText(paths.value(i));
    }
};

// ---------------------------------------------------------------------------
// Signing page
// ---------------------------------------------------------------------------

TEST_F(SecurityPages, SigningHeaderKeysFollowTheSignatureType)
{
    // srkSet is the set expected in the written header, and null means that the key must be gone.
    // Type 0 signs nothing and drops the set, while types 1 and 2 write "oem".
    struct Case { int type; const char *value; const char *srkSet; };
    for (const Case &c : {Case{0, "none", nullptr}, Case{1, "ecdsa_p256", "oem"}, Case{2, "sm2", "oem"}}) {
        ImgSignInfoWidget page;
        // Connected before the page is ticked, so a signal sent by the ticking itself is recorded
        // as well as one sent by the later index change. Only the last one is compared.
        QSignalSpy algo(&page, &ImgSignInfoWidget::signalSignatureCbbIndexChanged);
        page.setChecked(true);
        const QStringList roots = rootKeys();
        fillRoots(page, roots);
        child<QComboBox>(&page, "SignatureTypeComboBox")->setCurrentIndex(c.type);
        child<QComboBox>(&page, "SrkIndexComboBox")->setCurrentIndex(3);
        // The header starts with a foreign set and an offset. The set must be replaced or removed
        // and the offset must survive, which shows that the page merges its keys into the header
        // rather than writing a new one.
        QJsonObject info = json(R"({"boot_image": {"header": {"offset": "0x1000", "srk_set": "korvane"},
                                                   "firmware_info": []}})");
        kvntest::ScriptedDialogs dialogs;
        ASSERT_TRUE(page.getImageInfo(info)) << c.value;
        EXPECT_TRUE(dialogs.requests().isEmpty());
        const QJsonObject bootImage = info.value("boot_image").toObject();
        QJsonObject header{{"offset", "0x1000"}, {"srk_index", 3}, {"srk_revoke_mask", 0},
                           {"signature_type", c.value}};
        if (c.srkSet != nullptr)
            header.insert("srk_set", c.srkSet);
        EXPECT_EQ(compact(bootImage.value("header").toObject()), compact(header)) << c.value;
        // The whole object is compared, so this also checks that no signing_key_path is written
        // while the secondary key is unticked.
        EXPECT_EQ(bootImage.value("signing_info").toObject(),
                  (QJsonObject{{"root_key_list", QJsonArray::fromStringList(roots)}}));
        EXPECT_TRUE(bootImage.contains("firmware_info"));
        EXPECT_FALSE(info.contains("sign_blfw_path"));
        // Fatal on purpose: last() on an empty list is not allowed, so the test has to stop here
        // if no signal came.
        ASSERT_FALSE(algo.isEmpty());
        EXPECT_EQ(algo.last().at(0).toString(), QString(c.value));
    }
}

TEST_F(SecurityPages, SigningRefusalsLeaveTheDescriptorUnchanged)
{
    const QStringList roots = rootKeys();
    const QJsonArray four = QJsonArray::fromStringList(roots);
    struct Case { const char *name; QJsonObject restored; bool secondary; const char *message; };
    // The faulty values are brought in through setImageInfo(), as if read from a saved descriptor.
    // The mask case sits just past the limit: 15 is accepted and written back in the next test, 16
    // is the first value refused.
    const QList<Case> cases = {
        {"three root keys", QJsonObject{{"boot_image", QJsonObject{{"signing_info",
             QJsonObject{{"root_key_list", QJsonArray{roots[0], roots[1], roots[2]}}}}}}},
         false, "Please select the four root keys!"},
        {"secondary without signing key", QJsonObject{{"boot_image", QJsonObject{{"signing_info",
             QJsonObject{{"root_key_list", four}}}}}},
         true, "Please select the sign key!"},
        {"revoke mask 16", QJsonObject{{"boot_image", QJsonObject{
             {"signing_info", QJsonObject{{"root_key_list", four}}},
             {"header", QJsonObject{{"srk_revoke_mask", 16}, {"signature_type", "ecdsa_p256"}}}}}},
         false, "SRK Revoke Mask is out of range!"},
    };
    for (const Case &c : cases) {
        ImgSignInfoWidget page;
        page.setImageInfo(c.restored);
        EXPECT_FALSE(page.isChecked()) << "restoring never ticks the page";
        page.setChecked(true);
        if (c.secondary)
            child<QCheckBox>(&page, "SecondaryCheckBox")->setChecked(true);
        const QJsonObject before = json(R"({"output_path": "out.bin", "boot_image": {"header": {"offset": "0"}}})");
        // The copy is independent as soon as the page writes to it, so before keeps the original
        // content for the comparison at the end.
        QJsonObject info = before;
        kvntest::ScriptedDialogs dialogs;
        EXPECT_FALSE(page.getImageInfo(info)) << c.name;
        // Comparing the complete list checks the count too: a refusal shows one message and stops,
        // with no second box after it.
        EXPECT_EQ(dialogs.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(dialogs.titles(), QStringList{"Error"}) << c.name;
        EXPECT_EQ(info, before) << c.name;
    }
}

TEST_F(SecurityPages, RestoredSigningValuesAreWrittenBack)
{
    const QStringList roots = rootKeys();
    ImgSignInfoWidget page;
    page.setImageInfo(QJsonObject{{"boot_image", QJsonObject{
        {"signing_info", QJsonObject{{"root_key_list", QJsonArray::fromStringList(roots)},
                                     {"signing_key_path", "sgk.pem"}}},
        {"header", QJsonObject{{"srk_set", "korvane"}, {"srk_index", 2}, {"srk_revoke_mask", 15},
                               {"signature_type", "sm2"}}}}}});
    // The number 15 from the descriptor is shown as two hexadecimal digits, yet the expected
    // output below has it as the number 15 again.
    EXPECT_EQ(child<QLineEdit>(&page, "RevokeMaskEdit")->text(), QString("0x0f"));
    page.setChecked(true);
    QJsonObject info;
    ASSERT_TRUE(page.getImageInfo(info));
    // The restored set stays although the restored type would pick "oem".
    EXPECT_EQ(compact(info.value("boot_image").toObject()),
              compact(json(R"({"header": {"signature_type": "sm2", "srk_index": 2, "srk_revoke_mask": 15,
                                            "srk_set": "korvane"},
                                "signing_info": {"root_key_list": [")" + roots.join(R"(",")").toUtf8() +
                           R"("], "signing_key_path": "sgk.pem"}})")));
    // Choosing a type by hand, unlike restoring one, replaces the kept set: from here on the page
    // writes "oem".
    child<QComboBox>(&page, "SignatureTypeComboBox")->setCurrentIndex(1);
    // Started afresh because getImageInfo() merges into the object it is given. Keys left from the
    // previous call could otherwise hide one that the page no longer writes.
    info = QJsonObject();
    ASSERT_TRUE(page.getImageInfo(info));
    EXPECT_EQ(valueAt(info, {"boot_image", "header", "srk_set"}).toString(), QString("oem"));

    // Browsing a certificate switches a restored set to "oem".
    ImgSignInfoWidget kept;
    // This descriptor has no signature type and no signing key, so apart from the defaults only
    // the set and the four roots are in play when a certificate is browsed.
    kept.setImageInfo(QJsonObject{{"boot_image", QJsonObject{
        {"signing_info", QJsonObject{{"root_key_list", QJsonArray::fromStringList(roots)}}},
        {"header", QJsonObject{{"srk_set", "korvane"}}}}}});
    kept.setChecked(true);
    info = QJsonObject();
    ASSERT_TRUE(kept.getImageInfo(info));
    EXPECT_EQ(valueAt(info, {"boot_image", "header", "srk_set"}).toString(), QString("korvane"));
    kvntest::ScriptedDialogs dialogs({appFolder.filePath("other.pem")});
    // The button is searched inside the selector of root key 2, not in the page, so that the click
    // goes to this row. The scripted path then has to appear at index 2 of the written list.
    child<FileSelectWidget>(&kept, "RootKey2Select")->findChild<QToolButton *>("SelectButton")->click();
    // value(0) returns a default request if no dialog was opened, so the test fails on the text
    // instead of crashing.
    EXPECT_EQ(dialogs.requests().value(0).title, QString("Select Key"));
    EXPECT_EQ(dialogs.requests().value(0).filter, QString("CERT(*.pem)"));
    info = QJsonObject();
    ASSERT_TRUE(kept.getImageInfo(info));
    EXPECT_EQ(valueAt(info, {"boot_image", "header", "srk_set"}).toString(), QString("oem"));
    EXPECT_EQ(valueAt(info, {"boot_image", "signing_info", "root_key_list"}).toArray().at(2).toString(), appFolder.filePath("other.pem"));
}

// Follows the order in which the generator reports: first the clearing with the digest type, then
// the root certificates one by one, then the list of signing keys. The page keeps that last list,
// and the SRK index picks the path shown from it.
TEST_F(SecurityPages, KeyGeneratorSignalsFillThePathsAndTheSigningKeyFollowsTheIndex)
{
    ImgSignInfoWidget page;
    page.setChecked(true);
    fillRoots(page, {"a", "b", "c", "d"});
    auto *index = child<QComboBox>(&page, "SrkIndexComboBox");
    auto *type = child<QComboBox>(&page, "SignatureTypeComboBox");
    auto *secondary = child<QCheckBox>(&page, "SecondaryCheckBox");
    auto *signingKey = child<FileSelectWidget>(&page, "SigningKeySelect");
    // The index and the check box are moved away from their start values first, so that the
    // clearing below has something to reset.
    index->setCurrentIndex(3);
    secondary->setChecked(true);

    SignConfigModel model;
    // The digest type chooses the signature type: 1 leads to SM2, and 0, used at the end of this
    // test, to ECDSA_P256.
    model.digestType = 1;
    page.slotClearupPem(model);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(child<FileSelectWidget>(&page, QStringLiteral("RootKey%1Select").arg(i))->text(), QString());
    EXPECT_EQ(index->currentIndex(), 0);
    EXPECT_FALSE(secondary->isChecked());
    EXPECT_FALSE(signingKey->isEnabled());
    EXPECT_EQ(type->currentText(), QString("SM2"));

    for (int i = 0; i < 4; ++i)
        page.slotRootKeyPemUpdated(QStringLiteral("srk%1.pem").arg(i), i);
    // Only 0 to 3 name a root key. An index of 4 is ignored, and the written list below still has
    // its four entries.
    page.slotRootKeyPemUpdated("ignored.pem", 4);
    page.slotSGKPemUpdated({"sgk0.pem", "sgk1.pem", "sgk2.pem", "sgk3.pem"});
    EXPECT_TRUE(secondary->isChecked());
    EXPECT_TRUE(signingKey->isEnabled());
    // The clearing put the index back to 0, so the list of signing keys shows its first entry.
    // Moving the index to 2 then shows sgk2.pem without a further signal from the generator.
    EXPECT_EQ(signingKey->text(), QString("sgk0.pem"));
    index->setCurrentIndex(2);
    EXPECT_EQ(signingKey->text(), QString("sgk2.pem"));

    QJsonObject info;
    ASSERT_TRUE(page.getImageInfo(info));
    EXPECT_EQ(compact(valueAt(info, {"boot_image", "signing_info"}).toObject()),
              QString(R"({"root_key_list":["srk0.pem","srk1.pem","srk2.pem","srk3.pem"],"signing_key_path":"sgk2.pem"})"));

    // A new generation empties the list: the index no longer moves the key.
    model.digestType = 0;
    page.slotClearupPem(model);
    EXPECT_EQ(type->currentText(), QString("ECDSA_P256"));
    // The index really changes here, from 0 to 1. Had the page kept the old list, sgk1.pem would
    // now appear in the field.
    index->setCurrentIndex(1);
    EXPECT_FALSE(secondary->isChecked());
    EXPECT_EQ(signingKey->text(), QString());
}

// The click must go through the dialog seam, where the scripted dialogs record the request instead
// of letting a modal dialog block the test. The kind tells it apart from a file choice or a
// message box.
TEST_F(SecurityPages, NewKeyButtonOpensTheKeyGeneratorThroughTheSeam)
{
    ImgSignInfoWidget page;
    page.setChecked(true);
    kvntest::ScriptedDialogs dialogs;
    named<QToolButton>(&page, "New Super Root Key")->click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, DialogSeam::EKind::Dialog);
}

TEST_F(SecurityPages, SyncRowsAndSrkHashWordComeOnlyFromTheSoc)
{
    // The address column is what AppInfo must hold after the descriptor is written: 80 is the word
    // named by the SoC, 7 the marker set before, meaning nothing was stored. syncEnabled is true
    // only where the tool launched the editor and the SoC gives a readable word.
    struct Case { const char *soc; bool mfgTool; bool rowsShown; bool syncEnabled; int address; };
    for (const Case &c : {Case{"KVN7A00/KVN7B00", false, false, false, 7}, Case{"KVN7A00/KVN7B00", true, true, true, 80},
                          Case{"TEST_NO_OTP", true, true, false, 7}, Case{"TEST_BAD_SRK", true, true, false, 7}}) {
        useSoc(c.soc, c.mfgTool);
        AppInfo::instance()->setSrkHashAddress(7);
        ImgSignInfoWidget page;
        page.setChecked(true);
        // isVisible() is false for a widget whose window has not been shown, so without this the
        // rows could never be seen as visible.
        page.show();
        fillRoots(page, rootKeys());
        auto *sync = child<QCheckBox>(&page, "SrkHashSyncCheckBox");
        auto *type = child<QComboBox>(&page, "SignatureTypeComboBox");
        type->setCurrentIndex(1);
        EXPECT_EQ(sync->isVisible(), c.rowsShown) << c.soc;
        EXPECT_EQ(child<QCheckBox>(&page, "BlfwSyncCheckBox")->isVisible(), c.rowsShown) << c.soc;
        // Without the programming tool the box is hidden but stays enabled, hence the second
        // operand. For the first row this gives false or true, so enabled; for the two SoCs
        // without a usable word it gives false or false, so disabled.
        EXPECT_EQ(sync->isEnabled(), c.syncEnabled || !c.mfgTool) << c.soc;
        // Even ticked behind the page's back, a word the SoC does not name
        // is never used.
        sync->setChecked(true);
        QJsonObject info;
        ASSERT_TRUE(page.getImageInfo(info)) << c.soc;
        EXPECT_EQ(AppInfo::instance()->isSrkHashSyncEnabled(), c.syncEnabled) << c.soc;
        EXPECT_EQ(AppInfo::instance()->getSrkHashAddress(), c.address) << c.soc;
        // Without a signature there is no SRK hash to synchronise, so the row goes away even where
        // the tool and the SoC would allow it.
        type->setCurrentIndex(0);
        EXPECT_FALSE(sync->isVisible()) << c.soc;
    }
}

TEST_F(SecurityPages, BootLoaderSyncNamesTheFirmwareAndTheCertificateFolder)
{
    useSoc(QStringLiteral("KVN7A00/KVN7B00"), true);
    // The SoC name contains a slash, which can not stand in a folder name: it becomes an
    // underscore. The folder keeps the capitals, while the file prefix is in lower case.
    const QString prefix = appFolder.filePath("bl_fw/KVN7A00_KVN7B00/kvn7a00_kvn7b00_blfw_");
    ImgSignInfoWidget page;
    page.setChecked(true);
    child<QComboBox>(&page, "SignatureTypeComboBox")->setCurrentIndex(1);
    child<QCheckBox>(&page, "BlfwSyncCheckBox")->setChecked(true);

    fillRoots(page, rootKeys());
    QJsonObject info;
    {
        // An empty script in a block of its own: nothing may be asked as long as no signed
        // firmware exists, and this script ends before the next one is created.
        kvntest::ScriptedDialogs dialogs;
        ASSERT_TRUE(page.getImageInfo(info));
        EXPECT_TRUE(dialogs.requests().isEmpty());
    }
    EXPECT_EQ(info.value("sign_blfw_path").toString(), prefix);
    // The path written is the parent of the crts folder, not the folder that holds the
    // certificates: certs/20260101/crts gives certs/20260101.
    EXPECT_EQ(info.value("sign_srk_path").toString(), appFolder.filePath("certs/20260101"));
    // The folder has to exist once getImageInfo() has returned, since only a path prefix is passed
    // on in the descriptor.
    EXPECT_TRUE(QFileInfo(prefix).dir().exists());

    // An earlier signed firmware: No keeps it and stops, Yes goes on.
    kvntest::writeFile(prefix + "signed.bin", "old");
    {
        kvntest::ScriptedDialogs dialogs({"No"});
        // Holds an unrelated key, so that the comparison after "No" shows both that nothing was
        // added and that nothing was lost.
        QJsonObject refused{{"output_path", "x"}};
        EXPECT_FALSE(page.getImageInfo(refused));
        EXPECT_EQ(refused, (QJsonObject{{"output_path", "x"}}));
        EXPECT_EQ(dialogs.texts().value(0),
                  QString("kvn7a00_kvn7b00_blfw_ is exist in bl_fw folder and will be overrided if you generate new "
                          "signed boot loader firmware! Do you want to remove the old one and continue?"));
    }
    {
        kvntest::ScriptedDialogs dialogs({"Yes"});
        QJsonObject accepted;
        EXPECT_TRUE(page.getImageInfo(accepted));
        EXPECT_EQ(accepted.value("sign_blfw_path").toString(), prefix);
    }
    // Removed so that the last part is not asked about overwriting. It expects exactly one
    // message, the warning about the folder.
    QFile::remove(prefix + "signed.bin");

    // Certificates outside a "crts" folder: a warning, and the image is
    // still built without signing the boot loader.
    const QStringList elsewhere = rootKeys("mykeys");
    fillRoots(page, elsewhere);
    kvntest::ScriptedDialogs dialogs;
    QJsonObject plain;
    // The result is true although a message appears: this is a warning, not a refusal. Signing
    // information is written as usual and only the two boot loader paths stay out.
    ASSERT_TRUE(page.getImageInfo(plain));
    EXPECT_EQ(dialogs.texts(), QStringList{elsewhere[0] + " is not standard certificate folder. Thus bootloader "
                                                          "firmware can not be synchronized!"});
    EXPECT_EQ(dialogs.titles(), QStringList{"Warning"});
    EXPECT_TRUE(plain.contains("boot_image"));
    EXPECT_FALSE(plain.contains("sign_blfw_path"));
    EXPECT_FALSE(plain.contains("sign_srk_path"));
}

// True here means that there was nothing to do, not that something was written, so callers can not
// take the result as a sign that the image is signed.
TEST_F(SecurityPages, UntickedSigningPageWritesNothing)
{
    ImgSignInfoWidget page;
    QJsonObject info{{"output_path", "a"}};
    EXPECT_TRUE(page.getImageInfo(info));
    EXPECT_EQ(info, (QJsonObject{{"output_path", "a"}}));
}

// ---------------------------------------------------------------------------
// EXIP page
// ---------------------------------------------------------------------------

class ExipPage : public SecurityPages
{
protected:
    // The fields of this page are found by accessible name, not by object name, so a changed
    // accessible name breaks these tests.
    static QLineEdit *field(ImgExipInfoWidget &page, const QString &name) { return named<QLineEdit>(&page, name); }

    // Sets only the check box, the start and the length. Key and nonce stay as they are, so on a
    // fresh page the row describes a region without its own key.
    static void fillRow(ImgExipInfoWidget &page, int row, const QString &start, const QString &length)
    {
        named<QCheckBox>(&page, QStringLiteral("Region %1").arg(row))->setChecked(true);
        field(page, QStringLiteral("Region %1 start address").arg(row))->setText(start);
        field(page, QStringLiteral("Region %1 byte length").arg(row))->setText(length);
    }
};

TEST_F(ExipPage, StartsWithRowZeroAndTheSocsFlashBase)
{
    ImgExipInfoWidget page;
    EXPECT_FALSE(page.isChecked());
    auto *base = child<QComboBox>(&page, "FlashBaseComboBox");
    ASSERT_EQ(base->count(), 2);
    EXPECT_EQ(base->itemData(1).toString(), QString("0x90000000"));
    // The example is the chosen flash base plus 0x3000: 0x80000000 gives 0x80003000, and
    // 0x90000000 gives 0x90003000 after the change below. A SoC without a base counts from 0.
    EXPECT_EQ(field(page, "Region 0 start address")->placeholderText(), QString("example:0x80003000"));
    base->setCurrentIndex(1);
    EXPECT_EQ(field(page, "Region 3 start address")->placeholderText(), QString("example:0x90003000"));
    page.setChecked(true);
    // Row 0 is ticked from the start and the other rows are not, so ticking the page enables the
    // fields of row 0 while those of row 1 stay disabled.
    EXPECT_TRUE(field(page, "Region 0 start address")->isEnabled());
    EXPECT_FALSE(field(page, "Region 1 nonce")->isEnabled());
    // Uses findChild() directly because null is the expected answer and child() would record it as
    // a failure. Without the programming tool the group is not there at all.
    EXPECT_EQ(page.findChild<QGroupBox *>("SyncKekGroupBox"), nullptr);

    page.setChecked(false);
    QJsonObject info{{"output_path", "a"}};
    EXPECT_TRUE(page.getImageInfo(info)) << "an unticked page writes nothing";
    EXPECT_EQ(info, (QJsonObject{{"output_path", "a"}}));
}

TEST_F(ExipPage, RefusalsShowTheMessageAndChangeNothing)
{
    // Launched by the tool so that the KEK synchronisation is on offer. Only then does it mean
    // something that a refused page leaves it switched off.
    useSoc(QStringLiteral("KVN7A00/KVN7B00"), true);
    struct Case { const char *name; std::function<void(ImgExipInfoWidget &)> fill; const char *message; };
    const QList<Case> cases = {
        {"kek empty", [](ImgExipInfoWidget &page) { fillRow(page, 0, "0x80003000", "0x400"); },
         "Please input the EXIP KEK if you want to encrypt the image!"},
        {"kek 31 digits", [](ImgExipInfoWidget &page) {
             QLineEdit *kek = field(page, "Key of Encryption Key(KEK)");
             // The field takes its input mask when it gets the focus, so the event has to come
             // before the text. Thirty-one digits are one short of the 32 that make 16 bytes.
             focus(kek, QEvent::FocusIn);
             kek->setText(kKek.left(31));
             fillRow(page, 0, "0x80003000", "0x400");
         }, "Please input 16 byte hexadecimal encryption key!"},
        {"length 0", [](ImgExipInfoWidget &page) {
             // Restoring a valid KEK gets the page past the KEK check, so that the fault in the
             // region is the one reported.
             page.setImageInfo(QJsonObject{{"exip_image_info", QJsonObject{{"kek", kKek}}}});
             // Row 0 starts ticked but empty and would be reported first, so it is unticked to let
             // the check reach row 1.
             named<QCheckBox>(&page, "Region 0")->setChecked(false);
             fillRow(page, 1, "0x80003000", "0x0");
         }, "In region 1, the region size can not be 0"},
        {"rows 0 and 2 overlap", [](ImgExipInfoWidget &page) {
             page.setImageInfo(QJsonObject{{"exip_image_info", QJsonObject{{"kek", kKek}}}});
             // Row 0 covers 0x80003000 up to 0x80004000, and row 2 starts inside it at 0x80003C00,
             // so the last 0x400 bytes are shared. Leaving row 1 out shows that rows are compared
             // beyond their direct neighbours.
             fillRow(page, 0, "0x80003000", "0x1000");
             fillRow(page, 2, "0x80003C00", "0x400");
         }, "Region 0 and region 2 overlap with each other."},
        {"nonce without key", [](ImgExipInfoWidget &page) {
             page.setImageInfo(json(R"({"exip_image_info": {"kek": "000102030405060708090a0b0c0d0e0f",
                 "regions": [["0x80003000", "0x400"]]}})"));
             // The random button fills only the nonce. The restored region has two elements and so
             // no key, which leaves exactly the combination to be refused.
             page.slotRegionNonceRandomClicked(0);
         }, "In region 0, AES key can not be empty because nonce value is not empty"},
        {"no row ticked", [](ImgExipInfoWidget &page) {
             page.slotKekRandomClicked();
             named<QCheckBox>(&page, "Region 0")->setChecked(false);
         }, "Please select at least one region if you want to encrypt the image!"},
    };
    for (const Case &c : cases) {
        // The flag lives in AppInfo and would carry over between cases, so it is cleared before
        // each one to make the check at the end of the loop count.
        AppInfo::instance()->setKekSyncEnabled(false);
        ImgExipInfoWidget page;
        page.setChecked(true);
        c.fill(page);
        const QJsonObject before{{"exip_image_info", QJsonObject{{"kept", true}}}};
        QJsonObject info = before;
        kvntest::ScriptedDialogs dialogs;
        EXPECT_FALSE(page.getImageInfo(info)) << c.name;
        EXPECT_EQ(dialogs.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(dialogs.titles(), QStringList{"Error"}) << c.name;
        EXPECT_EQ(info, before) << c.name;
        EXPECT_FALSE(AppInfo::instance()->isKekSyncEnabled()) << c.name;
    }
}

TEST_F(ExipPage, SocWithoutFlashBaseIsRefused)
{
    // A name that is in no SoC entry gives an empty list of flash bases.
    useSoc(QStringLiteral("NO_SUCH_SOC"), false);
    ImgExipInfoWidget page;
    page.setChecked(true);
    EXPECT_EQ(child<QComboBox>(&page, "FlashBaseComboBox")->count(), 0);
    EXPECT_EQ(field(page, "Region 0 start address")->placeholderText(), QString("example:0x00003000"));
    // The KEK and the region are valid in themselves, so the missing flash base is the only reason
    // left to refuse.
    page.setImageInfo(json(R"({"exip_image_info": {"kek": "000102030405060708090a0b0c0d0e0f",
                                                   "regions": [["0x3000", "0x400"]]}})"));
    QJsonObject info;
    kvntest::ScriptedDialogs dialogs;
    EXPECT_FALSE(page.getImageInfo(info));
    EXPECT_EQ(dialogs.texts(), QStringList{"The SoC has no flash base address, so the image can not be encrypted!"});
    EXPECT_TRUE(info.isEmpty());
}

TEST_F(ExipPage, RestoresRowsZeroToThreeAndWritesThemBack)
{
    ImgExipInfoWidget page;
    page.setChecked(true);
    // The regions cover each accepted form: start and length, with a key, with key and nonce. The
    // fifth element "extra" is dropped. Row 3 uses numbers: 2415951872 is 0x90008000 and 1024 is
    // 0x400. The fifth region has no row to go to, as the page holds four.
    page.setImageInfo(json(R"({"exip_image_info": {"kek": "000102030405060708090a0b0c0d0e0f",
        "mem_base_addr": "0x90000000",
        "regions": [["0x90003000", "0x400"], ["0x90004000", "0x400", "a3f09c1e5b7d2846e1c0b9f8d7a65432"],
                    ["0x90005000", "0x400", "a3f09c1e5b7d2846e1c0b9f8d7a65432", "0123456789abcdef", "extra"],
                    [2415951872, 1024], ["0x9000A000", "0x400"]]}})"));
    // On screen the digits stand in groups of eight with commas between them. The descriptor has
    // them without commas, both when read and when written.
    EXPECT_EQ(field(page, "Key of Encryption Key(KEK)")->text(),
              QString("00010203,04050607,08090a0b,0c0d0e0f"));
    EXPECT_EQ(field(page, "Region 2 nonce")->text(), QString("01234567,89abcdef"));
    EXPECT_EQ(field(page, "Region 3 start address")->text(), QString("0x90008000"));
    // The object already holds a key the page does not know. It must still be there afterwards, so
    // the page adds to exip_image_info instead of replacing it.
    QJsonObject info{{"exip_image_info", QJsonObject{{"kept", 1}}}};
    kvntest::ScriptedDialogs dialogs;
    ASSERT_TRUE(page.getImageInfo(info)) << dialogs.texts().join("").toStdString();
    EXPECT_EQ(compact(info.value("exip_image_info").toObject()),
              compact(json(R"({"kek": "000102030405060708090a0b0c0d0e0f", "kept": 1, "mem_base_addr": "0x90000000",
        "regions": [["0x90003000", "0x400"], ["0x90004000", "0x400", "a3f09c1e5b7d2846e1c0b9f8d7a65432"],
                    ["0x90005000", "0x400", "a3f09c1e5b7d2846e1c0b9f8d7a65432", "0123456789abcdef"],
                    ["0x90008000", "0x400"]]})")));

    // A region of one element ends the loading at its row.
    ImgExipInfoWidget stopped;
    stopped.setImageInfo(json(R"({"exip_image_info": {"regions": [["0x80003000", "0x400"], ["0x80004000"],
                                                                  ["0x80005000", "0x400"]]}})"));
    EXPECT_TRUE(named<QCheckBox>(&stopped, "Region 0")->isChecked());
    // Row 2 stays unticked although its region is well formed: loading stops at the faulty entry
    // and does not skip over it.
    EXPECT_FALSE(named<QCheckBox>(&stopped, "Region 1")->isChecked());
    EXPECT_FALSE(named<QCheckBox>(&stopped, "Region 2")->isChecked());
}

TEST_F(ExipPage, KeyFieldsTakeTheirMaskOnlyWhileTheyHoldAValue)
{
    ImgExipInfoWidget page;
    page.setChecked(true);
    QLineEdit *kek = field(page, "Key of Encryption Key(KEK)");
    focus(kek, QEvent::FocusIn);
    EXPECT_FALSE(kek->inputMask().isEmpty());
    // An empty line edit with a mask reports the mask's separators as its text. Dropping the mask
    // when the focus leaves is what makes text() empty again, so the field counts as not filled
    // in.
    focus(kek, QEvent::FocusOut);
    EXPECT_TRUE(kek->inputMask().isEmpty());
    EXPECT_EQ(kek->text(), QString());

    // Four groups of eight digits make the 16 bytes of a key, two groups the 8 bytes of a nonce.
    // Only lower case matches.
    const QRegularExpression key("^[0-9a-f]{8}(,[0-9a-f]{8}){3}$");
    const QRegularExpression nonce("^[0-9a-f]{8},[0-9a-f]{8}$");
    named<QToolButton>(&page, "Random KEK")->click();
    EXPECT_TRUE(key.match(kek->text()).hasMatch()) << kek->text().toStdString();
    // Row 1 starts unticked with its fields disabled, and click() on a disabled button does
    // nothing, so the row is ticked before the random buttons are used.
    named<QCheckBox>(&page, "Region 1")->setChecked(true);
    named<QToolButton>(&page, "Random AES key of region 1")->click();
    named<QToolButton>(&page, "Random nonce of region 1")->click();
    EXPECT_TRUE(key.match(field(page, "Region 1 AES key")->text()).hasMatch());
    EXPECT_TRUE(nonce.match(field(page, "Region 1 nonce")->text()).hasMatch());
    focus(kek, QEvent::FocusOut);
    EXPECT_FALSE(kek->inputMask().isEmpty()) << "a filled field keeps its mask";
}

TEST_F(ExipPage, SyncChoicesGoToTheApplicationStateOnlyForAKnownWord)
{
    useSoc(QStringLiteral("KVN7A00/KVN7B00"), true);
    {
        ImgExipInfoWidget page;
        page.setChecked(true);
        auto *words = child<QComboBox>(&page, "KekWordComboBox");
        ASSERT_EQ(words->count(), 2);
        EXPECT_EQ(words->itemText(1), QString("EXIP1_KEK"));
        words->setCurrentIndex(1);
        auto *hide = child<QCheckBox>(&page, "HideKekCheckBox");
        // Unticking asks; Cancel keeps the box ticked, OK unticks it.
        {
            kvntest::ScriptedDialogs dialogs({"Cancel"});
            hide->click();
            EXPECT_TRUE(hide->isChecked());
            EXPECT_TRUE(dialogs.texts().value(0).endsWith("is selected!Do you really want to unselect it?"));
        }
        {
            kvntest::ScriptedDialogs dialogs({"Ok"});
            hide->click();
            EXPECT_FALSE(hide->isChecked());
        }
        // A refused page leaves the application state alone, so a valid KEK and region are needed
        // before the sync choices can be expected there.
        page.setImageInfo(json(R"({"exip_image_info": {"kek": "000102030405060708090a0b0c0d0e0f",
                                                       "regions": [["0x80003000", "0x400"]]}})"));
        QJsonObject info;
        ASSERT_TRUE(page.getImageInfo(info));
        EXPECT_TRUE(AppInfo::instance()->isKekSyncEnabled());
        const ExipParameters exip = AppInfo::instance()->getExipInfo();
        // Index 1 was chosen in the word list, the entry EXIP1_KEK, and 104 is the OTP word the
        // SoC names for it.
        EXPECT_EQ(exip.kekOtpWord, 104);
        EXPECT_TRUE(exip.encryptXipEnabled);
        EXPECT_EQ(exip.encryptXipEnableBit, QString("24,12,1"));
        EXPECT_FALSE(exip.kekHardLockEnabled);
    }

    // A SoC without KEK words: the sync is off, with a note, and stays off.
    useSoc(kNoOtpSoc, true);
    // The first half left word 104 in the application state. Without the reset, the 0 expected at
    // the end could not show that the page stored nothing.
    AppInfo::instance()->setExipInfo(ExipParameters());
    ImgExipInfoWidget page;
    page.setChecked(true);
    page.show();
    auto *box = child<QGroupBox>(&page, "SyncKekGroupBox");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    // A disabled group box can still be ticked from code. The page therefore has to look at the
    // SoC's words again when it writes, not only at the state of the box.
    box->setChecked(true);
    page.setImageInfo(json(R"({"exip_image_info": {"kek": "000102030405060708090a0b0c0d0e0f",
                                                   "regions": [["0x80003000", "0x400"]]}})"));
    QJsonObject info;
    ASSERT_TRUE(page.getImageInfo(info));
    EXPECT_FALSE(AppInfo::instance()->isKekSyncEnabled());
    EXPECT_EQ(AppInfo::instance()->getExipInfo().kekOtpWord, 0);
    // Only a label that is visible counts, so a note that exists but stays hidden fails the test.
    // This also needs the page to have been shown above.
    bool noteShown = false;
    for (QLabel *label : box->findChildren<QLabel *>())
        noteShown = noteShown || (label->isVisible() && label->text().contains("names no OTP word for the EXIP KEK"));
    EXPECT_TRUE(noteShown);
}

// ---------------------------------------------------------------------------
// User data page
// ---------------------------------------------------------------------------

TEST_F(SecurityPages, UserDataRefusalsInOrderAndTheWrittenObject)
{
    // The path is examined before the offset: with both empty, only the path is reported. The last
    // case has the prefix without a digit after it, which is too short to be an offset.
    struct Case { const char *path; const char *offset; const char *message; };
    for (const Case &c : {Case{"", "", "User data file path is empty!"}, Case{"", "0x400", "User data file path is empty!"},
                          Case{"data.bin", "", "User data offset is empty!"},
                          Case{"data.bin", "0x", "User data offset must be \"0x\" followed by one to eight hexadecimal digits!"}}) {
        ImgUserDataWidget page;
        page.setUserDataPath(c.path);
        page.findChild<QLineEdit *>("UserDataOffsetEdit")->setText(c.offset);
        const QJsonObject before{{"user_data", QJsonObject{{"kept", 1}}}};
        QJsonObject info = before;
        kvntest::ScriptedDialogs dialogs;
        EXPECT_FALSE(page.getImageInfo(info)) << c.message;
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(dialogs.titles(), QStringList{"Error"});
        EXPECT_EQ(info, before);
    }
    ImgUserDataWidget page;
    page.setUserDataPath("data.bin");
    page.findChild<QLineEdit *>("UserDataOffsetEdit")->setText("0x400");
    QJsonObject info{{"user_data", QJsonObject{{"kept", 1}}}};
    ASSERT_TRUE(page.getImageInfo(info));
    // The two values are merged into the user_data object that was there, so "kept" survives. The
    // order is the sorted one of QJsonObject.
    EXPECT_EQ(compact(info), QString(R"({"user_data":{"binary_path":"data.bin","kept":1,"offset":"0x400"}})"));
}

TEST_F(SecurityPages, UserDataRestoresNumbersAsTextAndKeepsTheStartPathWithoutOne)
{
    ImgUserDataWidget page;
    page.setUserDataPath("start.bin");
    // A numeric offset is shown in hexadecimal, 1024 as 0x400. This descriptor names no binary, so
    // the path set beforehand stays; the next one names its own, and that replaces it.
    page.setImageInfo(json(R"({"user_data": {"offset": 1024}})"));
    EXPECT_EQ(page.offsetText(), QString("0x400"));
    EXPECT_EQ(page.userDataPath(), QString("start.bin"));
    page.setImageInfo(json(R"({"user_data": {"offset": "0x2000", "binary_path": "saved.bin"}})"));
    EXPECT_EQ(page.offsetText(), QString("0x2000"));
    EXPECT_EQ(page.userDataPath(), QString("saved.bin"));

    kvntest::ScriptedDialogs dialogs({appFolder.filePath("chosen.bin")});
    page.findChild<QToolButton *>("SelectButton")->click();
    EXPECT_EQ(page.userDataPath(), appFolder.filePath("chosen.bin"));
    EXPECT_EQ(dialogs.requests().value(0).filter, QString("File(*.bin)"));
}

// ---------------------------------------------------------------------------
// In the dock
// ---------------------------------------------------------------------------

TEST_F(SecurityPages, DockPlacesThePagesAndRelaysTheSignatureType)
{
    ControllerDock dock;
    EXPECT_NE(qobject_cast<ImgSignInfoWidget *>(dock.page(ItemSignature)), nullptr);
    EXPECT_NE(qobject_cast<ImgExipInfoWidget *>(dock.page(ItemExip)), nullptr);
    EXPECT_NE(qobject_cast<ImgUserDataWidget *>(dock.page(ItemUserData)), nullptr);

    // The image type is set through the dock's own page, as a user would do it, before the
    // firmware table is used.
    dock.imageTypePage()->setImageType(FlashImage);
    auto *hash = child<QComboBox>(dock.firmware0Widget()->firmwareTable(), "HashTypeComboBox");
    // Chosen by hand first, so that the values read below show the signature type overriding the
    // user's choice.
    hash->setCurrentIndex(1);
    ImgSignInfoWidget *sign = dock.signWidget();
    child<QComboBox>(sign, "SignatureTypeComboBox")->setCurrentIndex(2);
    sign->setChecked(true);
    // The signature page knows nothing of the firmware table; the dock carries the type from one
    // to the other. "sm2" selects the matching hash "sm3", and no signature selects "none".
    EXPECT_EQ(hash->currentData().toString(), QString("sm3"));
    child<QComboBox>(sign, "SignatureTypeComboBox")->setCurrentIndex(0);
    EXPECT_EQ(hash->currentData().toString(), QString("none"));
}

TEST_F(SecurityPages, CustomDataImageTakesTheStartPath)
{
    // Replaces the parameters from SetUp, this time with a start path. They have to be in place
    // before the dock is built and loadData() passes the path to the user data page.
    BootParameters boot;
    boot.imageType = UserDataImage;
    boot.imagePath = appFolder.filePath("start.bin");
    AppInfo::instance()->setBootParams(boot);
    ControllerDock dock;
    dock.loadData();
    EXPECT_EQ(dock.userDataWidget()->userDataPath(), appFolder.filePath("start.bin"));
    // For this image type the EXIP page has no check box, so it can not be switched on.
    EXPECT_FALSE(dock.page(ItemExip)->isCheckable());
}

TEST_F(SecurityPages, TextsFollowTheLanguage)
{
    // Launched by the tool because the KEK group is looked up by name below and exists only in
    // that case.
    useSoc(QStringLiteral("KVN7A00/KVN7B00"), true);
    // The pages are built before the translator is installed, so the test covers the change of
    // texts on existing widgets, not only their first filling.
    ImgSignInfoWidget sign;
    ImgExipInfoWidget exip;
    ImgUserDataWidget data;
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(":/language/chinese"));
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::processEvents();  // the language change is posted
    EXPECT_EQ(sign.title(), QString::fromUtf8("是否为镜像签名？如需签名请勾选。"));
    EXPECT_EQ(exip.findChild<QGroupBox *>("SyncKekGroupBox")->title(),
              QString::fromUtf8("同步 EXIP KEK OTP 字到 OTP 写视图"));
    EXPECT_EQ(data.title(), QString::fromUtf8("自定义数据配置"));
    // Calls the check without a page, to show that its messages are translated at the time of the
    // call. The region is ticked and has the length 0, so the size is what it reports.
    EXPECT_EQ(ExipSettings::check(ExipInput{kKek, "0x80000000", {ExipRegionInput{true, "0x80003000", "0x0", "", ""}}}),
              QString::fromUtf8("区域 0，区域大小不能为 0"));
    // The translator applies to the whole application, and other tests compare English messages,
    // so it is taken out before the test ends. The removal posts a language change as well, which
    // the next line delivers.
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    EXPECT_EQ(data.title(), QString("Custom Data Configuration"));
}

}  // namespace
