// Operations on the two production command lists of the setting file.
#include "settingconfig.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

namespace {

// Keys into a command's params map. The checks below ask contains() before value(), so a key
// stored with an empty value still counts as present: an empty image path is reported as missing,
// not skipped.
const QString kImagePathKey = QStringLiteral("imagePath");
const QString kImageFolderKey = QStringLiteral("imageFolder");
const QString kVerifyChecksumKey = QStringLiteral("verifyChecksum");
const QString kRteIdKey = QStringLiteral("rteId");
// rteId of the query that asks the ROM for its command mask; it only serves
// the checksum verification.
const QString kCommandMaskRteId = QStringLiteral("5");

// Linear search that stops at the first match, or -1. Nothing here enforces unique ids, so with
// duplicates the callers that go through it act on the earliest command only.
int indexOfId(const QList<DownloadCommand> &list, const QString &id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id)
            return i;
    }
    return -1;
}

// Overwrites the entry in place, so its position in the production order stays. The id is taken
// from cmd as well: replacing "a" by a command with id "b" renames the entry, and a later search
// for "a" no longer finds it.
bool replaceFirst(QList<DownloadCommand> &list, const QString &id, const DownloadCommand &cmd)
{
    const int i = indexOfId(list, id);
    if (i < 0)
        return false;
    list[i].id = cmd.id;
    list[i].type = cmd.type;
    list[i].params = cmd.params;
    return true;
}

// A non-empty path reports a change even when the same path was already stored. An empty path
// reports one only when the key was there to remove.
bool setImagePath(QList<DownloadCommand> &list, const QString &id, const QString &path)
{
    const int i = indexOfId(list, id);
    if (i < 0)
        return false;
    QMap<QString, QString> &params = list[i].params;
    if (!path.isEmpty()) {
        params.insert(kImagePathKey, path);
        return true;
    }
    return params.remove(kImagePathKey) > 0;
}

// Walks from the last command to the first; true when a command was removed.
// changed is set when anything changed, a dropped flag included.
bool stripVerifyChecksum(QList<DownloadCommand> &list, bool &changed)
{
    bool removed = false;
    // Runs backwards because removeAt shifts only later entries, which are already done: removing
    // index 2 of 4 moves 3 to 2, and the walk goes on at 1. A forward walk would have to hold its
    // index after a removal.
    for (int i = list.size() - 1; i >= 0; --i) {
        // The reference is no longer valid once removeAt(i) has run, so each branch reads cmd
        // before it removes anything.
        DownloadCommand &cmd = list[i];
        if (cmd.type == CmdVerifyChecksum) {
            list.removeAt(i);
            removed = true;
        } else if (cmd.type == CmdWriteMemory) {
            if (cmd.params.remove(kVerifyChecksumKey) > 0)
                changed = true;
        } else if (cmd.type == CmdQueryRte && cmd.params.contains(kRteIdKey)
                   && cmd.params.value(kRteIdKey) == kCommandMaskRteId) {
            list.removeAt(i);
            removed = true;
        }
    }
    // Only ever raised, never cleared, so the caller can pass the same flag for both lists and
    // save once.
    changed = changed || removed;
    return removed;
}

}  // namespace

// Null for any stage but Open and Close; callers must test it. The pointer leads into model, so
// writing through it edits the settings directly.
QList<DownloadCommand> *SettingConfig::stageList(EDownloadStageType stage)
{
    if (stage == DownloadStageOpen)
        return &model.openCommands;
    if (stage == DownloadStageClose)
        return &model.closeCommands;
    return nullptr;
}

const QList<DownloadCommand> *SettingConfig::stageList(EDownloadStageType stage) const
{
    // Keeps the stage mapping in one place: the other overload only takes an address and changes
    // nothing, and the result is const again.
    return const_cast<SettingConfig *>(this)->stageList(stage);
}

