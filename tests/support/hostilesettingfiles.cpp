/*
 * Builds XML setting documents as raw bytes by repeating short fragments, and pairs them with the
 * refusal text expected of the reader. One family nests elements beyond the reader's depth limit,
 * the other multiplies references to a single long entity. The documents come out as clear text,
 * and scrambledSettingFile turns one into its written form, so a caller can use either. No state
 * is kept between calls: a call builds its whole list anew, megabytes at a time.
 */
#include "hostilesettingfiles.h"

#include "scramblekeys.h"
#include "utils.h"

#include <QString>

namespace kvntest {

namespace {

// Expected for six of the seven deep documents: whatever stands before the nesting must not change
// why the reader refuses it.
constexpr const char *kTooDeep = "elements nested deeper than 64";

}  // namespace

QList<HostileSettingFile> deepSettingFiles(int levels)
{
    // All opening tags come before the closing ones, so 2 levels give <a><a></a></a>. The lists
    // below expect a refusal whatever the number, so levels must stay beyond the reader's limit.
    const QByteArray deep = QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels);
    return {
        {"plain", "<Settings>" + deep + "</Settings>", kTooDeep},
        {"declaring XML 1.1", "<?xml version=\"1.1\"?><Settings>" + deep + "</Settings>", kTooDeep},
        {"with an undeclared namespace prefix", "<p:Settings>" + deep + "</p:Settings>", kTooDeep},
        {"with a control character", "<Settings>\x01" + deep + "</Settings>", kTooDeep},
        {"with an undeclared entity", "<Settings>&nowhere;" + deep + "</Settings>", kTooDeep},
        {"with a repeated attribute", "<Settings a=\"1\" a=\"2\">" + deep + "</Settings>", kTooDeep},
        // Refused at the declaration, before the first level is built.
        {"nesting through entities",
         "<!DOCTYPE Settings [<!ENTITY open \"<a>\"><!ENTITY close \"</a>\">]><Settings>"
             + QByteArray("&open;").repeated(levels) + QByteArray("&close;").repeated(levels) + "</Settings>",
         kEntityRefusal},
    };
}

QByteArray entityDeclaration(const QByteArray &root)
{
    return "<!DOCTYPE " + root + " [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>";
}

QByteArray entityReferences(int count)
{
    return QByteArray("&e;").repeated(count);
}

QList<HostileSettingFile> expandingSettingFiles()
{
    // The first document holds 1,550,000 references of 3 bytes, about 4.7 MB, and would expand to
    // 6.2 GB.
    const QByteArray declared = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + entityDeclaration("Settings");
    return {
        {"1,550,000 references in one element",
         declared + "<Settings><BatchProd><Open><cmd nameId=\"4\">" + entityReferences(1550000)
             + "</cmd></Open></BatchProd></Settings>",
         kEntityRefusal},
        {"one reference in each of 460,000 elements",
         declared + "<Settings><Base>" + QByteArray("<a>&e;</a>").repeated(460000) + "</Base></Settings>",
         kEntityRefusal},
        {"1,550,000 references in an attribute value",
         declared + "<Settings><Base><SocType a=\"" + entityReferences(1550000) + "\"/></Base></Settings>",
         kEntityRefusal},
        {"a parameter entity 1,550,000 times in the document type",
         "<!DOCTYPE Settings [<!ENTITY % p \"" + QByteArray(4000, ' ') + "\">"
             + QByteArray("%p;").repeated(1550000) + "]><Settings/>",
         kEntityRefusal},
    };
}

QByteArray scrambledSettingFile(const QByteArray &clear)
{
    // The clear text must be valid UTF-8, since fromUtf8 replaces bad sequences before anything is
    // scrambled.
    return Utils::Encrypt(QString::fromUtf8(clear), QString::fromLatin1(ScrambleKeys::kSettingFile)).toLatin1();
}

}  // namespace kvntest
