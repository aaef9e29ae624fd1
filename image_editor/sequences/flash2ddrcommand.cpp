/*
 * Turns the JSON array of a DDR sequence into Flash2DDRCommand records and back, and renders a
 * record as a C-like statement for its row. readJsonSequenceText yields the kind of array
 * loadJsonSequence takes, and sequenceToJson is the way back. Both directions look commands up in
 * the one table of jsonCmdMap. Operands stay texts throughout, with no check of their ranges.
 */
#include "flash2ddrcommand.h"

#include "editorcommoninfo.h"
#include "editorutils.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ImageEditor {

const QMap<QString, EFlash2DDRCmdType> &jsonCmdMap()
{
    // Built once, on the first call, so the returned reference stays valid. Each type must stand
    // under a single key, or the reverse lookup in ddrJsonKey picks the first in key order.
    static const QMap<QString, EFlash2DDRCmdType> map = {
        {QStringLiteral("set_bit"), DDRCmdSetBit},
        {QStringLiteral("clear_bit"), DDRCmdClearBit},
        {QStringLiteral("wait_bit_set"), DDRCmdWaitBitSet},
        {QStringLiteral("wait_bit_clear"), DDRCmdWaitBitClear},
        {QStringLiteral("set_mask"), DDRCmdSetMask},
        {QStringLiteral("clear_mask"), DDRCmdClearMask},
        {QStringLiteral("wait_mask_set"), DDRCmdWaitMaskSet},
        {QStringLiteral("wait_mask_clear"), DDRCmdWaitMaskClear},
        {QStringLiteral("write_reg_addr_value_map"), DDRCmdWriteRegMap},
        {QStringLiteral("delay_us"), DDRCmdDelayUs},
    };
    return map;
}

QString ddrJsonKey(int type)
{
    return jsonCmdMap().key(static_cast<EFlash2DDRCmdType>(type));
}

QStringList parseVariantList2StringList(const QList<QVariant> &values)
{
    QStringList texts;
    for (const QVariant &value : values) {
        switch (value.userType()) {
        case QMetaType::QString:
            texts << value.toString();
            break;
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Seventeen significant digits keep whole register values out of exponent form:
            // 4093642752 stays "4093642752", where the default six digits would give
            // "4.09364e+09".
            texts << QString::number(value.toDouble(), 'g', 17);
            break;
        default:
            // An empty text holds the place of a null, boolean or nested value, so the texts after
            // it keep their positions.
            texts << QString();
        }
    }
    return texts;
}

bool readJsonSequenceText(const QByteArray &text, QJsonArray *sequence, QString *reason)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // On failure *sequence is left untouched; reason must not be null.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        *reason = error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("the content is no array");
        return false;
    }
    *sequence = document.array();
    return true;
}

QList<Flash2DDRCommand> loadJsonSequence(const QJsonArray &sequence, QStringList *warnings)
{
    QList<Flash2DDRCommand> commands;
    for (int i = 0; i < sequence.size(); ++i) {
        const QJsonValue element = sequence.at(i);
        const QJsonObject object = element.toObject();
        Flash2DDRCommand cmd;
        cmd.id = Utils::createUuid();
        // An object with several known keys takes the first in key order: "clear_bit" wins over
        // "set_bit". An element that is no object became an empty one above and matches nothing.
        for (auto it = jsonCmdMap().cbegin(); it != jsonCmdMap().cend(); ++it) {
            if (object.contains(it.key())) {
                cmd.type = it.value();
                break;
            }
        }
        if (cmd.type == DDRCmdNone) {
            cmd.unknownElement = element;
            if (warnings != nullptr)
                warnings->append(QStringLiteral("DDR sequence element [%1] names no register command and is kept "
                                                "unchanged: %2")
                                     .arg(i)
                                     .arg(Utils::jsonElementText(element)));
            commands.append(cmd);
            continue;
        }
        const QJsonValue value = object.value(ddrJsonKey(cmd.type));
        if (cmd.type == DDRCmdDelayUs) {
            cmd.params = parseVariantList2StringList({value.toVariant()});
        } else if (value.isArray()) {
            cmd.params = parseVariantList2StringList(value.toArray().toVariantList());
        }
        // This only warns: a map of three texts is still appended with all three.
        if (cmd.type == DDRCmdWriteRegMap && cmd.params.size() % 2 != 0 && warnings != nullptr)
            warnings->append(QStringLiteral("DDR sequence element [%1] holds an odd number (%2) of register "
                                            "addresses and values; the last address has no value")
                                 .arg(i)
                                 .arg(cmd.params.size()));
        commands.append(cmd);
    }
    return commands;
}

QJsonArray sequenceToJson(const QList<Flash2DDRCommand> &sequence)
{
    QJsonArray array;
    for (const Flash2DDRCommand &cmd : sequence) {
        if (cmd.isUnknown()) {
            array.append(cmd.unknownElement);
            continue;
        }
        const QString key = ddrJsonKey(cmd.type);
        // Reached by a command with neither a type nor a kept element; without the skip it would
        // be written under an empty key.
        if (key.isEmpty())
            continue;
        if (cmd.type == DDRCmdDelayUs)
            array.append(QJsonObject{{key, cmd.params.value(0)}});
        else
            array.append(QJsonObject{{key, QJsonArray::fromStringList(cmd.params)}});
    }
    return array;
}

QString ddrRegisterText(const QString &address)
{
    const QString desc = CommonInfo::instance()->getIPRegDesc(address);
    return desc.isEmpty() ? address : desc;
}

QString ddrCmdDesc(const Flash2DDRCommand &cmd)
{
    if (cmd.isUnknown())
        return Utils::jsonElementText(cmd.unknownElement);
    // Tested before the counts, since a map of one pair also has two texts and would come out as
    // "address = value".
    if (cmd.type == DDRCmdWriteRegMap)
        return QString();
    if (cmd.params.size() == 1)
        return cmd.params.first();
    if (cmd.params.size() != 2)
        return QString();
    const QString reg = ddrRegisterText(cmd.params.at(0));
    const QString &bit = cmd.params.at(1);
    switch (cmd.type) {
    case DDRCmdSetBit:
        // Both texts go in through one arg() call, so a "%2" within the register's description is
        // not replaced by the bit. Without a description, "0xF4000800" and "7" give "0xF4000800 |=
        // (1UL << 7)".
        return QStringLiteral("%1 |= (1UL << %2)").arg(reg, bit);
    case DDRCmdClearBit:
        return QStringLiteral("%1 &= ~(1UL << %2)").arg(reg, bit);
    case DDRCmdWaitBitSet:
        return QStringLiteral("while((%1 & (1UL << %2)) == 0){}").arg(reg, bit);
    case DDRCmdWaitBitClear:
        return QStringLiteral("while((%1 & (1UL << %2)) != 0){}").arg(reg, bit);
    default:
        return QStringLiteral("%1 = %2").arg(reg, bit);
    }
}

}  // namespace ImageEditor
