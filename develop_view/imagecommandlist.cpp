/*
 * Turns the choices of the image programming tab into download commands in two steps, with no user
 * interface involved. checkRequest refuses a request that cannot be carried out and hands back the
 * probe result with its log lines; buildCommands then lists the memory writes and configurations
 * in the order they must run. The caller sits between the two, because it has to bring its
 * configuration words up to date from the check before it fills in the parts.
 */
#include "imagecommandlist.h"

#include "utils.h"

#include <QFileInfo>

namespace ImageCommandList {

namespace {

void log(QList<BootImageProbe::LogLine> &logs, const QString &text, LogLevel level)
{
    logs.append(qMakePair(text, level));
}

// Each call draws a new id, so two commands with the same type and parameters can still be told
// apart.
DownloadCommand command(ECommandNames type, const QMap<QString, QString> &params)
{
    DownloadCommand cmd(type, params);
    cmd.id = Utils::createUuid();
    return cmd;
}

}  // namespace

Check checkRequest(const Request &request)
{
    Check check;
    if (request.imagePath.isEmpty()) {
        log(check.logs, QStringLiteral("Image file path is empty!"), LogError);
        return check;
    }
    if (!QFileInfo(request.imagePath).isFile()) {
        log(check.logs, QStringLiteral("File not found! Path: %1").arg(request.imagePath), LogError);
        return check;
    }
    check.probe = BootImageProbe::checkBootImage(request.imagePath, request.customWords);
    check.logs = check.probe.logs;
    // The image vanished or cannot be read since it was chosen: whatever the
    // image type, there is nothing to write.
    if (!check.probe.opened())
        return check;
    // An unusable probe stops a boot image only; user data goes on to the remaining checks.
    if (!check.probe.usable() && request.bootImage) {
        log(check.logs, QStringLiteral("Check boot image failed! Plase edit the image or swith to user data."),
            LogError);
        return check;
    }
    if (request.programAddress.isEmpty()) {
        log(check.logs, QStringLiteral("Program address is empty!"), LogError);
        return check;
    }
    if (request.memoryType == MemoryTypeEmmc) {
        if (request.customWords) {
            log(check.logs,
                QStringLiteral("Custom") + QStringLiteral(" EMMC ")
                    + QStringLiteral("configuration! The configuration will not be replaced by which in boot image."),
                LogWarning);
        } else {
            // A missing flash configuration in the image does not stop an eMMC request; the caller
            // is told to drop the words it holds instead.
            check.resetWordsToDefaults = true;
        }
    } else if (!check.probe.flashCfgOffset && !request.customWords) {
        // Flash needs its words from somewhere: either the probe found them or the engineer set
        // them.
        log(check.logs,
            QStringLiteral("Flash option is not detected! Plase edit the image or use custom flash configuration."),
            LogError);
        return check;
    }
    check.ok = true;
    return check;
}

QList<DownloadCommand> buildCommands(const Parts &parts, QList<BootImageProbe::LogLine> *logs)
{
    namespace Key = DownloadParamKey;
    const QString localMemory = QStringLiteral("0x0");
    QList<DownloadCommand> list;
    // With the placeholder the list has five commands, without it three. The placeholder pair
    // comes first because it uses the same staging address as the real words, which overwrite it.
    if (parts.loadDummyCfgBin) {
        if (QFileInfo(parts.dummyCfgPath).isFile()) {
            list << command(CmdWriteMemory, {{Key::memoryId, localMemory},
                                             {Key::address, parts.flashWordAddress},
                                             {Key::imagePath, parts.dummyCfgPath}});
            list << command(CmdConfigMemory, {{Key::memoryId, parts.memoryId}, {Key::address, parts.flashWordAddress}});
        } else if (logs) {
            log(*logs, QStringLiteral("Cannot find dummy config which may cause some uncertain error!"), LogWarning);
        }
    }
    list << command(CmdWriteMemory,
                    {{Key::memoryId, localMemory}, {Key::address, parts.flashWordAddress}, {Key::word, parts.flashWords}});
    list << command(CmdConfigMemory, {{Key::memoryId, parts.memoryId}, {Key::address, parts.flashWordAddress}});
    QMap<QString, QString> image{
        {Key::memoryId, parts.memoryId}, {Key::address, parts.programAddress}, {Key::imagePath, parts.imagePath}};
    if (parts.verifyChecksum)
        image.insert(Key::verifyChecksum, QStringLiteral("1"));
    list << command(CmdWriteMemory, image);
    return list;
}

// Blanks around the text are cut first: " FALSE " and an unset value read false, while "00" and
// "no" read true.
bool isTrueSetting(const QVariant &value)
{
    const QString text = value.toString().trimmed();
    return !text.isEmpty() && text != QLatin1String("0") && text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

}  // namespace ImageCommandList
