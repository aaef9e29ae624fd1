// Figures for one edit of a production stage at the stage bound (4096
// commands), beside the same edit of a stage of 16 commands, in the develop
// window shown offscreen: a command added, edited, moved and deleted through
// the production commands tab and its command dialog, every row ticked by
// the stage's box and the ticked commands removed, a Sync of 127 OTP words
// and an image Sync appended to a stage, a full load of both stages (a board
// connected) and an archive import with both stages full. Each figure is the
// time from the action until the window's event loop is idle again, so the
// layouts and paints an edit leaves queued count; the import also gives the
// longest the window went without answering (the latest tick of a 50 ms
// timer).
// Usage: stage_edit_bench [commands of a full stage] [parts: tab,otp,image,import]
// (run by scripts/bench/stage_edit_bench.sh)
#include "appconfiginfo.h"
#include "appfolder.h"
#include "batchproducttab.h"
#include "centralwidget.h"
#include "commoninfo.h"
#include "dialogseam.h"
#include "exportconfigthread.h"
#include "imageprogrammetab.h"
#include "kvnguiresources.h"
#include "logdock.h"
#include "mainwindow.h"
#include "otptab.h"
#include "plaintextbrowser.h"
#include "romtypes.h"
#include "settingconfig.h"
#include "tiptabwidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

namespace {

const QString kSoc = QStringLiteral("KVN7A00/KVN7B00");
constexpr int kSmallStage = 16;
constexpr int kOtpWords = 127;

// The dialogs of the program answered in order: a button's text, a path for a
// file dialog; a dialog of the program's own is first handed to the next
// filler, then its button named by the answer is pressed.
class Answers
{
public:
    Answers()
    {
        DialogSeam::setHandler([this](const DialogSeam::Request &request) { return answer(request); });
    }
    ~Answers() { DialogSeam::setHandler({}); }
    void push(const QString &text) { queue.push_back(text); }
    void fill(std::function<void(QDialog &)> filler) { fillers.push_back(std::move(filler)); }

private:
    DialogSeam::Answer answer(const DialogSeam::Request &request)
    {
        DialogSeam::Answer out;
        if (request.kind == DialogSeam::EKind::Dialog && !fillers.empty()) {
            fillers.front()(*request.dialog);
            fillers.pop_front();
        }
        if (queue.empty())
            return out;
        const QString text = queue.front();
        queue.pop_front();
        switch (request.kind) {
        case DialogSeam::EKind::OpenFile:
        case DialogSeam::EKind::SaveFile:
            out.paths = QStringList{text};
            break;
        case DialogSeam::EKind::Custom:
        case DialogSeam::EKind::Dialog:
            out.customIndex = request.buttonTexts.indexOf(text);
            break;
        default:
            out.button = DialogSeam::standardButtonNamed(text);
        }
        return out;
    }

