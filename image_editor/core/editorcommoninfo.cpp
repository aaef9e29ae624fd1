/*
 * Loads the SoC database once into socList and answers lookups from it. Both init overloads share
 * the initialised flag, and the register lookups depend on the sorting done there. getIPRegDesc
 * and getIPRegAddressPair are two renderings of one lookupRegister result, taken for whichever SoC
 * name is current.
 */
#include "editorcommoninfo.h"

// The programming tools' reader, whose parser the editor shares.
#include "commoninfo.h"
#include "kvnresources.h"

#include <QDebug>
#include <QFile>

#include <algorithm>

namespace ImageEditor {

namespace {

const QString kOnlyOtpSocName = QStringLiteral("OnlyOTP");

QString hex8(uint32_t value)
{
    // The digits are upper-cased before "0x" is put in front, so the x stays lower-case:
    // 0x400e4000 becomes "0x400E4000".
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

}  // namespace

CommonInfo *CommonInfo::instance()
{
    static CommonInfo info;
    return &info;
}

void CommonInfo::init()
{
    if (initialised)
        return;
    // The resource must be registered before the file is opened, or the ":/config" path would not
    // be found.
    kvnInitConfigResources();
    QFile file(QStringLiteral(":/config/common.xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "Cannot open configure file: ProjectConfigure.xml";
        return;
    }
    init(file);
}

bool CommonInfo::init(QIODevice &source)
{
    if (initialised)
        return true;
    ::CommonInfo parser(nullptr);
    // A failed parse returns before socList and the flag are touched, so a later call may try
    // again.
    if (!parser.parseCommonInfo(source))
        return false;
    socList = parser.socInfoList;
    // The lookups bisect a block's registers by address; the database need
    // not list them that way. A stable sort keeps registers that share an
    // address in the database's order.
    for (CommonSocInfo &soc : socList) {
        for (RegisterIPInfo &block : soc.registerAddress) {
            std::stable_sort(block.items.begin(), block.items.end(),
                             [](const RegisterIPItemInfo &a, const RegisterIPItemInfo &b) {
                                 return a.address < b.address;
                             });
        }
    }
    initialised = true;
    return true;
}

QStringList CommonInfo::socNameList() const
{
    QStringList names;
    for (const CommonSocInfo &soc : socList) {
        if (soc.name != kOnlyOtpSocName)
            names.append(soc.name);
    }
    return names;
}

const CommonSocInfo &CommonInfo::commonSocInfo(const QString &name) const
{
    for (const CommonSocInfo &soc : socList) {
        if (soc.name == name)
            return soc;
    }
    // An unknown name yields this member rather than a temporary, so the returned reference stays
    // valid as long as the object does.
    return defaultSocInfo;
}

CommonInfo::RegisterLookup CommonInfo::lookupRegister(const QString &address) const
{
    RegisterLookup result;
    bool ok = false;
    // Base 16 takes the digits with or without "0x". If the text is no 32-bit number, both
    // pointers stay null and the callers return empty texts.
    result.address = address.trimmed().toUInt(&ok, 16);
    if (!ok)
        return result;
    for (const RegisterIPInfo &block : currentCommonSocInfo().registerAddress) {
        // The first block that shares the upper 16 bits decides.
        if ((block.address ^ result.address) >= 0x10000u)
            continue;
        // Points into the SoC's own record, not a copy, so the result must be used before socList
        // changes.
        result.block = &block;
        // init sorted the registers of every block by address.
        int low = 0;
        // For a block without registers this is -1, so the loop does not run and item stays null.
        int high = block.items.size() - 1;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const uint32_t found = block.items.at(middle).address;
            if (found == result.address) {
                result.item = &block.items.at(middle);
                break;
            }
            if (result.address < found)
                high = middle - 1;
            else
                low = middle + 1;
        }
        // The search ends here even when no register matched; a block without an item is what
        // getIPRegDesc shows as block name plus offset.
        break;
    }
    return result;
}

QString CommonInfo::getIPRegDesc(const QString &address) const
{
    const RegisterLookup found = lookupRegister(address);
    if (found.block == nullptr)
        return QString();
    if (found.item != nullptr)
        return QStringLiteral("%1.%2").arg(found.block->name, found.item->name);
    return QStringLiteral("%1 + 0x%2")
        .arg(found.block->name)
        .arg(QString::number(found.address - found.block->address, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

QPair<QString, QString> CommonInfo::getIPRegAddressPair(const QString &address) const
{
    const RegisterLookup found = lookupRegister(address);
    QPair<QString, QString> pair;
    if (found.block != nullptr)
        pair.first = hex8(found.block->address);
    if (found.item != nullptr)
        pair.second = hex8(found.item->address);
    return pair;
}

int CommonInfo::flashWordsDemoDefaultIndex(const CommonSocInfo &soc)
{
    if (soc.flashWordsDemo.isEmpty())
        return -1;
    const int index = soc.flashWordsDemoDefaultItem;
    // A default outside the list falls back to the first set: with three sets, a default of 5
    // gives 0.
    return index >= 0 && index < soc.flashWordsDemo.size() ? index : 0;
}

}  // namespace ImageEditor
