/*
 * Converts container commands between the editor's form, a type with a map of text parameters, and
 * the descriptor's JSON, and checks what users enter for them. Type names go through
 * convertCmdType2Str in both directions, so its switch is the single table of names. Reading is
 * lenient: commands of unknown type are skipped and can be reported, and unknown keys are dropped.
 * The checks in ContainerCmdText return an empty optional for "no fault", but numberText returns
 * one for "not valid".
 */
#include "cmdcontainercommand.h"

#include "cmdparamtext.h"
#include "container.h"
#include "editorutils.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace ImageEditor {

namespace {

QString tr(const char *text)
{
    // Free functions have no tr() of their own; this context string must match the one in the
    // translation files, or the texts stay untranslated.
    return QCoreApplication::translate("ImageEditor::ContainerCmdText", text);
}

// A parameter as text: strings unchanged, numbers in decimal (a restored
// descriptor may carry them), anything else empty.
QString valueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // 17 significant digits keep whole numbers out of exponent form: 536870912 stays "536870912",
    // where the default of 6 digits would give "5.36871e+08".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return QString();
}

}  // namespace

QString convertCmdType2Str(int type)
{
    switch (type) {
    case ContainerCmdConfigureMemory:
        return QStringLiteral("configure-memory");
    case ContainerCmdEraseRegion:
        return QStringLiteral("erase-region");
    case ContainerCmdWriteMemory:
        return QStringLiteral("write-memory");
    case ContainerCmdReset:
        return QStringLiteral("reset");
    default:
        return QString();
    }
}

ECommandContainerCmdType convertStr2CmdType(const QString &text)
{
    // Searches by converting each type to its name, so a new command needs a case in
    // convertCmdType2Str and a value within this range. A value in the range without a name would
    // match an empty text.
    for (int type = ContainerCmdConfigureMemory; type <= ContainerCmdReset; ++type) {
        if (convertCmdType2Str(type) == text)
            return static_cast<ECommandContainerCmdType>(type);
    }
    return ContainerCmdNone;
}

QString containerCmdDesc(const CmdContainerCommand &cmd)
{
    QString text;
    // Each parameter becomes "key: value;" with no space between entries, as in "a: 1;b: 2;", in
    // the order of the map.
    for (auto it = cmd.params.cbegin(); it != cmd.params.cend(); ++it)
        text += it.key() + QStringLiteral(": ") + it.value() + QLatin1Char(';');
    return text;
}

QJsonObject containerCmdToJson(const CmdContainerCommand &cmd)
{
    QJsonObject object;
    object.insert(QStringLiteral("command"), convertCmdType2Str(cmd.type));
    for (auto it = cmd.params.cbegin(); it != cmd.params.cend(); ++it) {
        // Data words are kept as one comma-separated text but written as an array: "0x1,0x2"
        // becomes ["0x1","0x2"]. The command's id is not written; reading creates a new one.
        if (it.key() == ContainerCmdKey::dataWords)
            object.insert(it.key(), QJsonArray::fromStringList(it.value().split(QLatin1Char(','))));
        else
            object.insert(it.key(), it.value());
    }
    return object;
}