    std::deque<QString> queue;
    std::deque<std::function<void(QDialog &)>> fillers;
};

// Runs the event loop until a few turns in a row find nothing to do.
void settle()
{
    for (int idle = 0; idle < 3;) {
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        idle = turn.elapsed() < 2 ? idle + 1 : 0;
    }
}

// Seconds from action() until the window is idle again.
double timed(const std::function<void()> &action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    settle();
    return clock.nsecsElapsed() / 1e9;
}

// Commands as a production line has them: resets, words written, erases and,
// now and then, an image chosen from a folder.
QList<DownloadCommand> stageOf(int count, const QString &images)
{
    QList<DownloadCommand> list;
    for (int i = 0; i < count; ++i) {
        const QString address = QStringLiteral("0x%1").arg(0x80000000u + 0x1000u * uint(i), 8, 16, QLatin1Char('0'));
        switch (i % 4) {
        case 0:
            list.append(DownloadCommand(CmdWriteMemory, {{"address", address}, {"memoryId", "0x20000"},
                                                         {"word", QStringLiteral("0x%1").arg(i, 8, 16, QLatin1Char('0'))}}));
            break;
        case 1:
            list.append(DownloadCommand(CmdEraseRegion, {{"address", address}, {"length", "0x1000"},
                                                         {"memoryId", "0x10000"}}));
            break;
        case 2:
            if (i % 512 == 2) {
                list.append(DownloadCommand(CmdWriteMemory, {{"address", address}, {"memoryId", "0x10000"},
                                                             {"imageFolder", images},
                                                             {"imagePath", images + "/app_v2.bin"}}));
            } else {
                list.append(DownloadCommand(CmdQueryRte, {{"rteId", "0"}}));
            }
            break;
        default:
            list.append(DownloadCommand(CmdReset, {{"type", "0"}}));
        }
    }
    return list;
}

class Bench
{
public:
    explicit Bench(QTemporaryDir &folder) : folder(folder)
    {
        images = folder.filePath(QStringLiteral("images"));
        QDir().mkpath(images);
        for (const char *name : {"app_v1.bin", "app_v2.bin", "bootloader.bin"}) {
            QFile file(images + "/" + QString::fromLatin1(name));
            if (file.open(QIODevice::WriteOnly))
                file.write("image");
        }
        // A boot image for the image tab: configuration words at 0x400, the
        // boot header at 0x1000.
        imagePath = folder.filePath(QStringLiteral("boot.bin"));
        QByteArray image(0x2000, '\x11');
        const uint32_t words[] = {0xFCF90001u, 0x7u};
        for (int w = 0; w < 2; ++w)
            for (int b = 0; b < 4; ++b)
                image[0x400 + 4 * w + b] = char((words[w] >> (8 * b)) & 0xFF);
        const uint32_t header = 0x000010BFu;
        for (int b = 0; b < 4; ++b)
            image[0x1000 + b] = char((header >> (8 * b)) & 0xFF);
        QFile file(imagePath);
        if (file.open(QIODevice::WriteOnly))
            file.write(image);
    }

    // A window over stages of open and close commands, a board connected.
    void openWindow(int open, int close)
    {
        window.reset();
        SettingConfig *settings = SettingConfig::instance();
        settings->model = SettingsModel();
        settings->model.base.socType = kSoc;
        settings->model.imgProg.imagePath = imagePath;
        settings->model.imgProg.flashType = QStringLiteral("0x10000");
        settings->model.openCommands = stageOf(open, images);
        settings->model.closeCommands = stageOf(close, images);
        settings->save();
        window = std::make_unique<DevelopViews::MainWindow>();
        window->show();
        central()->tabWidget()->setCurrentWidget(central()->batchTab());
        settle();
        loadSeconds = timed([this] { connectBoard(); });
    }

    void connectBoard()
    {
        UsbInfo usb;
        usb.devicePath = QStringLiteral("/dev/hidraw0");
        usb.isRomSupportNewCommands = true;
        central()->callbackDeviceConnectTest(QVariant::fromValue(usb), DeviceUsbHid, true,
                                             {{QStringLiteral("romVersion"), QStringLiteral("F1.0")}});
    }

    DevelopViews::CentralWidget *central() const { return window->centralView(); }
    DevelopViews::BatchProductTab *tab() const { return central()->batchTab(); }
    QTreeWidgetItem *row(EDownloadStageType stage, int index) const
    {
        return tab()->stageRoot(stage)->child(index);
    }
    void menu(QTreeWidgetItem *item, EItemMenuType type)
    {
        QMetaObject::invokeMethod(tab(), "slotItemMenuClicked", Q_ARG(QTreeWidgetItem *, item),
                                  Q_ARG(EItemMenuType, type));
    }
    static void chooseCommand(QDialog &dialog, const QString &name)
    {
        auto *commands = dialog.findChild<QComboBox *>(QStringLiteral("CommandComboBox"));
        commands->setCurrentIndex(commands->findText(name));
    }
    int rows(EDownloadStageType stage) const { return tab()->stageRoot(stage)->childCount(); }

