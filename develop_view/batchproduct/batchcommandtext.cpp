/*
 * Turns a command into the name and parameter text its row shows and lists the image files of a
 * folder, keeping nothing between calls, with filterDescription alone deciding which parameters
 * are left out or bracketed.
 */
#include "batchcommandtext.h"

#include <QCoreApplication>
#include <QDir>

namespace DevelopViews {

QString batchRowName(const DownloadCommand &cmd, bool supportVerify)
{
    // The map is asked first because the type is a plain number that may have no entry, and
    // value() alone would then give an empty name.
    const auto type = static_cast<ECommandNames>(cmd.type);
    QString name = RomCmdNameMap.contains(type) ? RomCmdNameMap.value(type)
                                                : QCoreApplication::translate("DevelopViews::BatchProductTab",
                                                                              "Unknown Command");
    if (cmd.type == CmdWriteMemory && supportVerify
        && cmd.params.value(DownloadParamKey::verifyChecksum) == QLatin1String("1")) {
        name += QStringLiteral(" & verify-checksum");
    }
    return name;
}

QString filterDescription(int type, const QString &key, const QString &value)
{
    if (type == CmdWriteMemory) {
        // An empty part adds nothing, so this parameter vanishes from the description;
        // batchRowName may show it instead.
        if (key == DownloadParamKey::verifyChecksum)
            return QString();
        // A value of 1 2 becomes the key followed by ": [1 2]; ".
        if (key == DownloadParamKey::word)
            return key + QStringLiteral(": [") + value + QStringLiteral("]; ");
    }
    return key + QStringLiteral(": ") + value + QStringLiteral("; ");
}

QString batchRowDescription(const DownloadCommand &cmd)
{
    QString description;
    for (auto it = cmd.params.cbegin(); it != cmd.params.cend(); ++it)
        description += filterDescription(cmd.type, it.key(), it.value());
    return description;
}

QFileInfoList batchImageFiles(const QString &folder)
{
    const QFileInfoList all =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QFileInfoList images;
    for (const QFileInfo &file : all) {
        if (file.suffix() == QLatin1String("bin"))
            images.append(file);
    }
    return images;
}

}  // namespace DevelopViews
