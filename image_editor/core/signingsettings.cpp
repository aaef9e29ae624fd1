/*
 * Turns the SoC name, the SoC's options and the revoke mask text into the values the signing page
 * needs. The functions keep no state, and text that does not read gives an empty optional instead
 * of a default number.
 */
#include "signingsettings.h"

namespace ImageEditor {

namespace SigningSettings {

QString blfwFolderName(const QString &socName)
{
    QString folder = socName.toUpper();
    folder.replace(QLatin1Char('/'), QLatin1Char('_'));
    return folder;
}

QString blfwPathPrefix(const QString &appFolder, const QString &socName)
{
    const QString folder = blfwFolderName(socName);
    // "KVN7A00/KVN7B00" gives appFolder + "/bl_fw/KVN7A00_KVN7B00/kvn7a00_kvn7b00_blfw_".
    return appFolder + QStringLiteral("/bl_fw/") + folder + QLatin1Char('/') + folder.toLower() +
           QStringLiteral("_blfw_");
}

std::optional<int> srkHashWord(const CommonSocInfo &soc)
{
    for (const OtherOptionItem &option : soc.otherOptions) {
        if (option.name != QLatin1String("srkHash"))
            continue;
        bool ok = false;
        // Base 10 is fixed, so "0x10" fails instead of being read as hexadecimal. The first option
        // with this name decides, even when a later one would read.
        const int word = option.value.trimmed().toInt(&ok, 10);
        if (!ok || word < 0)
            return std::nullopt;
        return word;
    }
    return std::nullopt;
}

std::optional<uint> revokeMask(const QString &text)
{
    if (text.isEmpty())
        return 0u;
    QString digits = text;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    bool ok = false;
    // The digits are hexadecimal with or without the prefix: "10" gives 16. A bare "0x" leaves no
    // digits and gives nothing.
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return value;
}

}  // namespace SigningSettings

}  // namespace ImageEditor
