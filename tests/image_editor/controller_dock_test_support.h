/*
 * Builds a controller dock around recording pages, so a test can drive it and check in which order
 * it talks to them. SetUp resets the application state that outlives a test; makeDock then hands
 * the dock a page factory that registers each spy by its item. A test shapes the spies, clicks the
 * generate button, pumps events until the run ends, and reads back the descriptor or the log. The
 * spies append to one call list held by the fixture. makeDock has to run before the helpers that
 * reach the dock or a spy, since SetUp creates neither.
 */
#pragma once

// A controller dock whose pages (but the image type and output pages) are
// spies: each records when it is asked, adds a fixed descriptor fragment, and
// keeps what it was given to load. The application folder is private to each
// test; the builder is a stand-in script or the real one.

#include "appinfo.h"
#include "controllerdock.h"
#include "editorcommoninfo.h"
#include "editormessageline.h"
#include "imgbasewidget.h"
#include "imgoutputwidget.h"
#include "imguserguidewidget.h"
#include "tempappfolder.h"
#include "testfiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace kvntest {

// Does not own the call list: both overrides write through the raw pointer, so the list has to
// outlive the page.
class SpyPage : public ImageEditor::ImgBaseWidget
{
public:
    SpyPage(ImageEditor::EImageItem item, QStringList *calls, QWidget *parent)
        : ImgBaseWidget(item, parent), calls(calls)
    {
        setObjectName(QStringLiteral("SpyPage%1").arg(int(item)));
        setAccessibleName(objectName());
    }

    // The call is logged before the accept check, so a refusal shows up in the list too. A
    // refusing page leaves info as it was.
    bool getImageInfo(QJsonObject &info) override
    {
        *calls << QString::number(imageItem());
        if (!accept)
            return false;
        // Pages share "boot_image": each adds its own keys to it.
        for (auto it = fragment.begin(); it != fragment.end(); ++it) {
            // Merging goes one level deep. With {"boot_image": {"a": 1}} in info and
            // {"boot_image": {"b": 2}} in the fragment, both keys survive; a key present on both
            // sides takes the fragment's value whole, arrays included.
            if (it.value().isObject() && info.value(it.key()).isObject()) {
                QJsonObject merged = info.value(it.key()).toObject();
                const QJsonObject part = it.value().toObject();
                for (auto p = part.begin(); p != part.end(); ++p)
                    merged.insert(p.key(), p.value());
                // toObject() returned a copy, so the merged object has to be put back or the added
                // keys are lost.
                info.insert(it.key(), merged);
            } else {
                info.insert(it.key(), it.value());
            }
        }
        return true;
    }

    // Logged as "set N", where a read is logged as plain "N", so one list shows loads and reads in
    // their true order.
    void setImageInfo(const QJsonObject &info) override
    {
        *calls << QStringLiteral("set %1").arg(int(imageItem()));
        loaded = info;
    }

    QJsonObject fragment;
    // Set to false to make getImageInfo fail, as a page with bad input would.
    bool accept = true;
    // The last object passed to setImageInfo; a later load replaces it, and it stays empty until
    // the first one.
    QJsonObject loaded;

private:
    QStringList *calls;
};

class DockFixture : public ::testing::Test
{
protected:
    // AppInfo and CommonInfo are singletons, so values set by an earlier test in the same process,
    // for instance through syncBoth, would still be there without these resets.
    void SetUp() override
    {
        appFolder = std::make_unique<TempAppFolder>();
        ImageEditor::CommonInfo::instance()->init();
        ImageEditor::AppInfo *app = ImageEditor::AppInfo::instance();
        app->setBootParams(ImageEditor::BootParameters());
        app->setImageType(ImageEditor::FlashImage);
        app->setFirmwareType(ImageEditor::NoFirmwareType);
        app->setKekSyncEnabled(false);
        app->setSrkHashSyncEnabled(false);
        app->setExipInfo(ImageEditor::ExipParameters());
        app->setSrkHashAddress(0);
    }