    // The four edits of the production commands tab on a stage of size
    // commands (the add makes it that long).
    struct TabEdits {
        double add = 0, edit = 0, move = 0, remove = 0, load = 0, tickAll = 0, removeAll = 0;
    };
    TabEdits tabEdits(int size)
    {
        TabEdits out;
        openWindow(size - 1, 1);
        out.load = loadSeconds;
        Answers answers;
        answers.fill([](QDialog &dialog) { chooseCommand(dialog, QStringLiteral("reset")); });
        answers.push(QStringLiteral("OK"));
        out.add = timed([this] { tab()->findChild<QToolButton *>(QStringLiteral("TitleNewButton"))->click(); });
        check(rows(DownloadStageOpen) == size, "add");

        answers.fill([](QDialog &) {});
        answers.push(QStringLiteral("OK"));
        out.edit = timed([this, size] { menu(row(DownloadStageOpen, size / 2), ItemMenuEdit); });

        // The last Open command moves down into Close.
        out.move = timed([this, size] { menu(row(DownloadStageOpen, size - 1), ItemMenuMoveDown); });
        check(rows(DownloadStageOpen) == size - 1 && rows(DownloadStageClose) == 2, "move");

        answers.push(QStringLiteral("Yes"));
        out.remove = timed([this, size] { menu(row(DownloadStageOpen, size / 2), ItemMenuDelete); });
        check(rows(DownloadStageOpen) == size - 2, "delete");

        // Every row of the stage ticked by its box, then removed.
        out.tickAll = timed([this] { tab()->findChild<QCheckBox *>(QStringLiteral("StageOpenCheckBox"))->click(); });
        answers.push(QStringLiteral("Yes"));
        out.removeAll = timed([this] { tab()->findChild<QToolButton *>(QStringLiteral("TitleRemoveButton"))->click(); });
        check(rows(DownloadStageOpen) == 0, "remove");
        return out;
    }

    // 127 OTP words appended to a stage of size - 127 commands.
    double otpSync(int size)
    {
        openWindow(size - kOtpWords, 0);
        QVector<OTPWordModel> words(kOtpWords);
        for (int i = 0; i < kOtpWords; ++i)
            words[i].value = uint32_t(i * 0x01010101u);
        central()->otpTab()->slotOTPWordsAdd(1, words);
        settle();
        Answers answers;
        answers.push(QStringLiteral("Open Stage"));
        answers.push(QStringLiteral("Append"));
        const double seconds = timed([this] { central()->otpTab()->slotSyncBtnClicked(); });
        check(rows(DownloadStageOpen) == size, "OTP sync");
        return seconds;
    }

    // The image tab's commands appended to a stage of size - 6 commands.
    double imageSync(int size)
    {
        openWindow(size - 6, 0);
        central()->tabWidget()->setCurrentWidget(central()->imageTab());
        settle();
        Answers answers;
        answers.push(QStringLiteral("Open Stage"));
        answers.push(QStringLiteral("Append"));
        const int before = rows(DownloadStageOpen);
        const double seconds = timed([this] {
            central()->imageTab()->findChild<QToolButton *>(QStringLiteral("imageProgrammeSyncButton"))->click();
        });
        check(rows(DownloadStageOpen) > before, "image sync");
        return seconds;
    }