bool SettingConfig::stageTakes(EDownloadStageType stage, int count, bool append) const
{
    const QList<DownloadCommand> *list = stageList(stage);
    // Replacing a list, or naming a stage without one, counts nothing as kept. With 4000 commands
    // kept, 96 more fit and 97 do not. Subtracting from the limit avoids the overflow that adding
    // a huge count could cause.
    const int kept = list != nullptr && append ? list->size() : 0;
    return count <= kMaxStageCommands - kept;
}

// The list operations' own check: a refusal leaves its reason in the log.
bool SettingConfig::checkRoom(EDownloadStageType stage, int count, bool append) const
{
    if (stageTakes(stage, count, append))
        return true;
    qWarning().noquote() << stageFullText();
    return false;
}

QString SettingConfig::stageFullText()
{
    return QCoreApplication::translate("SettingConfig",
                                      "A stage of the production commands holds at most %1 commands; nothing was "
                                      "added!")
        .arg(kMaxStageCommands);
}

bool SettingConfig::hasBatchProdCommands() const
{
    return !model.openCommands.isEmpty() || !model.closeCommands.isEmpty();
}

bool SettingConfig::isBatchProdHasCommands(EDownloadStageType stage) const
{
    if (const QList<DownloadCommand> *list = stageList(stage))
        return !list->isEmpty();
    return hasBatchProdCommands();
}

DownloadCommand SettingConfig::getCommandinBatchProdList(const QString &id) const
{
    for (const QList<DownloadCommand> *list : {&model.openCommands, &model.closeCommands}) {
        const int i = indexOfId(*list, id);
        if (i >= 0)
            return list->at(i);
    }
    DownloadCommand none;
    none.id.clear();
    none.type = CmdUnknown;
    none.params.clear();
    return none;
}

bool SettingConfig::insertCmd2DownloadCommand(EDownloadStageType stage, const QString &id, int index,
                                              const DownloadCommand &cmd)
{
    bool changed = false;
    if (!id.isEmpty()) {
        // Both stages are handled before the results are combined; calling inside one || would
        // skip Close whenever Open had a match.
        const bool inOpen = replaceFirst(model.openCommands, id, cmd);
        const bool inClose = replaceFirst(model.closeCommands, id, cmd);
        changed = inOpen || inClose;
    } else if (QList<DownloadCommand> *list = stageList(stage); list != nullptr && checkRoom(stage, 1)) {
        // An index equal to the size appends too. Any other value outside the list, such as 6 for
        // five commands, changes nothing, and so nothing is saved.
        if (index == -1) {
            list->append(cmd);
            changed = true;
        } else if (index >= 0 && index <= list->size()) {
            list->insert(index, cmd);
            changed = true;
        }
    }
    // A change the file could not take is reported, so no caller shows a
    // command as stored that the file lacks.
    return changed && save();
}

bool SettingConfig::deleteDownloadCommand(EDownloadStageType stage, const QString &id)
{
    QList<DownloadCommand> *list = stageList(stage);
    if (!list)
        return false;
    const int i = indexOfId(*list, id);
    if (i < 0)
        return false;
    // The list changes before the save, so after a failed write the command is still gone from
    // memory.
    list->removeAt(i);
    return save();
}

bool SettingConfig::deleteDownloadCommands(const QList<QPair<EDownloadStageType, QString>> &commands)
{
    bool removed = false;
    for (EDownloadStageType stage : {DownloadStageOpen, DownloadStageClose}) {
        QHash<QString, int> wanted;  // id -> how many of its first commands go
        for (const auto &command : commands) {
            if (command.first == stage)
                ++wanted[command.second];
        }
        QList<DownloadCommand> *list = stageList(stage);
        if (wanted.isEmpty() || list == nullptr)
            continue;
        // One pass over the stage, not one search per command.
        QList<DownloadCommand> kept;
        kept.reserve(list->size());
        // Each match uses up one count: with "x" wanted twice and present three times, the first
        // two are dropped and the third is kept, in its old order.
        for (const DownloadCommand &cmd : qAsConst(*list)) {
            const auto it = wanted.find(cmd.id);
            if (it != wanted.end() && it.value() > 0) {
                --it.value();
                removed = true;
            } else {
                kept.append(cmd);
            }
        }
        if (kept.size() != list->size())
            *list = kept;
    }
    // One save after both stages; none when no id matched.
    return removed && save();
}

