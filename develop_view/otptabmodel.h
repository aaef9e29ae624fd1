#pragma once

// What the OTP tab computes, apart from showing it: the merge of a group into
// the write map, the programming order, the write commands, the compare of a
// re-read, the checks on the device's answers, the next group to read, the
// image editor's payloads, the words of the words dialog and the read table's
// tool tip. OTP fuses only gain bits and cannot be undone, so every input that
// does not say exactly what to write is refused with a message instead of
// being read as 0.

#include "otpfiletypes.h"
#include "otplimits.h"
#include "socrecords.h"

#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>
#include <optional>

namespace DevelopViews {
namespace OtpModel {

// One optional value per OTP word (index from the memory's first word); no
// value = not read.
using ReadWords = QVector<std::optional<uint32_t>>;
// Whether a word index belongs to the secret class.
using SecretTest = std::function<bool(uint32_t index)>;

// Largest OTP word count accepted from a device.
constexpr uint32_t kMaxOtpWords = OtpLimits::kMaxOtpWords;
// Words of one read request.
constexpr uint32_t kWordsPerRead = 4;

// ---- write map ----
enum class EMergeResult { Stored, Removed, Unchanged };
// A list of exactly one word 0 removes the group at start (Unchanged when
// there is none); any other list creates or replaces the group whole.
EMergeResult mergeGroup(OtpWriteMap &map, uint32_t start, const QVector<OTPWordModel> &words);

// Group starts in programming order: order's starts that have a group (or all
// starts ascending when order is empty), group 0 always last.
QVector<uint32_t> programmingOrder(const OtpWriteMap &map, const QVector<uint32_t> &order);

// One write-memory command per word of every group in programming order.
// Random words get a value from draw (8 hexadecimal digits); the value is
// stored in the map's word (the first group in ascending order holding that
// index) and reported with an info line.
using RandomDraw = std::function<QString()>;
QList<DownloadCommand> buildCommandList(OtpWriteMap &map, const QVector<uint32_t> &order, const QString &memoryId,
                                        const RandomDraw &draw, OtpLogLines *lines);

// ---- read chain ----
// Checks the memory attributes a device reported. fuseWordCount is the fuse
// map's size, or -1 when it is not compared (OTP-only mode). Returns the error
// text, empty when the read may start.
QString checkMemoryAttributes(uint32_t startAddress, uint32_t endAddress, uint32_t memorySize, int fuseWordCount);

// Whether the group at start is locked in lockWord: only groups covered by
// word 0's 32 bits (starts below 128) have a lock bit.
bool isGroupLocked(uint32_t lockWord, uint32_t start);

// First group start at or after from that is read: locked secret groups are
// skipped. Returns size when none is left; *skipped gets the starts skipped.
uint32_t nextReadGroup(uint32_t from, uint32_t size, uint32_t lockWord, const SecretTest &isSecret,
                       QVector<uint32_t> *skipped);

// Stores a 16-byte read block at word address into words (indexed from
// startAddress). Returns false with *error set, changing nothing, when the
// block is not 16 bytes or lies outside the queried range.
bool storeReadBlock(ReadWords &words, uint32_t startAddress, uint32_t address, const QVector<uint8_t> &data,
                    QString *error);

// Word 0 as 32 binary digits, most significant first.
QString lockWordBits(uint32_t value);
// "OTP first word[0-31]: " and the bits from bit 0, a blank after each four.
QString firstWordLogLine(uint32_t value);

// Compares a re-read with the write map: every bit to program must read 1.
// Words of locked secret groups (not read by design) are skipped; any other
// word without a value fails. lines gets the failures and the final line.
bool compareReadWithWrite(const OtpWriteMap &map, const ReadWords &words, uint32_t startAddress,
                          uint32_t lockWord, const SecretTest &isSecret, OtpLogLines *lines);

// ---- image-editor payloads ----
// EXIPKEK and SRKHASH: "S;w0,w1,...". wordCount 0 = any number of words,
// else exactly that many. False with *error set on any fault.
bool parseWordsPayload(const QString &payload, int wordCount, uint32_t *start, QVector<OTPWordModel> *words,
                       QString *error);
enum class EPayloadResult { Ok, Ignored, Refused };
// EXIPENABLE "E,W,B,X": wrong number of parts is Ignored; a part that is no
// decimal number or a bit outside 0..31 is Refused.
EPayloadResult parseEnablePayload(const QString &payload, bool *set, uint32_t *word, uint32_t *mask,
                                  QString *error);
// EXIPLOCK "L,S,N": the lock bits of the groups holding words S..S+N-1.
EPayloadResult parseLockPayload(const QString &payload, bool *set, uint32_t *mask, QString *error);
// The group a set/clear of mask at start becomes: the first word of an
// existing group changed, or {mask} for a new group when set. No value when
// nothing changes.
std::optional<QVector<OTPWordModel>> applyMask(const OtpWriteMap &map, uint32_t start, uint32_t mask, bool set);

// ---- words dialog ----
struct TemplateField
{
    QString name;
    uint32_t wordIndex = 0;
    QString offsets;  // decimal bit offsets separated by ","
    uint32_t width = 0;
    uint64_t value = 0;
};
// Composes the words of the ticked fields (each word starts at 0). False
// with *error for a field that passes bit 31 or whose value is too wide.
bool composeTemplateWords(const QList<TemplateField> &fields, QMap<uint32_t, uint32_t> *words, QString *error);

struct CustomWordsResult
{
    bool ok = false;
    QString title;  // of the box that shows error
    QString error;
    uint32_t start = 0;
    QVector<OTPWordModel> words;
};
// The custom page's rule: start decimal, failing that hexadecimal; the count
// must match the pieces of the list; each piece exactly "0x" and 8 hex
// digits; the range may not run into another group of existing.
CustomWordsResult parseCustomWords(const QString &startText, const QString &countText, const QString &listText,
                                   const OtpWriteMap &existing);

// ---- read table ----
// Bits of a field, most significant first, from its first offset; bits past
// 31 read as 0.
QString fieldBits(uint32_t value, const FuseWordFieldInfo &field);
QString readTableItemTooltip(int index, std::optional<uint32_t> value, const QList<FuseWordFieldInfo> &fields);

}  // namespace OtpModel
}  // namespace DevelopViews
