#pragma once

// The image editor's view of the SoC database (":/config/common.xml"): every
// SoC with the sections the image pages need, the SoC chosen at start-up and
// the register lookups of the DDR pages. The records come from the one
// database parser of the programming tools (::CommonInfo::parseCommonInfo);
// the programming tool's list of excluded SoCs does not apply here.
// GUI thread only.

#include "socrecords.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QIODevice;

namespace ImageEditor {

class CommonInfo
{
public:
    static CommonInfo *instance();

    CommonInfo() = default;
    CommonInfo(const CommonInfo &) = delete;
    CommonInfo &operator=(const CommonInfo &) = delete;

    // Reads the database resource. The database is read once per process:
    // later calls change nothing, so no SoC is ever listed twice.
    void init();
    // Reads a database document (tests); false when it cannot be read, which
    // is logged as a critical line and leaves the list as it was.
    bool init(QIODevice &source);
    bool isInitialised() const { return initialised; }

    void setCurrentSocName(const QString &name) { currentSocName = name; }
    QString getCurrentSocName() const { return currentSocName; }

    // The SoC names in database order, without the pseudo-SoC "OnlyOTP".
    QStringList socNameList() const;

    // The first SoC of that exact name, else defaultSocInfo.
    const CommonSocInfo &commonSocInfo(const QString &name) const;
    const CommonSocInfo &currentCommonSocInfo() const { return commonSocInfo(currentSocName); }

    // "BLOCK.REGISTER" for a register of the current SoC, "BLOCK + 0x0FFC" for
    // an address of a block that names no register there, empty otherwise.
    QString getIPRegDesc(const QString &address) const;
    // ("0x" + block base, "0x" + register address), eight upper-case digits
    // each; the second stays empty when no register has the address, both
    // when no block holds it.
    QPair<QString, QString> getIPRegAddressPair(const QString &address) const;

    // The index of the typical flash word set to select first: the
    // database's default when it names one of the sets, otherwise the first
    // set; -1 when there are none.
    static int flashWordsDemoDefaultIndex(const CommonSocInfo &soc);

    QList<CommonSocInfo> socList;
    CommonSocInfo defaultSocInfo;

private:
    struct RegisterLookup {
        const RegisterIPInfo *block = nullptr;
        const RegisterIPItemInfo *item = nullptr;
        uint32_t address = 0;
    };
    RegisterLookup lookupRegister(const QString &address) const;

    QString currentSocName;
    bool initialised = false;
};

}  // namespace ImageEditor
