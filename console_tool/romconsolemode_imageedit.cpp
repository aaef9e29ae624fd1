// Image-edit mode ("-i"): its one command, "create-image", hands an image
// descriptor to the boot-image builder in the application folder's tools
// and echoes what the builder writes while it runs. A stop by signal ends
// the running builder and starts no further command, as in the boot-ROM mode.

#include "romconsolemode.h"

#include <QDebug>
#include <QFileInfo>

#include "appfolder.h"
#include "stoppablechild.h"

namespace RomCmd {

namespace {

// The builder's output as it arrived, up to its first zero byte.
void echoOutput(QByteArray bytes)
{
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    if (bytes.isEmpty())
        return;
    qInfo().noquote() << QString::fromLocal8Bit(bytes);
}

} // namespace

bool RomConsoleMode::runCommands4ImageEdit()
{
    qInfo() << "Run Imgage Edit Commands:";
    return runEachCommand([this](const QString &command) { return runCommand4ImageEdit(command); });
}

bool RomConsoleMode::runCommand4ImageEdit(const QString &command)
{
    qInfo() << "Run command: " << command;
    const QStringList parts = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        qCritical() << "Number of command parameter is zero!";
        return false;
    }
    if (parts.first() == ImageEditCmdMap.value(ImageEditCreateImage))
        return runImgEditCreateImg(parts);
    qCritical() << "Command is not exist!" << " Command: " << parts.first();
    return false;
}

bool RomConsoleMode::runImgEditCreateImg(const QStringList &parts)
{
    if (parts.size() != 2) {
        qCritical() << "Number of parameter is incorrect!";
        return false;
    }
    const QString &descriptor = parts.at(1);
    if (!QFileInfo(descriptor).isFile()) {
        qCritical() << "Can not find json path: " << descriptor;
        return false;
    }
    return runImgEditProcess({QStringLiteral("--"), QStringLiteral("create_image"), descriptor});
}

bool RomConsoleMode::runImgEditProcess(const QStringList &arguments)
{
    const QString program = AppFolder::path() + QStringLiteral("/tools/kvn_img_util");
    if (!QFileInfo(program).isFile()) {
        qCritical() << "Can not find image editor tools! Please ensure the integrity of tools directory!";
        return false;
    }
    // Started directly with its argument list, never through a shell, in
    // this program's working directory so relative paths mean the same. An
    // image may take long to build: no time limit, output echoed as it comes.
    const StoppableChild::Outcome outcome = StoppableChild::run(program, arguments, echoOutput);
    switch (outcome.end) {
    case StoppableChild::StartFailed:
        qCritical() << "Image editor tools can not be started!" << " error: " << outcome.error;
        return false;
    case StoppableChild::Stopped:
        // The list reports the stop.
        return false;
    case StoppableChild::Crashed:
        qCritical() << "Image editor tools failed!" << " exit code: " << -1;
        return false;
    case StoppableChild::Exited:
        break;
    }
    if (outcome.exitCode != 0) {
        qCritical() << "Image editor tools failed!" << " exit code: " << outcome.exitCode;
        return false;
    }
    return true;
}

} // namespace RomCmd