    void TearDown() override
    {
        // The dock goes first because its pages point into calls. As members, calls and spies are
        // declared after dock and would be destroyed before it.
        dock.reset();
        // The style sheet belongs to the whole application and would otherwise carry over into the
        // next test.
        qApp->setStyleSheet(QString());
    }

    // May be called again within a test. The old dock is destroyed first, then the map is cleared
    // because its pointers died with the pages. The chip name and firmware type are set before the
    // constructor runs, so the dock is built with them in place.
    void makeDock(const QString &soc = QStringLiteral("KVN7A00/KVN7B00"))
    {
        dock.reset();
        spies.clear();
        calls.clear();
        ImageEditor::CommonInfo::instance()->setCurrentSocName(soc);
        ImageEditor::AppInfo::instance()->setFirmwareType(ImageEditor::NoFirmwareType);
        dock = std::make_unique<ImageEditor::ControllerDock>(
            nullptr, [this](ImageEditor::EImageItem item, QWidget *parent) -> ImageEditor::ImgBaseWidget * {
                auto *page = new SpyPage(item, &calls, parent);
                // These three pages start switched off; a test that wants one has to check it, as
                // syncBoth does for two of them.
                if (item == ImageEditor::ItemExip || item == ImageEditor::ItemSignature ||
                    item == ImageEditor::ItemFirmware1) {
                    page->setCheckable(true);
                    page->setChecked(false);
                }
                spies.insert(item, page);
                return page;
            });
    }

    // Gives null for an item the dock never asked the factory for.
    SpyPage *spy(ImageEditor::EImageItem item) const { return spies.value(item); }

    void startWith(ImageEditor::EImageType type, bool launchedByMfgTool = false)
    {
        ImageEditor::BootParameters boot;
        boot.imageType = type;
        boot.launchedByMfgTool = launchedByMfgTool;
        ImageEditor::AppInfo::instance()->setBootParams(boot);
        dock->imageTypePage()->setImageType(type);
        // Cleared last, so the list holds only what happens after the start and not the calls
        // caused by choosing the type.
        calls.clear();
    }

    // Sets the shared values first and checks the two pages last, since makeDock leaves both
    // unchecked. Needs a dock.
    void syncBoth(int kekOtpWord, const QString &enableBit)
    {
        ImageEditor::AppInfo *app = ImageEditor::AppInfo::instance();
        app->setKekSyncEnabled(true);
        app->setSrkHashSyncEnabled(true);
        ImageEditor::ExipParameters exip;
        exip.kekOtpWord = kekOtpWord;
        exip.encryptXipEnabled = true;
        exip.encryptXipEnableBit = enableBit;
        exip.kekHardLockEnabled = true;
        app->setExipInfo(exip);
        app->setSrkHashAddress(32);
        spy(ImageEditor::ItemExip)->setChecked(true);
        spy(ImageEditor::ItemSignature)->setChecked(true);
    }

    // The output page is a real one, so the path goes in the way a loaded descriptor would bring
    // it.
    void setOutputPath(const QString &path)
    {
        dock->outputPageWidget()->setImageInfo(QJsonObject{{"output_path", path}});
    }

