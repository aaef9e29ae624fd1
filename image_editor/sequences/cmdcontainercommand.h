#pragma once

// One command of a boot image's commands container as the editor holds it,
// its form in the descriptor's "command_seq", and the checks that keep the
// editors from writing what the builder would refuse or misread.

#include "editorconstants.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace ImageEditor {

struct CmdContainerCommand {
    QString id;  // fresh UUID text; empty for a command not created yet
    ECommandContainerCmdType type = ContainerCmdNone;
    QMap<QString, QString> params;
};

namespace ContainerCmdKey {
inline const QString memoryId = QStringLiteral("memory_id");
inline const QString startAddr = QStringLiteral("start_addr");
inline const QString dataWords = QStringLiteral("data_words");
inline const QString filePath = QStringLiteral("file_path");
inline const QString size = QStringLiteral("size");
inline const QString extra = QStringLiteral("extra");
}  // namespace ContainerCmdKey

// "configure-memory", "erase-region", "write-memory", "reset"; empty for any
// other value.
QString convertCmdType2Str(int type);
// The exact, case-sensitive inverse; 0 for any other text.
ECommandContainerCmdType convertStr2CmdType(const QString &text);

// "key: value;" for every parameter in key order, as the list rows show it.
QString containerCmdDesc(const CmdContainerCommand &cmd);

// The "command_seq" object of a command: every parameter as a string, but
// "data_words", which is split at every "," into an array of strings.
QJsonObject containerCmdToJson(const CmdContainerCommand &cmd);

// Commands of a "command_seq" array, each with a fresh identifier. Elements
// without a known "command" are left out; each is described in `skipped`
// (index and what it held) so the caller can report it. Numbers read as
// their decimal text.
QList<CmdContainerCommand> containerCmdsFromJson(const QJsonArray &sequence, QStringList *skipped = nullptr);

// Most commands of one container, far above any real one (a handful to a few
// hundred): the list builds a row widget per command, which took minutes and
// gigabytes past tens of thousands. A descriptor with more is not read back,
// and the list adds none beyond it.
constexpr int kMaxContainerCommands = 4096;

namespace ContainerCmdText {

// Why a descriptor is not read back: a firmware entry's "command_seq" of
// more than kMaxContainerCommands elements. Nothing when none has.
std::optional<QString> sequenceSizeFault(const QJsonObject &descriptor);
// What the list says when it is full.
QString fullText();

// Most inline words: a configure-memory command's data fits one container
// node; a write-memory command carries at most the builder's inline limit.
int maxConfigureMemoryWords();
int maxWriteMemoryWords();

// Why a word list cannot go to the builder (an empty part, a trailing comma,
// a bare "0x", too many words), or nothing when it is a complete list of at
// most maxWords words.
std::optional<QString> wordsFault(const QString &words, int maxWords);

// A number field as the builder must read it: plain digits are decimal and
// become "0x" and eight lower-case hexadecimal digits ("010" is ten,
// never octal eight); "0x" with hexadecimal digits stays as typed. Nothing
// for hexadecimal letters without "0x" ("FF"), a bare "0x", other text, or a
// value over 32 bits.
std::optional<QString> numberText(const QString &text);

}  // namespace ContainerCmdText

}  // namespace ImageEditor

Q_DECLARE_METATYPE(ImageEditor::CmdContainerCommand)
