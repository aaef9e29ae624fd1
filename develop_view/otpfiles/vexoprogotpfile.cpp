/*
 * Converts the write map to an encrypted JSON list of address and value pairs and back. Encoding
 * builds the JSON, pads it to whole AES blocks and enciphers it; decoding undoes these steps in
 * reverse and checks the text before it fills the map. Both directions share aes128Ecb, which does
 * no padding itself, so addPadding and removePadding must stay a matching pair. A failure gives an
 * empty array with *error set when encoding, and a result with ok false and an empty map when
 * decoding.
 */
#include "vexoprogotpfile.h"

#include "jsonstringbound.h"
#include "otplimits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <openssl/evp.h>

#include <memory>

namespace DevelopViews {

namespace {

// AES-128 has a block and a key of the same 16 bytes, so this constant checks both lengths.
constexpr int kBlockSize = 16;

QString keySizeError()
{
    return OtpText::tr("The VEXO key must be exactly 16 bytes! Please check VexoProgAesKey in config.ini.");
}

// A group's words have consecutive addresses: first 8 with two words gives 0x00000008 and
// 0x00000009.
void appendWords(QJsonArray &info, unsigned int first, const QVector<OTPWordModel> &words)
{
    for (int i = 0; i < words.size(); ++i) {
        QJsonObject word;
        word.insert(QStringLiteral("address"), OtpFiles::formatWord(first + static_cast<unsigned int>(i)));
        word.insert(QStringLiteral("value"), OtpFiles::formatWord(words.at(i).value));
        info.append(word);
    }
}

// A missing member reads as undefined and a JSON number is not a string, so both give false and
// leave *value alone.
bool hexMember(const QJsonObject &object, const QString &name, uint32_t *value)
{
    const QJsonValue member = object.value(name);
    return member.isString() && OtpFiles::parseHexWord(member.toString(), value);
}

}  // namespace

// Enciphers or deciphers whole blocks in one pass. The length test comes first because, with
// padding off, OpenSSL fails on a partial block. *out may already be resized when a later step
// returns false, so it is usable only on true.
bool aes128Ecb(bool encrypt, const QByteArray &key, const QByteArray &in, QByteArray *out)
{
    if (key.size() != kBlockSize || in.size() % kBlockSize != 0)
        return false;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx)
        return false;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return false;
    // With OpenSSL's default padding, enciphering would add bytes that outgrow the buffer sized
    // below, and deciphering would reject the 0x80 padding used here.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    out->resize(in.size());
    int written = 0;
    int finalWritten = 0;
    auto *outBytes = reinterpret_cast<unsigned char *>(out->data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char *>(in.constData()),
                         in.size()) != 1
        || EVP_CipherFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1)
        return false;
    out->resize(written + finalWritten);
    return true;
}

// Adds 0x80 and then zeros up to the next block: 20 bytes give k = 12, so 0x80 and 11 zeros make
// 32. A length already divisible by 16 gets nothing, not even the marker.
QByteArray VexoProgOtpFile::addPadding(const QByteArray &plain)
{
    const int k = (kBlockSize - plain.size() % kBlockSize) % kBlockSize;
    if (k == 0)
        return plain;
    QByteArray padded = plain;
    padded.append(static_cast<char>(0x80));
    padded.append(QByteArray(k - 1, '\0'));
    return padded;
}

// Skips the trailing zeros and cuts at the 0x80 before them. Text without that marker comes back
// whole, as addPadding leaves full blocks unmarked. The two cannot be confused for encode's
// output, since compact JSON of an object ends in '}'.
QByteArray VexoProgOtpFile::removePadding(const QByteArray &padded)
{
    int last = padded.size() - 1;
    while (last >= 0 && padded.at(last) == '\0')
        --last;
    // char may be signed, in which case 0x80 would read as -128 and never match without the cast.
    if (last >= 0 && static_cast<unsigned char>(padded.at(last)) == 0x80)
        return padded.left(last);
    return padded;
}

QByteArray VexoProgOtpFile::encode(const OtpWriteMap &map, const QByteArray &key, QString *error)
{
    if (key.size() != kBlockSize) {
        *error = keySizeError();
        return QByteArray();
    }
    QJsonArray info;
    // Every group but the one at word 0 in ascending order, word 0's group
    // last: the box programs the lock word after the words it locks.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // The check covers word 0's group too, although its words are appended only after the
        // loop.
        for (int i = 0; i < it.value().size(); ++i) {
            // A random word carries the value drawn for it; one never drawn
            // would be programmed as 0 for ever.
            if (it.value().at(i).isRandom && it.value().at(i).value == 0) {
                *error = OtpText::tr("Random word %1 has no value yet! Please write or draw it before converting.")
                             .arg(it.key() + static_cast<unsigned int>(i));
                return QByteArray();
            }
        }
        if (it.key() != 0)
            appendWords(info, it.key(), it.value());
    }
    if (map.contains(0))
        appendWords(info, 0, map.value(0));
    QJsonObject root;
    root.insert(QStringLiteral("info"), info);
    const QByteArray plain = QJsonDocument(root).toJson(QJsonDocument::Compact);
    QByteArray cipher;
    if (!aes128Ecb(true, key, addPadding(plain), &cipher)) {
        *error = keySizeError();
        return QByteArray();
    }
    return cipher;
}

