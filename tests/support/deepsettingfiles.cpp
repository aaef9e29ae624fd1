/*
 * Builds deeply nested setting documents as clear text and scrambles them with the setting file's
 * key.
 */
#include "deepsettingfiles.h"

#include "scramblekeys.h"
#include "utils.h"

#include <QString>

namespace kvntest {

QList<DeepSettingFile> deepSettingFiles(int levels)
{
    // Two levels give "<a><a></a></a>"; the root element around it adds one more.
    const QByteArray deep = QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels);
    // Except for the entity case, each document holds the same balanced nesting and differs only
    // in what surrounds it. With entities, the depth appears only when the references are
    // expanded.
    return {
        {"plain", "<Settings>" + deep + "</Settings>"},
        {"declaring XML 1.1", "<?xml version=\"1.1\"?><Settings>" + deep + "</Settings>"},
        {"with an undeclared namespace prefix", "<p:Settings>" + deep + "</p:Settings>"},
        {"with a control character", "<Settings>\x01" + deep + "</Settings>"},
        {"with an undeclared entity", "<Settings>&nowhere;" + deep + "</Settings>"},
        {"with a repeated attribute", "<Settings a=\"1\" a=\"2\">" + deep + "</Settings>"},
        {"nesting through entities",
         "<!DOCTYPE Settings [<!ENTITY open \"<a>\"><!ENTITY close \"</a>\">]><Settings>"
             + QByteArray("&open;").repeated(levels) + QByteArray("&close;").repeated(levels) + "</Settings>"},
    };
}

QByteArray scrambledSettingFile(const QByteArray &clear)
{
    return Utils::Encrypt(QString::fromUtf8(clear), QString::fromLatin1(ScrambleKeys::kSettingFile)).toLatin1();
}

}  // namespace kvntest
