/*
 * Builds the JSON descriptors for the builder and puts them on disk. blfwDescriptor derives a
 * signing descriptor from the collected one and a firmware entry the caller has read;
 * toIndentedJson turns an object into bytes, which writeOwnerOnly stores. The functions keep no
 * state between calls.
 */
#include "descriptorfiles.h"

#include "appfolder.h"
#include "settingconfig.h"
#include "targetfile.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ImageEditor {
namespace DescriptorFiles {

QString descriptorPath()
{
    return AppFolder::path() + QLatin1Char('/') + SettingConfig::image_util_name;
}

QString blfwDescriptorPath()
{
    return AppFolder::path() + QStringLiteral("/imageutil_blfw_sign.json");
}

QByteArray toIndentedJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QString addressText(quint32 address)
{
    // The 4 is a minimum width, not a limit: 0x1f becomes "0x001f", while 0x80003000 keeps its
    // eight digits.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(address, 4, 16, QLatin1Char('0'));
}

QJsonObject blfwDescriptor(const QJsonObject &collected, const QString &prefix, const firmware_info_t &firmware)
{
    const QJsonObject bootImage = collected.value(QStringLiteral("boot_image")).toObject();
    const QJsonArray firmwares = bootImage.value(QStringLiteral("firmware_info")).toArray();
    // An empty firmware list gives an empty object here, so hash_type ends up as an empty text
    // rather than an access past the end.
    const QJsonObject first = firmwares.isEmpty() ? QJsonObject() : firmwares.at(0).toObject();
    const QString hashType = first.value(QStringLiteral("hash_type")).toString();

    QJsonObject entry;
    entry.insert(QStringLiteral("binary_path"), prefix + QStringLiteral("unsigned.bin"));
    entry.insert(QStringLiteral("entry_point"), addressText(firmware.entry_point));
    entry.insert(QStringLiteral("fw_type"), QStringLiteral("application"));
    entry.insert(QStringLiteral("hash_type"), hashType);
    entry.insert(QStringLiteral("is_encrypted"), false);
    entry.insert(QStringLiteral("load_addr"), addressText(firmware.load_addr));
    entry.insert(QStringLiteral("offset"), QStringLiteral("auto"));

    // This is a copy, so setting the offset leaves the caller's collected descriptor unchanged.
    QJsonObject header = bootImage.value(QStringLiteral("header")).toObject();
    header.insert(QStringLiteral("offset"), QStringLiteral("0"));

    QJsonObject signingBootImage;
    signingBootImage.insert(QStringLiteral("firmware_info"), QJsonArray{entry});
    signingBootImage.insert(QStringLiteral("header"), header);
    signingBootImage.insert(QStringLiteral("signing_info"), bootImage.value(QStringLiteral("signing_info")));

    QJsonObject descriptor;
    descriptor.insert(QStringLiteral("boot_image"), signingBootImage);
    descriptor.insert(QStringLiteral("output_path"), prefix + QStringLiteral("signed.bin"));
    return descriptor;
}

bool writeOwnerOnly(const QString &path, const QByteArray &bytes)
{
    // Each step runs only if the one before it succeeded, so commit is not reached after a failed
    // permission change or a short write, and path keeps its old content.
    TargetFile file(path);
    // Applied to the file beside the target before anything is in it.
    return file.open() && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && file.write(bytes)
           && file.commit();
}

}  // namespace DescriptorFiles
}  // namespace ImageEditor