    // An archive with both stages of size commands imported over a window
    // that shows as many. Returns the seconds and the longest gap.
    QPair<double, double> archiveImport(int size)
    {
        openWindow(size, size);
        const QString archive = folder.filePath(QStringLiteral("line%1.kvnarc").arg(size));
        {
            DevelopViews::ExportConfigThread exporter(archive, false);
            exporter.start();
            exporter.wait();
        }
        check(QFile::exists(archive), "export");
        Answers answers;
        answers.push(QStringLiteral("Yes"));
        answers.push(archive);
        double longestGap = 0;
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setInterval(50);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTick.nsecsElapsed() / 1e9);
            sinceTick.restart();
        });
        const QString finished = QStringLiteral("Importing configuration finished, result: ");
        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        ticker.start();
        window->findChild<QAction *>(QStringLiteral("ImportAction"))->trigger();
        while (!window->logDock()->textBrowser()->toPlainText().contains(finished) && clock.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        settle();
        const double seconds = clock.nsecsElapsed() / 1e9;
        ticker.stop();
        longestGap = std::max(longestGap, sinceTick.nsecsElapsed() / 1e9);
        check(window->logDock()->textBrowser()->toPlainText().contains(finished + QStringLiteral("success!")),
              "import");
        check(rows(DownloadStageOpen) == size && rows(DownloadStageClose) == size, "import rows");
        return {seconds, longestGap};
    }

    static void check(bool ok, const char *what)
    {
        if (!ok) {
            std::fprintf(stderr, "stage_edit_bench: %s did not do what it should\n", what);
            std::exit(1);
        }
    }

    double loadSeconds = 0;

private:
    QTemporaryDir &folder;
    QString images;
    QString imagePath;
    std::unique_ptr<DevelopViews::MainWindow> window;
};

void line(const char *what, double seconds, double small, const char *target)
{
    std::printf("  %-46s %8.3f s   %-10s (%d commands: %.3f s)\n", what, seconds, target, kSmallStage, small);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application's log handler is not installed: Qt's messages would
    // only fill the output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QApplication app(argc, argv);
    kvnInitGuiResources();
    registerRomMetaTypes();
    const int full = argc > 1 ? std::atoi(argv[1]) : SettingConfig::kMaxStageCommands;

    QTemporaryDir folder;
    AppFolder::setPathForTests(folder.path());
    QFile ini(folder.filePath(QStringLiteral("config.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Base]\nLanguage=1\n");
    ini.close();
    QDir().mkpath(folder.filePath(QStringLiteral("tools/zip")));
    QFile::link(QStringLiteral("/usr/bin/7zz"), folder.filePath(QStringLiteral("tools/zip/7zzs")));
    AppConfigInfo::instance().init();
    CommonInfo::instance()->init();

    const QStringList parts = QString::fromLocal8Bit(argc > 2 ? argv[2] : "tab,otp,image,import").split(',');
    Bench bench(folder);
    std::printf("One edit of a production stage, the window idle again after it (a stage of %d commands):\n",
                full);
    if (parts.contains(QStringLiteral("tab"))) {
        const Bench::TabEdits small = bench.tabEdits(kSmallStage);
        const Bench::TabEdits big = bench.tabEdits(full);
        line("add a command (command dialog, New)", big.add, small.add, "< 1 s");
        line("edit a command (command dialog)", big.edit, small.edit, "");
        line("move a command down into stage Close", big.move, small.move, "");
        line("delete a command", big.remove, small.remove, "");
        line("tick every row of the stage (its box)", big.tickAll, small.tickAll, "");
        line("remove every ticked command", big.removeAll, small.removeAll, "");
        line("full load of a stage (board connected)", big.load, small.load, "");
    }
    if (parts.contains(QStringLiteral("otp"))) {
        const double otpSmall = bench.otpSync(kSmallStage + kOtpWords);
        const double otpBig = bench.otpSync(full);
        line("Sync of 127 OTP words (appended)", otpBig, otpSmall, "< 2 s");
    }
    if (parts.contains(QStringLiteral("image"))) {
        const double imageSmall = bench.imageSync(kSmallStage);
        const double imageBig = bench.imageSync(full);
        line("image Sync (appended)", imageBig, imageSmall, "< 2 s");
    }
    if (parts.contains(QStringLiteral("import"))) {
        const auto importSmall = bench.archiveImport(kSmallStage);
        const auto importBig = bench.archiveImport(full);
        line("archive import, both stages full", importBig.first, importSmall.first, "< 5 s");
        line("  longest the window did not answer", importBig.second, importSmall.second, "< 0.5 s");
    }
    AppFolder::setPathForTests(QString());
    return 0;
}