QList<CmdContainerCommand> containerCmdsFromJson(const QJsonArray &sequence, QStringList *skipped)
{
    // Only these keys are read back, so a new parameter must be added here or it is lost on
    // reload.
    static const QStringList keys = {ContainerCmdKey::memoryId, ContainerCmdKey::startAddr,
                                     ContainerCmdKey::dataWords, ContainerCmdKey::filePath,
                                     ContainerCmdKey::size,      ContainerCmdKey::extra};
    QList<CmdContainerCommand> commands;
    for (int i = 0; i < sequence.size(); ++i) {
        // An element that is not an object becomes an empty one, has no command name and so lands
        // among the skipped.
        const QJsonObject object = sequence.at(i).toObject();
        CmdContainerCommand cmd;
        cmd.type = convertStr2CmdType(object.value(QStringLiteral("command")).toString());
        if (cmd.type == ContainerCmdNone) {
            // The index is the position in the JSON array, counted from 0, and skipped may be null
            // if the caller wants no report.
            if (skipped != nullptr)
                skipped->append(QStringLiteral("[%1] %2").arg(i).arg(Utils::jsonElementText(sequence.at(i))));
            continue;
        }
        cmd.id = Utils::createUuid();
        for (const QString &key : keys) {
            // A missing key stays out of the map, which keeps it distinct from a key with an empty
            // value.
            if (!object.contains(key))
                continue;
            const QJsonValue value = object.value(key);
            // Undoes the split in containerCmdToJson. Data words given as a plain string are taken
            // as they are.
            if (key == ContainerCmdKey::dataWords && value.isArray()) {
                QStringList words;
                for (const QJsonValue &word : value.toArray())
                    words << valueText(word);
                cmd.params.insert(key, words.join(QLatin1Char(',')));
            } else {
                cmd.params.insert(key, valueText(value));
            }
        }
        commands.append(cmd);
    }
    return commands;
}

namespace ContainerCmdText {

std::optional<QString> sequenceSizeFault(const QJsonObject &descriptor)
{
    // A missing or wrongly typed level yields an empty object or array, so such a descriptor
    // counts 0 commands and passes.
    const QJsonArray entries =
        descriptor.value(QStringLiteral("boot_image")).toObject().value(QStringLiteral("firmware_info")).toArray();
    for (const QJsonValue &entry : entries) {
        const int count = entry.toObject().value(QStringLiteral("command_seq")).toArray().size();
        // Exactly the maximum is still accepted, and the first container over it ends the search.
        if (count > kMaxContainerCommands) {
            return tr("The commands container of the descriptor holds %1 commands, but a container holds at most %2; "
                      "the descriptor is not loaded!")
                .arg(count)
                .arg(kMaxContainerCommands);
        }
    }
    return std::nullopt;
}

QString fullText()
{
    return tr("A commands container holds at most %1 commands; nothing was added!").arg(kMaxContainerCommands);
}

int maxConfigureMemoryWords()
{
    // The limit is in bytes and a word takes four; a remainder is dropped.
    return int(CONTAINER_MAX_NODE_DATA / 4);
}

int maxWriteMemoryWords()
{
    return int(CONTAINER_MAX_INLINE_WORDS);
}

std::optional<QString> wordsFault(const QString &words, int maxWords)
{
    if (!CmdParamText::isWordList(words))
        return tr("The hexadecimal array format is error! Please input multiple four-byte hexadecimal format "
                  "starting with '0x', separated by commas");
    // The count relies on the format check above: a list with two commas has three words, but an
    // empty text would also count as one.
    const int count = words.count(QLatin1Char(',')) + 1;
    if (count > maxWords)
        return tr("There are %1 data words, but one command holds at most %2!").arg(count).arg(maxWords);
    return std::nullopt;
}

// Returns the number in the form to store, or nothing if the text is not an unsigned number of at
// most 32 bits. A sign, an empty text or the prefix "0X" is refused.
std::optional<QString> numberText(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression hex(QStringLiteral("^0x[0-9a-fA-F]+$"));
    if (decimal.match(text).hasMatch()) {
        // Digits come back unchanged only when they exceed 32 bits.
        const QString normalised = CmdParamText::normaliseAddress(text);
        if (normalised == text)
            return std::nullopt;
        return normalised;
    }
    if (hex.match(text).hasMatch()) {
        bool ok = false;
        const qulonglong value = text.mid(2).toULongLong(&ok, 16);
        // ok is false beyond 64 bits, and the comparison catches the rest: 0xFFFFFFFF passes,
        // 0x100000000 does not. Accepted hexadecimal text is returned as typed.
        if (!ok || value > 0xFFFFFFFFull)
            return std::nullopt;
        return text;
    }
    return std::nullopt;
}

}  // namespace ContainerCmdText

}  // namespace ImageEditor