    // Fragments of the shape the real pages write.
    void standardFragments()
    {
        // This fragment and the command container's both carry "header" and "firmware_info". If
        // both pages are asked, the later one's firmware_info array replaces the earlier one's
        // instead of extending it.
        spy(ImageEditor::ItemFirmware0)->fragment = QJsonDocument::fromJson(R"({"boot_image": {
            "header": {"offset": "0x1000"},
            "firmware_info": [{"binary_path": "app.bin", "hash_type": "sha256", "load_addr": "0x80003000",
                               "entry_point": "0x80003000", "offset": "auto", "fw_type": "application",
                               "is_encrypted": false}]}})").object();
        spy(ImageEditor::ItemCommandsContainer)->fragment = QJsonDocument::fromJson(R"({"boot_image": {
            "header": {"offset": "0x1000"},
            "firmware_info": [{"fw_type": "command sequence", "command_seq": [{"command": "reset"}]}]}})").object();
        spy(ImageEditor::ItemExip)->fragment = QJsonDocument::fromJson(R"({"exip_image_info": {
            "kek": "000102030405060708090a0b0c0d0e0f", "mem_base_addr": "0x80000000",
            "regions": [["0x80003000", "0x1000"]]}})").object();
        spy(ImageEditor::ItemSignature)->fragment = QJsonDocument::fromJson(R"({"boot_image": {
            "signing_info": {"root_key_list": ["a", "b", "c", "d"]}}})").object();
        spy(ImageEditor::ItemUserData)->fragment =
            QJsonObject{{"user_data", QJsonObject{{"offset", "0x400"}, {"binary_path", "data.bin"}}}};
    }

    // QToolButton::click() does nothing on a disabled button, so no run starts in that case.
    void clickGenerate()
    {
        dock->outputPageWidget()->findChild<QToolButton *>(QStringLiteral("GenerateBtn"))->click();
    }

    // Processes events until the run is reported; false when it is not in time.
    bool waitForRun(int limitMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (dock->isRunning() && timer.elapsed() < limitMs)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // One more pass delivers events that were queued just as the run ended.
        QApplication::processEvents();
        return !dock->isRunning();
    }

    QString builderPath() const { return appFolder->filePath("tools/kvn_img_util"); }

    // The interpreter line is added here, so callers pass only the body. The owner's execute bit
    // is what lets the file be started as a program.
    void writeBuilder(const QByteArray &script)
    {
        writeFile(builderPath(), "#!/bin/sh\n" + script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Gives an empty object when the file's content does not parse as a JSON object.
    QJsonObject readDescriptor() const
    {
        return QJsonDocument::fromJson(readFile(appFolder->filePath("imageutil.json"))).object();
    }

    // Uses isHidden() because the dock need not be on screen: isVisible() is false for every child
    // of a window that is not shown.
    QStringList visibleItems() const
    {
        QStringList shown;
        for (ImageEditor::ImgBaseWidget *page : dock->pages()) {
            if (!page->isHidden())
                shown << QString::number(page->imageItem());
        }
        return shown;
    }

    QString outputLog() const
    {
        return dock->outputPageWidget()->findChild<QPlainTextEdit *>(QStringLiteral("OutputLogBrowser"))->toPlainText();
    }

    static QStringList messageLines(const QStringList &info)
    {
        QStringList lines;
        for (const QString &line : info) {
            if (line.startsWith(QLatin1String("MESSAGE#")))
                lines << line;
        }
        return lines;
    }

    // The kind tag of each message line: "FILE", "EXIPKEK", ...
    static QStringList messageKinds(const QStringList &info)
    {
        QStringList kinds;
        // Field 1 between the '#' signs: "MESSAGE#FILE#x" gives "FILE".
        for (const QString &line : messageLines(info))
            kinds << line.section(QLatin1Char('#'), 1, 1);
        return kinds;
    }

    // A boot-loader file with a boot header and its first firmware entry.
    static void writeUnsignedBlfw(const QString &path, quint32 loadAddr, quint32 entryPoint)
    {
        // Composed in a plain buffer: writing through QByteArray::data() makes
        // the compiler see the shared empty array as the destination.
        std::array<uchar, 1024> bytes{};
        bytes[0] = 0xBF;
        bytes[1] = 0x10;
        bytes[11] = 1;
        // The load address lands at byte 32 and the entry point at byte 40, low byte first:
        // 0x80003000 is stored as 00 30 00 80. Bytes not written here stay zero.
        qToLittleEndian<quint32>(loadAddr, bytes.data() + 16 + 16);
        qToLittleEndian<quint32>(entryPoint, bytes.data() + 16 + 24);
        writeFile(path, QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())));
    }

    std::unique_ptr<TempAppFolder> appFolder;
    std::unique_ptr<ImageEditor::ControllerDock> dock;
    // Not owned; the pointers are valid only until the dock is reset.
    QMap<ImageEditor::EImageItem, SpyPage *> spies;
    QStringList calls;
};

}  // namespace kvntest
