/*
 * Turns the SoC database document into records and answers which SoC the setting file selects. The
 * free functions build each record from its XML element, and parseCommonInfo collects them in
 * socInfoList. The exclude list has to be in place before that read, because it filters while
 * records are made. The queries then combine socInfoList with the settings model: a standard name
 * is looked up first, then the custom entries, which lead back to a standard record by their ref.
 * Nothing about the selection is cached, so each query sees the model as it is at that moment.
 */
#include "commoninfo.h"

#include "appconfiginfo.h"
#include "kvnresources.h"
#include "settingconfig.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QIODevice>

const QString CommonInfo::MEMORYVIEW_OTP_KEY_NAME = QStringLiteral("OTP");

namespace {

// Stands in for the setting file's choice whenever the application is OTP-only. currentSocInfo
// still looks this name up in socInfoList, so it gives a filled record only if the database has an
// entry spelled exactly like this.
const QString kOnlyOtpSocName = QStringLiteral("OnlyOTP");

// Malformed or missing numbers read as 0.
uint32_t hexAttribute(const QDomElement &e, const QString &name)
{
    // Base 16 takes the digits with or without a prefix: "0x1F" and "1F" both give 31.
    return e.attribute(name).trimmed().toUInt(nullptr, 16);
}

uint32_t decAttribute(const QDomElement &e, const QString &name)
{
    // The fixed base keeps a leading zero from meaning octal: "010" gives 10. A hexadecimal "0x10"
    // is malformed here and gives 0.
    return e.attribute(name).trimmed().toUInt(nullptr, 10);
}

int32_t signedDecAttribute(const QDomElement &e, const QString &name)
{
    return e.attribute(name).trimmed().toInt(nullptr, 10);
}

bool flagAttribute(const QDomElement &e, const QString &name)
{
    // Exactly "1" counts as set; "true", "01" or a missing attribute reads as false.
    return e.attribute(name) == QLatin1String("1");
}

template <typename F>
void forEachChild(const QDomElement &parent, const QString &tag, F f)
{
    // Visits direct children in document order, so an element of the same tag nested deeper is not
    // reached.
    for (QDomElement c = parent.firstChildElement(tag); !c.isNull(); c = c.nextSiblingElement(tag))
        f(c);
}

MemoryConfigOptionParam parseParam(const QDomElement &e)
{
    MemoryConfigOptionParam p;
    p.name = e.attribute(QStringLiteral("name"));
    // Falls back to the name only when desc is absent; a desc that is present but empty stays
    // empty.
    p.desc = e.hasAttribute(QStringLiteral("desc")) ? e.attribute(QStringLiteral("desc")) : p.name;
    p.defaultValue = e.attribute(QStringLiteral("default"));
    p.placeholder = e.attribute(QStringLiteral("placeholder"));
    p.placeholderValue = e.attribute(QStringLiteral("placeholderValue"));
    p.defaultItem = e.attribute(QStringLiteral("defaultItem"));
    p.hide = flagAttribute(e, QStringLiteral("hide"));

    const QString type = e.attribute(QStringLiteral("type"));
    // Another or missing type leaves p.type at the default of a new record; the bit range below is
    // read in either case.
    if (type == QLatin1String("value")) {
        p.type = ConfigParamValue;
        p.text = e.text();
    } else if (type == QLatin1String("select")) {
        p.type = ConfigParamSelect;
    } else if (type == QLatin1String("input")) {
        p.type = ConfigParamInput;
    }
    p.minBit = signedDecAttribute(e, QStringLiteral("min-bit"));
    p.maxBit = signedDecAttribute(e, QStringLiteral("max-bit"));

    if (p.type == ConfigParamSelect) {
        forEachChild(e, QStringLiteral("item"), [&p](const QDomElement &item) {
            // The element's text is the label, and it doubles as the description when the item has
            // no desc. Items are keyed by their value attribute.
            const QString label = item.text();
            const QString desc = item.hasAttribute(QStringLiteral("desc")) ? item.attribute(QStringLiteral("desc")) : label;
            p.items.insert(item.attribute(QStringLiteral("value")), qMakePair(label, desc));
        });
    }
    return p;
}

void parseConfig(const QDomElement &e, MemoryConfigInfo &config)
{
    config.name = e.attribute(QStringLiteral("name"));
    // Taken from the attribute as written, not counted from the option elements below, so it can
    // differ from the length of config.options.
    config.optionCount = signedDecAttribute(e, QStringLiteral("option-count"));
    // Options are appended to the record passed in. If a SoC held the same config element twice,
    // the later name and count would win while the options of both would stay.
    forEachChild(e, QStringLiteral("option"), [&config](const QDomElement &o) {
        MemoryConfigOption option;
        option.index = decAttribute(o, QStringLiteral("index"));
        option.bits = decAttribute(o, QStringLiteral("bits"));
        forEachChild(o, QStringLiteral("param"), [&option](const QDomElement &p) { option.params.append(parseParam(p)); });
        config.options.append(option);
    });
}

void parseMemories(const QDomElement &e, EMemoryType type, MemoryInfo &memories)
{
    forEachChild(e, QStringLiteral("memory"), [type, &memories](const QDomElement &m) {
        MemoryItemInfo item;
        // The type comes from the enclosing element, not from the memory entry; the value, address
        // and sector index stay text for their users to convert.
        item.type = type;
        item.name = m.attribute(QStringLiteral("name"));
        item.value = m.attribute(QStringLiteral("value"));
        item.address = m.attribute(QStringLiteral("address"));
        item.sectorIndex = m.attribute(QStringLiteral("sector_index"));
        memories.append(item);
    });
}

int32_t fuseWordType(const QString &text)
{
    // The comparison is case-sensitive: "secure" is not "SECURE" and ends as FuseWordUnknown.
    if (text == QLatin1String("IDENTIFY"))
        return FuseWordIdentify;
    if (text == QLatin1String("SECURE"))
        return FuseWordSecure;
    if (text == QLatin1String("SECRET"))
        return FuseWordSecret;
    if (text == QLatin1String("GENERAL"))
        return FuseWordGeneral;
    return FuseWordUnknown;
}

int32_t fuseFieldType(const QString &text)
{
    if (text == QLatin1String("input"))
        return FuseFieldInput;
    if (text == QLatin1String("check"))
        return FuseFieldCheck;
    if (text == QLatin1String("select"))
        return FuseFieldSelect;
    // Unlike an unknown word type, an unknown field type is not logged by the caller.
    return FuseFieldNone;
}

FuseWordInfo parseFuseWord(const QDomElement &e)
{
    FuseWordInfo word;
    word.index = signedDecAttribute(e, QStringLiteral("index"));
    word.desc = e.attribute(QStringLiteral("desc"));
    const QString type = e.attribute(QStringLiteral("type"));
    word.type = fuseWordType(type);
    // The fault is only logged. The word is still filled and returned, so one unknown type does
    // not remove a word from the fuse map.
    if (word.type == FuseWordUnknown)
        qCritical().noquote() << QStringLiteral("Parse word type error! index: %1 type: %2").arg(word.index).arg(type);

    forEachChild(e, QStringLiteral("field"), [&word](const QDomElement &f) {
        FuseWordFieldInfo field;
        field.name = f.attribute(QStringLiteral("name"));
        field.offset = f.attribute(QStringLiteral("offset"));
        field.width = decAttribute(f, QStringLiteral("width"));
        field.desc = f.attribute(QStringLiteral("desc"));
        field.defaultValue = f.attribute(QStringLiteral("default"));
        field.type = fuseFieldType(f.attribute(QStringLiteral("type")));
        // field.type must be set before this test; item children of a field of another type are
        // ignored.
        if (field.type == FuseFieldSelect) {
            forEachChild(f, QStringLiteral("item"), [&field](const QDomElement &item) {
                field.items.insert(item.attribute(QStringLiteral("value")), item.text());
            });
        }
        word.fields.append(field);
    });
    return word;
}

RegisterIPInfo parseRegisterBlock(const QDomElement &e)
{
    RegisterIPInfo block;
    block.name = e.attribute(QStringLiteral("name"));
    block.address = hexAttribute(e, QStringLiteral("address"));
    forEachChild(e, QStringLiteral("item"), [&block](const QDomElement &item) {
        RegisterIPItemInfo reg;
        reg.name = item.attribute(QStringLiteral("name"));
        // Item addresses are offsets from the block, so the block's address must be read before
        // this loop. A block at 40000000 with an item at 1C gives 4000001C, both read as
        // hexadecimal.
        reg.address = block.address + hexAttribute(item, QStringLiteral("address"));
        reg.desc = item.attribute(QStringLiteral("desc"));
        block.items.append(reg);
    });
    return block;
}

OtherOptionItem parseOtherOption(const QDomElement &e)
{
    OtherOptionItem option;
    option.name = e.attribute(QStringLiteral("name"));
    option.value = e.attribute(QStringLiteral("value"));
    const QString type = e.attribute(QStringLiteral("type"));
    // With no match option.type keeps its default.
    if (type == QLatin1String("select"))
        option.type = OtherOptionSelect;
    else if (type == QLatin1String("check"))
        option.type = OtherOptionCheck;
    else if (type == QLatin1String("value"))
        option.type = OtherOptionValue;
    if (option.type == OtherOptionSelect) {
        forEachChild(e, QStringLiteral("item"), [&option](const QDomElement &item) {
            // Value and text are appended as pairs, which keeps the document order and any
            // repeated value.
            option.items.append(qMakePair(item.attribute(QStringLiteral("value")), item.text()));
        });
    }
    return option;
}

CommonSocInfo parseSoc(const QDomElement &e)
{
    CommonSocInfo soc;
    soc.name = e.attribute(QStringLiteral("name"));
    soc.vid = hexAttribute(e, QStringLiteral("vid"));
    soc.pid = hexAttribute(e, QStringLiteral("pid"));
    // The hasAttribute tests here and below let a missing attribute keep the default of
    // CommonSocInfo instead of overwriting it with an empty text, false or 0.
    if (e.hasAttribute(QStringLiteral("minSocRevision")))
        soc.minSocRevision = e.attribute(QStringLiteral("minSocRevision"));
    if (e.hasAttribute(QStringLiteral("isInternal")))
        soc.isInternal = flagAttribute(e, QStringLiteral("isInternal"));
    // Read in base 16, so "10" gives 16; a single decimal digit reads the same in either base.
    if (e.hasAttribute(QStringLiteral("core-num")))
        soc.coreNum = e.attribute(QStringLiteral("core-num")).trimmed().toInt(nullptr, 16);

    // One pass over the children picks a parser by tag. The sections do not depend on each other,
    // so their order is free, and an unknown tag is skipped without a message.
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString tag = c.tagName();
        if (tag == QLatin1String("baseInfo")) {
            forEachChild(c, QStringLiteral("info"), [&soc](const QDomElement &info) {
                soc.baseInfo.insert(info.attribute(QStringLiteral("name")), info.attribute(QStringLiteral("value")));
            });
        } else if (tag == QLatin1String("flashConfig")) {
            parseConfig(c, soc.flashConfig);
        } else if (tag == QLatin1String("emmcConfig")) {
            parseConfig(c, soc.emmcConfig);
        } else if (tag == QLatin1String("flashMemory")) {
            parseMemories(c, MemoryTypeFlash, soc.flashMemory);
        } else if (tag == QLatin1String("emmcMemory")) {
            parseMemories(c, MemoryTypeEmmc, soc.emmcMemory);
        } else if (tag == QLatin1String("memoryView")) {
            forEachChild(c, QStringLiteral("memory"), [&soc](const QDomElement &m) {
                MemoryViewItemInfo item;
                item.name = m.attribute(QStringLiteral("name"));
                item.value = m.attribute(QStringLiteral("value"));
                item.erasable = flagAttribute(m, QStringLiteral("erasable"));
                item.containerCmd = flagAttribute(m, QStringLiteral("containerCmd"));
                soc.memoryView.append(item);
            });
        } else if (tag == QLatin1String("fuseMap")) {
            forEachChild(c, QStringLiteral("word"), [&soc](const QDomElement &w) { soc.fuseMap.append(parseFuseWord(w)); });
        } else if (tag == QLatin1String("flashWordsDemo")) {
            // Without the attribute the default item keeps its initial value rather than becoming
            // 0.
            if (c.hasAttribute(QStringLiteral("defaultItem")))
                soc.flashWordsDemoDefaultItem = signedDecAttribute(c, QStringLiteral("defaultItem"));
            forEachChild(c, QStringLiteral("option"), [&soc](const QDomElement &o) {
                soc.flashWordsDemo.append({o.attribute(QStringLiteral("name")), o.attribute(QStringLiteral("value"))});
            });
        } else if (tag == QLatin1String("registerAddress")) {
            forEachChild(c, QStringLiteral("ip"), [&soc](const QDomElement &ip) { soc.registerAddress.append(parseRegisterBlock(ip)); });
        } else if (tag == QLatin1String("otherOptions")) {
            forEachChild(c, QStringLiteral("option"), [&soc](const QDomElement &o) { soc.otherOptions.append(parseOtherOption(o)); });
        }
    }
    return soc;
}

}  // namespace

