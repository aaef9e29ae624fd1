// Special files named where a reader expects a file - a FIFO nobody writes, a
// device that never ends, a folder - are refused before they are opened,
// with the reader's open-failure message and the path, and at once: a FIFO
// would otherwise block the window's thread for ever.
//
// Where a writer expects a file, a special file is never replaced by one: a
// FIFO or a device takes the bytes in place, a FIFO nobody reads and a
// socket or a folder fail at once with the writer's open-failure message.
#include "appconfiginfo.h"
#include "bootimageprobe.h"
#include "controller_dock_test_support.h"
#include "copyfilethread.h"
#include "descriptorfiles.h"
#include "firmwareprobe.h"
#include "hostile_support.h"
#include "messagecapture.h"
#include "otpfileimport.h"
#include "otpfilewriter.h"
#include "scripteddialogs.h"
#include "settingconfig.h"
#include "specialtargets.h"
#include "testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

using namespace hostiletest;

namespace {

enum class ESpecial { Fifo, Device, Folder };

const char *specialName(ESpecial kind)
{
    switch (kind) {
    case ESpecial::Fifo:
        return "FIFO";
    case ESpecial::Device:
        return "link to a zero device";
    case ESpecial::Folder:
        return "folder";
    }
    return "";
}

class SpecialFiles : public kvntest::DockFixture
{
public:
    // The table's readers are lambdas outside the fixture.
    using DockFixture::appFolder;
    using DockFixture::dock;
    using DockFixture::makeDock;
    using DockFixture::startWith;