// Goes from cheap checks to costly ones: key length, block count, deciphering, string lengths,
// JSON syntax, then the entries. ok is set only at the very end, so each earlier return is a
// failed import.
OtpImportResult VexoProgOtpFile::decode(const QByteArray &cipher, const QByteArray &key, const QString &path,
                                        uint32_t wordCount)
{
    OtpImportResult result;
    result.name = path;
    if (key.size() != kBlockSize) {
        result.lines << OtpLogLine{keySizeError(), LogError};
        return result;
    }
    const QString parseFailed = OtpText::tr("Parse OTP info failed! Error: ");
    // Only whole blocks can be deciphered; anything else is not such a file.
    if (cipher.isEmpty() || cipher.size() % kBlockSize != 0) {
        result.lines << OtpLogLine{parseFailed + OtpText::tr("the file is not a whole number of 16-byte blocks"),
                                   LogError};
        return result;
    }
    QByteArray plain;
    // A wrong key of the right length does not fail here, because ECB carries no check of its own;
    // the garbled text is normally refused by the JSON parser below.
    if (!aes128Ecb(false, key, cipher, &plain)) {
        result.lines << OtpLogLine{parseFailed + OtpText::tr("the file cannot be deciphered"), LogError};
        return result;
    }
    const QByteArray json = removePadding(plain);
    // Its texts are measured before any is read.
    QString field;
    if (JsonStringBound::findLongString(json, OtpLimits::kMaxTextChars, &field)) {
        result.lines << OtpLogLine{OtpText::tr("The VEXO field %1 is longer than %2 characters; the file is refused.")
                                       .arg(field)
                                       .arg(OtpLimits::kMaxTextChars),
                                   LogError}
                     << OtpLogLine{path + OtpText::tr(" import failed!"), LogError};
        return result;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A syntax error and a valid text whose root is an array are both refused; the first has the
    // parser's own reason.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        const QString reason = parseError.error != QJsonParseError::NoError
            ? parseError.errorString()
            : OtpText::tr("the content is not a JSON object");
        result.lines << OtpLogLine{parseFailed + reason, LogError};
        return result;
    }
    const QJsonObject root = document.object();
    if (!root.contains(QStringLiteral("info"))) {
        result.lines << OtpLogLine{OtpText::tr("Can not find OTP info in ") + path, LogError};
        return result;
    }
    const QJsonArray info = root.value(QStringLiteral("info")).toArray();
    for (int i = 0; i < info.size(); ++i) {
        const QJsonObject word = info.at(i).toObject();
        // Entries that are not objects, or lack either member, are skipped without a report. Once
        // both members exist, a malformed one fails the whole import.
        if (!info.at(i).isObject() || !word.contains(QStringLiteral("address"))
            || !word.contains(QStringLiteral("value")))
            continue;
        uint32_t address = 0;
        uint32_t value = 0;
        if (!hexMember(word, QStringLiteral("address"), &address)) {
            result.lines << OtpLogLine{OtpText::tr("Parse OTP info error! Index: ") + QString::number(i), LogError};
            // Entries before this one may already be in the map; clearing it keeps a failed import
            // from handing over a partial list.
            result.map.clear();
            return result;
        }
        if (!hexMember(word, QStringLiteral("value"), &value)) {
            result.lines << OtpLogLine{OtpText::tr("Parse OTP info value error! Index: ") + QString::number(i),
                                       LogError};
            result.map.clear();
            return result;
        }
        // Addresses count from 0, so with a wordCount of 64 the last accepted one is 63.
        if (address >= wordCount) {
            result.lines << OtpLogLine{
                OtpText::tr("OTP word address exceeds the OTP size! Index: ") + QString::number(i),
                LogError} << OtpLogLine{path + OtpText::tr(" import failed!"), LogError};
            result.map.clear();
            return result;
        }
        // Each word becomes a group of its own, keyed by its address. If an address occurs twice,
        // the later entry replaces the earlier one.
        result.map.insert(address, QVector<OTPWordModel>{OTPWordModel{value, false}});
    }
    result.ok = true;
    return result;
}

}  // namespace DevelopViews