CommonInfo *CommonInfo::instance()
{
    // Built on the first call, which C++ makes safe even if several threads arrive together. The
    // null pointer means that settings() asks SettingConfig::instance() at each use, so creating
    // this object does not touch the setting file.
    static CommonInfo info(nullptr);
    return &info;
}

CommonInfo::CommonInfo(SettingConfig *settings)
    : settingConfig(settings)
{
}

SettingConfig *CommonInfo::settings() const
{
    return settingConfig ? settingConfig : SettingConfig::instance();
}

void CommonInfo::init()
{
    settings()->init();
    // Must run before parseCommonInfo, which drops excluded SoCs while it reads. A list changed
    // later has no effect until the database is read again.
    parseExcludeSocList();
    parseCommonInfo();
}

void CommonInfo::parseExcludeSocList()
{
    // Leaves excludeSocList as it is, which at first start is empty, so no SoC is filtered out.
    if (AppConfigInfo::instance().isEnableAllSoCs())
        return;

    kvnInitConfigResources();
    QFile file(QStringLiteral(":/config/exclude_soc_list"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "Cannot open configure file: exclude_soc_list";
        // A missing resource is not fatal: the former list stays, and start-up goes on to the
        // database.
        return;
    }
    parseExcludeSocList(file.readAll());
}

void CommonInfo::parseExcludeSocList(const QByteArray &text)
{
    // For "A, B" followed by a NUL byte and further bytes, indexOf finds position 4, and only "A"
    // and "B" become names.
    const int nul = text.indexOf('\0');
    const QString names = QString::fromLatin1(nul < 0 ? text : text.left(nul)).trimmed();
    qInfo().noquote() << QStringLiteral("Exclude Soc Name List: ") + names;

    excludeSocList.clear();
    // Empty parts are kept: "A,,B" gives three entries. An empty entry matches a soc element
    // without a name, so such an element is then left out.
    for (const QString &name : names.split(QLatin1Char(','), Qt::KeepEmptyParts))
        excludeSocList.append(name.trimmed());
}

void CommonInfo::parseCommonInfo()
{
    kvnInitConfigResources();
    QFile file(QStringLiteral(":/config/common.xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "Cannot open configure file: /config/common.xml";
        return;
    }
    parseCommonInfo(file);
}

bool CommonInfo::parseCommonInfo(QIODevice &source)
{
    // A device that is already open is read from its current position. Either way it is closed on
    // return, so a caller who wants to go on reading must open it again.
    if (!source.isOpen() && !source.open(QIODevice::ReadOnly)) {
        qCritical() << "Cannot open configure file: /config/common.xml";
        return false;
    }

    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(&source, &message, &line, &column)) {
        source.close();
        qCritical() << "read common.xml failed:" << message << " line: " << line << " col: " << column;
        return false;
    }
    source.close();

    // The list is the document's: a second read (a test, a reload) replaces
    // it instead of listing every SoC twice.
    QList<CommonSocInfo> socs;
    const QDomElement root = document.documentElement();
    // The root element's own tag is not checked. Several socs lists are allowed and are joined in
    // document order.
    forEachChild(root, QStringLiteral("socs"), [this, &socs](const QDomElement &list) {
        forEachChild(list, QStringLiteral("soc"), [this, &socs](const QDomElement &e) {
            // Compares the whole name, case-sensitively. The return leaves only the lambda, so the
            // loop goes on with the next SoC.
            if (excludeSocList.contains(e.attribute(QStringLiteral("name"))))
                return;
            socs.append(parseSoc(e));
        });
    });
    // Assigned only after the whole document was read, which is why the failures above leave the
    // old list in place. Pointers got from findSoc before this line are no longer valid after it.
    socInfoList = socs;
    return true;
}

const CommonSocInfo *CommonInfo::findSoc(const QString &name) const
{
    // The first match wins if a name occurs twice. The result points into socInfoList, so it must
    // not be kept across a new read of the database.
    for (const CommonSocInfo &soc : socInfoList) {
        if (soc.name == name)
            return &soc;
    }
    return nullptr;
}

QString CommonInfo::currentSocType() const
{
    if (AppConfigInfo::isOTPOnly())
        return kOnlyOtpSocName;

    const SettingsModel &model = settings()->model;
    const QString selected = model.base.socType;
    // Standard names are tried first, so a custom entry with the same name as a standard SoC is
    // never reached.
    if (findSoc(selected))
        return selected;
    for (const CustomSocModelItem &custom : model.customSocs) {
        if (custom.name == selected)
            return selected;
    }
    // A name that is in neither list, such as one left in the setting file after its SoC was
    // excluded, counts as no selection.
    return QString();
}

QString CommonInfo::currentStandardSocType() const
{
    if (AppConfigInfo::isOTPOnly())
        return kOnlyOtpSocName;

    const SettingsModel &model = settings()->model;
    const QString selected = model.base.socType;
    if (findSoc(selected))
        return selected;
    for (const CustomSocModelItem &custom : model.customSocs) {
        // Follows one step only: a custom "X" with ref "Y" gives "Y", without a check that "Y" is
        // in the database. currentSocInfo makes that check and gives the empty record if it fails.
        if (custom.name == selected)
            return custom.ref;
    }
    return QString();
}

CommonSocInfo CommonInfo::currentSocInfo() const
{
    const SettingsModel &model = settings()->model;
    const QString selected = AppConfigInfo::isOTPOnly() ? kOnlyOtpSocName : model.base.socType;
    if (const CommonSocInfo *soc = findSoc(selected))
        return *soc;

    for (const CustomSocModelItem &custom : model.customSocs) {
        if (custom.name != selected)
            continue;
        // If the ref has no record, the search goes on, in case a later custom entry carries the
        // same name.
        if (const CommonSocInfo *base = findSoc(custom.ref)) {
            // Works on a copy, so the ids of the custom entry do not reach the shared database
            // record. The name in the result stays that of the standard SoC; currentSocType gives
            // the custom one.
            CommonSocInfo soc = *base;
            soc.vid = static_cast<uint32_t>(custom.vid);
            soc.pid = static_cast<uint32_t>(custom.pid);
            return soc;
        }
    }
    return emptySocInfo;
}

bool CommonInfo::isMemoryIdeMMC(const QString &memoryId)
{
    bool ok = false;
    // Compares numbers, not text: "30000", "0x30000" and " 0x00030000 " are all the eMMC memory.
    const uint32_t id = memoryId.trimmed().toUInt(&ok, 16);
    return ok && id == 0x30000u;
}