    // The endless device the links lead to: a zero device node of the test's
    // own where one can be made (by the superuser, who could also replace
    // /dev/zero), so that a writer that wrongly replaces what a link leads to
    // replaces that node and never the system's.
    QString zeroDevice() const
    {
        const QString own = appFolder->filePath(QStringLiteral("zero-device"));
        if (kvntest::fileKind(own) == QLatin1String("character device")
            || ::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
            return own;
        return QStringLiteral("/dev/zero");
    }

    // Puts the special file at path; the FIFO lives as long as the answer.
    std::unique_ptr<Fifo> make(ESpecial kind, const QString &path)
    {
        switch (kind) {
        case ESpecial::Fifo: {
            auto fifo = std::make_unique<Fifo>(path);
            EXPECT_TRUE(fifo->isValid());
            return fifo;
        }
        case ESpecial::Device:
            EXPECT_TRUE(QFile::link(zeroDevice(), path));
            break;
        case ESpecial::Folder:
            EXPECT_TRUE(QDir().mkpath(path));
            break;
        }
        return nullptr;
    }
};

// The export and package workers gather the images the command lists name
// into their staging folder.
class ImageGatherer : public DevelopViews::CopyFileThread
{
public:
    ImageGatherer()
    {
        connect(this, &ArchiverThread::signalAddLogs, this,
                [this](const QString &text, LogLevel level) {
                    if (level >= LogWarning)
                        problems << text;
                },
                Qt::DirectConnection);
    }
    using CopyFileThread::copyBinFile;
    QStringList problems;
};

struct Reader {
    const char *name;
    QString fileName;
    // Reads path; returns what the reader said about it.
    std::function<QStringList(SpecialFiles &, const QString &)> read;
    // What it must say, with %1 for the path.
    QStringList expected;
};

TEST_F(SpecialFiles, EveryReaderRefusesThemAtOnce)
{
    const QList<Reader> readers{
        {"setting file", SettingConfig::xml_name,
         [](SpecialFiles &t, const QString &path) {
             kvntest::MessageCapture capture;
             SettingConfig settings(t.appFolder->path());
             EXPECT_FALSE(settings.reload(path));
             return capture.critical();
         },
         {"Cannot open configure file: %1"}},
        {"boot image probe", "image.bin",
         [](SpecialFiles &, const QString &path) {
             const BootImageProbe::Result result = BootImageProbe::checkBootImage(path, false);
             EXPECT_EQ(result.stop, BootImageProbe::EStop::OpenFailed);
             return QStringList{result.logs.last().first};
         },
         {"Open file failed: %1"}},
        {"firmware probe", "firmware.bin",
         [](SpecialFiles &, const QString &path) {
             EXPECT_EQ(ImageEditor::FirmwareProbe::probeFile(path).status,
                       ImageEditor::EFirmwareProbeStatus::OpenFailed);
             return QStringList();
         },
         {}},
        {"OTP word list", "words.csv",
         [](SpecialFiles &, const QString &path) {
             return texts(DevelopViews::importOtpWordsText(path, 4096).lines);
         },
         {"Open file failed! Path: %1"}},
        {"VEXO file", "words.info",
         [](SpecialFiles &, const QString &path) {
             return texts(DevelopViews::importVexoProgFile(path, "TaLoReNuVe#8315!", 4096).lines);
         },
         {"Open file failed! Path: %1"}},
        {"fuse list", "fuse.xlsx",
         [](SpecialFiles &, const QString &path) {
             return texts(DevelopViews::importFuseListWorkbook(
                              path, 4096,
                              [](const DevelopViews::FuseListWorkbook::Grid &) {
                                  ADD_FAILURE() << "a column was asked for";
                                  return DevelopViews::FuseColumnChoice();
                              })
                              .lines);
         },
         {"%1 open failed!", "%1 is not a regular file"}},
        {"image gathered for an export or a package", "image.bin",
         [](SpecialFiles &t, const QString &path) {
             ImageGatherer gatherer;
             QString relative;
             EXPECT_FALSE(gatherer.copyBinFile(path, t.appFolder->filePath(QStringLiteral("temps/s")), relative));
             return gatherer.problems;
         },
         {"%1 is not a regular file", "Copy failed! File: %1"}},
        {"config.ini", "config.ini",
         [](SpecialFiles &, const QString &path) {
             kvntest::MessageCapture capture;
             AppConfigInfo::instance().init();
             EXPECT_EQ(AppConfigInfo::instance().getLanguage(), 0);
             // Never written over either.
             EXPECT_FALSE(AppConfigInfo::instance().setAutoAddPort(true));
             EXPECT_FALSE(QFileInfo(path).isFile());
             return capture.warning();
         },
         {"%1 is not a regular file", "config.ini is not read: the defaults are used", "%1 is not a regular file",
          "config.ini is not written: the setting holds for this run only"}},
        {"editor descriptor", "imageutil.json",
         [](SpecialFiles &t, const QString &) {
             t.makeDock();
             t.startWith(ImageEditor::FlashImage);
             kvntest::ScriptedDialogs dialogs;
             t.dock->loadData();
             return dialogs.texts();
         },
         {"Open file: %1 failed!"}},
    };
    for (ESpecial kind : {ESpecial::Fifo, ESpecial::Device, ESpecial::Folder}) {
        for (const Reader &reader : readers) {
            SCOPED_TRACE(std::string(reader.name) + ", " + specialName(kind));
            const QString path = appFolder->filePath(reader.fileName);
            QStringList expected;
            for (const QString &line : reader.expected)
                expected << line.arg(path);
            {
                const std::unique_ptr<Fifo> fifo = make(kind, path);
                QElapsedTimer timer;
                timer.start();
                EXPECT_EQ(reader.read(*this, path), expected);
                EXPECT_LT(timer.elapsed(), 1000);
                if (fifo) {
                    EXPECT_FALSE(fifo->wasOpened());
                }
            }
            QFile::remove(path);
            QDir(path).removeRecursively();
        }
    }
}

// A config.ini that was a file at start-up and is a FIFO when a setting is
// saved: the save neither waits on it nor replaces it.
TEST_F(SpecialFiles, ConfigIniThatTurnedSpecialIsNotWritten)
{
    const QString path = appFolder->filePath(QStringLiteral("config.ini"));
    kvntest::writeFile(path, "[Base]\nLanguage=1\n");
    AppConfigInfo::instance().init();
    ASSERT_EQ(AppConfigInfo::instance().getLanguage(), 1);
    ASSERT_TRUE(QFile::remove(path));
    {
        Fifo fifo(path);
        ASSERT_TRUE(fifo.isValid());
        kvntest::MessageCapture capture;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(AppConfigInfo::instance().setAutoAddPort(true));
        AppConfigInfo::instance().setLanguage(2);
        IniBaseInfo info = AppConfigInfo::instance().getAppConfigInfo();
        info.cmdTimeout = 30000;
        EXPECT_FALSE(AppConfigInfo::instance().setAppConfigInfo(info));
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_FALSE(fifo.wasOpened());
        EXPECT_EQ(kvntest::fileKind(path), QStringLiteral("FIFO"));
        const QStringList expected{path + " is not a regular file",
                                   "config.ini is not written: the setting holds for this run only"};
        EXPECT_EQ(capture.warning(), expected + expected + expected);
        // What was set holds for this run.
        EXPECT_EQ(AppConfigInfo::instance().getLanguage(), 2);
        EXPECT_TRUE(AppConfigInfo::instance().isAutoAddPort());
    }
    AppConfigInfo::instance().init();
}

struct Writer {
    const char *name;
    // Writes to path; true on success, with what it said in *said.
    std::function<bool(SpecialFiles &, const QString &, QStringList *)> write;
    // What it says when path cannot be opened, with %1 for the path.
    QStringList refused;
};

QSet<QString> entriesOf(const QString &folder)
{
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return QSet<QString>(names.cbegin(), names.cend());
}

// Type and permission bits of what is at path, links not followed.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

TEST_F(SpecialFiles, EveryWriterWritesThemInPlaceOrFailsAtOnce)
{
    const auto otpWriter = [](const char *openFailedText) {
        return [openFailedText](SpecialFiles &, const QString &path, QStringList *said) {
            QString error;
            const bool ok =
                DevelopViews::OtpFiles::writeFileAtomically(path, "word,value\n3,0x1234\n", &error, openFailedText);
            if (!error.isEmpty())
                *said << error;
            return ok;
        };
    };
    const QList<Writer> writers{
        {"setting file",
         [](SpecialFiles &t, const QString &path, QStringList *said) {
             kvntest::MessageCapture capture;
             SettingConfig settings(t.appFolder->path());
             const bool ok = settings.saveAs(path, false);
             *said = capture.critical();
             return ok;
         },
         {"Cannot open configure file: %1"}},
        {"OTP word list", otpWriter(DevelopViews::OtpFiles::OpenFailedText), {"Open file failed! Path: %1"}},
        {"VEXO file", otpWriter(DevelopViews::OtpFiles::VexoOpenFailedText), {"Open file failed! path: %1"}},
        {"editor descriptor",
         [](SpecialFiles &, const QString &path, QStringList *) {
             return ImageEditor::DescriptorFiles::writeOwnerOnly(path, "{\n    \"output_path\": \"out.bin\"\n}\n");
         },
         {}},
    };
    for (const Writer &writer : writers) {
        const QString reference = appFolder->filePath(QStringLiteral("reference"));
        QStringList said;
        ASSERT_TRUE(writer.write(*this, reference, &said)) << writer.name;
        const QByteArray bytes = kvntest::readFile(reference);
        ASSERT_FALSE(bytes.isEmpty()) << writer.name;

        for (kvntest::ETarget kind : kvntest::kAllTargets) {
            SCOPED_TRACE(std::string(writer.name) + ", " + kvntest::targetName(kind));
            const QString path = appFolder->filePath(QStringLiteral("target"));
            const QString linked = appFolder->filePath(QStringLiteral("linked"));
            std::unique_ptr<kvntest::FifoReader> reader;
            if (!kvntest::makeTarget(kind, path, linked, &reader))
                continue;  // a device node needs the superuser
            const QSet<QString> before = entriesOf(appFolder->path());
            const mode_t modeBefore = modeOf(path);
            const bool takes = kvntest::takesBytes(kind);

            QElapsedTimer timer;
            timer.start();
            said.clear();
            const bool ok = writer.write(*this, path, &said);
            EXPECT_LT(timer.elapsed(), 5000);
            EXPECT_EQ(ok, takes);
            QStringList expected;
            if (!takes) {
                for (const QString &line : writer.refused)
                    expected << line.arg(path);
            }
            EXPECT_EQ(said, expected);
            if (reader) {
                bool closed = false;
                EXPECT_EQ(reader->takeAll(30000, &closed), bytes);
                EXPECT_TRUE(closed);
            }
            if (kind == kvntest::ETarget::LinkToFile) {
                EXPECT_EQ(kvntest::readFile(linked), bytes);
            }
            // Never replaced, and nothing left beside it.
            EXPECT_EQ(kvntest::fileKind(path), kvntest::targetKind(kind));
            EXPECT_EQ(entriesOf(appFolder->path()), before);
            // What is written in place or refused keeps its own permissions.
            if (kind != kvntest::ETarget::LinkToFile) {
                EXPECT_EQ(modeOf(path), modeBefore);
            }

            reader.reset();
            QFile::remove(path);
            QFile::remove(linked);
            QDir(path).removeRecursively();
        }
        QFile::remove(reference);
    }
}

}  // namespace