bool SettingConfig::moveOneStep4DownloadCommand(EDownloadStageType stage, const QString &id, bool up)
{
    // Open followed by Close reads as one sequence; a command at the end of
    // its stage moves across the boundary.
    const bool inOpen = stage == DownloadStageOpen;
    QList<DownloadCommand> &list = inOpen ? model.openCommands : model.closeCommands;
    const int i = indexOfId(list, id);
    if (i < 0)
        return false;

    const bool first = i == 0;
    const bool last = i == list.size() - 1;
    if (up) {
        if (first) {
            // The room check comes before takeAt, so a refused move leaves the command where it
            // was. The first Open command has nothing above it and fails before the check.
            if (inOpen || !checkRoom(DownloadStageOpen, 1))
                return false;
            // Open [a, b] and Close [c, d]: moving c up gives [a, b, c] and [d].
            model.openCommands.append(list.takeAt(i));
        } else {
            list.move(i, i - 1);
        }
    } else {
        if (last) {
            if (!inOpen || !checkRoom(DownloadStageClose, 1))
                return false;
            // The mirror case: moving b down from [a, b] puts it in front of the Close commands,
            // keeping the overall sequence.
            model.closeCommands.prepend(list.takeAt(i));
        } else {
            list.move(i, i + 1);
        }
    }
    return save();
}

bool SettingConfig::updateBatchProdCommandList(const QList<DownloadCommand> &list, EDownloadStageType stage, bool append)
{
    if (QList<DownloadCommand> *target = stageList(stage)) {
        // Checked for the whole list before anything is touched, so a list that is too long is
        // refused entirely, not cut.
        if (!checkRoom(stage, list.size(), append))
            return false;
        if (append)
            target->append(list);
        else
            *target = list;
    }
    return save();
}

bool SettingConfig::insertImagePath2WriteMemoryCmd(const QString &id, const QString &path)
{
    const bool inOpen = setImagePath(model.openCommands, id, path);
    const bool inClose = setImagePath(model.closeCommands, id, path);
    if (!inOpen && !inClose)
        return false;
    return save();
}

bool SettingConfig::isBatchProdCommandsPathExist(QString &missingPath) const
{
    for (const QList<DownloadCommand> *list : {&model.openCommands, &model.closeCommands}) {
        for (const DownloadCommand &cmd : *list) {
            // Commands of any type are checked, but one without the key passes.
            if (!cmd.params.contains(kImagePathKey))
                continue;
            const QString image = cmd.params.value(kImagePathKey);
            if (!QFileInfo::exists(image)) {
                missingPath = image;
                return false;
            }
        }
    }
    return true;
}

bool SettingConfig::checkBatchCommandValidation() const
{
    for (const QList<DownloadCommand> *list : {&model.openCommands, &model.closeCommands}) {
        for (const DownloadCommand &cmd : *list) {
            // Stricter than the path check above: a write-memory command with an image folder
            // fails when it has no image path at all.
            if (cmd.type != CmdWriteMemory || !cmd.params.contains(kImageFolderKey))
                continue;
            if (!cmd.params.contains(kImagePathKey) || !QFileInfo::exists(cmd.params.value(kImagePathKey)))
                return false;
        }
    }
    return true;
}

bool SettingConfig::isBatchProdCommandAutoRemoveVerifyChecksum()
{
    bool changed = false;
    const bool fromOpen = stripVerifyChecksum(model.openCommands, changed);
    const bool fromClose = stripVerifyChecksum(model.closeCommands, changed);
    // A dropped flag alone is saved too, so the file keeps following the
    // lists; the result still tells only whether commands were removed.
    const bool saved = !changed || save();
    // When only a flag was dropped, the file is written yet the answer is false. It is also false
    // when commands were removed but the save failed.
    return (fromOpen || fromClose) && saved;
}
